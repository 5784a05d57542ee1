// Where a racer is (in the air, on its water floor, on a ramp), its take-off and landing, the
// landing-time prediction, the dive down a dive ramp and back up, the rider's tilt with the
// motion and the corkscrew roll, and the jetski scale: small, normal or giant, changed smoothly
// and returned to the race's scale after a gate's time.
#include <algorithm>
#include <cmath>

#include "core/Main.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/jetski/cJetski.h"
#include "presentation/audio/cJetskiSounds.h"
#include "progression/characters/cCharacter.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"

using engine::Mathf::InverseLerp;
using Enums::eJetskiCorkscrewState;
using Enums::eJetskiDiveState;
using Enums::eJetskiScale;

namespace {
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// The shortest signed turn from one angle to another, in degrees (-180, 180].
float DeltaAngle(float current, float target) {
    float delta = engine::Mathf::Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * engine::Mathf::Clamp01(t); }
}  // namespace

bool cPlayerController::IsOnRamp() const {
    return m_DiveState == eJetskiDiveState::RAMP || (!m_bInAir && m_HitLayer == m_EnvironmentLayerMask);
}

void cPlayerController::PlayLandAnimation() {
    PlayAnimation(ANIM_LAND);
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->PlaySound(cJetskiSounds::eSounds::JETSKI_LAND, 0, -1);
    if (m_bRadialAttack && m_bRacing && m_fIgnoreRadialAttackTimer <= 0 && m_DiveState == eJetskiDiveState::INACTIVE)
        if (cRaceManager* race = Main::RaceManager.get()) race->StartRadialAttack(m_AIPlayer);
    if (cCharacter* rider = m_Character.get()) rider->PlayBootEffects(false);
}

void cPlayerController::PlayJumpAnimation() {
    PlayAnimation(ANIM_JUMP);
    if (cCharacter* rider = m_Character.get()) rider->PlayBootEffects(true);
}

// ---------------------------------------------------------------- landing time

float cPlayerController::GetTimeUntilLanding(float landingHeight) const {
    const float y = transform().position().y;
    const float v = BodyVelocity().y;
    const float g = 0.5f * engine::Physics::gravity().y * (1.0f - m_fBalloon_Modifier);
    if (g > -MIN_DIVISOR) {
        // Nothing pulls the racer down: the straight-line time while it falls towards the height.
        return v < -MIN_DIVISOR && y > landingHeight ? (landingHeight - y) / v : 0.0f;
    }
    const float d = v * v - 4 * g * (y - landingHeight);
    // The height is never reached: the time of the highest point.
    if (d < 0) return std::max(0.0f, -v / (2 * g));
    // The later of the two crossings (2g is negative): a racer rising through the height lands
    // when it comes down to it again.
    return std::max(0.0f, (-v - std::sqrt(d)) / (2 * g));
}

// ---------------------------------------------------------------- the dive

float cPlayerController::GetPercentageThroughDiveRamp() const {
    const engine::Collider* volume = m_DiveCollider.get();
    if (!volume) return 0.0f;
    const float z = volume->transform().position().z;
    const float half = volume->bounds().extents.z;
    const float start = z - half, end = z + half;
    const float racer = transform().position().z;
    if (racer < start) return 0.0f;
    if (racer > end || end - start <= MIN_DIVISOR) return 1.0f;
    return (racer - start) / (end - start);
}

