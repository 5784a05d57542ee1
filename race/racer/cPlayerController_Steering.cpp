// The racer's work once per frame: the speed start, the power-up timers, the player's touch
// steering and the hand-over between the player and the autopilot, stunt swipes, the distances
// to the rivals (with THIEF, PREDATOR and the fading of AI racers), invincibility blinking, the
// white flash of a hit and the racer's opacity; and after every component's frame, the engine
// sound and the ground state.
#include <cmath>
#include <limits>

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "core/input/cInputManager.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Random.h"
#include "presentation/jetski/cAnimationManager.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/jetski/cJetski.h"
#include "presentation/audio/cJetskiSounds.h"
#include "progression/characters/cCharacter.h"
#include "race/cCountdownAnimationTrigger.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"

using engine::Mathf::InverseLerp;
using engine::Mathf::Lerp;
using Enums::eAIPlayers;
using Enums::eFTUETypes;
using Enums::eSpeedStartStates;
using Enums::eStuntSwipeDirections;
using GameQueries::FTUEComplete;

namespace {
// Seconds between two changes of whiteness, so a full white and normal cycle of the blink takes
// 0.25 s.
constexpr float kBlinkInterval = 0.125f;
constexpr float kBlinkWhiteness = 0.8f;
// Seconds during which a swipe still starts a stunt once SetStuntAvailable has opened the window.
constexpr float kStuntWindow = 0.5f;

cGameplayScreen* Hud() { return Main::GameplayScreen.get(); }
}  // namespace

// ---------------------------------------------------------------- per frame

void cPlayerController::Update() {
    // A stopped clock halts all of it, touch input included. A finger lifted during a pause is
    // therefore noticed on the first frame that runs again.
    if (engine::Time::timeScale() <= 0) return;
    const float dt = engine::Time::deltaTime();
    // From here to the m_bRacing test the work runs for a racer that is not racing too; the speed
    // start needs this, as its touch can come before the race runs.
    StartBoostInput();
    ProcessAdditionalColliders();
    InvincibilityBlink(dt);
    // The timer is tested before and after the subtraction, so the whiteness is cleared once, on
    // the frame the time runs out.
    if (m_fWhiteoutOffTimer > 0) {
        m_fWhiteoutOffTimer -= dt;
        if (m_fWhiteoutOffTimer <= 0) SetWhiteout(0);
    }
    ProcessJetskiScale();
    if (!m_bRacing) return;

    m_fIgnoreRadialAttackTimer = std::max(0.0f, m_fIgnoreRadialAttackTimer - dt);
    m_fIgnoreJousterTimer = std::max(0.0f, m_fIgnoreJousterTimer - dt);
    if (m_nActivePowerups != 0) PowerupTimers(dt);

    cInputManager* input = Main::InputManager.get();
    // AI_3 is the autopilot on the player's racer. A finger on the screen takes control back, and
    // because this is an else-if chain, TouchDetection does not run in that same frame.
    if (m_AIPlayer == eAIPlayers::AI_3) {
        if (input && input->GetActiveFingerPosition() != -1) {
            RemoveAiComponent();
        } else if (!FTUEComplete(eFTUETypes::RACING_INTRODUCTION)) {
            if (cGameplayScreen* hud = Hud()) hud->UpdatePointer(NormalisedX(), true, true, false, true);
        }
    } else if (m_AIPlayer == eAIPlayers::NOT_SET && !SteeringLocked()) {
        // While steering is locked no touch is read, so m_bTouchDown, the held seconds and both
        // stunt timers stand still until the lock ends.
        TouchDetection();
    }

    if (m_fBlockRampCollisionTimer > 0) m_fBlockRampCollisionTimer -= dt;
    if (m_fBlockShrinkGrowCollisionTimer > 0) m_fBlockShrinkGrowCollisionTimer -= dt;
    FinishFTUEInputWait();
    InfiniteTimeOut();
}

// The states in which the track moves the racer and the player's touch must not change its target.
bool cPlayerController::SteeringLocked() const {
    return IsOnRamp() || m_bOnWaterslide || m_bOnPinballBumper || m_bInShrinkGrowGate;
}

