/*
 * Keeps a component's own flags and hands everything else, from coroutines to delayed calls, to
 * the World singleton. Routines and invokes are registered with the component itself as their
 * owner, which is how StopAllCoroutines and CancelInvoke pick out its own.
 */
#include "engine/objects/Component.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/RoutineScheduler.h"
#include "engine/objects/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    // Setting the current value again returns early, so the world hears only of real changes; the
    // flag is stored first so that it reads the new state.
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    World::Get().OnEnabledChanged(*this);
}

void Component::SetUpdateIdle(bool idle) {
    if (m_UpdateIdle == idle) return;
    m_UpdateIdle = idle;
    World::Get().OnUpdateIdleChanged(*this);
}

std::string Component::TypeName() const { return m_Type ? m_Type->name : Object::TypeName(); }

std::string Component::ToString() const {
    // Gives text such as "UICamera (Camera)", using the component's own name while it has no
    // owner.
    return (m_GameObject ? m_GameObject->name() : name()) + " (" + TypeName() + ")";
}

bool Component::CompareTag(std::string_view tag) const { return m_GameObject->CompareTag(tag); }

Coroutine Component::StartCoroutine(Routine routine) { return World::Get().Routines().Start(*this, std::move(routine)); }
void Component::StopCoroutine(const Coroutine& coroutine) { World::Get().Routines().Stop(coroutine); }
void Component::StopAllCoroutines() { World::Get().Routines().StopAll(*this); }

void Component::Invoke(const std::string& name, std::function<void()> fn, float delay) {
    // The negative rate marks a call that runs once; InvokeRepeating passes its real interval
    // instead.
    World::Get().Routines().AddInvoke(*this, name, std::move(fn), delay, -1.0f);
}
void Component::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float rate) {
    World::Get().Routines().AddInvoke(*this, name, std::move(fn), delay, rate);
}
void Component::CancelInvoke(const std::string& name) { World::Get().Routines().CancelInvoke(*this, &name); }
// A null name pointer stands for all of this component's invokes.
void Component::CancelInvoke() { World::Get().Routines().CancelInvoke(*this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return World::Get().Routines().IsInvoking(*this, name); }

}  // namespace engine
