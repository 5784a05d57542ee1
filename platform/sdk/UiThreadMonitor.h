#pragma once
// The done flag of one posted SDK call, with the lock and condition that waiters sleep on. The
// UI thread completes it once; the main thread polls it or waits for it.
#include <condition_variable>
#include <mutex>

#include "engine/java/JavaObject.h"

namespace VmSDKAsync {

class UiThreadMonitor {
public:
    // Reads the flag under the lock.
    bool poll();
    // Sleeps until the flag is set (the lock is released while asleep and on every way out).
    void wait();
    // Under the lock: runs `writeResult` (it stores the answer), then sets the flag and wakes
    // the waiters. The answer is thus written before the flag, in one locked section.
    template <class F>
    void pulse(F&& writeResult) {
        {
            std::lock_guard lock(m_Mutex);
            writeResult();
            m_IsDone = true;
        }
        m_Changed.notify_all();
    }
    void pulse() {
        pulse([] {});
    }

    // Hands a java.lang.Runnable to the current Android activity's "runOnUiThread" (the static
    // "currentActivity" of the engine's player class). A Java error reaches the caller.
    static void runOnUiThread(const engine::JavaObject& runnable);

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_IsDone = false;
};

}  // namespace VmSDKAsync