void cPlayerController::FinishFTUEInputWait() {
    // m_fTouchDownSeconds goes back to 0 at each release, so the wait ends only after one unbroken
    // touch of the required length; several short touches do not add up. Clearing the flag makes
    // the track manager hear of it once.
    if (!m_bFTUE_RacingIntroductionInputRequired || m_fTouchDownSeconds < m_fFTUE_RacingIntroductionInputTime) return;
    m_bFTUE_RacingIntroductionInputRequired = false;
    if (cTrackManager* track = Main::TrackManager.get()) track->FTUEInputReceived();
}

void cPlayerController::InfiniteTimeOut() {
    // An opponent never ends the run: only the human-controlled racer looks at the time left.
    if (!GameQueries::TitleIsInfiniteMode() || !IsHumanControlled()) return;
    auto* record = Main::SaveDataPlayer();
    if (!record || record->TimeRemain() > 0) return;
    // The distance is the local z rounded down, so 1234.9 is recorded as 1234. It is stored before
    // the finish is triggered, so the record already holds it when the race completes.
    record->SetRaceDistance(static_cast<int>(std::floor(transform().localPosition().z)));
    CrossFinishLine();
    if (cRaceManager* race = Main::RaceManager.get(); race && race->IsRacing()) race->RaceComplete(true);
}

void cPlayerController::LateUpdate() {
    // Comes before the early return so that a racer that is not racing has its engine speed set to
    // 0 instead of keeping the last value.
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->SetEngineSpeed(m_bRacing ? GetSpeed() : 0.0f);
    if (!m_bRacing) return;
    RecalculateInAir();
    // A slalom gate passed by: the run ends as missed.
    if (const cSpawnableObject* gate = m_NextSlalomGate.get()) {
        // The gate counts as missed only once the racer is more than the tuning distance beyond it
        // in z, which leaves room for a pass that is still being registered.
        if (transform().position().z >
            gate->transform().position().z + cTweakablesManager::RegisteredOrDefaults().m_fDistancePastSlamonGateForMiss)
            FinishedSlalomGates();
    }
}

void cPlayerController::PowerupTimers(float dt) {
    // Time runs only in these two stages. Moving to DESCENT therefore also stops this block from
    // running again and replaying the exit animation.
    if (m_GliderStage == eGliderStages::ASCENT_AND_MOVE || m_GliderStage == eGliderStages::MOVE) {
        m_fGliderTimer -= dt;
        if (m_fGliderTimer <= 0) {
            m_GliderStage = eGliderStages::DESCENT;
            m_TargetPosition.y = 4;
            m_fGliderYVelocity = 0;
            PlayAnimation(ANIM_GLIDER_EXIT);
            // This flag has no timer, so InvincibilityBlink cannot end it however long the descent
            // takes.
            m_bPerpetualInvincibility = true;
        }
    }
    if (IsPowerupActive(ePowerups::MAGNET)) {
        m_fMagnetTimer -= dt;
        // The jetski is told on every frame of the last three seconds, not once, so the call has
        // to bear repeating.
        if (m_fMagnetTimer <= 3)
            if (cJetski* jetski = m_Jetski.get()) jetski->MagnetRunningOut();
        if (m_fMagnetTimer <= 0) SetPowerupActive(ePowerups::MAGNET, false);
    }
    if (IsPowerupActive(ePowerups::DOUBLE_COINS)) {
        m_fDoubleCoinsTimer -= dt;
        if (m_fDoubleCoinsTimer <= 0) SetPowerupActive(ePowerups::DOUBLE_COINS, false);
    }
}

// ---------------------------------------------------------------- speed start

void cPlayerController::SetSpeedStartState(eSpeedStartStates speedStartState) {
    // The first accepted touch freezes the state. Later countdown windows cannot replace it, and
    // StartBoostInput settles the window that was actually hit.
    if (!m_bSpeedStartInputRecieved) m_CurrentSpeedStartState = speedStartState;
}

