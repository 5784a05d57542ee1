// The racer's power-ups: the submarine (queued until a landing on water, then its four stages
// under water), the glider's flight, the magnet box and the coin doubler, the random box drawn
// by race position, the BIPLANE ability's flight, coin collection with its multipliers, the race
// objectives' rewards, and the list of shock waves that may still hit this racer.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/Main.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "presentation/jetski/cBiplaneWings.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/jetski/cJetski.h"
#include "presentation/audio/cJetskiSounds.h"
#include "presentation/hud/cPickupManager.h"
#include "race/racer/cPlayerController.h"
#include "race/racer/cRadialAttack.h"
#include "race/cRaceManager.h"
#include "race/track/cTrackManager.h"

using engine::Mathf::InverseLerp;
using engine::Mathf::Lerp;
using Enums::eAIPlayers;
using Enums::eJetskiAbilities;
using Enums::ePowerups;
using Stats = cSaveDataComponent_Stats;

namespace {

// A time fraction that never divides by (nearly) nothing.
float Fraction(float left, float full) { return full > cPlayerController::MIN_DIVISOR ? left / full : 0.0f; }

// The glider's vertical speed factor over the normalised height; a missing curve slows the
// climb linearly to nothing at the target.
float AscentFactor(const engine::AnimationCurve& curve, float u) { return curve.length() > 0 ? curve.Evaluate(u) : 1.0f - u; }

cGameplayScreen* Hud() { return Main::GameplayScreen.get(); }

// The random box's weights per power-up (human-controlled and AI tables), in draw order.
struct sRandomWeights {
    ePowerups powerup;
    // Three weights, one for each race place: entry 0 is for first, 1 for second, and 2 for third
    // and everyone behind.
    std::array<int, 3> cTweakablesManager::*human;
    std::array<int, 3> cTweakablesManager::*ai;
};
constexpr sRandomWeights kRandomWeights[] = {
    {ePowerups::SUBMARINE, &cTweakablesManager::m_nRandomPowerup_Submarine, &cTweakablesManager::m_nRandomPowerup_SubmarineAI},
    {ePowerups::GLIDER, &cTweakablesManager::m_nRandomPowerup_Glider, &cTweakablesManager::m_nRandomPowerup_GliderAI},
    {ePowerups::MAGNET, &cTweakablesManager::m_nRandomPowerup_Magnet, &cTweakablesManager::m_nRandomPowerup_MagnetAI},
    {ePowerups::DOUBLE_COINS, &cTweakablesManager::m_nRandomPowerup_DoubleCoins,
     &cTweakablesManager::m_nRandomPowerup_DoubleCoinsAI},
};

// What an objective gives: the coin reward (tuning) and the statistic a human-controlled racer
// counts; null members for none.
using Objective = Enums::eRaceObjective;
struct sObjectiveReward {
    Objective objective;
    int cTweakablesManager::*reward;
    // When false, stat is only a filler that ProcessObjectives doesn't read, as with PLAYER_SCORE
    // in the rows below.
    bool counted;
    Stats::eStats stat;
};
constexpr sObjectiveReward kObjectiveRewards[] = {
    {Objective::LUGGAGE_LIFTERS, &cTweakablesManager::m_nLuggageLiftersReward, true, Stats::LUGGAGE_DESTROYED_COINS},
    {Objective::FRUIT_PUNCH, &cTweakablesManager::m_nFruitPunchReward, true, Stats::FRUIT_DESTROYED_COINS},
    {Objective::RUBBER_RAMPAGE, &cTweakablesManager::m_nRubberRampageReward, true, Stats::INFLATABLE_DESTROYED_COINS},
    {Objective::AIR_TIME, &cTweakablesManager::m_nAirTimeReward, true, Stats::AIR_TIME_COINS},
    {Objective::TIME_TRIAL, nullptr, false, Stats::PLAYER_SCORE},
    {Objective::STUNT_CONTEST, &cTweakablesManager::m_nStuntContestReward, true, Stats::STUNTS_COINS},
    {Objective::SPEED_DEMONS, &cTweakablesManager::m_nSpeedDemonsReward, true, Stats::SPEED_DEMONS_COINS},
    {Objective::NO_COLLISIONS, nullptr, false, Stats::PLAYER_SCORE},
    {Objective::COMPENSATION_RACE, &cTweakablesManager::m_nCompensationRaceReward, false, Stats::PLAYER_SCORE},
};

}  // namespace

