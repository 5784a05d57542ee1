#pragma once
// Resumable routines (C++20 coroutines) run by the frame loop on the main thread.
//
//   engine::Routine Blink(cFoo* self) {
//       co_await engine::WaitForSeconds{0.5f};          // scaled game time
//       co_await engine::WaitForSecondsRealtime{1.0f};  // unscaled time
//       co_await engine::NextFrame{};                   // after the next frame's updates
//       co_await engine::EndOfFrame{};                  // at the end of this frame
//       co_await engine::WaitUntil{[&] { return ready; }};
//       co_await OtherRoutine();                        // nested: runs to its end first
//   }
//   component->StartCoroutine(Blink(this));
//
// A routine belongs to the component that started it: it stops when that component
// is destroyed or its object is deactivated. Exceptions are caught and logged.
//
// Wait conditions capture by reference or pointer (see detail::InlinePredicate):
//   auto request = ...;                                  // a local of the routine
//   co_await engine::WaitUntil{[&request] { return request->IsDone(); }};
#include <coroutine>
#include <exception>
#include <functional>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, ScaledUntil, UnscaledUntil, Predicate, Child };

struct RoutineFrame;

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;              // for timed waits: the time to reach
        std::function<bool()> predicate;  // for WaitUntil / WaitWhile
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(o.m_Handle) { o.m_Handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = m_Handle;
        m_Handle = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(m_Handle); }

    // Awaiting a routine inside another runs it as a nested step.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    Handle m_Handle;
};

namespace detail {
template <WaitKind K>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = K; }
    void await_resume() const noexcept {}
};
double ScaledNow();
double UnscaledNow();
}  // namespace detail

struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};
struct EndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};
struct FixedStep : detail::SimpleWait<WaitKind::FixedStep> {};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::ScaledUntil;
        h.promise().until = detail::ScaledNow() + seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::UnscaledUntil;
        h.promise().until = detail::UnscaledNow() + seconds;
    }
    void await_resume() const noexcept {}
};

namespace detail {
// A condition held by value inside an awaiter. GCC 12 destroys temporaries of a
// co_await operand twice (a compiler fault), so awaiters and the callables given to
// them must be trivially copyable and trivially destructible: capture pointers,
// references and plain values, never shared pointers or strings by value.
class InlinePredicate {
public:
    template <class F>
    explicit InlinePredicate(F f) {
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "a wait condition must capture only references, pointers and plain values "
                      "(keep shared pointers and strings in locals of the routine and capture those by reference)");
        static_assert(sizeof(F) <= sizeof(m_Storage) && alignof(F) <= alignof(std::max_align_t),
                      "a wait condition may capture at most 48 bytes");
        new (m_Storage) F(f);
        m_Invoke = [](const void* p) -> bool { return (*static_cast<const F*>(p))(); };
    }
    bool operator()() const { return m_Invoke(m_Storage); }

private:
    alignas(std::max_align_t) unsigned char m_Storage[48];
    bool (*m_Invoke)(const void*);
};
}  // namespace detail

struct WaitUntil {
    template <class F>
    explicit WaitUntil(F f) : predicate(f) {}
    detail::InlinePredicate predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Predicate;
        h.promise().predicate = predicate;
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    template <class F>
    explicit WaitWhile(F f) : predicate(f) {}
    detail::InlinePredicate predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Predicate;
        h.promise().predicate = [p = predicate] { return !p(); };
    }
    void await_resume() const noexcept {}
};

// A started routine; reads as not running once it has ended or was stopped.
class Coroutine {
public:
    Coroutine() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineScheduler;
    std::weak_ptr<RoutineFrame> m_Frame;
};

}  // namespace engine
