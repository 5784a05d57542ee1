// How a racer's race ends: the finish line with its place and gesture, death on a hazard, the
// paid rebirth of infinite mode (offered, confirmed or declined), and the survival race won when
// both opponents have died. The race completes once, through CompleteRace, whatever ends it.
#include <algorithm>
#include <cmath>

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Random.h"
#include "presentation/jetski/cAnimationManager.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/camera/cCamera.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/jetski/cJetski.h"
#include "presentation/audio/cJetskiSounds.h"
#include "progression/characters/cCharacter.h"
#include "race/objects/cFurnitureEffects.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"

using Enums::eAIPlayers;
using Enums::eJetskiScale;

namespace {
// The end of a racer's race on its jetski: both finish-line effects on, wake, spray and boost off.
void EndOfRaceEffects(cJetski& jetski) {
    jetski.PlayFinishLineEffect(true);
    jetski.PlayFinishLine2Effect(true);
    jetski.PlayWakeEffect(false);
    jetski.PlaySprayEffect(0);
    jetski.PlaySpeedboostEffect(false);
}
}  // namespace

// A call that finds no race, or a race no longer running, does nothing, so the ways of ending a
// race can call this without checking first.
void cPlayerController::CompleteRace(bool success) const {
    if (cRaceManager* race = Main::RaceManager.get(); race && race->IsRacing()) race->RaceComplete(success);
}

// ---------------------------------------------------------------- finish

void cPlayerController::CrossFinishLine() {
    // Crossing the line stops the racer before its place is asked for. The place then picks the
    // gesture: 1 is happy, 2 neutral, and anything else sad, including the 0 used when there is no
    // race manager.
    m_bCrossedFinishLine = true;
    SetOpacity(1, false);
    if (cJetski* jetski = m_Jetski.get()) jetski->PlaySpeedboostEffect(false);
    StopRacing();

    // One draw serves all three gestures; it is set as the blend value before the animation is
    // played, so the gesture starts with its variant already chosen.
    const int r = engine::Random::Range(0, 2);
    cRaceManager* race = Main::RaceManager.get();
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

    // Any lean left over from steering is cleared here, on the stored angles and on the mesh
    // holder, so that the gesture plays upright.
    m_CharacterEulerAngles = ZERO;
    if (engine::GameObject* mesh = m_MeshHolder.get()) mesh->transform().setLocalRotation(engine::Quaternion::identity());
    if (cJetski* jetski = m_Jetski.get()) {
        EndOfRaceEffects(*jetski);
        jetski->PlayAbilityEffect(false);
    }
    if (IsHumanControlled())
        if (cAudioManager* audio = Main::AudioManager.get())
            audio->TryPlaySound(cAudioManager::FINISH_LINE, std::nullopt, true, -1, true, 1.0f, std::nullopt, false);
    SetJetskiScale(eJetskiScale::NORMAL, GetShrinkGrowTime());
}

// ---------------------------------------------------------------- death

int cPlayerController::DeathBlend(int deathAnimationTypes, const engine::Bounds& bounds) const {
    cAnimationManager* animations = Main::AnimationManager.get();
    // The side is judged by the racer's x against the centre of the hazard: with the centre at 2,
    // a racer at 1.5 is on the left, and one at exactly 2 counts as right.
    const bool left = transform().position().x < bounds.center.x;
    return animations ? animations->GetDeathAnimation(deathAnimationTypes, left, IsHumanControlled()) : 0;
}

// Handles a death in one go: distance, news to the human's controller, fall, place, race end,
// effects. PlayDeathAnim and ConfirmDeath split the fall from the race end for a death that has to
// wait for an answer.
void cPlayerController::Death(int nDeathBlend) {
    if (IsInvinsible()) return;
    if (GameQueries::TitleIsInfiniteMode())
        if (auto* record = Main::SaveDataPlayer())
            record->SetRaceDistance(static_cast<int>(std::floor(transform().localPosition().z)));
    cRaceManager* race = Main::RaceManager.get();
    cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
    // An opponent's death is reported to the human's controller, which keeps the list of the dead.
    // In a survival race the second such report completes the race from inside this call, before
    // this racer's own fall is played.
    if ((m_AIPlayer == eAIPlayers::AI_1 || m_AIPlayer == eAIPlayers::AI_2) && human) human->AIDied(m_AIPlayer);

    DeathSteps(nDeathBlend);
    const bool survival = CurrentRaceType() == Enums::eRaceTypes::SURVIVAL_RACE;
    // In a survival race the human's place follows from the opponents already dead: none gives 3,
    // one gives 2. Other deaths get 0. The place is set before CompleteRace, so it is in place
    // when the race ends.
    m_nFinishPosition = m_AIPlayer == eAIPlayers::NOT_SET && survival ? 3 - static_cast<int>(m_AIDied.size()) : 0;
    // Only the human's death ends the race here. In a survival race it is completed as a success,
    // in the others as a failure.
    if (human == this) CompleteRace(survival);
    DeathEffects(nDeathBlend);
}

// Plays the fall alone: the race is not completed and no place is given until ConfirmDeath
// follows.
void cPlayerController::PlayDeathAnim(int nDeathBlend) {
    if (IsInvinsible()) return;
    DeathSteps(nDeathBlend);
}

