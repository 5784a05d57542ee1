#pragma once
// The result of an SDK call posted to the Android UI thread: the game polls IsDone once per
// frame and reads Result only once it is done, so it never blocks. Future<> has no result;
// Future<T> adds one.
#include <utility>

namespace VmSDKAsync {

template <class T = void>
class Future;

template <>
class Future<void> {
public:
    virtual ~Future() = default;
    // The work has finished (it never goes back).
    virtual bool IsDone() = 0;
    // Blocks until it has.
    virtual void Wait() = 0;
};

template <class T>
class Future : public Future<void> {
public:
    // Waits for the work, then gives its answer (at once when IsDone was true).
    virtual T Result() = 0;

protected:
    T m_Result{};
};

}  // namespace VmSDKAsync