// ---------------------------------------------------------------- switching

void cPlayerController::SetPowerupActive(ePowerups powerup, bool setActive) {
    // This stands before the early returns, so switching off a submarine that is still waiting for
    // water cancels it. The whole queue is emptied, whichever power-up is switched off.
    if (!setActive) m_nQueuedPowerups = 0;
    const int bits = Enums::Bits(powerup);
    // The state before this call. The cases compare it with setActive to tell a real switch from a
    // repeat; the bit itself changes only at the end.
    const bool active = (m_nActivePowerups & bits) != 0;
    const bool human = m_AIPlayer == eAIPlayers::NOT_SET;
    cJetski* jetski = m_Jetski.get();
    cJetskiSounds* sounds = m_JetskiSounds.get();
    cGameplayScreen* hud = Hud();

    switch (powerup) {
        case ePowerups::SUBMARINE:
            // While the glider is active the submarine can be neither started, queued nor stopped.
            // Returning here also skips the bit and the sound at the end.
            if (IsPowerupActive(ePowerups::GLIDER) || active == setActive) return;
            // The biplane must close first, because CloseBiplane turns gravity back on and
            // SubmarineOn then has to turn it off. A request made in mid-flight thus ends the
            // flight even if the submarine is only queued.
            if (m_BiplaneStage != eGliderStages::NONE) CloseBiplane();
            if (setActive) {
                // In the air or on a ramp it waits for the next landing on water.
                if (m_bInAir || m_HitLayer != m_FloorLayerMask) {
                    // The active bit stays clear while the submarine waits, so a later call with
                    // setActive true isn't taken for a repeat.
                    m_nQueuedPowerups |= bits;
                    return;
                }
                SubmarineOn();
            } else {
                // This undoes what SubmarineOn set: stage, layer and gravity. The power-up can be
                // stopped in any stage, so the model is forced shut here, although a full dive has
                // already called CloseSubmarine at the end of MOVE.
                m_SubmarineStage = eSubmarineStages::NONE;
                SetBodyLayer(m_nLayer);
                SetBodyGravity(true);
                if (IsHumanControlled() && hud) hud->DeactivatePowerupIcon(powerup, false);
                m_fInvincibilityTimer = m_fSubmarineInvinsibilityTime;
                if (jetski) jetski->ForceCloseSubmarine();
                if (sounds) {
                    sounds->StopSubmarine();
                    sounds->StartEngine();
                }
            }
            break;
        case ePowerups::GLIDER:
            // A second glider during a flight changes nothing, not even the timer, unlike the
            // magnet and the coin doubler, which refill theirs.
            if (active == setActive) return;
            if (setActive) {
                // CloseBiplane turns gravity on and sets the target height to 0.5, so it has to
                // run before the glider writes its own values below.
                if (m_BiplaneStage != eGliderStages::NONE) CloseBiplane();
                m_GliderStage = eGliderStages::ASCENT;
                // The climb keeps an upward speed the racer already has but starts at 2 or more:
                // falling at -5 gives 2, rising at 6 stays 6.
                m_fGliderYVelocity = std::max(BodyVelocity().y, 2.0f);
                SetBodyGravity(false);
                m_TargetPosition.y = GLIDER_HEIGHT;
                m_fGliderTimer = m_fGliderTime + m_fPetals_DurationIncrease;
                if (jetski) jetski->OpenGlider();
                PlayAnimation(ANIM_GLIDER_ENTER);
                if (human && hud) hud->ActivatePowerupIcon(powerup);
                if (sounds) {
                    sounds->StartGlider();
                    sounds->StopEngine();
                }
            } else {
                m_GliderStage = eGliderStages::NONE;
                SetBodyGravity(true);
                if (jetski) jetski->CloseGlider();
                if (human && hud) hud->DeactivatePowerupIcon(powerup, false);
                // Open-ended invincibility ends with the flight and is replaced by a timed one, so
                // the racer still has some protection after the glider is gone.
                m_bPerpetualInvincibility = false;
                m_fInvincibilityTimer = m_fGliderInvinsibilityTime;
                if (jetski) jetski->ForceCloseGlider();
                if (sounds) {
                    sounds->StopGlider();
                    sounds->StartEngine();
                }
            }
            if (m_JetskiAbility == eJetskiAbilities::PETALS && jetski) jetski->PlayAbilityEffect(setActive);
            break;
        case ePowerups::MAGNET: {
            const bool collects = IsHumanControlled() || cTweakablesManager::RegisteredOrDefaults().m_AICollectsCoins;
            // These cases leave with break, not return, so the bit and the pick-up sound at the
            // end are still handled.
            if (!collects || active == setActive) {
                // An AI racer without coins keeps only the bit; a magnet on again restarts.
                if (collects && setActive) m_fMagnetTimer = m_fMagnetTime + m_fMagnetTimeIncrease;
                break;
            }
            SetMagnetBox(setActive);
            if (setActive) {
                m_fMagnetTimer = m_fMagnetTime + m_fMagnetTimeIncrease;
                if (jetski) jetski->OpenMagnet();
                if (human && hud) hud->ActivatePowerupIcon(powerup);
                if (sounds) sounds->StartMagnet();
            } else {
                if (jetski) jetski->CloseMagnet();
                if (IsHumanControlled() && hud) hud->DeactivatePowerupIcon(powerup, false);
                if (sounds) sounds->StopMagnet();
            }
            break;
        }
        case ePowerups::DOUBLE_COINS:
            // The timer is refilled before the check for a repeat, so a second doubler extends the
            // first, and AI racers get a running time too.
            if (setActive) m_fDoubleCoinsTimer = m_fDoubleCoinsTime + m_fDoubleCoinsTimeIncrease;
            if (active == setActive || !IsHumanControlled()) break;
            // Only a human-controlled racer changes the track and the HUD. For an AI racer the bit
            // is enough, since CollectCoins doubles the amount by it.
            if (cTrackManager* track = Main::TrackManager.get()) track->DoubleCoins(setActive);
            if (hud) {
                if (setActive) hud->ActivatePowerupIcon(powerup);
                else hud->DeactivatePowerupIcon(powerup, false);
            }
            break;
        default: break;
    }

    // Cases that leave with break arrive here, even for a repeat, so a magnet picked up again
    // plays the sound once more. Setting or clearing a bit twice does no harm.
    if (setActive) {
        m_nActivePowerups |= bits;
        if (sounds) sounds->PlaySound(cJetskiSounds::eSounds::POWER_UP, 0, -1);
    } else {
        m_nActivePowerups &= ~bits;
    }
}