void cPlayerController::StartBoostInput() {
    // The opponents get their starts from the AI manager. The autopilot gets one there too when
    // it drives from the race's start; one that took the player's racer over after that but
    // before its start was settled settles it here, or the racer would never move.
    if (m_bSpeedStartBoostApplied || m_AIPlayer == eAIPlayers::AI_1 || m_AIPlayer == eAIPlayers::AI_2) return;
    cInputManager* input = Main::InputManager.get();
    const bool fingerDown = input && input->GetActiveFingerPosition() != -1;
    cCountdownAnimationTrigger* countdown = m_CountdownAnimationTrigger.get();
    // Sets the flag that freezes the state and passes the result to the countdown, if there is
    // one.
    auto received = [&](eSpeedStartStates state) {
        m_bSpeedStartInputRecieved = true;
        if (countdown) countdown->InputReceived(state);
    };

    // The speed-start tutorial: any touch while its wait shows is a great start.
    if (!FTUEComplete(eFTUETypes::SPEED_START) && m_CurrentSpeedStartState != eSpeedStartStates::NOT_REGISTERING_INPUT) {
        // Without a countdown object the touch is accepted at once; with one it must be showing
        // its tutorial wait.
        if (fingerDown && (!countdown || countdown->IsFTUEActive())) {
            m_CurrentSpeedStartState = eSpeedStartStates::GREAT;
            SpeedStart_Great();
            received(eSpeedStartStates::GREAT);
        }
        // Leaves with or without a touch, so an unanswered tutorial wait never falls through to
        // the late start below.
        return;
    }

    const cRaceManager* race = Main::RaceManager.get();
    if (race && race->IsRacing()) {
        // A touch made during the countdown was only recorded; its boost is given here, on the
        // first frame that finds the race running.
        if (m_bSpeedStartInputRecieved) {
            switch (m_CurrentSpeedStartState) {
                case eSpeedStartStates::GREAT: SpeedStart_Great(); break;
                case eSpeedStartStates::GOOD: SpeedStart_Good(); break;
                case eSpeedStartStates::EARLY_BURNOUT:
                    // m_bOnYourMarks_Enabled lifts a poor start to GOOD, here for an early touch
                    // and below for no touch at all.
                    if (m_bOnYourMarks_Enabled) {
                        m_CurrentSpeedStartState = eSpeedStartStates::GOOD;
                        SpeedStart_Good();
                    } else {
                        SpeedStart_EarlyBurnout();
                    }
                    break;
                default: SpeedStart_Late(); break;
            }
        } else if (m_bOnYourMarks_Enabled) {
            m_CurrentSpeedStartState = eSpeedStartStates::GOOD;
            SpeedStart_Good();
        } else {
            // No touch by the time the race runs: a late start, whatever window the countdown
            // reached, so the racer is never left waiting.
            SpeedStart_Late();
            received(eSpeedStartStates::TOO_LATE);
        }
        return;
    }

    // Before the race runs a touch only picks the state. NOT_REGISTERING_INPUT means no window is
    // open yet, so a finger resting on the screen does not count until one opens.
    if (!m_bSpeedStartInputRecieved && m_CurrentSpeedStartState != eSpeedStartStates::NOT_REGISTERING_INPUT && fingerDown) {
        eSpeedStartStates state = m_CurrentSpeedStartState;
        // With the flag on, TOO_LATE and EARLY_BURNOUT become GOOD, while GREAT and GOOD stay as
        // they are.
        if (m_bOnYourMarks_Enabled && (state == eSpeedStartStates::TOO_LATE || state == eSpeedStartStates::EARLY_BURNOUT))
            state = eSpeedStartStates::GOOD;
        m_CurrentSpeedStartState = state;
        received(state);
    }
}

// The four settlements of the speed start: a boost (tuning value, none for the poor starts), the
// start pose's blend and the HUD's start text (1 great, 2 good, 3 early, 4 late).
void cPlayerController::SettleSpeedStart(float boost, float blend, int hudRank) {
    // An early and a late start both pass boost 0 and blend 2; they differ only in the text shown.
    AddSpeedBoost(boost);
    SetAnimationFloat(ANIM_RACESTART_BLEND, blend);
    if (IsHumanControlled())
        if (cGameplayScreen* hud = Hud()) hud->PlayStartBoostText(hudRank);
    // Ends the speed start for good: StartBoostInput returns at its first test from now on, so the
    // boost cannot be added twice.
    m_bSpeedStartBoostApplied = true;
}

void cPlayerController::SpeedStart_Great() { SettleSpeedStart(cTweakablesManager::RegisteredOrDefaults().m_fGreatBoost, 0, 1); }
void cPlayerController::SpeedStart_Good() { SettleSpeedStart(cTweakablesManager::RegisteredOrDefaults().m_fGoodBoost, 1, 2); }
void cPlayerController::SpeedStart_EarlyBurnout() { SettleSpeedStart(0, 2, 3); }
void cPlayerController::SpeedStart_Late() { SettleSpeedStart(0, 2, 4); }

