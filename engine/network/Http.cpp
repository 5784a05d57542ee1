/*
 * Steps every running HTTP transfer through one curl multi handle, from a hook that calls PollAll
 * at the start of each frame. A request enters through Attach and leaves through Detach. Once it
 * has ended, it is queued by weak reference, so that its callback runs at the end of a PollAll,
 * after curl has returned. The transfer list and the queue live in one Client without a lock, so
 * these calls belong on one thread. Wait and RunUntil block the caller for code that has no frame
 * loop.
 */
#include "engine/network/Http.h"

#include <algorithm>
#include <string>
#include <thread>

#include <curl/curl.h>

#include "engine/network/HttpRequest.h"
#include "engine/objects/ExceptionGuard.h"
#include "engine/utilities/Log.h"
#include "engine/objects/World.h"

namespace {
// Transfers advance once per frame, before any component or routine looks at them.
[[maybe_unused]] const int g_PollHook =
    engine::World::Get().AddServiceHook(engine::FramePhase::FrameStart, [] { engine::Http::PollAll(); });
}  // namespace

namespace engine {

namespace {

// The active entries are raw pointers, so a request must go through Detach before it is destroyed;
// its destructor does this by way of ReleaseTransfer. The completed entries are weak, so a request
// dropped before its turn is skipped.
struct Client {
    CURLM* multi = nullptr;
    std::vector<HttpRequest*> active;
    std::vector<std::weak_ptr<HttpRequest>> completed;
};

// Made once and kept for the whole run (requests in static storage may outlive any
// ordinary static object).
Client& TheClient() {
    static Client* client = new Client();
    return *client;
}

// Sets up curl on first use and fills problem only on failure. The result of the global start-up
// is kept, so a failure there is reported again to later callers, while a missing multi handle is
// tried again on the next call.
CURLM* Multi(std::string& problem) {
    Client& client = TheClient();
    if (!client.multi) {
        static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (init != CURLE_OK) {
            problem = std::string("HTTP client start-up failed: ") + curl_easy_strerror(init);
            return nullptr;
        }
        client.multi = curl_multi_init();
        if (!client.multi) problem = "HTTP client start-up failed: no multi handle";
    }
    return client.multi;
}

}  // namespace

bool Http::Attach(HttpRequest* request, std::string& problem) {
    CURLM* multi = Multi(problem);
    if (!multi) return false;
    CURLMcode code = curl_multi_add_handle(multi, static_cast<CURL*>(request->m_Easy));
    if (code != CURLM_OK) {
        problem = std::string("HTTP transfer could not start: ") + curl_multi_strerror(code);
        return false;
    }
    // Listed only after curl has accepted the handle, so a failed Attach leaves nothing to detach.
    TheClient().active.push_back(request);
    return true;
}

void Http::Detach(HttpRequest* request) {
    Client& client = TheClient();
    if (client.multi) curl_multi_remove_handle(client.multi, static_cast<CURL*>(request->m_Easy));
    auto& active = client.active;
    active.erase(std::remove(active.begin(), active.end(), request), active.end());
}

void Http::QueueCompletion(const std::weak_ptr<HttpRequest>& request) { TheClient().completed.push_back(request); }

void Http::PollAll() {
    Client& client = TheClient();
    if (client.multi && !client.active.empty()) {
        int running = 0;
        CURLMcode code = curl_multi_perform(client.multi, &running);
        if (code != CURLM_OK) Log::Error(std::string("HTTP poll failed: ") + curl_multi_strerror(code));
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(client.multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURLcode result = message->data.result;
            char* owner = nullptr;
            // The private pointer is the HttpRequest that Configure stored on the easy handle.
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            // The message is only valid until its handle is removed, which OnTransferDone does.
            if (owner) reinterpret_cast<HttpRequest*>(owner)->OnTransferDone(static_cast<int>(result));
        }
    }
    // Callbacks run last, outside curl, and may send, abort or drop any request.
    std::vector<std::weak_ptr<HttpRequest>> completed;
    // Swapping empties the shared queue first: a request that a callback completes, for example by
    // aborting it, waits for the next PollAll and does not grow the list being walked.
    completed.swap(client.completed);
    for (const auto& weak : completed) {
        // The locked reference keeps the request alive even if its callback drops the last other
        // one.
        std::shared_ptr<HttpRequest> request = weak.lock();
        if (!request || !request->m_OnComplete) continue;
        // Moving the callback out makes it run at most once and lets it set a new one without
        // destroying itself while running.
        auto onComplete = std::move(request->m_OnComplete);
        request->m_OnComplete = nullptr;
        Guarded([&] { onComplete(*request); }, [&](const char* message) {
            Log::Exception(std::string("HTTP completion callback failed: ") + message, request->Url());
        });
    }
}

std::size_t Http::ActiveCount() { return TheClient().active.size(); }

void Http::AbortAll() {
    // Works on a copy because Abort removes the request from the active list through Detach.
    std::vector<HttpRequest*> active = TheClient().active;
    for (HttpRequest* request : active) request->Abort();
}

void Http::Wait(std::chrono::milliseconds longest) {
    Client& client = TheClient();
    if (!client.multi || client.active.empty() || longest.count() <= 0) return;
    int ready = 0;
    curl_multi_poll(client.multi, nullptr, 0, static_cast<int>(longest.count()), &ready);
}

bool Http::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds cap) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + cap;
    for (;;) {
        // Polling comes before the check, so even a zero cap gives one poll and one call of
        // done().
        PollAll();
        if (done()) return true;
        Clock::time_point now = Clock::now();
        if (now >= deadline) return false;
        // With 500 ms left this waits 20 ms, so done() is asked again regularly; with 0.4 ms left
        // it rounds down to 0, which the socket wait raises to 1.
        auto wait = std::min(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now),
                             std::chrono::milliseconds(20));
        Client& client = TheClient();
        if (client.multi && !client.active.empty()) {
            int ready = 0;
            curl_multi_poll(client.multi, nullptr, 0, static_cast<int>(std::max<long long>(1, wait.count())), &ready);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

}  // namespace engine
