/*
 * Sends each log line to standard error, then to the listeners, then, for the first exception or
 * assert, to the crash hook. The level methods all lead to Write, which works on one shared
 * LogState with its lock held throughout, so a slow listener delays other threads that log.
 */
#include "engine/utilities/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Lines may come from any thread: one lock keeps the listeners' calls apart (a listener may
// write a line itself).
struct LogState {
    // Recursive because listeners and the hook run with the lock held and may call back into Log.
    // A listener that writes a line is called again for that line, so it needs its own stopping
    // condition.
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextToken = 1;
    Log::CrashHook crashHook;
    bool crashReported = false;
    bool echo = true;
    LogType echoMinimum = LogType::Log;
};

// Never destroyed: statics that log or unsubscribe from their destructors run after it would have been.
LogState& State() {
    // Built on first use, so statics in other source files can log during start-up.
    static LogState& state = *new LogState;
    return state;
}

// Severity order for the echo threshold. The enum declares Exception before Assert, so comparing
// raw values would order those two differently.
int Rank(LogType t) {
    switch (t) {
        case LogType::Log: return 0;
        case LogType::Warning: return 1;
        case LogType::Error: return 2;
        case LogType::Assert: return 3;
        case LogType::Exception: return 4;
    }
    return 0;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
        case LogType::Assert: return "Assert";
    }
    return "Log";
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}
void Log::Assert(std::string_view message) { Write(LogType::Assert, message); }

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Owned copies give listeners whole strings and c_str() its terminator, which a string_view
    // need not have.
    LogEntry entry{type, std::string(message), std::string(stackTrace)};
    if (s.echo && Rank(type) >= Rank(s.echoMinimum)) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), entry.message.c_str());
    }
    // A listener may subscribe or unsubscribe while being called: walk a copy.
    auto listeners = s.listeners;
    // Because of the copy, a listener removed during this walk still gets the current line, and
    // one added starts with the next.
    for (auto& [token, listener] : listeners) {
        if (listener) listener(entry);
    }
    if ((type == LogType::Exception || type == LogType::Assert) && !s.crashReported) {
        // Set before the hook runs, so an exception logged inside the hook does not call it again.
        // It is set even without a hook; one installed later is called only after ResetCrashLatch.
        s.crashReported = true;
        if (s.crashHook) s.crashHook(entry);
    }
}

int Log::Subscribe(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Tokens start at 1 and are not reused after an Unsubscribe.
    int token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

// An unknown token is ignored, so unsubscribing twice does nothing.
void Log::Unsubscribe(int token) {
    std::lock_guard lock(State().mutex);
    auto& l = State().listeners;
    for (auto it = l.begin(); it != l.end(); ++it) {
        if (it->first == token) {
            l.erase(it);
            return;
        }
    }
}

void Log::SetCrashHook(CrashHook hook) {
    std::lock_guard lock(State().mutex);
    State().crashHook = std::move(hook);
}
void Log::ResetCrashLatch() {
    std::lock_guard lock(State().mutex);
    State().crashReported = false;
}
void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}
// Inclusive, and limited to the echo: listeners still receive lines below the minimum.
void Log::SetEchoMinimum(LogType minimum) {
    std::lock_guard lock(State().mutex);
    State().echoMinimum = minimum;
}

}  // namespace engine