// Starts the dive at once; SetPowerupActive calls it only on water and sets the active bit
// afterwards. Two timers are loaded: the stage timer runs through every stage, while the total
// timer counts down only in MOVE.
void cPlayerController::SubmarineOn() {
    m_SubmarineStage = eSubmarineStages::IDECELERATE;
    m_fSubmarineTotalTimer = m_fSubmarineMoveTime + m_fSubmarineMoveTimeIncrease;
    m_fSubmarineStageTimer = m_fSubmarineIDecelerateTime;
    SetBodyLayer(m_nSubmarineLayer);
    SetBodyGravity(false);
    // With gravity off nothing would wear down a leftover rise or fall, so the vertical speed is
    // cleared both in the controller's own velocity and on the body.
    m_RigidbodyVelocity.y = 0;
    SetBodyVerticalVelocity(0);
    if (cJetski* jetski = m_Jetski.get()) jetski->OpenSubmarine();
    PlayAnimation(ANIM_SUBMARINE_ENTER);
    // The model is set upright, so a lean or turn from before isn't carried under water.
    m_CharacterEulerAngles = ZERO;
    if (engine::GameObject* mesh = m_MeshHolder.get()) mesh->transform().setLocalRotation(engine::Quaternion::identity());
    if (m_AIPlayer == eAIPlayers::NOT_SET)
        if (cGameplayScreen* hud = Hud()) hud->ActivatePowerupIcon(ePowerups::SUBMARINE);
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) {
        sounds->StartSubmarine();
        sounds->StopEngine();
    }
}

