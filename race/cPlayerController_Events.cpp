// The racer's race events as the race core needs them: the finish-line trigger and the finish,
// the revive after a paid rebirth, switching power-ups off, coin collection into the race's coins
// and the radial-attack bookkeeping. The flight, submarine, dive and tilt steps, the trampoline
// approach and the race objectives do nothing: no other track contact starts them.
#include <algorithm>

#include "core/Main.h"
#include "data/cSaveDataPlayer.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/utilities/Random.h"
#include "presentation/cAudioManager.h"
#include "presentation/cJetski.h"
#include "race/cPlayerController.h"
#include "race/cRadialAttack.h"
#include "race/cRaceManager.h"

using Enums::eAIPlayers;
using Enums::eJetskiScale;
using Enums::ePowerups;

// ---------------------------------------------------------------- track contacts

void cPlayerController::OnTriggerEnter(engine::Collider& other) {
    if (!m_bRacing) return;
    if (other.gameObject().CompareTag("Collision_FinishLine")) {
        // The finish position is taken before the race is completed, so RaceComplete runs with the
        // human's crossing already reported. An AI racer only crosses; the race is not ended by
        // it.
        CrossFinishLine();
        if (!IsHumanControlled()) return;
        if (cRaceManager* race = Main::RaceManager.get(); race && race->IsRacing()) race->RaceComplete(true);
    }
}

// ---------------------------------------------------------------- finish

void cPlayerController::CrossFinishLine() {
    m_bCrossedFinishLine = true;
    SetOpacity(1, false);
    if (cJetski* jetski = m_Jetski.get()) jetski->PlaySpeedboostEffect(false);
    StopRacing();

    // One random draw serves whichever finish animation follows, as the blend value of that
    // animation.
    const int r = engine::Random::Range(0, 2);
    cRaceManager* race = Main::RaceManager.get();
    // The position decides the mood: 1 is happy, 2 is neutral and everything else is sad,
    // including the 0 used without a race manager.
    m_nFinishPosition = race ? race->CrossedFinishLine(m_AIPlayer) : 0;
    if (m_nFinishPosition == 1) {
        SetAnimationFloat(ANIM_FINISH_HAPPY_BLEND, static_cast<float>(r));
        PlayAnimation(ANIM_FINISH_HAPPY);
    } else if (m_nFinishPosition == 2) {
        SetAnimationFloat(ANIM_FINISH_NEUTRAL_BLEND, static_cast<float>(r));
        PlayAnimation(ANIM_FINISH_NEUTRAL);
    } else {
        SetAnimationFloat(ANIM_FINISH_SAD_BLEND, static_cast<float>(r));
        PlayAnimation(ANIM_FINISH_SAD);
    }

    m_CharacterEulerAngles = ZERO;
    if (engine::GameObject* mesh = m_MeshHolder.get()) mesh->transform().setLocalRotation(engine::Quaternion::identity());
    if (cJetski* jetski = m_Jetski.get()) {
        jetski->PlayFinishLineEffect(true);
        jetski->PlayFinishLine2Effect(true);
        jetski->PlayWakeEffect(false);
        jetski->PlaySprayEffect(0);
        jetski->PlaySpeedboostEffect(false);
        jetski->PlayAbilityEffect(false);
    }
    if (IsHumanControlled())
        if (cAudioManager* audio = Main::AudioManager.get())
            audio->TryPlaySound(cAudioManager::FINISH_LINE, std::nullopt, true, -1, true, 1.0f, std::nullopt, false);
    // A small or giant racer returns to normal here, because the timed return in
    // ProcessJetskiScale counts down only while racing. The speed sets how long it takes; near
    // standstill it is 1 second.
    SetJetskiScale(eJetskiScale::NORMAL, GetShrinkGrowTime());
}

// ---------------------------------------------------------------- rebirth

void cPlayerController::DelayRestart() {
    m_fInvincibilityTimer = 2;
    if (cJetski* jetski = m_Jetski.get()) jetski->PlayAbilityEffect(true);
    // The gem count doubles with every call, so from 1 it goes to 2, 4 and 8; a count of 0 stays
    // 0.
    if (auto* record = Main::SaveDataPlayer()) record->SetNeedGems(record->NeedGems() * 2);
    if (IsHumanControlled()) {
        ProcessObjectives(Enums::eRaceObjective::NO_COLLISIONS);
        ProcessObjectives(Enums::eRaceObjective::COMPENSATION_RACE);
    }
}

// No hazard is kept for a rebirth yet, so a declined rebirth causes no death.
void cPlayerController::RebirthCloseAndDeath() {}

// ---------------------------------------------------------------- power-ups

