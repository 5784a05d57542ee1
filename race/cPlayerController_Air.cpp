// Where a racer is (in the air, on its water floor, on a ramp), its take-off and landing, and the
// jetski scale: small, normal or giant, changed smoothly and returned to the race's scale after
// a gate's time.
#include <algorithm>

#include "core/Main.h"
#include "data/cTweakablesManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "presentation/cAudioManager.h"
#include "presentation/cJetski.h"
#include "presentation/cJetskiSounds.h"
#include "progression/cCharacter.h"
#include "race/cPlayerController.h"
#include "race/cRaceManager.h"

using Enums::eJetskiDiveState;
using Enums::eJetskiScale;

bool cPlayerController::IsOnRamp() const {
    // The RAMP state counts even in the air; the ground layer counts only while the racer is down.
    return m_DiveState == eJetskiDiveState::RAMP || (!m_bInAir && m_HitLayer == m_EnvironmentLayerMask);
}

void cPlayerController::PlayLandAnimation() {
    PlayAnimation(ANIM_LAND);
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->PlaySound(cJetskiSounds::eSounds::JETSKI_LAND, 0, -1);
    // The dive state must be INACTIVE, so a landing that still counts as a ramp or dive sets off
    // no attack.
    if (m_bRadialAttack && m_bRacing && m_fIgnoreRadialAttackTimer <= 0 && m_DiveState == eJetskiDiveState::INACTIVE)
        if (cRaceManager* race = Main::RaceManager.get()) race->StartRadialAttack(m_AIPlayer);
    if (cCharacter* rider = m_Character.get()) rider->PlayBootEffects(false);
}

void cPlayerController::PlayJumpAnimation() {
    PlayAnimation(ANIM_JUMP);
    if (cCharacter* rider = m_Character.get()) rider->PlayBootEffects(true);
}

// ---------------------------------------------------------------- jetski scale

float cPlayerController::GetJetskiScale(eJetskiScale scale) const {
    const cTweakablesManager* t = Main::TweakablesManager.get();
    switch (scale) {
        case eJetskiScale::GIANT: return t ? t->m_fJetskiLargeScale : 1.33f;
        case eJetskiScale::SMALL: return t ? t->m_fJetskiSmallScale : 0.5f;
        default: return 1.0f;
    }
}

float cPlayerController::GetCurrentJetskiScale() const {
    const engine::GameObject* holder = m_ScaleHolder.get();
    return holder ? holder->transform().localScale().x : 1.0f;
}

float cPlayerController::GetShrinkGrowTime() const {
    const cTweakablesManager* t = Main::TweakablesManager.get();
    const float length = t ? t->m_fShrinkGrowGateLength : 8.0f;
    const float speed = GetSpeed();
    // The change lasts for one gate length of travel: 8 units at speed 20 give 0.4 seconds. Near
    // standstill the quotient would grow without bound, so 1 second is used.
    return speed > MIN_DIVISOR ? length / speed : 1.0f;
}

void cPlayerController::SetJetskiScale(eJetskiScale scale, float time) {
    if (cJetski* jetski = m_Jetski.get()) {
        // The comparison needs the old scale, so it must run before m_JetskiScale is overwritten.
        // GIANT to GIANT plays no effect, and neither does SMALL to NORMAL.
        if (scale == eJetskiScale::GIANT && m_JetskiScale != eJetskiScale::GIANT) jetski->PlayGrowEffect(true);
        else if (scale != eJetskiScale::GIANT && m_JetskiScale == eJetskiScale::GIANT) jetski->PlayGrowEffect(false);
    }
    m_JetskiScale = scale;
    // A time of 0 also ends a running change; otherwise ProcessJetskiScale would overwrite the
    // scale that is set at once below.
    m_fScaleTimer = time;
    const cTweakablesManager* t = Main::TweakablesManager.get();
    m_fScaleDurationTimer = t ? t->m_fJetskiScaleDuration : 5.0f;
    if (time > 0) LerpJetskiScale(GetJetskiScale(scale), time);
    else SetJetskiScale(GetJetskiScale(scale));
}

void cPlayerController::LerpJetskiScale(float scale, float time) {
    m_fScaleTimer = m_fScaleTime = time;
    // Starting from the scale now shown lets one change begin in the middle of another without a
    // jump.
    m_fStartScale = GetCurrentJetskiScale();
    m_fEndScale = scale;
}

void cPlayerController::SetJetskiScale(float scale) {
    if (engine::GameObject* holder = m_ScaleHolder.get()) holder->transform().setLocalScale({scale, scale, scale});
    if (engine::GameObject* shadow = m_ShadowRenderer.get()) shadow->transform().setLocalScale(m_ShadowScale * scale);
    if (cJetski* jetski = m_Jetski.get()) jetski->SetEffectsScale(scale);
}

void cPlayerController::ProcessJetskiScale() {
    const float dt = engine::Time::deltaTime();
    if (m_fScaleTimer > 0) {
        m_fScaleTimer = std::max(0.0f, m_fScaleTimer - dt);
        // This falls from 1 to 0, and the cubic curve slows both ends. From 1 to 1.33 over 0.4
        // seconds with 0.1 left, u is 0.25, eased is 0.156 and the scale is about 1.28.
        const float u = m_fScaleTime > 0 ? m_fScaleTimer / m_fScaleTime : 0.0f;
        const float eased = 3 * u * u - 2 * u * u * u;
        SetJetskiScale(engine::Mathf::Lerp(m_fStartScale, m_fEndScale, 1 - eased));
    }
    const cTweakablesManager* t = Main::TweakablesManager.get();
    const float duration = t ? t->m_fJetskiScaleDuration : 5.0f;
    // A duration of 0 or less makes a gate's scale last until another call changes it.
    if (m_JetskiScale == m_DefaultJetskiScale || duration <= 0) return;
    // The time left is held, not reset, while the racer is not racing or is in a dive state.
    if (!m_bRacing || m_DiveState != eJetskiDiveState::INACTIVE) return;
    m_fScaleDurationTimer -= dt;
    // The call stores the default scale at once, so the check above ends this countdown from the
    // next frame on.
    if (m_fScaleDurationTimer <= 0) SetJetskiScale(m_DefaultJetskiScale, GetShrinkGrowTime());
}
