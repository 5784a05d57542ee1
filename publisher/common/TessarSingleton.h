#pragma once
// The lazily created instance of a publisher class: made on first use, under a lock, and kept
// for the rest of the run.
#include <mutex>

template <class T>
class TessarSingleton {
public:
    TessarSingleton() = delete;

    static T& Instance() {
        std::call_once(s_Once, [] { s_Instance = new T(); });
        return *s_Instance;
    }

private:
    static inline std::once_flag s_Once;
    static inline T* s_Instance = nullptr;  // lives for the process
};
