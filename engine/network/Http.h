#pragma once
// The engine's HTTP client: every HttpRequest (engine/network/HttpRequest.h) runs on one shared
// curl multi handle that is advanced from the main thread, without extra threads and
// without blocking.
//
// The frame loop calls Http::PollAll() once per frame, before the routines run, so a
// routine waiting on a request resumes in the frame its request completed in. PollAll
// sends and receives whatever the sockets allow, finishes completed requests and then
// runs their completion callbacks.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class HttpRequest;

class Http {
public:
    // Advances every transfer without waiting and finishes the completed ones.
    static void PollAll();

    // Requests sent and not finished yet.
    static std::size_t ActiveCount();

    // Aborts every running request (e.g. at shut-down).
    static void AbortAll();

    // Blocking convenience for tools and tests: waits until a running transfer's socket has
    // something to do, or `longest` has passed (at once when nothing runs). Frame loops of
    // tests call it between frames so that transfers get real time.
    static void Wait(std::chrono::milliseconds longest);

    // Blocking convenience for tools and tests: polls (waiting on the sockets in between)
    // until done() is true or the wall-time cap passes. Returns done()'s last answer.
    static bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds cap);

private:
    friend class HttpRequest;
    static bool Attach(HttpRequest* request, std::string& problem);
    static void Detach(HttpRequest* request);
    static void QueueCompletion(const std::weak_ptr<HttpRequest>& request);
};

}  // namespace engine
