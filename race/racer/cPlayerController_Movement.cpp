// The racer's work once per physics step: the sideways velocity towards the lateral target, the
// forward velocity from the speed value, its boosts and the abilities, rubber-banding, the AI
// lead limit, the tutorial rubber band and the infinite-mode speed table. What the step shows is
// only noted here, in m_StepPresentation; PresentStep hands it over.
#include <cmath>

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "presentation/audio/cJetskiSounds.h"
#include "progression/characters/cCharacter.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/track/cTrackManager.h"

using engine::Mathf::Clamp01;
using engine::Mathf::InverseLerp;
using engine::Mathf::Lerp;
using Enums::eAIPlayers;
using Enums::eJetskiAbilities;
using Enums::eJetskiDiveState;

namespace {
// Zero counts as positive, so callers that must tell a standstill from a move to the right have to
// test for zero themselves, as the slither code does.
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
// A factor curve set on the racer in the scene; a racer without one is not limited.
float FactorCurve(const engine::AnimationCurve& curve, float t) { return curve.length() > 0 ? curve.Evaluate(t) : 1.0f; }
}  // namespace

// ---------------------------------------------------------------- boosts

void cPlayerController::AddSpeedBoost(float boost, float time, eSpeedBoostDecayCurves curveType) {
    // A boost of zero is dropped before it is stored, so it makes no sound either.
    if (boost == 0) return;
    AppendSpeedBoost(boost, time, curveType);
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) sounds->PlaySound(cJetskiSounds::eSounds::RACE_BOOST, 0, -1);
}

// Uses the default duration, lengthened by the booster rockets' increase: 2 seconds and an
// increase of 0.5 give 2.5.
void cPlayerController::AddSpeedBoost(float boost, eSpeedBoostDecayCurves curveType) {
    AddSpeedBoost(boost, m_fDefaultSpeedBoostDuration + m_fBoosterRockets_DurationIncrease, curveType);
}

// ---------------------------------------------------------------- the step

bool cPlayerController::PhysicsStep() {
    // The result tells whether this step leaves a velocity for the body: false before the start
    // boost has been applied, when not racing, and during a ride.
    if (!m_bRacing || !m_bSpeedStartBoostApplied) return false;
    // Read before MovePlayerDive, which may change the state, so a step that begins in a dive
    // skips the glider and biplane height even if the dive ends within it.
    const bool diving = m_DiveState != eJetskiDiveState::INACTIVE;
    // The sideways move must come first: MovePlayerForwards reads the x velocity and the player
    // position it stores. A biplane started in the forward move is lifted in the same step.
    MovePlayerHorizontal();
    MovePlayerForwards();
    if (!diving) {
        if (IsPowerupActive(ePowerups::GLIDER)) MovePlayerVertically(m_GliderStage, m_fGliderYVelocity, GLIDER_HEIGHT);
        if (m_BiplaneStage != eGliderStages::NONE) MovePlayerVertically(m_BiplaneStage, m_fBiplaneYVelocity, BIPLANE_HEIGHT);
    }
    MovePlayerDive();
    // Scales the forward velocity just worked out, so it has to follow MovePlayerForwards; the
    // value noted two lines below already includes the lead limit.
    HandleOffscreenAI();
    SetCharacterRotation();
    m_fLastStepForwardVelocity = m_RigidbodyVelocity.z;

    // A ride carries the racer: it takes the holder's pose and the body's velocity is left alone.
    engine::GameObject* holder = m_bOnWaterslide ? m_WaterslidePlayerHolder.get()
                                 : m_bOnPinballBumper ? m_PinballBumperPlayerHolder.get()
                                                      : nullptr;
    if (m_bOnWaterslide || m_bOnPinballBumper) {
        // Without a holder the pose stays as it is, but the step still returns false.
        if (holder) {
            transform().setPosition(holder->transform().position());
            transform().setRotation(holder->transform().rotation());
        }
        return false;
    }
    // The state is read again after MovePlayerDive. A trampoline triggered during a dive stays
    // pending until a step that finds the dive inactive.
    if (m_DiveState == eJetskiDiveState::INACTIVE) {
        // The trampoline goes before the pinball jump, which keeps its speed for a later step when
        // both are waiting. For a balloon with modifier 2, a bounce of 10 becomes 10 * 2 * 1.5 =
        // 30 before the limit below.
        if (m_bTriggerTrampoline) {
            m_RigidbodyVelocity.y = m_fTrampolineBounceHeight;
            if (m_JetskiAbility == eJetskiAbilities::BALLOON) m_RigidbodyVelocity.y *= m_fBalloon_Modifier * 1.5f;
            m_bTriggerTrampoline = false;
            FindNearestApproachingTrampoline();
        } else if (m_fPinballJumpSpeed > 0) {
            m_RigidbodyVelocity.y = m_fPinballJumpSpeed;
            m_fPinballJumpSpeed = 0;
        }
    }
    const float verticalMax = cTweakablesManager::RegisteredOrDefaults().m_VerticalMaxSpeed;
    // Only the upward speed is limited here; falling is left alone.
    if (m_RigidbodyVelocity.y > verticalMax) m_RigidbodyVelocity.y = verticalMax;
    return true;
}