void cPlayerController::SetPowerupActive(ePowerups powerup, bool setActive) {
    const int bits = Enums::Bits(powerup);
    if (!setActive) {
        // The queue is emptied before the active check, so switching off a power-up that is not
        // running still drops what is queued.
        m_nQueuedPowerups = 0;
        if ((m_nActivePowerups & bits) == 0) return;
        m_nActivePowerups &= ~bits;
        // Glider and submarine keep a stage beside their bits; it is reset here so that the stage
        // and the mask agree.
        if (powerup == ePowerups::GLIDER) m_GliderStage = eGliderStages::NONE;
        if (powerup == ePowerups::SUBMARINE) {
            m_SubmarineStage = eSubmarineStages::NONE;
            SetBodyLayer(m_nLayer);
        }
        return;
    }
    m_nActivePowerups |= bits;
}

float cPlayerController::GetPowerupTimePercentage(ePowerups powerupType) const {
    // A full time at or near 0 gives 0 instead of being divided by. The result is not clamped, so
    // a timer above its full time gives more than 1.
    auto fraction = [](float left, float full) { return full > MIN_DIVISOR ? left / full : 0.0f; };
    switch (powerupType) {
        // The increase belongs to the full time: with 6 seconds plus 2 and 4 left the result is
        // 0.5, where 6 alone would give 0.67.
        case ePowerups::GLIDER: return fraction(m_fGliderTimer, m_fGliderTime + m_fPetals_DurationIncrease);
        case ePowerups::MAGNET: return fraction(m_fMagnetTimer, m_fMagnetTime);
        case ePowerups::DOUBLE_COINS: return fraction(m_fDoubleCoinsTimer, m_fDoubleCoinsTime);
        default: return 0.0f;
    }
}

void cPlayerController::MovePlayerForwardsSubmarine() {}
void cPlayerController::MovePlayerVertically(eGliderStages& stage, float& yVelocity, float height) {}
void cPlayerController::StartBiplane() {}
void cPlayerController::CloseBiplane() {
    m_BiplaneStage = eGliderStages::NONE;
    m_fBiplane_Timer = m_fBiplaneYVelocity = 0;
}

// ---------------------------------------------------------------- ramps, dives, tilt

bool cPlayerController::ShouldApproachTrampoline() const { return false; }
void cPlayerController::FindNearestApproachingTrampoline() {}
void cPlayerController::MovePlayerDive() {}
void cPlayerController::SetCharacterRotation() {}

// ---------------------------------------------------------------- coins and objectives

void cPlayerController::CollectCoins(int nCoins, engine::Vector3 worldPosition, bool bIncludeInPickedUpTelemetry) {
    // AI racers earn no coins, and a zero or negative amount is ignored, so coins cannot be taken
    // away through here.
    if (!IsHumanControlled() || nCoins <= 0) return;
    if (cRaceManager* race = Main::RaceManager.get()) {
        race->SetCoins(race->Coins() + nCoins);
        // The race's coins rise either way, the picked-up count only on request: 10 coins plus 5
        // without the flag make 15 and leave the count unchanged.
        if (bIncludeInPickedUpTelemetry) race->m_nCoinsPickedUp += nCoins;
    }
}

// Every race runs without an objective, so nothing is counted.
void cPlayerController::ProcessObjectives(Enums::eRaceObjective type) {}

// ---------------------------------------------------------------- radial attack

void cPlayerController::SetCanBeRadialAttacked(eAIPlayers player, bool canBeAttacked) {
    // The vector is used as a set: adding a listed player or removing an unlisted one does
    // nothing. An insertion may invalidate the iterator, but the two conditions exclude each
    // other, so it is not used afterwards.
    auto it = std::find(m_CanBeRadialAttacked.begin(), m_CanBeRadialAttacked.end(), player);
    if (canBeAttacked && it == m_CanBeRadialAttacked.end()) m_CanBeRadialAttacked.push_back(player);
    if (!canBeAttacked && it != m_CanBeRadialAttacked.end()) m_CanBeRadialAttacked.erase(it);
}

bool cPlayerController::IsRadialAttackActive() const {
    const engine::GameObject* attack = m_RadialAttack.get();
    // This reads the object's own switch, not that of its parents; without an attack object the
    // answer is false.
    return attack && attack->activeSelf();
}

void cPlayerController::SetRadialAttackActive(bool active) {
    engine::GameObject* attack = m_RadialAttack.get();
    if (!attack) return;
    // The shock wave's own component takes its effect with it; a bare object is only switched.
    if (cRadialAttack* wave = attack->GetComponent<cRadialAttack>()) wave->SetActive(active);
    else attack->SetActive(active);
}
