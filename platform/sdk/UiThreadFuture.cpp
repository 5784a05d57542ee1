/*
 * Post wraps an action in a Java Runnable for the UI thread, where run executes it and pulses the
 * future's monitor if nothing was thrown.
 */
#include "platform/sdk/UiThreadFuture.h"

#include <exception>
#include <string>

#include "engine/java/JavaProxy.h"
#include "engine/utilities/Log.h"

namespace VmSDKAsync {

namespace detail {

engine::JavaObject Runnable(std::function<void()> run) {
    return engine::JavaProxy::FromFunction("java.lang.Runnable",
                                           [run = std::move(run)](const std::string& method, auto) {
                                               // The proxy function receives the method's name, and
                                               // any method other than run does nothing.
                                               if (method == "run") run();
                                               return engine::JavaValue();
                                           })
        ->Object();
}

// Catches everything, so a failing action is logged and does not unwind into the UI thread's
// caller.
bool Contained(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("VmSDKAsync: a call posted to the UI thread failed; its future stays not done: ") +
                           e.what());
    } catch (...) {
        engine::Log::Error("VmSDKAsync: a call posted to the UI thread failed; its future stays not done: unknown exception");
    }
    return false;
}

}  // namespace detail

std::shared_ptr<UiThreadFuture<void>> UiThreadFuture<void>::Post(Action action) {
    auto future = std::make_shared<UiThreadFuture>(std::move(action));
    // The lambda shares ownership, so the future outlives a caller that drops it before the action
    // has run.
    UiThreadMonitor::runOnUiThread(detail::Runnable([future] { future->run(); }));
    return future;
}

void UiThreadFuture<void>::run() {
    // Skipping the pulse is what leaves a failed future not done.
    if (!detail::Contained(m_Action)) return;
    m_Monitor.pulse();
}

}  // namespace VmSDKAsync
