#pragma once
// The one guard around the code that the engine runs for the game: component callbacks, frame
// hooks, routines, invokes, wait conditions and HTTP completions. Whatever that code throws, a
// std::exception or anything else, goes no further: `report` receives the message (the
// exception's what(), or "unknown exception") and the frame goes on.
//
//   Guarded([&] { c.Update(); }, [&](const char* message) { Log::Exception(message, where); });
#include <exception>
#include <utility>

namespace engine {

// Runs fn; true when it returned, false when it threw (after `report(message)`).
template <class F, class Report>
bool Guarded(F&& fn, Report&& report) {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown exception");
    }
    return false;
}

}  // namespace engine
