/*
 * Drives the dial from the racer's speed. Initialise resolves the widgets and turns the tuning
 * ratios into band angles, OnShown turns the tuning fractions into band edges, and Step then feeds
 * the racer's state to Advance each frame. Advance moves the number and the needle at limited
 * rates and starts or stops the effects. Two flags record which effects are running, so a clip is
 * not restarted every frame. Read has to come before Initialise, which uses the authored angles
 * and links.
 */
#include "presentation/hud/cSpeedometer.h"

#include <cmath>
#include <string>

#include "core/Main.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Math.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"

namespace {

// Moves an angle toward a target along the shorter way round, by at most maxDelta degrees.
float MoveTowardsAngle(float current, float target, float maxDelta) {
    // fmod keeps the sign, so the difference lies within 360 either way and one correction is
    // enough. From 350 to 10 it is -340, which becomes +20; the result is then 370, not wrapped
    // back to 10.
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    if (std::fabs(delta) <= maxDelta) return current + delta;
    return current + (delta > 0 ? maxDelta : -maxDelta);
}

template <class T>
bool ReadLink(const nlohmann::json& j, const char* key, engine::ui::ObjectLink<T>& link, std::string& err) {
    // A missing key is no error: the field keeps the value it had.
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        err = std::string(key) + ": expected a path";
        return false;
    }
    link = engine::ui::ObjectLink<T>(j[key].get<std::string>());
    return true;
}

bool ReadFloat(const nlohmann::json& j, const char* key, float& out, std::string& err) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) {
        err = std::string(key) + ": expected a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

}  // namespace

bool cSpeedometer::Read(cSpeedometer& s, const nlohmann::json& j, std::string& err) {
    if (!j.is_object()) {
        err = "expected an object";
        return false;
    }
    static const char* const kKnown[] = {"m_Speed",      "m_Arrow",      "m_Animation",      "m_ShakeAnimation",
                                         "m_MinAngle",   "m_MaxAngle",   "m_ArrowSpeed",     "m_NumberSpeed",
                                         "m_TrembleIntensity", "m_fNegativeWiggleThreshold"};
    // Unknown names are refused before any field is written, so a misspelt key leaves the dial
    // unchanged. A new field has to be added both to this list and to the reads below.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kKnown) known = known || it.key() == k;
        if (!known) {
            err = it.key() + ": unknown field";
            return false;
        }
    }
    // The chain stops at the first bad value, so err names that field, and the fields read before
    // it are already set.
    return ReadLink(j, "m_Speed", s.m_Speed, err) && ReadLink(j, "m_Arrow", s.m_Arrow, err) &&
           ReadLink(j, "m_Animation", s.m_Animation, err) && ReadLink(j, "m_ShakeAnimation", s.m_ShakeAnimation, err) &&
           ReadFloat(j, "m_MinAngle", s.m_MinAngle, err) && ReadFloat(j, "m_MaxAngle", s.m_MaxAngle, err) &&
           ReadFloat(j, "m_ArrowSpeed", s.m_ArrowSpeed, err) && ReadFloat(j, "m_NumberSpeed", s.m_NumberSpeed, err) &&
           ReadFloat(j, "m_TrembleIntensity", s.m_TrembleIntensity, err) &&
           ReadFloat(j, "m_fNegativeWiggleThreshold", s.m_fNegativeWiggleThreshold, err);
}

cPlayerController* cSpeedometer::Player() {
    // Looked up again while the reference is empty, so a racer created after Initialise is still
    // found.
    if (!m_Player)
        if (cRaceManager* race = Main::RaceManager.get()) m_Player = race->m_PlayerController.get();
    return m_Player.get();
}

void cSpeedometer::Initialise(engine::GameObject& owner) {
    m_Speed.Get(owner);
    m_Arrow.Get(owner);
    m_Animation.Get(owner);
    m_ShakeAnimation.Get(owner);
    Player();
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    m_fSlowSpeedFraction = tuning.m_SlowSpeed;
    m_fFastSpeedFraction = tuning.m_FastSpeed;
    m_fMaxSpeedFraction = tuning.m_MaxSpeed;
    m_fSlowRatio = tuning.m_SlowRatio;
    m_fFastRatio = tuning.m_FastRatio;
    m_FakeSpeedFactor = tuning.m_FakeSpeedFactor;
    // With the default angles 24 and -24, a ratio of 0.25 puts the band's end at 12 degrees.
    m_SlowAngle = engine::Mathf::Lerp(m_MinAngle, m_MaxAngle, m_fSlowRatio);
    m_FastAngle = engine::Mathf::Lerp(m_MinAngle, m_MaxAngle, m_fFastRatio);
}

void cSpeedometer::OnShown() {
    const cPlayerController* player = Player();
    const float top = player ? player->GetMaximumSpeed() : 0.0f;
    m_SlowSpeed = top * m_fSlowSpeedFraction;
    m_FastSpeed = top * m_fFastSpeedFraction;
    m_MaxSpeed = top * m_fMaxSpeedFraction;
    Play(m_ShakeAnimation, "UI_SpeedometerWiggleReset");
    // A set flag blocks further wiggles, so it is cleared together with the reset clip.
    m_bNegativeWigglePlaying = false;
}