void cPlayerController::MovePlayerDive() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0) return;
    const float y = transform().position().y;
    const cTweakablesManager& t = cTweakablesManager::RegisteredOrDefaults();
    switch (m_DiveState) {
        case eJetskiDiveState::RAMP: {
            // A ramp destroyed under the racer ends the ramp: the racer dives rather than being
            // held on the surface, out of its layer and steering, for the rest of the race.
            const float p = m_DiveCollider.get() ? GetPercentageThroughDiveRamp() : 1.0f;
            float goal;
            if (p >= 1) {
                m_DiveState = eJetskiDiveState::DIVING;
                goal = t.m_DiveDownDistance;
                SetJetskiScale(m_DefaultJetskiScale, GetShrinkGrowTime());
            } else {
                const engine::Collider* volume = m_DiveCollider.get();
                goal = volume ? volume->transform().position().y - volume->bounds().extents.y : 0.0f;
                if (m_DiveRampHeight.length() > 0) goal += m_DiveRampHeight.Evaluate(p);
            }
            m_RigidbodyVelocity.y = (goal - y) / dt;
            break;
        }
        case eJetskiDiveState::DIVING:
            m_DiveState = eJetskiDiveState::SURFACING;
            m_RigidbodyVelocity.y = 0;
            break;
        case eJetskiDiveState::SURFACING:
            // The racer only rises: a solid object met under water (the underside of a ramp)
            // may push it down for a step, but that push is not carried on, or the racer would
            // sink far below the dive's depth, under the finish line, for seconds.
            m_RigidbodyVelocity.y = std::max(m_RigidbodyVelocity.y, 0.0f) - engine::Physics::gravity().y * dt;
            if (y >= t.m_DiveCompleteHeight) {
                m_DiveState = eJetskiDiveState::INACTIVE;
                m_DiveCollider = nullptr;
                SetBodyLayer(m_nLayer);
                SetBodyGravity(true);
                m_RigidbodyVelocity.y = std::min(m_RigidbodyVelocity.y, t.m_VerticalMaxSpeed);
            }
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- tilt and the corkscrew

void cPlayerController::SetCharacterRotation() {
    if (IsPowerupActive(ePowerups::SUBMARINE)) return;
    const float dt = engine::Time::deltaTime();
    const float vx = m_RigidbodyVelocity.x, vy = m_RigidbodyVelocity.y;
    const float maxSideways = m_JetskiMovement.m_fMaxHorizontalSpeed;
    float s;
    if (m_AIPlayer == eAIPlayers::NOT_SET) {
        s = InverseLerp(0, maxSideways, std::fabs(vx)) * Sign(vx);
    } else {
        const cAIManager* ai = Main::AIManager.get();
        const float d = m_TargetPosition.x - transform().localPosition().x;
        s = InverseLerp(0, ai ? ai->m_fMaxTiltDistance : 1.0f, std::fabs(d)) * Sign(d);
    }

    engine::Vector3& e = m_CharacterEulerAngles;
    if (!IsCorkscrewing() && m_JetskiAbility != eJetskiAbilities::DODGEM)
        e.z = LerpAngle(e.z, s * m_MaxCharacterTilt.z * -1.1f, 0.25f);
    const float k = m_GliderStage != eGliderStages::NONE ? -2.25f : -1.5f;
    e.x = LerpAngle(e.x, m_MaxCharacterTilt.x * InverseLerp(0, maxSideways, std::fabs(vy)) * Sign(vy) * k, 0.25f);
    if (m_bWobbling) {
        const float duration = m_JetskiMovement.m_fWobbleDuration;
        const float w = m_JetskiMovement.m_WobbleCurve.Evaluate(duration > MIN_DIVISOR ? m_fWobbleTimer / duration : 1.0f);
        e.y = LerpAngle(e.y, m_MaxCharacterTilt.y * w * Sign(vx) * 1.25f, 0.25f);
    }

    if (IsCorkscrewing()) {
        // The roll about the mesh holder's own z axis is the last Euler angle.
        e.z += m_fCorkscrewAngleSpeed * dt;
        m_fCorkscrewTimer -= dt;
        if (m_fCorkscrewTimer <= 0) {
            if (m_CorkscrewState == eJetskiCorkscrewState::RAMP) {
                m_CorkscrewState = eJetskiCorkscrewState::AIR;
                const float reduction = cTweakablesManager::RegisteredOrDefaults().m_CorkscrewLandReductionTime;
                m_fCorkscrewTimer = std::max(MIN_CORKSCREW_TIME, GetTimeUntilLanding(LandingOffset()) - reduction);
                const float a = std::fabs(engine::Mathf::Repeat(e.z, 360.0f));
                e.z = engine::Mathf::Repeat(e.z, 360.0f);
                m_fCorkscrewAngleSpeed = (m_bCorkscrewLeft ? 360.0f - a : -a) / m_fCorkscrewTimer;
            } else {
                m_CorkscrewState = eJetskiCorkscrewState::INACTIVE;
                e.z = 0;
            }
        }
    }
    if (engine::GameObject* mesh = m_MeshHolder.get()) mesh->transform().setLocalEulerAngles(e);
    SetAnimationFloat(ANIM_STEER, s);
}

void cPlayerController::StartCorkscrew(bool left) {
    const cTweakablesManager& t = cTweakablesManager::RegisteredOrDefaults();
    const float length = t.m_CorkscrewRampLength;
    const float angle = t.m_CorkscrewRampAngle;
    m_bCorkscrewLeft = left;
    m_fCorkscrewTimer = length / std::max(MIN_CORKSCREW_SPEED, BodyVelocity().z);
    m_fCorkscrewAngleSpeed = DeltaAngle(m_CharacterEulerAngles.z, left ? angle : -angle) / m_fCorkscrewTimer;
}

// ---------------------------------------------------------------- jetski scale

float cPlayerController::GetJetskiScale(eJetskiScale scale) const {
    const cTweakablesManager& t = cTweakablesManager::RegisteredOrDefaults();
    switch (scale) {
        case eJetskiScale::GIANT: return t.m_fJetskiLargeScale;
        case eJetskiScale::SMALL: return t.m_fJetskiSmallScale;
        default: return 1.0f;
    }
}

float cPlayerController::GetCurrentJetskiScale() const {
    const engine::GameObject* holder = m_ScaleHolder.get();
    return holder ? holder->transform().localScale().x : 1.0f;
}

float cPlayerController::GetShrinkGrowTime() const {
    const float length = cTweakablesManager::RegisteredOrDefaults().m_fShrinkGrowGateLength;
    const float speed = GetSpeed();
    return speed > MIN_DIVISOR ? length / speed : 1.0f;
}

void cPlayerController::SetJetskiScale(eJetskiScale scale, float time) {
    if (cJetski* jetski = m_Jetski.get()) {
        if (scale == eJetskiScale::GIANT && m_JetskiScale != eJetskiScale::GIANT) jetski->PlayGrowEffect(true);
        else if (scale != eJetskiScale::GIANT && m_JetskiScale == eJetskiScale::GIANT) jetski->PlayGrowEffect(false);
    }
    m_JetskiScale = scale;
    m_fScaleTimer = time;
    m_fScaleDurationTimer = cTweakablesManager::RegisteredOrDefaults().m_fJetskiScaleDuration;
    if (time > 0) LerpJetskiScale(GetJetskiScale(scale), time);
    else SetJetskiScale(GetJetskiScale(scale));
}

void cPlayerController::LerpJetskiScale(float scale, float time) {
    m_fScaleTimer = m_fScaleTime = time;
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
        const float u = m_fScaleTime > 0 ? m_fScaleTimer / m_fScaleTime : 0.0f;
        const float eased = 3 * u * u - 2 * u * u * u;
        SetJetskiScale(engine::Mathf::Lerp(m_fStartScale, m_fEndScale, 1 - eased));
    }
    const float duration = cTweakablesManager::RegisteredOrDefaults().m_fJetskiScaleDuration;
    if (m_JetskiScale == m_DefaultJetskiScale || duration <= 0) return;
    if (!m_bRacing || m_DiveState != eJetskiDiveState::INACTIVE) return;
    m_fScaleDurationTimer -= dt;
    if (m_fScaleDurationTimer <= 0) SetJetskiScale(m_DefaultJetskiScale, GetShrinkGrowTime());
}
