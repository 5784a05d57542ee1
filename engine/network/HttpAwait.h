#pragma once
// Waiting for an HTTP request inside a routine:
//
//   engine::Routine Download(std::string url) {
//       auto request = engine::HttpRequest::Get(std::move(url));
//       co_await engine::HttpAwait(request);   // sends it if needed, resumes when done
//       if (request->Succeeded()) Apply(request->Body());
//   }
//
// The request completes in Http::PollAll (called by the frame loop once per frame);
// the routine resumes at its next check after that. Stopping the routine releases its
// reference; a request nobody else holds is then aborted.
#include <memory>

#include "engine/network/HttpRequest.h"
#include "engine/objects/Routine.h"

namespace engine {

inline Routine HttpAwait(std::shared_ptr<HttpRequest> request) {
    if (!request) co_return;
    if (!request->IsSent()) request->Send();
    // The condition captures the routine's own reference by address (see WaitUntil).
    co_await WaitUntil{[&request] { return request->IsDone(); }};
}

}  // namespace engine
