/*
 * Runs a controller's state machine: Step enters the default state, takes a ready transition,
 * moves the time on, then raises events and updates behaviours. The current state is an index into
 * the controller's states and into m_Behaviours, so both must stay in the same order. Parameters
 * of all types are floats in m_Values, and each write raises m_ValuesVersion, which lets
 * ReadyTransition skip tests that cannot have changed. Callbacks may switch the state or destroy
 * the animator, so the code checks a handle to itself between calls.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/objects/Time.h"

JETRACE_COMPONENT_NAMED(engine::Animator, "Animator")

namespace engine {

// The 32-bit FNV-1a hash. Unsigned arithmetic wraps on overflow, and the result may be negative
// once cast to int.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return Animator::StringToHash(name) == shortNameHash; }

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    m_Behaviours.clear();
    if (m_Controller) {
        for (const auto& s : m_Controller->states()) {
            std::vector<std::unique_ptr<StateMachineBehaviour>> list;
            for (const auto& entry : s.behaviours) {
                auto b = StateMachineBehaviourRegistry::Create(entry.name);
                std::string unused;  // the fields were checked when the controller was parsed
                if (b && b->ReadFields(entry.fields, unused)) list.push_back(std::move(b));
            }
            // Pushed even when empty, because m_Behaviours is indexed by state.
            m_Behaviours.push_back(std::move(list));
        }
    }
    Rebind();
}

// Leaves the current state without running its exit callbacks; the next Step enters the default
// state. Raising the version also voids what ReadyTransition remembered about the old values.
void Animator::Rebind() {
    m_State = -1;
    m_Time = 0;
    m_FreshState = false;
    m_Values.clear();
    ++m_ValuesVersion;
    if (m_Controller)
        for (const auto& p : m_Controller->parameters()) m_Values.push_back(p.defaultValue);
}

bool Animator::HasParameter(int id) const { return m_Controller && m_Controller->FindParameter(id) >= 0; }

// `name` serves only the warning, which otherwise shows the id. Writing an equal value still
// counts as a change, which costs one more transition test and nothing else.
void Animator::SetValue(int id, float v, const std::string* name) {
    if (!m_Controller) return;
    int i = m_Controller->FindParameter(id);
    if (i < 0) {
        Log::Warning("Parameter '" + (name ? *name : std::to_string(id)) + "' does not exist.");
        return;
    }
    m_Values[static_cast<size_t>(i)] = v;
    ++m_ValuesVersion;
}

// Without a controller or with an unknown id the result is 0 and, unlike in SetValue, nothing is
// logged.
float Animator::GetValue(int id) const {
    if (!m_Controller) return 0;
    int i = m_Controller->FindParameter(id);
    return i < 0 ? 0.0f : m_Values[static_cast<size_t>(i)];
}

void Animator::SetTrigger(int id) { SetValue(id, 1.0f, nullptr); }
void Animator::ResetTrigger(int id) { SetValue(id, 0.0f, nullptr); }
void Animator::SetTriggerNamed(const std::string& name, bool on) { SetValue(StringToHash(name), on ? 1.0f : 0.0f, &name); }

AnimatorStateInfo Animator::InfoOf(int state) const {
    AnimatorStateInfo info;
    if (!m_Controller || state < 0) return info;
    const auto& s = m_Controller->states()[static_cast<size_t>(state)];
    info.shortNameHash = s.hash;
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    // 3 seconds into a 2 second state gives 1.5. A state without length counts as finished, so
    // exit times up to 1 are met at once.
    info.normalizedTime = s.length > 0 ? m_Time / s.length : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    if (!m_Controller) return {};
    // Before the first Step the default state is reported at time 0, as if it were about to start.
    if (m_State < 0) {
        AnimatorStateInfo info = InfoOf(m_Controller->defaultState());
        info.normalizedTime = 0;
        return info;
    }
    return InfoOf(m_State);
}

bool Animator::HasState(int, int stateHash) const { return m_Controller && m_Controller->FindState(stateHash) >= 0; }

// The handle is tested first, so the members are read only while the animator still exists.
bool Animator::Alive(const ObjectRef<Animator>& self) const { return self && enabled() && !IsDestroyRequested(); }

// State and time are set before the callbacks run, so these see the new state. Starting at 0.5 in
// a 2 second state sets m_Time to 1, and events at time 0 are then no longer due.
void Animator::Enter(int state, float normalizedTime, const ObjectRef<Animator>& self) {
    m_State = state;
    const float len = m_Controller->states()[static_cast<size_t>(state)].length;
    m_Time = normalizedTime * len;
    m_FreshState = normalizedTime <= 0;
    const AnimatorStateInfo info = InfoOf(state);
    for (size_t i = 0; i < m_Behaviours[static_cast<size_t>(state)].size(); ++i) {
        if (!self) return;
        m_Behaviours[static_cast<size_t>(state)][i]->OnStateEnter(*this, info, 0);
    }
}

void Animator::Exit(const ObjectRef<Animator>& self) {
    if (m_State < 0) return;
    // Kept in a local, since an exit callback can change m_State by calling Play.
    const int state = m_State;
    const AnimatorStateInfo info = InfoOf(state);
    for (size_t i = 0; i < m_Behaviours[static_cast<size_t>(state)].size(); ++i) {
        if (!self) return;
        m_Behaviours[static_cast<size_t>(state)][i]->OnStateExit(*this, info, 0);
    }
}

// An unknown state logs a warning and leaves the current one running. Otherwise the old state's
// exit callbacks run while it is still current, and the new state is entered only if the animator
// outlives them.
void Animator::Play(int stateHash, int, float normalizedTime) {
    if (!m_Controller) return;
    int s = m_Controller->FindState(stateHash);
    if (s < 0) {
        Log::Warning("Animator.Play: state " + std::to_string(stateHash) + " could not be found on " + gameObject().name());
        return;
    }
    ObjectRef<Animator> self = this;
    Exit(self);
    if (!self) return;
    Enter(s, normalizedTime, self);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) { Play(StringToHash(state), layer, normalizedTime); }

// Tests the exits in the order listed and returns the first whose conditions all hold, so that
// order is their priority. An exit without conditions depends on its exit time alone, or is ready
// at once if it has none.
const AnimatorController::Transition* Animator::ReadyTransition(const AnimatorController::Exits& exits) {
    if (m_State == m_QuietState && m_ValuesVersion == m_QuietVersion) return nullptr;
    const auto& candidates = exits.transitions;
    const auto& all = m_Controller->transitions();
    const float norm = InfoOf(m_State).normalizedTime;
    for (const int i : candidates) {
        const auto& t = all[static_cast<size_t>(i)];
        // The normalized time keeps growing in loops, so an exit time of 0.75 is still met at 1.1;
        // it is not tested anew in each cycle.
        if (t.hasExitTime && norm < t.exitTime) continue;
        bool ok = true;
        for (const auto& c : t.conditions) {
            const float v = m_Values[static_cast<size_t>(c.parameter)];
            using M = AnimatorController::ConditionMode;
            switch (c.mode) {
                case M::If: ok = v != 0; break;
                case M::IfNot: ok = v == 0; break;
                case M::Greater: ok = v > c.threshold; break;
                case M::Less: ok = v < c.threshold; break;
                case M::Equals: ok = v == c.threshold; break;
                case M::NotEqual: ok = v != c.threshold; break;
            }
            if (!ok) break;
        }
        if (ok) return &t;
    }
    // Exits that wait for a time can become ready with no parameter written, so a miss is
    // remembered only for states without them.
    if (!exits.timed) {
        m_QuietState = m_State;
        m_QuietVersion = m_ValuesVersion;
    }
    return nullptr;
}

// Triggers are cleared before any callback runs, so one set again by an exit or enter callback
// stays set for a later step. Parameters of other types keep their values.
void Animator::Take(const AnimatorController::Transition& t, const ObjectRef<Animator>& self) {
    const auto& params = m_Controller->parameters();
    for (const auto& c : t.conditions)
        if (params[static_cast<size_t>(c.parameter)].type == AnimatorController::ParameterType::Trigger)
            m_Values[static_cast<size_t>(c.parameter)] = 0;
    ++m_ValuesVersion;
    const int to = t.to;  // read before the exit callbacks run
    Exit(self);
    if (!self) return;
    Enter(to, 0, self);
}

// Events are due after `from` and up to and including `to`, so one on the border of two steps
// fires once. A freshly entered state includes `from` as well, or events at time 0 would be
// missed.
void Animator::RaiseEvents(float from, float to) {
    const auto& st = m_Controller->states()[static_cast<size_t>(m_State)];
    if (st.events.empty() || to < from) return;
    const bool includeFrom = m_FreshState;
    auto due = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    // Holds copies, so that sending them does not depend on `st` once receivers start to run.
    std::vector<AnimationEvent> fire;
    if (st.loop && st.length > 0) {
        // Each cycle shifts the event times by the length: going from 1.5 to 2.5 with length 2, an
        // event at 0.25 is tested at 0.25 and 2.25, and the second is due. The loop covers at most
        // 1000 cycles per call.
        const int k0 = static_cast<int>(std::floor(from / st.length)), k1 = static_cast<int>(std::floor(to / st.length));
        for (int k = k0; k <= k1 && k - k0 < 1000; ++k)
            for (const auto& e : st.events)
                if (due(static_cast<float>(k) * st.length + e.time)) fire.push_back(e);
    } else {
        for (const auto& e : st.events)
            if (due(e.time)) fire.push_back(e);
    }
    ObjectRef<Animator> self = this;
    // Events already collected are still sent after an earlier one switches the state; the rest
    // are dropped only when the animator is gone.
    for (const auto& e : fire) {
        if (!self) return;
        AnimationEventRegistry::Dispatch(gameObject(), e);
    }
}

// The clamp applies to the product, so one negative speed holds the time still while two negative
// ones move it on.
void Animator::Advance(const AnimatorController::State& st, float dt) { m_Time += std::max(0.0f, dt * m_Speed * st.speed); }

void Animator::Step(float dt) {
    if (!m_Controller) return;
    // A handle to this animator is made only before something is called that could destroy it.
    if (m_State < 0) {
        const ObjectRef<Animator> self = this;
        Enter(m_Controller->defaultState(), 0, self);
        if (!Alive(self)) return;
    }
    if (const auto& exits = m_Controller->ExitsFrom(m_State); !exits.transitions.empty())
        if (const AnimatorController::Transition* t = ReadyTransition(exits)) {
            const ObjectRef<Animator> self = this;
            Take(*t, self);
            if (!Alive(self)) return;
        }
    // Looked up after the transition, so a state entered in this step also receives the full dt.
    const auto& st = m_Controller->states()[static_cast<size_t>(m_State)];
    const float from = m_Time;
    Advance(st, dt);
    // With no events and no behaviours nothing can call out, so the step ends without making a
    // handle.
    if (st.events.empty() && m_Behaviours[static_cast<size_t>(m_State)].empty()) {
        m_FreshState = false;
        return;
    }
    const ObjectRef<Animator> self = this;
    RaiseEvents(from, m_Time);
    m_FreshState = false;
    if (!Alive(self)) return;
    const int state = m_State;  // an event may have switched it
    if (m_Behaviours[static_cast<size_t>(state)].empty()) return;
    const AnimatorStateInfo info = InfoOf(state);
    for (size_t i = 0; i < m_Behaviours[static_cast<size_t>(state)].size(); ++i) {
        m_Behaviours[static_cast<size_t>(state)][i]->OnStateUpdate(*this, info, 0);
        // The remaining behaviours belong to a state that is no longer current, or to an animator
        // that should not run on, so they are skipped.
        if (!Alive(self) || m_State != state) return;
    }
}

void Animator::Update() {
    // AnimatePhysics takes the same time as Normal here.
    const float dt = m_UpdateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(dt);
}

void Animator::DeclareFields(FieldTable<Animator>& f) {
    // null removes the controller, and a string is loaded as a path. On an error the previous
    // controller stays in place, because it is replaced only after a successful load.
    f.Custom("controller", [](Animator& a, const nlohmann::json& j, std::string& err) {
        if (j.is_null()) { a.setRuntimeAnimatorController(nullptr); return true; }
        if (!j.is_string()) { err = "expected the path of an animator controller"; return false; }
        auto c = AnimatorController::Load(j.get<std::string>());
        if (!c) { err = "animator controller '" + j.get<std::string>() + "' could not be loaded"; return false; }
        a.setRuntimeAnimatorController(std::move(c));
        return true;
    });
    f.Add("updateMode", &Animator::m_UpdateMode);
    f.Add("speed", &Animator::m_Speed);
}

}  // namespace engine
