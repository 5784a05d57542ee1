/*
 * Reads and waits on a done flag under one mutex, and hands runnables to the activity, which is
 * fetched anew for each post.
 */
#include "platform/sdk/UiThreadMonitor.h"

#include "engine/java/JavaClass.h"
#include "engine/java/JavaRuntime.h"

namespace VmSDKAsync {

bool UiThreadMonitor::poll() {
    std::lock_guard lock(m_Mutex);
    return m_IsDone;
}

void UiThreadMonitor::wait() {
    std::unique_lock lock(m_Mutex);
    // The predicate returns at once when already done and sleeps again after a spurious wake-up.
    m_Changed.wait(lock, [this] { return m_IsDone; });
}

void UiThreadMonitor::runOnUiThread(const engine::JavaObject& runnable) {
    const engine::JavaObject activity =
        engine::JavaClass(engine::JavaRuntime::PlayerClassName).GetStatic<engine::JavaObject>("currentActivity");
    activity.Call("runOnUiThread", runnable);
}

}  // namespace VmSDKAsync