// ---------------------------------------------------------------- sideways

void cPlayerController::MovePlayerHorizontal() {
    const float dt = engine::Time::deltaTime();
    m_PlayerPosition = transform().localPosition();
    const float d = m_TargetPosition.x - m_PlayerPosition.x;
    // Keeps a tiny or zero play space from dividing by zero.
    const float playSpace = m_fPlaySpace > MIN_DIVISOR ? m_fPlaySpace : MIN_DIVISOR;
    // The curve is read at 1 on the target and at 0 a full play space away; the sign gives the
    // side. With a play space of 8 and the target 2 to the left, it is read at 1 - 2/8 = 0.75 and
    // the result is negative.
    float vx = m_JetskiMovement.m_SimpleVelocityCurve.Evaluate(1.0f - std::fabs(d) / playSpace) *
               m_JetskiMovement.m_fMaxHorizontalSpeed * Sign(d);

    if (m_bRaceStartDampen) {
        const cRaceManager* race = Main::RaceManager.get();
        const float c = m_JetskiMovement.m_StartLineMovementDampening.Evaluate(race ? race->m_fRacingTime : 0.0f);
        vx *= c;
        // Once the curve reaches 1 the dampening is switched off, so it is not evaluated in later
        // steps.
        if (c >= 1) m_bRaceStartDampen = false;
    }

    // Opponents count as steering all the time, the human only while touching; on a ramp neither
    // does.
    const bool activeSteering = (m_AIPlayer != eAIPlayers::NOT_SET || m_bTouchDown) && m_DiveState != eJetskiDiveState::RAMP;
    // Submarine, glider and biplane keep their sideways speed in the air. For the others the two
    // multipliers stack until the landing after a waterslide: 0.8 and 0.5 leave 0.4.
    auto inAirRule = [&] {
        if (IsPowerupActive(ePowerups::SUBMARINE) || IsPowerupActive(ePowerups::GLIDER) || m_BiplaneStage != eGliderStages::NONE)
            return;
        vx *= m_JetskiMovement.m_SteeringInAirMultiplier;
        if (!m_bLandedAfterWaterslide) vx *= m_JetskiMovement.m_SteeringInAirAfterWaterslideMultiplier;
    };
    if (activeSteering && m_bInAir) {
        inAirRule();
    } else if (activeSteering && m_HitLayer != m_EnvironmentLayerMask) {
        // On water: full sideways speed.
    } else {
        // The halving comes on top of the air rule: a human in the air without a touch gets half
        // of the already reduced speed.
        vx *= 0.5f;
        if (m_bInAir) inAirRule();
    }

    if (const cCharacter* rider = m_Character.get(); rider && rider->m_Ability == Enums::eCharacterAbilities::BLACK_BELT)
        vx *= cTweakablesManager::RegisteredOrDefaults().m_fAgileSteeringSpeedMultiplier;

    if (m_bWobbling) {
        const float t = m_fWobbleTimer + dt;
        m_fWobbleTimer = t;
        const float duration = m_JetskiMovement.m_fWobbleDuration;
        const float k = m_JetskiMovement.m_fWobbleAffectControlsNormalisedDuration;
        // A duration near zero counts as a finished wobble instead of dividing by it.
        const float u = duration > MIN_DIVISOR ? t / duration : 1.0f;
        vx = vx * InverseLerp(0, duration * k, u) + m_JetskiMovement.m_WobbleCurve.Evaluate(u) * m_fWobbleVelocity;
        if (t >= duration) {
            m_fWobbleTimer = m_fWobbleVelocity = 0;
            m_bWobbling = false;
            // The end is only noted for PresentStep; timer and velocity are already cleared, so
            // the next wobble starts from zero.
            m_StepPresentation.m_bWobbleEnded = true;
        }
    }

    if (m_JetskiAbility == eJetskiAbilities::SLITHER) {
        // The extra test for zero is needed because Sign treats 0 as positive; without it,
        // reaching the target from the left would pass for the same direction.
        const bool sameDirection = Sign(d) == Sign(m_fLastDirection) && ((d == 0) == (m_fLastDirection == 0));
        if (sameDirection) {
            m_fSlither_TimeInDirection += dt;
        } else {
            // The stored value changes only with the direction, which is enough, since just its
            // sign and whether it is zero are compared.
            m_fLastDirection = d;
            m_fSlither_TimeInDirection = 0;
        }
    }
    m_RigidbodyVelocity.x = vx;
}

