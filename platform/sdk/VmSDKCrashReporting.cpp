/*
 * Brings failures from the engine's log and from failing background threads together in HandleLog,
 * where one flag decides whether the SDK still gets a report. RegisterForExceptions sets up both
 * sources, and Poll must then run regularly on the main thread, because a background thread sleeps
 * in OnUnhandledException until its entry has left the queue. The queue is shared between threads
 * under its mutex; the registration has no lock and relies on main-thread use.
 */
#include "platform/sdk/VmSDKCrashReporting.h"

#include <algorithm>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

#include "engine/objects/Application.h"
#include "engine/objects/World.h"
#include "engine/utilities/Subscription.h"
#include "engine/utilities/Threads.h"
#include "platform/sdk/VmSDK.h"

namespace {

using Entry = std::shared_ptr<const engine::BackgroundThread::UnhandledException>;

// The hand-off between failing threads and the main thread. Each queued exception has a
// number of its own, so that its thread knows its entry even when another thread queued the
// same exception (or null).
struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<std::uint64_t, Entry>> entries;
    // Not set back when the queue is cleared, so a thread that wakes late cannot take a newer
    // entry for its own.
    std::uint64_t next = 0;
};

Queue& g_UnhandledQueue() {
    static Queue queue;
    return queue;
}

// Main thread only.
struct Registration {
    bool alreadyDispatched = false;
    engine::Subscription log, unhandled;
};

Registration& R() {
    static Registration registration;
    return registration;
}

// The bool exists only so that its initialiser installs the reset hook during static
// initialisation.
[[maybe_unused]] const bool g_NewRunAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] {
        VmSDKCrashReporting::ReleaseAll();
        R().log.Cancel();
        R().unhandled.Cancel();
        R().alreadyDispatched = false;
    });
    return true;
}();

}  // namespace

void VmSDKCrashReporting::RegisterForExceptions() {
    const int token = engine::Log::Subscribe([](const engine::LogEntry& entry) {
        if (!engine::Threads::IsMainThread()) return;
        try {
            HandleLog(entry.message, entry.stackTrace, entry.type);
        } catch (const std::exception& e) {
            // This line has the Error type, which HandleLog ignores, so reporting the failure
            // cannot start another report.
            engine::Log::Error(std::string("VmSDKCrashReporting: the crash report did not reach the SDK: ") + e.what());
        }
    });
    R().log = engine::Subscription([token] { engine::Log::Unsubscribe(token); });
    R().unhandled = engine::BackgroundThread::OnUnhandledException(&OnUnhandledException);
}

void VmSDKCrashReporting::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
    if (type != engine::LogType::Exception && type != engine::LogType::Assert) return;
    if (R().alreadyDispatched) return;
    // Set before the call, so an exception logged while the SDK is saving does not send a second
    // report; a call that throws also uses up the run's report.
    R().alreadyDispatched = true;
    VmSDK::saveExceptionWithMessage(logString, stackTrace);
}

void VmSDKCrashReporting::OnUnhandledException(const Entry& exception) {
    // The main thread is the one that drains the queue: it cannot wait for itself.
    if (engine::Threads::IsMainThread()) {
        if (exception) HandleLog(exception->message, exception->stackTrace, engine::LogType::Exception);
        return;
    }
    Queue& q = g_UnhandledQueue();
    std::unique_lock lock(q.mutex);
    // If two threads queue the same pointer as 0 and 1, removing 0 lets only the first go on.
    const std::uint64_t mine = q.next++;
    q.entries.emplace_back(mine, exception);
    // Waiting gives up the mutex, so Poll can get in; the test is repeated at each wake-up, since
    // a notification reaches all waiters whichever entry was removed.
    q.changed.wait(lock, [&] {
        return std::none_of(q.entries.begin(), q.entries.end(), [mine](const auto& e) { return e.first == mine; });
    });
}

void VmSDKCrashReporting::Poll() {
    if (engine::Application::quitRequested()) {
        ReleaseAll();
        return;
    }
    Queue& q = g_UnhandledQueue();
    Entry entry;
    {
        std::lock_guard lock(q.mutex);
        if (q.entries.empty()) return;
        // The entry is moved out so that the report runs without the lock and other threads can
        // queue meanwhile.
        entry = std::move(q.entries.front().second);
        q.entries.pop_front();
    }
    if (entry) {
        try {
            HandleLog(entry->message, entry->stackTrace, engine::LogType::Exception);
        } catch (...) {
            // The entry is already off the queue, so its thread must be woken before the exception
            // leaves Poll.
            q.changed.notify_all();
            throw;
        }
    }
    q.changed.notify_all();
}

void VmSDKCrashReporting::ReleaseAll() {
    Queue& q = g_UnhandledQueue();
    {
        std::lock_guard lock(q.mutex);
        q.entries.clear();
    }
    q.changed.notify_all();
}

bool VmSDKCrashReporting::AlreadyDispatched() { return R().alreadyDispatched; }

std::size_t VmSDKCrashReporting::QueuedCount() {
    Queue& q = g_UnhandledQueue();
    std::lock_guard lock(q.mutex);
    return q.entries.size();
}
