/*
 * Runs thread bodies inside a catch-all and passes what escapes to a shared list of handlers. The
 * list sits behind one mutex, held for adding, removing and copying but not while handlers run.
 * Ending a subscription removes its entry by token.
 */
#include "engine/utilities/BackgroundThread.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/utilities/Log.h"
#include "engine/utilities/Threads.h"

namespace engine {
namespace {

struct Handlers {
    std::mutex mutex;
    std::vector<std::pair<int, BackgroundThread::Handler>> list;
    // Tokens are not reused, so removing one entry cannot hit a later one.
    int next = 1;
};

// Never destroyed: subscriptions held by other statics end after it would have been.
Handlers& H() {
    static Handlers& handlers = *new Handlers;
    return handlers;
}

// Rethrowing is the way to look inside an exception_ptr; a thrown int, for one, has no text and
// gets the fixed one.
std::string Message(std::exception_ptr escaped) {
    try {
        std::rethrow_exception(std::move(escaped));
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

std::thread BackgroundThread::Start(std::string name, std::function<void()> body) {
    // Name and body are moved into the thread's own closure, so the caller's may end first.
    return std::thread([name = std::move(name), body = std::move(body)] {
        Threads::SetCurrentName(name);
        std::exception_ptr escaped;
        // An exception leaving a std::thread function would call std::terminate and end the
        // process.
        try {
            body();
        } catch (...) {
            escaped = std::current_exception();
        }
        if (escaped)
            RaiseUnhandledException(std::make_shared<const UnhandledException>(
                UnhandledException{Message(escaped), "in the thread " + name}));
    });
}

Subscription BackgroundThread::OnUnhandledException(Handler handler) {
    Handlers& h = H();
    std::lock_guard lock(h.mutex);
    const int token = h.next++;
    h.list.emplace_back(token, std::move(handler));
    return Subscription([token] {
        Handlers& h = H();
        std::lock_guard lock(h.mutex);
        std::erase_if(h.list, [token](const auto& entry) { return entry.first == token; });
    });
}

void BackgroundThread::RaiseUnhandledException(const std::shared_ptr<const UnhandledException>& exception) {
    std::vector<std::pair<int, Handler>> handlers;
    {
        Handlers& h = H();
        std::lock_guard lock(h.mutex);
        // Handlers run from a copy with the mutex free: one may block for long, or subscribe and
        // unsubscribe, without a deadlock.
        handlers = h.list;
    }
    if (handlers.empty()) {
        Log::Error("Unhandled exception " + (exception ? exception->stackTrace + ": " + exception->message : std::string()));
        return;
    }
    for (const auto& [token, handler] : handlers) {
        // One failing handler must neither keep the rest from being called nor escape the thread.
        try {
            handler(exception);
        } catch (...) {
            Log::Error("An unhandled-exception handler failed on the thread " + Threads::CurrentName());
        }
    }
}

}  // namespace engine
