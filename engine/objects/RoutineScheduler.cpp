/*
 * Runs the coroutines and delayed calls of components on the main thread. Starting a routine runs
 * it to its first wait; the awaiter writes the kind of wait into the promise of the innermost
 * routine, and the pass for that point of the frame reads it there and resumes the routine once it
 * is ready. Stopping, failing and ending only mark an entry, because the passes index the lists
 * while user code runs; marked entries are erased when a pass has finished its loop.
 */
#include "engine/objects/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ExceptionGuard.h"
#include "engine/utilities/Log.h"
#include "engine/objects/Time.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

// Only links the two routines. Resume sees the Child wait and runs the nested one, whose handle
// stays owned by the Routine object being awaited.
void Routine::await_suspend(Handle parent) noexcept {
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = m_Handle;
    m_Handle.promise().parent = parent;
}

double detail::ScaledNow() { return Time::time(); }
double detail::UnscaledNow() { return Time::unscaledTime(); }

// The frame may be gone already or still be in the list marked as finished; both read as not
// running.
bool Coroutine::IsRunning() const {
    auto f = m_Frame.lock();
    return f && !f->finished;
}

RoutineFrame::~RoutineFrame() {
    // Destroying the outermost routine destroys the nested ones it holds.
    if (root) root.destroy();
}

// A refused frame never enters the list, so it is marked directly instead of through Finish.
// ownerKey is only compared as an address, so it still identifies the entries when the owner
// reference reads null.
bool RoutineScheduler::Adopt(Component& owner, const std::shared_ptr<RoutineFrame>& frame, Coroutine& result) {
    frame->owner = &owner;
    frame->ownerKey = &owner;
    result.m_Frame = frame;
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner.gameObject().name() +
                   "' is inactive!");
        frame->finished = true;
        return false;
    }
    m_Frames.push_back(frame);
    return true;
}

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    Coroutine result;
    if (!routine.valid()) return result;
    auto frame = std::make_shared<RoutineFrame>();
    frame->root = routine.release();
    frame->current = frame->root;
    if (Adopt(owner, frame, result)) Resume(frame);  // runs to its first wait, as the engine does
    return result;
}

// Such a frame has no coroutine: root and current stay null, so every pass has to test
// endOfFrameCall before it touches a promise.
Coroutine RoutineScheduler::StartEndOfFrameCalls(Component& owner, void (*call)(Component&)) {
    Coroutine result;
    auto frame = std::make_shared<RoutineFrame>();
    frame->endOfFrameCall = call;
    // A routine's first run, up to its first wait, would end it at once for an owner being destroyed.
    if (Adopt(owner, frame, result) && owner.IsDestroyRequested()) Finish(*frame);
    return result;
}

void RoutineScheduler::Finish(RoutineFrame& frame) {
    frame.finished = true;
    m_NeedsCompact = true;
}

void RoutineScheduler::Stop(const Coroutine& coroutine) {
    if (auto f = coroutine.m_Frame.lock()) Finish(*f);
}

// Marks instead of erasing, since a routine may call this from inside a pass.
void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& f : m_Frames)
        if (f->ownerKey == &owner) Finish(*f);
    CancelInvoke(owner, nullptr);
}

void RoutineScheduler::Resume(std::shared_ptr<RoutineFrame> frame) {
    // Keeps RunAfterUpdate from resuming a routine twice in one frame: one that reaches NextFrame
    // in frame 10 is skipped there until frame 11.
    frame->resumedFrame = Time::frameCount();
    // Each turn runs one routine of the nest. A root awaiting a child takes three: the root up to
    // the await, the child to its end, then the root again, all in this call if the child never
    // waits.
    while (!frame->finished) {
        Component* owner = frame->owner.get();
        // Tested on every turn, because the code just run may have destroyed or deactivated the
        // owner.
        if (!owner || owner->IsDestroyRequested() || !owner->gameObject().activeInHierarchy()) {
            Finish(*frame);
            return;
        }
        Routine::Handle h = frame->current;
        h.promise().wait = WaitKind::None;
        h.resume();
        // An exception in a nested routine ends the whole nest; it is logged here and not passed
        // on to the awaiting parent.
        if (std::exception_ptr error = h.promise().error) {
            Guarded([&] { std::rethrow_exception(error); },
                    [&](const char* message) { Log::Exception(message, "in a coroutine of " + owner->ToString()); });
            Finish(*frame);
            return;
        }
        if (h.done()) {
            if (h == frame->root) {
                Finish(*frame);
                return;
            }
            Routine::Handle parent = h.promise().parent;
            parent.promise().child = {};
            frame->current = parent;
            continue;  // the parent goes on at once
        }
        if (h.promise().wait == WaitKind::Child) {
            frame->current = h.promise().child;
            continue;
        }
        return;  // waiting
    }
}

