#pragma once
// The legacy clip player: named clips played by name, one after another when queued, in
// scaled game time. Clips raise their events (named component methods, see
// AnimationEventRegistry) on the object as their times are passed.
//
//   {"type": "Animation", "fields": {"clip": "Pulse", "playAutomatically": true,
//     "clips": [{"name": "Pulse", "length": 1, "wrapMode": "Loop", "events": [...]}]}}
#include <deque>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"

namespace engine {

enum class AnimationCullingType { AlwaysAnimate, BasedOnRenderers };
enum class QueueMode { CompleteOthers, PlayNow };

struct AnimationState {
    std::string name;
    float time = 0;  // seconds into the clip
    float speed = 1;
    float length = 0;
    ClipWrapMode wrapMode = ClipWrapMode::Once;
    bool enabled = false;  // playing
    float normalizedTime() const { return length > 0 ? time / length : 0.0f; }
};

class Animation : public Component {
public:
    bool playAutomatically = true;

    AnimationCullingType cullingType() const { return m_CullingType; }
    void setCullingType(AnimationCullingType t) { m_CullingType = t; }

    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(m_Clips.size()); }
    // The default clip.
    const std::string& clip() const { return m_DefaultClip; }
    void setClip(std::string name) { m_DefaultClip = std::move(name); }
    // Length of a clip in seconds; 0 for an unknown clip.
    float ClipLength(const std::string& name) const;
    // Adds an event to this player's copy of a clip (kept in time order); false for an unknown clip.
    bool AddEvent(const std::string& clipName, AnimationEvent event);

    // Plays the default clip / a clip from its start, stopping the others. False (and a
    // warning) when there is no such clip.
    bool Play();
    bool Play(const std::string& name);
    // Plays the clip after the ones playing now have finished (or at once with PlayNow or
    // when nothing plays).
    bool PlayQueued(const std::string& name, QueueMode mode = QueueMode::CompleteOthers);
    void Stop();
    void Stop(const std::string& name);
    void Rewind(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // A state may be changed through the pointer (a clip started by its enabled flag): the
    // frames step the player again.
    AnimationState* GetState(const std::string& name);
    AnimationState* operator[](const std::string& name) { return GetState(name); }

    // Advances the playing clips by `deltaSeconds` (Update calls it with the frame's time).
    void Step(float deltaSeconds);

    void Start() override;
    void Update() override;

    static void DeclareFields(FieldTable<Animation>& f);

private:
    void RaiseEvents(const AnimationClip& clip, float from, float to, bool includeFrom);
    std::vector<AnimationClip> m_Clips;
    std::vector<AnimationState> m_States;  // one per clip, same order
    std::vector<bool> m_Fresh;             // events at time 0 still due
    std::deque<std::string> m_Queue;
    std::string m_DefaultClip;
    AnimationCullingType m_CullingType = AnimationCullingType::AlwaysAnimate;
};

template <>
struct EnumNames<AnimationCullingType> {
    static constexpr EnumEntry<AnimationCullingType> entries[] = {{AnimationCullingType::AlwaysAnimate, "AlwaysAnimate"},
                                                                   {AnimationCullingType::BasedOnRenderers, "BasedOnRenderers"}};
};

}  // namespace engine