void cSpeedometer::Play(const engine::ui::ObjectLink<engine::Animation>& link, const char* clip) {
    if (engine::Animation* a = link.get()) a->Play(clip);
}

void cSpeedometer::ScreenTransitionOutStarted() {
    if (m_bNegativeWigglePlaying) {
        Play(m_ShakeAnimation, "UI_SpeedometerWiggleReset");
        m_bNegativeWigglePlaying = false;
    }
    if (m_bFireFXActive) TurnOffEffects();
}

void cSpeedometer::TurnOffEffects() {
    Play(m_Animation, "SpeedoEffectsStop");
    if (engine::Animation* shake = m_ShakeAnimation.get()) shake->Stop("Speedometer_Shake");
    // Cleared so that the next frame at top speed starts the effects again.
    m_bFireFXActive = false;
}

float cSpeedometer::TargetAngle(float speed) const {
    // Each band is linear, and a speed exactly on an edge belongs to the band above. With edges at
    // 10 and 20 and band angles 12 and 0, a speed of 15 gives 6 degrees.
    if (speed < m_SlowSpeed) return engine::Mathf::Lerp(m_MinAngle, m_SlowAngle, engine::Mathf::InverseLerp(0.0f, m_SlowSpeed, speed));
    if (speed < m_FastSpeed) return engine::Mathf::Lerp(m_SlowAngle, m_FastAngle, engine::Mathf::InverseLerp(m_SlowSpeed, m_FastSpeed, speed));
    if (speed < m_MaxSpeed) return engine::Mathf::Lerp(m_FastAngle, m_MaxAngle, engine::Mathf::InverseLerp(m_FastSpeed, m_MaxSpeed, speed));
    return m_MaxAngle;
}

void cSpeedometer::Step(float dt) {
    const cPlayerController* player = Player();
    if (!player) return;
    Advance(dt, player->GetSpeed(), player->m_fSpeed, player->IsInvinsible() || player->m_bCrossedFinishLine);
}

void cSpeedometer::Advance(float dt, float target, float underlying, bool bNoWiggle) {
    // The number.
    const float shown = engine::Mathf::MoveTowards(m_PreviousSpeed, target, dt * m_NumberSpeed);
    // The factor scales only the text, and the cast drops the fraction; m_PreviousSpeed keeps the
    // unscaled value for the next frame.
    if (engine::ui::Text* text = m_Speed.get())
        m_ShownSpeed.Show(*text, static_cast<int>(shown * m_FakeSpeedFactor), [](int n) { return std::to_string(n); });

    // About the last second of changes of the underlying speed.
    while (m_fFrameSpeedChangesTotalTime > WINDOW_SECONDS && !m_FrameSpeedChanges.empty()) {
        const sFrameSpeedChange oldest = m_FrameSpeedChanges.front();
        m_FrameSpeedChanges.pop_front();
        m_fFrameSpeedChangesTotalTime -= oldest.fDelta;
        m_fFrameSpeedChangesTotalSpeed -= oldest.fSpeedChange;
    }
    // Has to be taken before m_PreviousUnderlyingSpeed is overwritten below, or the change would
    // be 0.
    const sFrameSpeedChange change{underlying - m_PreviousUnderlyingSpeed, dt};
    m_FrameSpeedChanges.push_back(change);
    m_fFrameSpeedChangesTotalTime += change.fDelta;
    m_fFrameSpeedChangesTotalSpeed += change.fSpeedChange;
    m_PreviousSpeed = shown;
    m_PreviousUnderlyingSpeed = underlying;

    // The needle's target.
    float angle = TargetAngle(target);
    if (target >= m_MaxSpeed) {
        // A new random offset each frame shifts the target, not the needle itself, so the tremble
        // is also limited by m_ArrowSpeed.
        angle += static_cast<float>(m_Random.NextDouble()) * m_TrembleIntensity;
        if (!m_bFireFXActive) {
            Play(m_Animation, "SpeedoEffectsStart");
            Play(m_ShakeAnimation, "Speedometer_Shake");
            m_bFireFXActive = true;
        }
    } else {
        if (m_bFireFXActive) TurnOffEffects();
        // Gains in the window offset losses: changes of +0.5 and -2 sum to -1.5, which is below
        // the default threshold of -1 and starts a wiggle. The flag then holds off another until
        // the clip's end event or a reset clears it.
        if (target < m_FastSpeed && m_fFrameSpeedChangesTotalSpeed < m_fNegativeWiggleThreshold && !m_bNegativeWigglePlaying &&
            !bNoWiggle) {
            Play(m_ShakeAnimation, "UI_SpeedometerWiggle");
            m_bNegativeWigglePlaying = true;
        }
    }

    // The needle.
    m_PreviousAngle = MoveTowardsAngle(m_PreviousAngle, angle, m_ArrowSpeed * dt);
    if (engine::GameObject* arrow = m_Arrow.get()) arrow->transform().setLocalEulerAngles({0, 0, m_PreviousAngle});
}
