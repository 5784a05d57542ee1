#pragma once
// The engine's one log. Every line goes through here so that tools print it and
// tests read the exact text. Any thread may write: listeners are called on the writing
// thread, one line at a time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception, Assert };

const char* LogTypeName(LogType type);

struct LogEntry {
    LogType type;
    std::string message;
    std::string stackTrace;
};

class Log {
public:
    using Listener = std::function<void(const LogEntry&)>;
    using CrashHook = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An exception caught at a callback boundary (message and where it came from).
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Assert(std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Listeners are called for every line in subscription order; the token removes one.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int token);

    // The first Exception or Assert of the run is handed to the crash hook, later ones are not.
    static void SetCrashHook(CrashHook hook);
    static void ResetCrashLatch();

    // Echo to standard error (on by default; tools and tests may switch it off).
    static void SetEcho(bool echo);
    static void SetEchoMinimum(LogType minimum);
};

}  // namespace engine