// ---------------------------------------------------------------- touch steering

float cPlayerController::NormalisedX() const {
    // Maps the track's width to 0 at the left edge and 1 at the right. With a half width of 4, x =
    // 2 gives (2 + 4) / 8 = 0.75.
    return InverseLerp(-m_fHalfPlaySpace, m_fHalfPlaySpace, m_PlayerPosition.x);
}

void cPlayerController::TouchDetection() {
    const float dt = engine::Time::deltaTime();
    cInputManager* input = Main::InputManager.get();
    // -1 stands for no finger, and a missing input manager is treated the same way.
    const float x = input ? input->GetActiveFingerPosition() : -1.0f;
    m_fThisFrameTouchPosition_X = x;
    cGameplayScreen* hud = Hud();

    if (x != -1) {
        // A width of 1 replaces an unset screen width to avoid dividing by zero.
        const float width = m_nScreenWidth > 0 ? static_cast<float>(m_nScreenWidth) : 1.0f;
        // n runs from 0 to 1 across the screen. At n = 0.75 the Lerp gives 0.5, and 0.5 * 1.75
        // puts the target at 0.875 of the half width; from about n = 0.79 it is held at the edge.
        const float n = x / width;
        m_fThisFrameTouchNormalisedPosition_X = n;
        if (!m_bTouchDown) {
            m_bTouchDown = true;
            if (hud) hud->UpdatePointer(NormalisedX(), false, false, false, false);
        }
        // The inner 1/1.75 of the screen spans the track; beyond it the target stays at the edge.
        m_TargetPosition.x = engine::Mathf::Clamp(Lerp(-1, 1, n) * m_fHalfPlaySpace * 1.75f, -m_fHalfPlaySpace, m_fHalfPlaySpace);
        m_fTouchDownSeconds += dt;
    } else if (m_bTouchDown) {
        // The finger was lifted before the tutorial's hold time was reached, so the autopilot
        // takes over again. This test needs the held seconds and must come before they are reset.
        if (m_bFTUE_RacingIntroductionInputRequired && m_fTouchDownSeconds < m_fFTUE_RacingIntroductionInputTime) {
            AddAiComponent();
            if (hud) hud->UpdatePointer(NormalisedX(), true, true, false, true);
        }
        m_bTouchDown = false;
        m_fTouchDownSeconds = 0;
        m_PlayerPosition = transform().localPosition();
        // The racer settles where it is, half a unit on towards a target that was far away.
        const float old = m_TargetPosition.x;
        // With the racer at x = 1, an old target of 3 gives 1.5, while an old target of 1.8 is
        // within one unit and leaves the racer at 1.
        float target = m_PlayerPosition.x;
        if (std::fabs(old - target) > 1) target += old > target ? 0.5f : -0.5f;
        m_TargetPosition.x = engine::Mathf::Clamp(target, -m_fHalfPlaySpace, m_fHalfPlaySpace);

        // Swipes are looked at only on the frame the finger is lifted.
        if (input && input->HasActiveFingerSwipe()) {
            const engine::Vector2 swipe = input->GetActiveFingerSwipe();
            eStuntSwipeDirections direction;
            // The longer axis decides, so (3, -5) is DOWN. Equal lengths count as horizontal.
            if (std::fabs(swipe.y) > std::fabs(swipe.x)) direction = swipe.y > 0 ? eStuntSwipeDirections::UP : eStuntSwipeDirections::DOWN;
            else direction = swipe.x > 0 ? eStuntSwipeDirections::RIGHT : eStuntSwipeDirections::LEFT;
            // A swipe that comes before the stunt window is kept for a while, and
            // SetStuntAvailable plays it when the window would open.
            if (m_fStuntAvailableTimer > 0) Stunt(direction);
            else CacheStuntSwipe(direction);
        }
    }

    // Both timers count down after the swipe was handled, so a swipe on the last frame of a window
    // still counts.
    if (m_fStuntAvailableTimer > 0) m_fStuntAvailableTimer -= dt;
    if (m_fCacheStuntTimer > 0) m_fCacheStuntTimer -= dt;

    if (x == -1 && hud) {
        if (m_bInAir) hud->UpdatePointer(0, false, false, false, false);
        else hud->UpdatePointer(NormalisedX(), true, true, true, false);
    }
}

// ---------------------------------------------------------------- stunts

