/*
 * Runs a ride from start to end: StartRide stores the racer and plays the clip, and Update or
 * OnDestroy calls the subclass's OnAnimationComplete if the racer is still held. m_Player marks a
 * ride in progress, so the subclass has to clear it when the ride ends.
 */
#include "race/objects/cRideAnimation.h"

#include "engine/animation/Animation.h"
#include "engine/objects/GameObject.h"
#include "race/racer/cPlayerController.h"

void cRideAnimation::Awake() {
    m_Animation = GetComponent<engine::Animation>();
    if (transform().childCount() > 0) m_PlayerTarget = &transform().GetChild(0)->gameObject();
    StopAndSwitchOff();
}

void cRideAnimation::StopAndSwitchOff() {
    if (engine::Animation* animation = m_Animation.get()) {
        animation->Stop();
        animation->SetEnabled(false);
    }
}

engine::Transform* cRideAnimation::StartRide(cPlayerController* racer, const std::string& clip, float speed) {
    m_Player = racer;
    engine::Animation* animation = m_Animation.get();
    if (animation) {
        StopAndSwitchOff();
        const std::string& name = clip.empty() ? animation->clip() : clip;
        animation->SetEnabled(true);
        animation->Play(name);
        // The speed belongs to the clip's state, which is looked up by the name just played.
        if (engine::AnimationState* state = animation->GetState(name)) state->speed = speed;
    }
    engine::GameObject* target = m_PlayerTarget.get();
    return target ? &target->transform() : nullptr;
}

void cRideAnimation::Update() {
    // A clip that has reached its end without an end event still ends the ride.
    if (!m_Player) return;
    const engine::Animation* animation = m_Animation.get();
    // With no animation component the ride ends at the next Update, so the racer is not held
    // forever.
    if (!animation || !animation->isPlaying()) OnAnimationComplete();
}

void cRideAnimation::OnDestroy() {
    if (m_Player) OnAnimationComplete();
}