// Gives the share of time left, from 1 down to 0, by dividing each timer by the same sum that
// loaded it; if one of those sums changes, the other must follow. The submarine's share stays at 1
// through its first two stages and is 0 in FDECELERATE.
float cPlayerController::GetPowerupTimePercentage(ePowerups powerupType) const {
    switch (powerupType) {
        case ePowerups::SUBMARINE: return Fraction(m_fSubmarineTotalTimer, m_fSubmarineMoveTime + m_fSubmarineMoveTimeIncrease);
        case ePowerups::GLIDER: return Fraction(m_fGliderTimer, m_fGliderTime + m_fPetals_DurationIncrease);
        case ePowerups::MAGNET: return Fraction(m_fMagnetTimer, m_fMagnetTime + m_fMagnetTimeIncrease);
        case ePowerups::DOUBLE_COINS: return Fraction(m_fDoubleCoinsTimer, m_fDoubleCoinsTime + m_fDoubleCoinsTimeIncrease);
        default: return 0.0f;
    }
}

// ---------------------------------------------------------------- the random box

void cPlayerController::SetRandomPowerupActive(int nIncludedPowerups) {
    if (nIncludedPowerups == 0) {
        engine::Log::Error("A Random Powerup contains no included powerups. Please find & assign in the Set Creator");
        return;
    }
    ePowerups chosen = ePowerups::NONE;
    // The two shuffle bags come before the weighted draw, and a hit ignores both the included set
    // and the race place. A negative multiplier turns its bag off without drawing from it, and the
    // second bag is drawn only if the first gave nothing.
    if (m_fFish_SubmarineWeightingMultiplier >= 0 && m_FishShuffleBag.GetNext()) {
        chosen = ePowerups::SUBMARINE;
    } else if (m_fDragon_GliderWeightingMultiplier >= 0 && m_DragonShuffleBag.GetNext()) {
        chosen = ePowerups::GLIDER;
    } else {
        const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
        const cRaceManager* race = Main::RaceManager.get();
        // Turns the race position into an index from 0 to 2: first gives 0, seventh is clamped to
        // 3 and gives 2. Without a race manager the racer counts as first.
        const size_t place = static_cast<size_t>(std::clamp(race ? race->GetCurrentPosition(m_AIPlayer) : 1, 1, 3) - 1);
        std::array<int, std::size(kRandomWeights)> sums{};
        int sum = 0;
        for (size_t i = 0; i < std::size(kRandomWeights); ++i) {
            const sRandomWeights& w = kRandomWeights[i];
            // Builds running sums. An excluded power-up adds nothing and repeats the sum before
            // it, and a negative weight counts as 0 so that the sums never fall.
            if ((nIncludedPowerups & Enums::Bits(w.powerup)) != 0)
                sum += std::max(0, (tuning.*(IsHumanControlled() ? w.human : w.ai))[place]);
            sums[i] = sum;
        }
        if (sum > 0) {
            // The first included entry whose running sum reaches r wins. Weights 10, 0, 30, 20
            // give sums 10, 10, 40, 60: r = 10 picks the submarine, r = 11 the magnet. Starting at
            // 1 rather than 0 keeps a leading entry of weight 0 from winning.
            const int r = engine::Random::Range(1, sum + 1);
            for (size_t i = 0; i < std::size(kRandomWeights) && chosen == ePowerups::NONE; ++i)
                if ((nIncludedPowerups & Enums::Bits(kRandomWeights[i].powerup)) != 0 && sums[i] >= r) chosen = kRandomWeights[i].powerup;
        }
        // Reached when all included weights for this place are 0, or when the set holds only
        // power-ups that aren't in the table; nothing is switched on then.
        if (chosen == ePowerups::NONE) {
            engine::Log::Error("Failed to decide on a Random Powerup");
            return;
        }
    }
    // The submarine may only be queued by this call; the icon's flash and the statistic below
    // don't wait for it to start.
    SetPowerupActive(chosen, true);
    if (!IsHumanControlled()) return;
    if (cGameplayScreen* hud = Hud()) hud->FlashPowerupIcon(chosen);
    if (auto* stats = Main::SaveDataStats()) stats->PowerupCollected(Stats::POWERUP_RANDOM_01);
}

// ---------------------------------------------------------------- the submarine's stages

