#pragma once
// Runs the started routines and the delayed calls of every component.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

namespace engine {

class Component;

struct RoutineFrame {
    Routine::Handle root;
    Routine::Handle current;  // the innermost routine being awaited
    ObjectRef<Component> owner;
    const Component* ownerKey = nullptr;  // identity for StopAll, never dereferenced
    // Set for a plain call made at the end of every frame in place of a routine (no handles).
    void (*endOfFrameCall)(Component&) = nullptr;
    int resumedFrame = -1;
    bool finished = false;
    ~RoutineFrame();
};

class RoutineScheduler {
public:
    Coroutine Start(Component& owner, Routine routine);
    // Calls `call(owner)` at the end of every frame, from the next one on, until the owner is
    // destroyed or deactivated or the returned routine is stopped: what a routine that loops on
    // `co_await EndOfFrame{}` does, in the same place among the started routines, without a
    // coroutine resumed each frame.
    Coroutine StartEndOfFrameCalls(Component& owner, void (*call)(Component&));
    void Stop(const Coroutine& coroutine);
    void StopAll(const Component& owner);

    void AddInvoke(Component& owner, const std::string& name, std::function<void()> fn, float delay, float rate);
    void CancelInvoke(const Component& owner, const std::string* name);
    bool IsInvoking(const Component& owner, const std::string& name) const;

    // Frame phases, called by the World.
    void RunAfterUpdate();  // next-frame, timed and conditional waits; due invokes
    void RunFixedStep();
    void RunEndOfFrame();
    void Clear();
    size_t RunningCount() const { return m_Frames.size(); }

private:
    // The frame is passed by value: the routine it runs may change the list that holds it.
    void Resume(std::shared_ptr<RoutineFrame> frame);
    // Adds a frame made for `owner`, unless the owner is inactive; false when it was not added.
    bool Adopt(Component& owner, const std::shared_ptr<RoutineFrame>& frame, Coroutine& result);
    void CallAtEndOfFrame(RoutineFrame& frame);
    static bool Waits(const RoutineFrame& frame, WaitKind kind);
    void Finish(RoutineFrame& frame);
    void Compact();

    struct InvokeEntry {
        ObjectRef<Component> owner;
        const Component* ownerKey;
        std::string name;
        std::function<void()> fn;
        double due;
        float rate;
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<RoutineFrame>> m_Frames;
    std::vector<InvokeEntry> m_Invokes;
    bool m_NeedsCompact = false;
};

}  // namespace engine