void cPlayerController::Stunt(eStuntSwipeDirections direction) {
    // Returns before the stunt window is touched, so a swipe during a glide does not use it up.
    if (IsPowerupActive(ePowerups::GLIDER)) return;
    // Clears a landing trigger still pending on rider and jetski, which could otherwise cut into
    // the stunt.
    for (engine::Animator* a : {m_Character ? m_Character->m_Animator.get() : nullptr, m_Jetski ? m_Jetski->m_Animator.get() : nullptr})
        if (a) a->ResetTrigger(ANIM_LAND);
    cAnimationManager* animations = Main::AnimationManager.get();
    // The blend picks the stunt for this direction and is set before the animation starts. Without
    // an animation manager it is 0.
    SetAnimationFloat(ANIM_STUNT_BLEND, static_cast<float>(animations ? animations->GetStuntAnimation(direction) : 0));
    PlayAnimation(ANIM_STUNT);
    // Closes the window, so one opening allows one stunt.
    m_fStuntAvailableTimer = 0;
    if (IsHumanControlled()) ProcessObjectives(Enums::eRaceObjective::STUNT_CONTEST);
}

void cPlayerController::CacheStuntSwipe(eStuntSwipeDirections direction) {
    // Only one swipe is held; a newer one replaces it and starts its time again.
    m_CachedStuntSwipe = direction;
    m_fCacheStuntTimer = m_fCacheStuntTime;
}

void cPlayerController::SetStuntAvailable() {
    // A recent early swipe is spent at once and no window opens. Its timer is zeroed first so that
    // it cannot play a second time.
    if (m_fCacheStuntTimer > 0) {
        m_fCacheStuntTimer = 0;
        Stunt(m_CachedStuntSwipe);
    } else {
        m_fStuntAvailableTimer = kStuntWindow;
    }
}

void cPlayerController::PlayOvertakeAnimation(float fPlayerPastX) {
    cCharacter* rider = m_Character.get();
    engine::Animator* animator = rider ? rider->m_Animator.get() : nullptr;
    if (!animator) return;
    animator->SetTrigger(ANIM_OVERTAKE);
    // The blend range follows the side: 0 up to 4 when fPlayerPastX is at a larger x than this
    // racer, 4 up to 8 otherwise.
    const int blend = fPlayerPastX > transform().localPosition().x ? engine::Random::Range(0, 4) : engine::Random::Range(4, 8);
    animator->SetFloat(ANIM_OVERTAKE_BLEND, static_cast<float>(blend));
}

// ---------------------------------------------------------------- rivals

void cPlayerController::CalculateDistanceFromOtherPlayers(cPlayerController* other1, cPlayerController* other2) {
    if (!m_bRacing) return;
    const float dt = engine::Time::deltaTime();
    const float far = std::numeric_limits<float>::max();
    // These are squared distances, so whatever is compared with them is measured in squared units.
    // A missing rival gets the largest float, which puts it out of reach of the tests below.
    m_fDistanceToPlayer_1 = other1 ? (m_PlayerPosition - other1->m_PlayerPosition).sqrMagnitude() : far;
    m_fDistanceToPlayer_2 = other2 ? (m_PlayerPosition - other2->m_PlayerPosition).sqrMagnitude() : far;

    // Opponents fade by the nearer rival: a squared distance of 2 or less gives opacity 0, 3 gives
    // 0.5, and 4 or more, two units away, gives 1.
    if (m_AIPlayer == eAIPlayers::AI_1 || m_AIPlayer == eAIPlayers::AI_2)
        SetOpacity(InverseLerp(2, 4, std::min(m_fDistanceToPlayer_1, m_fDistanceToPlayer_2)), false);

    if (m_JetskiAbility == Enums::eJetskiAbilities::PREDATOR) {
        // The acceleration is 0, 1 or 2 times the ability's value and is set anew at each call, so
        // it drops as soon as a rival leaves the range.
        const int inRange = (m_fDistanceToPlayer_1 < m_fPredator_Range ? 1 : 0) + (m_fDistanceToPlayer_2 < m_fPredator_Range ? 1 : 0);
        m_fPredator_AppliedAcceleration = m_fPredator_Acceleration * static_cast<float>(inRange);
        if (cJetski* jetski = m_Jetski.get()) jetski->PlayAbilityEffect(m_fPredator_AppliedAcceleration > 0);
    }

    // The time must be above 0, as otherwise the refill below would add nothing and a coin would
    // be taken on each call.
    if (m_JetskiAbility == Enums::eJetskiAbilities::THIEF && m_fThief_Time > 0) {
        auto steal = [&](cPlayerController* rival, float distance, float& timer) {
            if (!rival || distance >= m_fThief_Range) return;
            // Each rival has its own timer, which only runs in range. Leaving the range pauses it
            // and does not reset it.
            timer -= dt;
            if (timer > 0) return;
            // Adding keeps the overshoot: with a time of 0.5, a timer at -0.01 goes to 0.49, so
            // the average rate holds. One call takes at most one coin from a rival.
            timer += m_fThief_Time;
            CollectCoins(1, rival->transform().localPosition(), false);
            if (IsHumanControlled())
                if (auto* stats = Main::SaveDataStats())
                    stats->IncreaseTempStat(cSaveDataComponent_Stats::eStats::PICKPOCKET_UPGRADE_COINS, 1.0f);
        };
        steal(other1, m_fDistanceToPlayer_1, m_fThief_Timer_Player_1);
        steal(other2, m_fDistanceToPlayer_2, m_fThief_Timer_Player_2);
    }
}