// ---------------------------------------------------------------- forwards

void cPlayerController::MovePlayerForwards() {
    const float dt = engine::Time::deltaTime();
    const float vx = m_RigidbodyVelocity.x;
    // How hard the racer steers, from 0 to 1: with a maximum of 10, a sideways speed of -4 gives
    // 0.4.
    const float s = InverseLerp(0, m_JetskiMovement.m_fMaxHorizontalSpeed, std::fabs(vx));
    const bool approaching = ShouldApproachTrampoline();
    const bool riding = m_bOnWaterslide || m_bOnPinballBumper;
    const float maximum = GetMaximumSpeed();
    // Without a usable maximum the racer is treated as being at full speed.
    const float speedFraction = maximum > MIN_DIVISOR ? m_fSpeed / maximum : 1.0f;
    const cRaceManager* race = Main::RaceManager.get();

    // Boosts decay along their curves; approaching a trampoline they stand still and add nothing.
    m_fCurrentTotalSpeedBoost =
        approaching ? 0.0f
                    : DecaySpeedBoosts(dt, riding, m_SpeedBoostMultiplierCurve, m_PinballBumperSpeedBoostMultiplierCurve);

    // The increase grows with the place: an increase of 4 gives the leader 0, the second 2 and
    // those behind 4. Without a race the racer counts as first and gets nothing.
    if (m_fRubberbandingAccelerationIncrease > 0) {
        const int place = race ? race->GetCurrentPosition(m_AIPlayer) : 1;
        m_fAppliedRubberbandingAccelerationIncrease =
            place <= 1 ? 0.0f : place == 2 ? 0.5f * m_fRubberbandingAccelerationIncrease : m_fRubberbandingAccelerationIncrease;
    }

    if (!approaching) {
        const float rainbow = m_bInAir ? m_fRainbowPower_Acceleration : 0.0f;
        // The acceleration is built afresh in each step that is not an approach, so additions made
        // further down do not carry over. The curve scales the whole sum by how near the speed is
        // to its maximum.
        m_fAcceleration = m_JetskiMovement.m_AccelerationCurve.Evaluate(speedFraction) *
                          (m_JetskiMovement.m_fAcceleration + rainbow + m_fPredator_AppliedAcceleration +
                           m_fAppliedRubberbandingAccelerationIncrease);
        if (m_JetskiAbility == eJetskiAbilities::RAINBOW_POWER) m_StepPresentation.m_AbilityEffect = m_bInAir;
    }

    // Slither also counts as straight when one direction has been held past the fade-off, so a
    // long drift to one side no longer avoids the straight-line penalty.
    const bool straight = s < 0.01f || m_fSlither_TimeInDirection > m_fSlither_SameDirectionFadeoff_To;
    const bool flying = IsPowerupActive(ePowerups::SUBMARINE) || IsPowerupActive(ePowerups::GLIDER);
    if (straight) {
        if (m_JetskiAbility == eJetskiAbilities::BIPLANE) {
            // A powerup flight or a ride pauses the count towards the wings without clearing it.
            if (m_BiplaneStage == eGliderStages::NONE && !flying && !riding) {
                // A timer at zero marks the first step of a count, so the wings timer is announced
                // once and not in each step.
                if (m_fBiplane_Timer == 0) m_StepPresentation.m_bWingsTimerOn = true;
                m_fBiplane_Timer += dt;
                // On a track 1000 long, wings may open up to a z of 900, leaving space to come
                // down before the end.
                const bool roomToFly = (race && m_PlayerPosition.z < static_cast<float>(race->m_nTrackLength) - 100.0f) ||
                                       IsInfiniteTrack() || CurrentRaceType() == Enums::eRaceTypes::SURVIVAL_RACE;
                if (m_fBiplane_Timer > m_fBiplane_TimeToActivate && roomToFly) StartBiplane();
            }
        } else if (m_JetskiAbility == eJetskiAbilities::SLITHER) {
            // The acceleration is zeroed and speed is taken away directly, so slither keeps losing
            // speed on a straight until the minimum below stops it.
            if (!approaching) m_fAcceleration = 0;
            m_fSpeed -= m_fSlither_SpeedLossOnStraights * dt;
        } else if (m_JetskiAbility == eJetskiAbilities::DRAGSTER) {
            // Skipped during an approach because the acceleration is not rebuilt then, and the
            // addition would pile up step after step.
            if (!approaching) m_fAcceleration += m_fDragster_Acceleration;
            m_StepPresentation.m_AbilityEffect = true;
        }
    } else {
        if (m_JetskiAbility == eJetskiAbilities::DRAGSTER) m_StepPresentation.m_AbilityEffect = false;
        // Steering cancels the count only before take-off. Once the wings are open the same timer
        // measures the flight, and a turn must not clear it.
        if (m_JetskiAbility == eJetskiAbilities::BIPLANE && m_BiplaneStage == eGliderStages::NONE) {
            if (m_fBiplane_Timer != 0) m_StepPresentation.m_bWingsTimerOff = true;
            m_fBiplane_Timer = 0;
        }
    }

    if (m_BiplaneStage == eGliderStages::ASCENT_AND_MOVE || m_BiplaneStage == eGliderStages::MOVE) {
        // In flight the timer runs backwards, and the descent starts when it is used up.
        m_fBiplane_Timer -= dt;
        const bool nearEnd = race && !IsInfiniteTrack() && m_PlayerPosition.z > static_cast<float>(race->m_nTrackLength) - 100.0f;
        if (m_fBiplane_Timer <= 0 || nearEnd) BiplaneDescent();
    }

    // An approach uses its own fixed acceleration, and a ride leaves the speed unaccelerated, so
    // the ordinary acceleration and its steering penalty apply to neither.
    if (approaching) {
        m_fSpeed += dt * m_fTrampolineAcceleration;
    } else if (!riding) {
        const float f = m_JetskiMovement.m_SteeringMinNormalisedAccCurve.Evaluate(Clamp01(speedFraction));
        // Steering weakens the acceleration in proportion: with f = 0.6, s = 0.5 and a friction
        // multiplier of 1, 80 per cent remains, while going straight keeps it whole.
        m_fAcceleration *= Lerp(1, f, s * m_fFrictionless_Multiplier);
        m_fSpeed += dt * m_fAcceleration;
    }

    if (!approaching && !riding && !flying && m_BiplaneStage == eGliderStages::NONE) {
        const float playSpace = m_fPlaySpace > MIN_DIVISOR ? m_fPlaySpace : MIN_DIVISOR;
        // The steering loss fades out while one direction is held. With a multiplier of 1 and a
        // fade from 1 to 3 seconds, 2 seconds in one direction leave half the loss.
        const float slither = Lerp(m_fSlither_SteeringSpeedLossMultiplier, 0,
                                   InverseLerp(m_fSlither_SameDirectionFadeoff_From, m_fSlither_SameDirectionFadeoff_To,
                                               m_fSlither_TimeInDirection));
        // The loss depends on how far away the target still is, not on the sideways speed, so a
        // wide swerve costs more than a small correction.
        m_fSpeed -= dt * m_JetskiMovement.m_SteeringMaxSpeedLossCurve.Evaluate(std::fabs(m_TargetPosition.x - m_PlayerPosition.x) / playSpace) *
                    m_JetskiMovement.m_SteeringSpeedLossZSpeedMultiplier.Evaluate(maximum > MIN_DIVISOR ? m_fSpeed / maximum : 1.0f) *
                    m_JetskiMovement.m_fMaxSteeringSpeedLoss * m_fFrictionless_Multiplier * slither;
    }

    // An approach may exceed the maximum; the first step after it cuts the speed back. The minimum
    // is applied last and so wins if the two ever conflict.
    if (!approaching && m_fSpeed > maximum) m_fSpeed = maximum;
    if (m_fSpeed < m_JetskiMovement.m_fMinimumSpeed) m_fSpeed = m_JetskiMovement.m_fMinimumSpeed;

    sStepPresentation& shown = m_StepPresentation;
    // These values have to be filled in before PresentStep below.
    shown.m_bBoosting = m_fCurrentTotalSpeedBoost > 0;
    shown.m_fHorizontalSpeed = vx;
    if (m_JetskiAbility == eJetskiAbilities::JOUSTER)
        shown.m_AbilityEffect = m_fSpeed >= cTweakablesManager::RegisteredOrDefaults().m_fJoustingSpeed;
    if (m_JetskiAbility == eJetskiAbilities::BOOSTER_ROCKETS) shown.m_AbilityEffect = shown.m_bBoosting;
    // What the movement shows is decided by now: it is handed over here, where the boost display
    // stands in the step, before the objectives and the forward velocity.
    PresentStep();

    if (!approaching) {
        // Counts whole seconds spent above the threshold without a break; falling below it starts
        // again from zero, while a trampoline approach merely pauses the count.
        if (IsHumanControlled() && m_ActiveRaceObjective == Enums::eRaceObjective::SPEED_DEMONS &&
            m_fSpeed + m_fCurrentTotalSpeedBoost > m_SpeedDemonObjectiveThreshold) {
            m_fSpeedDemonTimer += dt;
            // The remainder is kept: 0.9 plus a step of 0.2 reports one second and carries 0.1
            // over. The loop lets a very long step report more than one.
            while (m_fSpeedDemonTimer >= 1) {
                m_fSpeedDemonTimer -= 1;
                ProcessObjectives(Enums::eRaceObjective::SPEED_DEMONS);
            }
        } else {
            m_fSpeedDemonTimer = 0;
        }
    }

    float vz;
    if (IsPowerupActive(ePowerups::SUBMARINE)) {
        // The submarine writes the forward velocity itself. It is read back so that the opponents'
        // factor and the final assignment below work on the same value.
        MovePlayerForwardsSubmarine();
        vz = m_RigidbodyVelocity.z;
    } else if (approaching) {
        // The boosts were set to zero for the approach, so the plain speed is used, without the
        // maximum.
        vz = m_fSpeed;
    } else {
        // Boosts cannot lift the racer above its maximum: 40 plus 15 under a maximum of 50 gives
        // 50. The infinite-mode factor comes after that limit, so 1.2 then makes it 60.
        vz = std::min(m_fSpeed + m_fCurrentTotalSpeedBoost, maximum);
        if (GameQueries::TitleIsInfiniteMode()) vz *= InfiniteSpeedFactor(m_PlayerPosition.z);
    }

    // The competitive tutorial races hold the opponents back by their progress.
    if (m_bFTUE_CompetitiveRace && (m_AIPlayer == eAIPlayers::AI_1 || m_AIPlayer == eAIPlayers::AI_2) && race) {
        const cPlayerController* human = race->m_PlayerController.get();
        // The factor is applied only while the human is racing; afterwards the opponents run at
        // their own speed.
        if (human && human->IsRacing())
            vz *= FactorCurve(m_AI_CompetitiveRacingSpeedRubberband, m_AIPlayer == eAIPlayers::AI_1 ? race->m_fAI1_RacePercentage
                                                                                                : race->m_fAI2_RacePercentage);
    }
    m_RigidbodyVelocity.z = vz;
}