void RoutineScheduler::RunAfterUpdate() {
    const int frameNow = Time::frameCount();
    // Routines started during the pass are appended beyond n and have already run to their first
    // wait, so they are left for a later pass.
    const size_t n = m_Frames.size();
    for (size_t i = 0; i < n; ++i) {
        // The list's own reference is only copied to run the routine's code, which may start or
        // stop routines: the frame then stays alive however the list changes.
        const RoutineFrame& peek = *m_Frames[i];
        if (peek.finished || peek.endOfFrameCall || peek.resumedFrame >= frameNow) continue;
        const auto& waiting = peek.current.promise();
        bool ready = false;
        switch (waiting.wait) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledUntil: ready = Time::time() >= waiting.until; break;
            case WaitKind::UnscaledUntil: ready = Time::unscaledTime() >= waiting.until; break;
            case WaitKind::Predicate: {
                std::shared_ptr<RoutineFrame> f = m_Frames[i];
                auto& p = f->current.promise();
                if (!Guarded([&] { ready = !p.predicate || p.predicate(); },
                             [](const char* message) { Log::Exception(message, "in a wait condition"); })) {
                    ready = false;
                    Finish(*f);
                }
                // The condition itself may have stopped the routine, so finished is checked again.
                if (ready && !f->finished) Resume(std::move(f));
                continue;
            }
            // End-of-frame and fixed-step waits belong to their own passes.
            default: break;
        }
        if (ready) Resume(std::shared_ptr<RoutineFrame>(m_Frames[i]));
    }
    if (!m_Invokes.empty()) {
        const double now = Time::time();
        const size_t count = m_Invokes.size();
        for (size_t i = 0; i < count; ++i) {
            if (m_Invokes[i].cancelled) continue;
            if (!m_Invokes[i].owner) {
                m_Invokes[i].cancelled = true;
                continue;
            }
            if (now < m_Invokes[i].due) continue;
            // Copied because the call may add invokes and so move the vector's elements.
            std::function<void()> fn = m_Invokes[i].fn;
            Component* owner = m_Invokes[i].owner.get();
            // Advanced from the due time, not from now, so lateness does not add up: due 2.0 with
            // rate 0.5, run at 2.02, is next due at 2.5. It is set before the call, so a call that
            // cancels itself stays cancelled.
            if (m_Invokes[i].rate > 0) m_Invokes[i].due += m_Invokes[i].rate;
            else m_Invokes[i].cancelled = true;
            Guarded(fn, [&](const char* message) { Log::Exception(message, "in an invoke of " + owner->ToString()); });
        }
        std::erase_if(m_Invokes, [](const InvokeEntry& e) { return e.cancelled; });
    }
    Compact();
}

bool RoutineScheduler::Waits(const RoutineFrame& frame, WaitKind kind) {
    return !frame.finished && !frame.endOfFrameCall && frame.current.promise().wait == kind;
}

// Does not look at resumedFrame, so a routine can advance in several fixed steps of one frame.
void RoutineScheduler::RunFixedStep() {
    const size_t n = m_Frames.size();
    for (size_t i = 0; i < n; ++i)
        if (Waits(*m_Frames[i], WaitKind::FixedStep)) Resume(std::shared_ptr<RoutineFrame>(m_Frames[i]));
}

// Each entry is visited once, so a routine that awaits EndOfFrame again goes on at the end of the
// next frame.
void RoutineScheduler::RunEndOfFrame() {
    const size_t n = m_Frames.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineFrame& frame = *m_Frames[i];
        if (frame.endOfFrameCall) {
            if (!frame.finished) CallAtEndOfFrame(frame);
        } else if (Waits(frame, WaitKind::EndOfFrame)) {
            Resume(std::shared_ptr<RoutineFrame>(m_Frames[i]));
        }
    }
    Compact();
}

// A normal return leaves the frame listed, so the call repeats every frame until it throws, is
// stopped or loses its active owner.
void RoutineScheduler::CallAtEndOfFrame(RoutineFrame& frame) {
    // The checks and the error report of Resume. The frame stays in the list while the call
    // runs (only Compact takes finished frames away), so no reference is copied for it.
    Component* owner = frame.owner.get();
    if (!owner || owner->IsDestroyRequested() || !owner->gameObject().activeInHierarchy()) {
        Finish(frame);
        return;
    }
    if (!Guarded([&] { frame.endOfFrameCall(*owner); },
                 [&](const char* message) { Log::Exception(message, "in a coroutine of " + owner->ToString()); }))
        Finish(frame);
}

// Erasing drops the list's reference; when it is the last one, the coroutine and its locals are
// destroyed.
void RoutineScheduler::Compact() {
    if (!m_NeedsCompact) return;
    m_NeedsCompact = false;
    std::erase_if(m_Frames, [](const std::shared_ptr<RoutineFrame>& f) { return f->finished; });
}

// A negative delay counts as 0, and a rate of 0 or less means a single call. At time 10, delay 2
// and rate 0.5 give 12, 12.5, 13.
void RoutineScheduler::AddInvoke(Component& owner, const std::string& name, std::function<void()> fn, float delay,
                                 float rate) {
    m_Invokes.push_back(InvokeEntry{&owner, &owner, name, std::move(fn), Time::time() + std::max(0.0f, delay), rate});
}

// A null name cancels every invoke of the owner.
void RoutineScheduler::CancelInvoke(const Component& owner, const std::string* name) {
    for (auto& e : m_Invokes)
        if (e.ownerKey == &owner && (!name || e.name == *name)) e.cancelled = true;
}

// A single invoke is marked before its function runs, so it no longer counts from inside that
// function; a repeating one does.
bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& name) const {
    for (auto& e : m_Invokes)
        if (!e.cancelled && e.ownerKey == &owner && e.name == name) return true;
    return false;
}

// Erases at once instead of marking, so it must run outside the passes, which index both lists.
void RoutineScheduler::Clear() {
    m_Frames.clear();
    m_Invokes.clear();
    m_NeedsCompact = false;
}

}  // namespace engine