void cPlayerController::MovePlayerForwardsSubmarine() {
    const float dt = engine::Time::deltaTime();
    // Stops at 0, so the stage tests and fractions below never see a negative time. Each call
    // moves on by one stage at most.
    m_fSubmarineStageTimer = std::max(0.0f, m_fSubmarineStageTimer - dt);
    const float moveTime = m_fSubmarineMoveTime + m_fSubmarineMoveTimeIncrease;
    float& vz = m_RigidbodyVelocity.z;
    switch (m_SubmarineStage) {
        case eSubmarineStages::IDECELERATE:
            // The fraction falls from 1 to 0, so the speed drops from m_fSpeed to 2. With m_fSpeed
            // at 20 and half the time left it is 11.
            vz = Lerp(2, m_fSpeed, Fraction(m_fSubmarineStageTimer, m_fSubmarineIDecelerateTime));
            if (m_fSubmarineStageTimer <= 0) {
                m_SubmarineStage = eSubmarineStages::WAIT;
                m_fSubmarineStageTimer = m_fSubmarineWaitTime;
            }
            break;
        case eSubmarineStages::WAIT:
            // WAIT doesn't touch the forward speed, so the racer keeps the 2 it had at the end of
            // IDECELERATE.
            if (m_fSubmarineStageTimer <= 0) {
                m_SubmarineStage = eSubmarineStages::MOVE;
                m_fSubmarineStageTimer = moveTime;
            }
            break;
        case eSubmarineStages::MOVE:
            // Speeds up from 2 to m_fSubmarineSpeed in the first half second; the factor 2 makes
            // the ramp that long. At a submarine speed of 30, 0.25 seconds in gives 16. The total
            // timer is lowered after this line, so the first step starts at exactly 2.
            vz = Lerp(2, m_fSubmarineSpeed, (moveTime - m_fSubmarineTotalTimer) * 2);
            m_fSubmarineTotalTimer = std::max(0.0f, m_fSubmarineTotalTimer - dt);
            // MOVE ends by the total timer, the one that GetPowerupTimePercentage reports, and not
            // by the stage timer.
            if (m_fSubmarineTotalTimer <= 0) {
                m_SubmarineStage = eSubmarineStages::FDECELERATE;
                m_fSubmarineStageTimer = m_fSubmarineFDecelerateTime;
                // The exit is shown as the slowdown begins, but layer and gravity come back only
                // when FDECELERATE ends.
                PlayAnimation(ANIM_SUBMARINE_EXIT);
                if (cJetski* jetski = m_Jetski.get()) jetski->CloseSubmarine();
            }
            break;
        case eSubmarineStages::FDECELERATE:
            // The fraction falls from 1 to 0 again, so the speed eases from m_fSubmarineSpeed to
            // m_fSpeed and the racer surfaces at normal speed.
            vz = Lerp(m_fSpeed, m_fSubmarineSpeed, Fraction(m_fSubmarineStageTimer, m_fSubmarineFDecelerateTime));
            if (m_fSubmarineStageTimer <= 0) SetPowerupActive(ePowerups::SUBMARINE, false);
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- glider and biplane flights

void cPlayerController::MovePlayerVertically(eGliderStages& stage, float& yVelocity, float height) {
    // The two flights share this code and are told apart by the address of stage. Callers must
    // pass the member itself; a copy of m_GliderStage would be treated as the biplane.
    const bool glider = &stage == &m_GliderStage;
    m_PlayerPosition = transform().localPosition();
    const float dt = engine::Time::deltaTime();
    const float y = transform().position().y;
    // The horizontal speed limit serves here as the vertical acceleration.
    const float a = m_JetskiMovement.m_fMaxHorizontalSpeed;
    // A reference, so resetting it at the end of the glider's descent changes m_TargetPosition
    // itself.
    float& target = m_TargetPosition.y;
    if (stage == eGliderStages::ASCENT || stage == eGliderStages::ASCENT_AND_MOVE) {
        yVelocity += a * dt;
        // yVelocity keeps growing unscaled, and the curve's factor decides how much of it is used
        // at this height. Without a curve and with a target of 10, a racer at 5.25 is halfway from
        // 0.5 and climbs at half of yVelocity; at the target it stops.
        m_RigidbodyVelocity.y = AscentFactor(m_GliderAscentCurve, InverseLerp(0.5f, target, y)) * yVelocity;
        // Half a unit below the target counts as arrived, since the climb slows down near it. The
        // change of stage makes sure the boost is added only once per flight, while
        // ASCENT_AND_MOVE goes on using the climb above to hold the height.
        if (stage == eGliderStages::ASCENT && y >= target - 0.5f) {
            stage = eGliderStages::ASCENT_AND_MOVE;
            // The glider's boost lasts for the flight time that is left, the biplane's for its
            // full duration.
            if (glider) AddSpeedBoost(m_fGliderSpeedBoost, m_fGliderTimer, eSpeedBoostDecayCurves::STANDARD);
            else AddSpeedBoost(m_fBiplane_Boost, m_fBiplane_Duration, eSpeedBoostDecayCurves::STANDARD);
        }
    } else if (stage == eGliderStages::DESCENT) {
        yVelocity -= a * dt;
        // Here the normalised height runs from 0 at the given height to 1 at the lower target, so
        // the same curve slows the fall towards its end.
        m_RigidbodyVelocity.y = AscentFactor(m_GliderAscentCurve, InverseLerp(height, target, y)) * yVelocity;
        // Ends the flight half a unit above the target. For the biplane, whose descent aims at 3,
        // that is at 3.5 or below, and gravity brings it down from there.
        if (y <= target + 0.5f) {
            if (glider) {
                target = 0.5f;
                m_RigidbodyVelocity.y = 0;
                // Sets m_GliderStage, and so stage, to NONE and turns gravity back on, which keeps
                // the next step from moving the racer here.
                SetPowerupActive(ePowerups::GLIDER, false);
            } else {
                CloseBiplane();
            }
        }
    }
}

// Sets up the climb as the glider does, with the same lowest lift of 2, but sets no power-up bit.
// Wings, animation and sounds are only noted in m_StepPresentation, and PresentStep shows them
// later in the step.
void cPlayerController::StartBiplane() {
    m_BiplaneStage = eGliderStages::ASCENT;
    m_fBiplaneYVelocity = std::max(BodyVelocity().y, 2.0f);
    SetBodyGravity(false);
    m_fBiplane_Timer = m_fBiplane_Duration;
    m_TargetPosition.y = BIPLANE_HEIGHT;
    m_StepPresentation.m_bBiplaneTakesOff = true;
}

// Turns the flight downwards towards a height of 3. The vertical speed is cleared so that the fall
// builds up from rest instead of carrying on the climb. The invincibility set here has no timer
// and lasts until CloseBiplane ends it.
void cPlayerController::BiplaneDescent() {
    m_BiplaneStage = eGliderStages::DESCENT;
    m_fBiplane_Timer = 0;
    m_TargetPosition.y = 3;
    m_fBiplaneYVelocity = 0;
    m_StepPresentation.m_bBiplaneDescends = true;
    m_bPerpetualInvincibility = true;
}

void cPlayerController::CloseBiplane() {
    // Without this check, a call with no flight running would restart the invincibility time, turn
    // gravity on and start the engine sound.
    if (m_BiplaneStage == eGliderStages::NONE) return;
    m_TargetPosition.y = 0.5f;
    m_RigidbodyVelocity.y = 0;
    m_BiplaneStage = eGliderStages::NONE;
    m_fBiplane_Timer = m_fBiplaneYVelocity = 0;
    SetBodyGravity(true);
    m_bPerpetualInvincibility = false;
    m_fInvincibilityTimer = m_fGliderInvinsibilityTime;
    // Wings and sounds are switched here directly, not through m_StepPresentation, because
    // SetPowerupActive can also close the biplane.
    if (cBiplaneWings* wings = BiplaneWings()) wings->TriggerDeactivate();
    if (cJetskiSounds* sounds = m_JetskiSounds.get()) {
        sounds->StopGlider();
        sounds->StartEngine();
    }
}

// Null without a jetski or without wings, so callers have to check the result.
cBiplaneWings* cPlayerController::BiplaneWings() const {
    const cJetski* jetski = m_Jetski.get();
    return jetski ? jetski->m_BiplaneWings.get() : nullptr;
}

// ---------------------------------------------------------------- coins and objectives

void cPlayerController::CollectCoins(int nCoins, engine::Vector3 worldPosition, bool bIncludeInPickedUpTelemetry) {
    // Coins can't be taken away through this method; ProcessObjectives subtracts its penalty from
    // the race's coins directly.
    if (nCoins <= 0) return;
    int n = nCoins;
    // The two doublings stack: 5 coins become 10 with one of them and 20 with both.
    if (IsPowerupActive(ePowerups::DOUBLE_COINS)) n *= 2;
    if (m_bInvestor_Enabled) n *= 2;
    if (IsHumanControlled()) {
        if (cRaceManager* race = Main::RaceManager.get()) {
            // The total is raised at once; the icons spawned below only show it. AI racers have no
            // total here.
            race->SetCoins(race->Coins() + n);
            if (bIncludeInPickedUpTelemetry) race->m_nCoinsPickedUp += n;
        }
        if (cPickupManager* pickups = Main::PickupManager.get()) {
            const engine::Vector3 source = pickups->CalculateSourcePosition(worldPosition + engine::Vector3{0, 2.5f, 0});
            // The icons carry all n coins: the counter subtracts what is in the air, so it rises
            // by the whole amount as they land.
            pickups->SpawnPickup(cPickupManager::ePickupType::COINS, source, n, true, 0);
        }
    }
    // Uses n after the doublings and applies to AI racers too: 5 coins doubled twice at 0.01 per
    // coin add 0.2.
    if (m_fPiggy_MaxSpeedIncreasePerCoin != 0) m_fPiggy_AppliedMaxSpeedIncrease += static_cast<float>(n) * m_fPiggy_MaxSpeedIncreasePerCoin;
}

void cPlayerController::ProcessObjectives(Objective type) {
    // Events for an objective other than the racer's active one are dropped here, so callers may
    // report whatever happens.
    if (type == Objective::NOT_SET || type != m_ActiveRaceObjective) return;
    const cRaceManager* race = Main::RaceManager.get();
    if (!race || race->m_RaceObjective == Objective::NOT_SET) return;
    const auto* entry = std::find_if(std::begin(kObjectiveRewards), std::end(kObjectiveRewards),
                                     [type](const sObjectiveReward& r) { return r.objective == type; });
    if (entry == std::end(kObjectiveRewards)) return;
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    const bool human = IsHumanControlled();

    if (entry->reward) {
        const int reward = tuning.*(entry->reward);
        // The reward goes through CollectCoins, so the doublers apply to it, but passing false
        // keeps it out of the count of picked-up coins.
        if (reward > 0) CollectCoins(reward, transform().position(), false);
    }
    if (type == Objective::NO_COLLISIONS && human)
        if (cRaceManager* r = Main::RaceManager.get()) r->SetCoins(r->Coins() - tuning.m_nNoCollisionsCoinsLostPerCollision);
    if (!human) return;
    // Stays 0 for objectives that aren't counted, or without save data; otherwise the counter
    // shows the value that IncreaseTempStat returns.
    int shown = 0;
    if (entry->counted)
        if (auto* stats = Main::SaveDataStats()) shown = static_cast<int>(stats->IncreaseTempStat(entry->stat, 1.0f));
    if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OBJECTIVES_COUNTER, shown, false);
}

// ---------------------------------------------------------------- the shock wave's targets

void cPlayerController::SetCanBeRadialAttacked(eAIPlayers player, bool canBeAttacked) {
    // A player is added only if not yet listed, so the list holds no duplicates and erasing one
    // entry is enough to remove a player. Repeated calls with the same value change nothing.
    auto it = std::find(m_CanBeRadialAttacked.begin(), m_CanBeRadialAttacked.end(), player);
    if (canBeAttacked && it == m_CanBeRadialAttacked.end()) m_CanBeRadialAttacked.push_back(player);
    if (!canBeAttacked && it != m_CanBeRadialAttacked.end()) m_CanBeRadialAttacked.erase(it);
}

bool cPlayerController::IsRadialAttackActive() const {
    const engine::GameObject* attack = m_RadialAttack.get();
    return attack && attack->activeSelf();
}

void cPlayerController::SetRadialAttackActive(bool active) {
    engine::GameObject* attack = m_RadialAttack.get();
    if (!attack) return;
    // The shock wave's own component takes its effect with it; a bare object is only switched.
    if (cRadialAttack* wave = attack->GetComponent<cRadialAttack>()) wave->SetActive(active);
    else attack->SetActive(active);
}