float cPlayerController::InfiniteSpeedFactor(float zPosition) {
    const int z = static_cast<int>(std::floor(zPosition));
    auto* record = Main::SaveDataPlayer();
    // Without a save record there is no island and no table is looked up; the last known factor is
    // used.
    const int island = record ? static_cast<int>(record->IslandSelected()) : -1;
    const std::vector<int>* distances = nullptr;
    const std::vector<float>* factors = nullptr;
    if (record && InfiniteSpeedSteps(island, distances, factors)) {
        // The factor of a distance holds from the step that first passes it until the next one.
        for (size_t i = 0; i < distances->size() && i < factors->size(); ++i)
            if ((*distances)[i] >= last && (*distances)[i] < z) {
                // A distance is taken in the step where it falls from last up to but not including
                // z. For a distance of 500, a step from 499 to 500 does not take it yet, but the
                // next one, from 500 to 501, does. If one step passes several, the later entry
                // wins.
                currentVelocity = (*factors)[i];
                record->SetOriginVelocity((*factors)[i]);
            }
        last = z;
        // Read back from the record, so a factor stored there earlier also holds in steps that
        // pass no distance.
        currentVelocity = record->OriginVelocity();
    }
    // The factor can only speed the racer up; anything below 1 is raised to 1.
    return currentVelocity > 1 ? currentVelocity : 1.0f;
}

void cPlayerController::HandleOffscreenAI() {
    if (m_AIPlayer != eAIPlayers::AI_1 && m_AIPlayer != eAIPlayers::AI_2) return;
    const cRaceManager* race = Main::RaceManager.get();
    const cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
    // Without a racing human there is nobody to measure the lead against, so the velocity is left
    // unchanged.
    if (!human || !human->IsRacing()) return;
    const float lead = transform().localPosition().z - human->transform().localPosition().z;
    const cAIManager* ai = Main::AIManager.get();
    const float maxLead = ai ? ai->m_fMaxDistanceAheadOfHuman : 90.0f;
    // The lead is turned into a fraction of the largest one allowed: 45 ahead of a limit of 90
    // reads the curve at 0.5. A racer level with the human or behind reads it at 0, and beyond the
    // limit it stays at 1.
    m_fAILimitLeadEvaluation = FactorCurve(m_AILimitLeadCurve, InverseLerp(0, maxLead, lead));
    m_RigidbodyVelocity.z *= m_fAILimitLeadEvaluation;
}
