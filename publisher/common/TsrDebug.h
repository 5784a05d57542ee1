#pragma once
// The publisher's debug log. It writes nothing in this edition: callers build and pass their
// texts, and they go nowhere. Switched on (tests, a debugging session), each call writes its text
// to the engine log: Log and LogColor as information, LogWarning as a warning, LogError as an
// error (its `write` flag, the publisher's write-to-file switch, changes nothing here).
#include <string_view>

class TsrDebug {
public:
    TsrDebug() = delete;

    static void Log(std::string_view message);
    static void LogError(std::string_view message, bool write = false);
    static void LogColor(std::string_view message);
    static void LogWarning(std::string_view message);

    // Off in this edition; a world reset switches it off again.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
};
