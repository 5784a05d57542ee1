/*
 * Plays named clips by moving a clock per clip and raising the clip's events as the clock passes
 * them. Clips, states and fresh marks sit in three lists joined by index, so an entry must have
 * the same position in all three. Play enables one state, then Update drives Step, which moves
 * time, raises events, ends clips that run once and starts the next queued name. With nothing
 * playing the component goes idle, and GetState wakes it.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEventRegistry.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/objects/Time.h"

JETRACE_COMPONENT_NAMED(engine::Animation, "Animation")

namespace engine {

void Animation::AddClip(AnimationClip clip) {
    for (size_t i = 0; i < m_Clips.size(); ++i)
        if (m_Clips[i].name == clip.name) {
            // A known name is replaced in place: the state keeps its time, speed and enabled flag,
            // so a playing clip carries on with the new length and events.
            m_Clips[i] = std::move(clip);
            m_States[i].length = m_Clips[i].length;
            m_States[i].wrapMode = m_Clips[i].wrapMode;
            return;
        }
    AnimationState s;
    s.name = clip.name;
    s.length = clip.length;
    s.wrapMode = clip.wrapMode;
    m_Clips.push_back(std::move(clip));
    m_States.push_back(s);
    m_Fresh.push_back(false);
    // The first clip added becomes the default unless a name is already set.
    if (m_DefaultClip.empty()) m_DefaultClip = m_Clips.back().name;
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : m_Clips)
        if (c.name == name) return &c;
    return nullptr;
}

float Animation::ClipLength(const std::string& name) const {
    const AnimationClip* c = GetClip(name);
    return c ? c->length : 0.0f;
}

// upper_bound puts the new event behind those with an equal time, so ties fire in the order they
// were added.
bool Animation::AddEvent(const std::string& clipName, AnimationEvent event) {
    for (auto& c : m_Clips) {
        if (c.name != clipName) continue;
        auto at = std::upper_bound(c.events.begin(), c.events.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
        c.events.insert(at, std::move(event));
        return true;
    }
    return false;
}

AnimationState* Animation::GetState(const std::string& name) {
    // The returned pointer goes into m_States, so adding a clip under a new name can invalidate
    // it.
    SetUpdateIdle(false);  // the caller may start the clip through the state
    for (auto& s : m_States)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play() { return Play(m_DefaultClip); }

bool Animation::Play(const std::string& name) {
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("The animation state " + name + " could not be played because it couldn't be found!");
        return false;
    }
    for (size_t i = 0; i < m_States.size(); ++i) {
        if (&m_States[i] == target) {
            m_States[i].enabled = true;
            m_States[i].time = 0;
            // Lets the next Step include an event at time 0, which the open lower bound in
            // RaiseEvents would otherwise skip.
            m_Fresh[i] = true;
        } else {
            m_States[i].enabled = false;
        }
    }
    return true;
}

bool Animation::PlayQueued(const std::string& name, QueueMode mode) {
    if (!GetState(name)) {
        Log::Warning("The animation state " + name + " could not be played because it couldn't be found!");
        return false;
    }
    // Play leaves m_Queue alone, so names already waiting survive a PlayNow.
    if (mode == QueueMode::PlayNow || !isPlaying()) return Play(name);
    m_Queue.push_back(name);
    return true;
}

void Animation::Stop() {
    for (auto& s : m_States) {
        s.enabled = false;
        s.time = 0;
    }
    m_Queue.clear();
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = GetState(name)) s->time = 0;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const auto& s : m_States)
        if (s.name == name) return s.enabled;
    return false;
}

bool Animation::isPlaying() const {
    for (const auto& s : m_States)
        if (s.enabled) return true;
    return false;
}

void Animation::RaiseEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    if (clip.events.empty()) return;
    ObjectRef<Animation> self = this;
    // The range is open at from and closed at to, so an event exactly on the border of two steps
    // fires once.
    auto due = [&](float t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    std::vector<AnimationEvent> fire;
    const bool repeats = (clip.wrapMode == ClipWrapMode::Loop || clip.wrapMode == ClipWrapMode::PingPong) && clip.length > 0;
    if (repeats) {
        // Time of a repeating clip is not wrapped, so events are tested once per pass. With length
        // 1, from 0.9 and to 1.2, passes 0 and 1 are tested, and an event at 0.1 is due at 1.1.
        const int k0 = static_cast<int>(std::floor(from / clip.length)), k1 = static_cast<int>(std::floor(to / clip.length));
        for (int k = k0; k <= k1 && k - k0 < 1000; ++k)
            for (const auto& e : clip.events)
                if (due(static_cast<float>(k) * clip.length + e.time)) fire.push_back(e);
    } else {
        for (const auto& e : clip.events)
            if (due(e.time)) fire.push_back(e);
    }
    // The due events were copied first, because a handler may change the clip's own list.
    for (const auto& e : fire) {
        if (!self) return;
        AnimationEventRegistry::Dispatch(gameObject(), e);
    }
}

void Animation::Step(float dt) {
    bool finishedOne = false;
    // A handler that plays a clip further down the list gets it stepped in this same call; one
    // further up waits for the next.
    for (size_t i = 0; i < m_States.size(); ++i) {
        AnimationState& s = m_States[i];
        if (!s.enabled) continue;
        const float from = s.time;
        // A negative speed holds the clip still, as time never runs backwards here.
        float to = from + std::max(0.0f, dt * s.speed);
        const bool ends = (s.wrapMode == ClipWrapMode::Once) && to >= s.length;
        const bool fresh = m_Fresh[i];
        // Cleared before the events are raised, so a handler that calls Play can set it again. The
        // time below is stored early for the same reason.
        m_Fresh[i] = false;
        s.time = ends ? s.length : to;
        const AnimationClip& clip = m_Clips[i];
        AnimationState* again = &s;
        if (!clip.events.empty()) {
            // A handler may destroy the animation or change its clips: it is checked afterwards,
            // and the clip found again by name.
            ObjectRef<Animation> self = this;
            const std::string clipName = s.name;
            RaiseEvents(clip, from, ends ? s.length : to, fresh);
            if (!self) return;
            if (ends) again = GetState(clipName);
        } else if (ends) {
            again = GetState(s.name);
        }
        // An event may have restarted the clip; otherwise it stops and rewinds.
        if (ends && again && again->enabled && again->time >= again->length) {
            again->enabled = false;
            again->time = 0;
            finishedOne = true;
        }
    }
    // The queue moves on only when a clip ended in this step and no other plays, so a looping clip
    // holds it back. Time left over is dropped: a clip of length 1 going from 0.9 to 1.2 starts
    // its successor at 0, not 0.2.
    if (finishedOne && !isPlaying() && !m_Queue.empty()) {
        std::string next = m_Queue.front();
        m_Queue.pop_front();
        Play(next);
    }
    // Nothing plays: the frames skip Update until a clip is started (Play and GetState wake it).
    if (!isPlaying()) SetUpdateIdle(true);
}

void Animation::Start() {
    // A clip already started before Start is not restarted by the default one.
    if (playAutomatically && !m_DefaultClip.empty() && !isPlaying()) Play();
}

void Animation::Update() { Step(Time::deltaTime()); }

void Animation::DeclareFields(FieldTable<Animation>& f) {
    f.Custom("clips", [](Animation& a, const nlohmann::json& j, std::string& err) {
        // Parsed into a local list first, so a failed read adds no clips.
        std::vector<AnimationClip> clips;
        if (!JsonField<std::vector<AnimationClip>>::Read(j, clips, err)) return false;
        for (auto& c : clips) a.AddClip(std::move(c));
        return true;
    });
    f.Add("clip", &Animation::m_DefaultClip);
    f.Add("playAutomatically", &Animation::playAutomatically);
    f.Add("cullingType", &Animation::m_CullingType);
}

}  // namespace engine