// The second half of a split death. It does not repeat the fall and does not ask about
// invincibility; the place is 0 and the human's race ends as a failure.
void cPlayerController::ConfirmDeath(int nDeathBlend) {
    m_nFinishPosition = 0;
    const cRaceManager* race = Main::RaceManager.get();
    if (race && race->m_PlayerController.get() == this) CompleteRace(false);
    DeathEffects(nDeathBlend);
}

// The white flash, the rider's fall (to the camera for two of the blends), the stop and the
// death gesture.
void cPlayerController::DeathSteps(int nDeathBlend) {
    m_fWhiteoutOffTimer = 0.25f;
    SetWhiteout(0.8f);
    if (cCharacter* rider = m_Character.get()) {
        engine::Transform& body = rider->transform();
        cCamera* camera = Main::Camera.get();
        // Blends 2 and 5 hang the rider in front of the camera, each at its own offset. Without a
        // camera they fall back to the mesh holder like the other blends.
        if ((nDeathBlend == 2 || nDeathBlend == 5) && camera) {
            camera->AttachPlayer(body, nDeathBlend == 2 ? engine::Vector3{0.4f, -0.8f, 3} : engine::Vector3{0, -0.8f, 2.2f});
        } else if (engine::GameObject* mesh = m_MeshHolder.get()) {
            body.SetParent(&mesh->transform(), false);
            body.setLocalPosition(ZERO);
        }
        // This has to follow the change of parent, because a local rotation is relative to
        // whatever the body hangs from by then.
        body.setLocalRotation(engine::Quaternion::identity());
    }
    StopRacing();
    SetAnimationFloat(ANIM_DEATH_BLEND, static_cast<float>(nDeathBlend));
    PlayAnimation(ANIM_DEATH);
}

void cPlayerController::DeathEffects(int nDeathBlend) {
    if (cJetski* jetski = m_Jetski.get()) {
        EndOfRaceEffects(*jetski);
        jetski->PlayDizzyEffect(false);
    }
    if (cGameplayScreen* hud = Main::GameplayScreen.get()) hud->AIDied(m_AIPlayer);
    // The sounds take the variant only when they have it (cJetskiSounds checks the bounds).
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->PlaySound(cJetskiSounds::eSounds::DEATH, 0, nDeathBlend - 1);
}

// ---------------------------------------------------------------- rebirth

void cPlayerController::DelayRestart() {
    m_fInvincibilityTimer = 2;
    if (cJetski* jetski = m_Jetski.get()) jetski->PlayAbilityEffect(true);
    // The stored gem need doubles with each rebirth: 5 becomes 10, then 20.
    if (auto* record = Main::SaveDataPlayer()) record->SetNeedGems(record->NeedGems() * 2);
    if (IsHumanControlled()) {
        ProcessObjectives(Enums::eRaceObjective::NO_COLLISIONS);
        ProcessObjectives(Enums::eRaceObjective::COMPENSATION_RACE);
    }
    // The offer is answered: its hazard is not kept for the next one.
    m_bRebirthHazardKept = false;
    rfx = nullptr;
}

void cPlayerController::RebirthCloseAndDeath() {
    // The flag means an offer is still open. It is cleared before anything else happens, so a
    // second close, or a close after DelayRestart, cannot kill the racer again.
    if (!m_bRebirthHazardKept) return;
    m_bRebirthHazardKept = false;
    // The blend is worked out from the kept bounds before Death runs, using the racer's position
    // at this moment.
    const int blend = DeathBlend(m_nRebirthDeathAnimationTypes, rbounds);
    rfx = nullptr;
    Death(blend);
}

void cPlayerController::DelayOpenRebirthDialog(int second) {
    // The race manager is looked up when the delay runs out, not now, so a race gone by then is
    // skipped. A negative delay counts as zero.
    Invoke(
        "DelayOpenRebirthDialog",
        [] {
            if (cRaceManager* race = Main::RaceManager.get()) race->Rebirth();
        },
        static_cast<float>(std::max(0, second)));
}

// ---------------------------------------------------------------- survival

void cPlayerController::AIDied(eAIPlayers aiPlayer) {
    // Each opponent is listed once, because the size of the list decides both the end of the
    // survival race and the human's place; a repeated report must not count as a second death.
    if (std::find(m_AIDied.begin(), m_AIDied.end(), aiPlayer) == m_AIDied.end()) m_AIDied.push_back(aiPlayer);
    if (CurrentRaceType() != Enums::eRaceTypes::SURVIVAL_RACE || m_AIDied.size() <= 1) return;
    const cRaceManager* race = Main::RaceManager.get();
    if (!race || !race->IsRacing()) return;
    // The place is set in EndSurvivalRace, so it has to come before the race is completed.
    EndSurvivalRace();
    CompleteRace(true);
}

void cPlayerController::EndSurvivalRace() {
    SetOpacity(1, false);
    if (cJetski* jetski = m_Jetski.get()) jetski->PlaySpeedboostEffect(false);
    AddAiComponent();
    m_bPerpetualInvincibility = true;
    // Reached from AIDied with two opponents listed, so 3 - 2 gives first place.
    m_nFinishPosition = 3 - static_cast<int>(m_AIDied.size());
    if (cCamera* camera = Main::Camera.get()) camera->LeaveTarget();
}