// ---------------------------------------------------------------- blink, whiteness, opacity

bool cPlayerController::IsInvinsible() const {
    return m_fInvincibilityTimer > 0 || m_bPerpetualInvincibility || m_BiplaneStage == eGliderStages::ASCENT;
}

void cPlayerController::InvincibilityBlink(float dt) {
    if (!IsInvinsible()) return;
    // The timed invincibility stands still while an untimed cause holds, and the remaining time
    // continues afterwards.
    if (!m_bPerpetualInvincibility && m_BiplaneStage != eGliderStages::ASCENT && m_fInvincibilityTimer > 0) {
        m_fInvincibilityTimer -= dt;
        if (m_fInvincibilityTimer <= 0) {
            // Resets the blink along with the timer, so the racer does not stay white and the next
            // invincibility starts with a white phase. SetOpacity also depends on the cleared
            // flag.
            m_fInvincibilityTimer = 0;
            m_fInvincibilityWhiteoutTimer = 0;
            m_bInvincibilityWhiteout = false;
            SetWhiteout(0);
            return;
        }
    }
    // Other racers get this far so that their invincibility runs out, but they do not blink.
    if (!IsHumanControlled()) return;
    m_fInvincibilityWhiteoutTimer -= dt;
    if (m_fInvincibilityWhiteoutTimer > 0) return;
    m_fInvincibilityWhiteoutTimer += kBlinkInterval;
    // Adding the interval keeps the rhythm over small overshoots. After a long frame it is not
    // enough: -0.2 + 0.125 is still below 0, so a full interval starts instead.
    if (m_fInvincibilityWhiteoutTimer <= 0) m_fInvincibilityWhiteoutTimer = kBlinkInterval;
    m_bInvincibilityWhiteout = !m_bInvincibilityWhiteout;
    SetWhiteout(m_bInvincibilityWhiteout ? kBlinkWhiteness : 0.0f);
}

void cPlayerController::SetWhiteout(float fWhiteout) {
    // Skips the material calls when nothing changes, so callers may set the same value repeatedly.
    if (fWhiteout == m_fWhiteout) return;
    m_fWhiteout = fWhiteout;
    if (cJetski* jetski = m_Jetski.get()) jetski->SetMaterialWhiteness(fWhiteout);
    if (cCharacter* rider = m_Character.get()) rider->SetMaterialWhiteness(fWhiteout);
}

void cPlayerController::SetOpacity(float fOpacity, bool bForce) {
    // During the white phase of the blink an unforced change is dropped without being stored, so
    // the next call after that phase still sees a difference and applies it.
    if (m_bInvincibilityWhiteout && !bForce) return;
    // A racer past the finish is fully opaque whatever its distance to the others, even when the
    // caller forces a value.
    if (m_bCrossedFinishLine) fOpacity = 1;
    if (fOpacity == m_fOpacity && !bForce) return;
    m_fOpacity = fOpacity;
    if (cJetski* jetski = m_Jetski.get()) jetski->SetMaterialOpacity(fOpacity);
    if (cCharacter* rider = m_Character.get()) rider->SetMaterialOpacity(fOpacity);
}
