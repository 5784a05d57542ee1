#pragma once
// Which thread the caller runs on. The main thread is the one that started the process (the
// frame loop runs there); other threads go by the name they were given (BackgroundThread,
// FakeActivity's UI thread), so that journals and logs can say where a call came from.
#include <string>

namespace engine {

class Threads {
public:
    static bool IsMainThread();
    // The calling thread's name: the one it was given, else "main" on the main thread and
    // "thread" on any other.
    static std::string CurrentName();
    // Names the calling thread for as long as it runs.
    static void SetCurrentName(std::string name);

    // The calling thread goes by another name while this lives (the main thread running the
    // UI thread's work, for one).
    class ScopedName {
    public:
        explicit ScopedName(std::string name);
        ~ScopedName();
        ScopedName(const ScopedName&) = delete;
        ScopedName& operator=(const ScopedName&) = delete;

    private:
        std::string m_Previous;
    };
};

}  // namespace engine
