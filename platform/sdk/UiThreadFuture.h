#pragma once
// A future whose work runs on the Android UI thread. Post wraps the future's run in a
// java.lang.Runnable, hands it to the current activity's "runOnUiThread" and returns the future
// at once. run (on the UI thread) does the work and then marks the future done under its
// monitor's lock; UiThreadFuture<T> stores the work's answer in the same locked section, before
// the flag, so Result is safe to read once IsDone is true.
//
// Work that fails on the UI thread is caught and written as an error line there: the UI thread
// goes on and the future stays not done for good (game code only polls it).
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/java/JavaObject.h"
#include "platform/sdk/Future.h"
#include "platform/sdk/UiThreadMonitor.h"

namespace VmSDKAsync {

namespace detail {
// A java.lang.Runnable whose run calls `run`.
engine::JavaObject Runnable(std::function<void()> run);
// Runs the work; false, and an error line, when it throws.
bool Contained(const std::function<void()>& work);
}  // namespace detail

template <class T = void>
class UiThreadFuture;

template <>
class UiThreadFuture<void> : public Future<void> {
public:
    using Action = std::function<void()>;
    explicit UiThreadFuture(Action action) : m_Action(std::move(action)) {}

    static std::shared_ptr<UiThreadFuture> Post(Action action);

    // On the UI thread: the action, then the done flag.
    void run();
    bool IsDone() override { return m_Monitor.poll(); }
    void Wait() override { m_Monitor.wait(); }

private:
    UiThreadMonitor m_Monitor;
    Action m_Action;
};

template <class T>
class UiThreadFuture : public Future<T> {
public:
    using Function = std::function<T()>;
    explicit UiThreadFuture(Function function) : m_Function(std::move(function)) {}

    static std::shared_ptr<UiThreadFuture> Post(Function function) {
        auto future = std::make_shared<UiThreadFuture>(std::move(function));
        UiThreadMonitor::runOnUiThread(detail::Runnable([future] { future->run(); }));
        return future;
    }

    // On the UI thread: the function outside the lock, then its answer and the done flag.
    void run() {
        std::optional<T> answer;
        if (!detail::Contained([&] { answer = m_Function(); })) return;
        m_Monitor.pulse([&] { this->m_Result = std::move(*answer); });
    }
    bool IsDone() override { return m_Monitor.poll(); }
    void Wait() override { m_Monitor.wait(); }
    T Result() override {
        m_Monitor.wait();
        return this->m_Result;
    }

private:
    UiThreadMonitor m_Monitor;
    Function m_Function;
};

}  // namespace VmSDKAsync
