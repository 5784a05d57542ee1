// The power-ups under the fixed step: the submarine's stages (queued in the air, started on the
// water, held on a ramp), a glider flight up and down, the biplane giving way to the glider, the
// random box's draw by weight, the magnet and coin doubler restarting, and coin collection with
// its multipliers; and what a step shows of them: the boost on the jetski and the player's HUD,
// the biplane's charge on the wings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/race/racer/RacerEventsFixture.h"
#include "core/ui/cTextUpdater.h"
#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Random.h"
#include "presentation/jetski/cBiplaneWings.h"
#include "presentation/jetski/cGlider.h"
#include "presentation/jetski/cMagnetEffect.h"
#include "presentation/jetski/cSubmarine.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/hud/cPickupManager.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace race_scene;
using Enums::ePowerups;
using Stage = cPlayerController::eSubmarineStages;
using Flight = cPlayerController::eGliderStages;

// Fixture for power-ups on open water. Tests switch them on through SetPowerupActive and then let
// steps run, since stages, timers and landings advance with the race's clock.
class PowerUps : public RacerEvents {
protected:
    void SetUp() override {
        RacerEvents::SetUp();
        StartOnEmptySea();
    }
    static int Layer(const cPlayerController& r) { return r.gameObject().layer(); }
    static bool Gravity(const cPlayerController& r) { return r.m_Rigidbody->useGravity(); }
    // Lifts the racer into the air and lets the ground ray see it there.
    void Lift(cPlayerController& r, float y) {
        const engine::Vector3 p = r.transform().position();
        r.transform().setPosition({p.x, y, p.z});
        r.m_Rigidbody->setVelocity({0, 0, kSpeed});
        RunFrames(1);
        ASSERT_TRUE(r.IsInAir());
    }
    // Gives the racer's jetski biplane wings whose animator keeps the triggers it was given (its
    // controller has no transitions).
    static engine::Animator& AttachWings(cPlayerController& r) {
        engine::GameObject* wings = engine::GameObject::Create("Wings", &Jetski(r).transform());
        auto* animator = wings->AddComponent<engine::Animator>();
        animator->setRuntimeAnimatorController(engine::AnimatorController::Parse(nlohmann::json::parse(R"({
          "parameters": {"PlaneActivate": "Trigger", "PlaneDeactivate": "Trigger", "PlaneTimerActivate": "Trigger",
                         "PlaneTimerDeactivate": "Trigger"},
          "states": [{"name": "Folded", "loop": true}]})"), "Wings"));
        Jetski(r).m_BiplaneWings = wings->AddComponent<cBiplaneWings>();
        return *animator;
    }
};

// ---------------------------------------------------------------- the submarine

TEST_F(PowerUps, TheSubmarineSlowsWaitsShootsForwardAndSurfacesOnItsTimes) {
    // Follows one dive through its stages: slowing, waiting, moving, slowing again, then none.
    // Layer, gravity, engine sound and the submarine's model are switched at the start and must
    // all be back at the end.
    cPlayerController& r = Human();
    // Taken before the activation, which moves the racer to layer 20; the end of the dive must
    // restore this value.
    const int layer = Layer(r);
    r.SetPowerupActive(ePowerups::SUBMARINE, true);
    ASSERT_EQ(r.m_SubmarineStage, Stage::IDECELERATE);
    EXPECT_EQ(Layer(r), 20);
    EXPECT_FALSE(Gravity(r));
    EXPECT_TRUE(Jetski(r).m_SubmarineObject->m_bOpen);
    EXPECT_TRUE(Sounds(r).IsSubmarinePlaying());
    EXPECT_FALSE(Sounds(r).m_EngineSound->IsRunning());
    EXPECT_TRUE(Main::GameplayScreen->ShownPowerupBits() & Enums::Bits(ePowerups::SUBMARINE));

    // The stage changes on the fixed step's clock, and the fastest forward velocity.
    const double start = engine::Time::fixedTime();
    std::vector<std::pair<Stage, double>> changes;
    float fastest = 0, lowest = 0, highest = 0;
    Stage last = r.m_SubmarineStage;
    ASSERT_TRUE(RunUntil(
        [&] {
            fastest = std::max(fastest, r.GetSpeed());
            lowest = std::min(lowest, Y(r));
            highest = std::max(highest, Y(r));
            // Stores the new stage and updates last in the same expression, so each change is
            // recorded once, with the seconds since the start.
            if (r.m_SubmarineStage != last) changes.emplace_back(last = r.m_SubmarineStage, engine::Time::fixedTime() - start);
            return !r.IsPowerupActive(ePowerups::SUBMARINE);
        },
        5));
    // Times are cumulative. The stages last 0.4, 0.66, 1.5 and 0.7 seconds, which gives 0.4, 1.06,
    // 2.56 and 3.26.
    const std::vector<std::pair<Stage, double>> expected = {
        {Stage::WAIT, 0.4}, {Stage::MOVE, 1.06}, {Stage::FDECELERATE, 2.56}, {Stage::NONE, 3.26}};
    // An assertion rather than an expectation, because the loop below indexes both lists up to the
    // expected size.
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(changes[i].first, expected[i].first) << i;
        EXPECT_NEAR(changes[i].second, expected[i].second, 0.07) << i;  // a frame and the timers' rounding
    }
    EXPECT_NEAR(fastest, 50, 0.5);
    EXPECT_NEAR(lowest, 0, 0.1);  // under water the racer holds its height
    EXPECT_NEAR(highest, 0, 0.1);
    EXPECT_EQ(Layer(r), layer);
    EXPECT_TRUE(Gravity(r));
    // Surfacing grants fresh invincibility, read here right after the end, so nearly all of it is
    // left.
    EXPECT_GT(r.m_fInvincibilityTimer, 1.4f);
    EXPECT_FALSE(Jetski(r).m_SubmarineObject->m_bOpen);
    EXPECT_TRUE(Sounds(r).m_EngineSound->IsRunning());
    EXPECT_EQ(r.GetPowerupTimePercentage(ePowerups::SUBMARINE), 0.0f);
}

// In the air the submarine goes into the queue instead of becoming active, and touching water
// moves it from the queue to its first stage. The count of landing sounds is taken before the
// touch-down and must not rise, as the dive replaces the landing.
TEST_F(PowerUps, ASubmarineTakenInTheAirStartsOnTheLandingOnWaterWithoutTheLandingGesture) {
    cPlayerController& r = Human();
    Lift(r, 4);
    r.SetPowerupActive(ePowerups::SUBMARINE, true);
    EXPECT_FALSE(r.IsPowerupActive(ePowerups::SUBMARINE));
    EXPECT_EQ(r.m_nQueuedPowerups, Enums::Bits(ePowerups::SUBMARINE));
    const int landings = Played(r, cJetskiSounds::eSounds::JETSKI_LAND);
    ASSERT_TRUE(RunUntil([&] { return !r.IsInAir(); }, 3));
    EXPECT_TRUE(r.IsPowerupActive(ePowerups::SUBMARINE));
    EXPECT_EQ(r.m_SubmarineStage, Stage::IDECELERATE);
    EXPECT_EQ(r.m_nQueuedPowerups, 0);
    EXPECT_EQ(Played(r, cJetskiSounds::eSounds::JETSKI_LAND), landings);
}

// The ramp's top is at 1.5 + 0.5 = 2, below the racer lifted to 5, and its 40 length reaches from
// 10 behind to 30 ahead, so the racer comes down on it and not on the water. Landing alone does
// not start the queued submarine; it needs water.
TEST_F(PowerUps, ASubmarineTakenInTheAirWaitsWhileTheRacerLandsOnARamp) {
    cPlayerController& r = Human();
    engine::GameObject* ramp = engine::GameObject::Create("Ramp");
    ramp->setLayer(engine::World::Get().NameToLayer("Environment"));
    ramp->transform().setPosition({0, 1.5f, Z(r) + 10});
    ramp->AddComponent<engine::BoxCollider>()->setSize({20, 1, 40});
    Lift(r, 5);
    r.SetPowerupActive(ePowerups::SUBMARINE, true);
    ASSERT_TRUE(RunUntil([&] { return !r.IsInAir(); }, 3));
    EXPECT_TRUE(r.IsOnRamp());
    EXPECT_FALSE(r.IsPowerupActive(ePowerups::SUBMARINE));
    EXPECT_EQ(r.m_nQueuedPowerups, Enums::Bits(ePowerups::SUBMARINE));
    // Anything switched off drops the waiting submarine.
    r.SetPowerupActive(ePowerups::MAGNET, false);
    EXPECT_EQ(r.m_nQueuedPowerups, 0);
}

// A flying glider is the exception to the queue: the submarine is neither started nor kept for the
// landing.
TEST_F(PowerUps, ASubmarineWhileTheGliderFliesIsLost) {
    cPlayerController& r = Human();
    r.SetPowerupActive(ePowerups::GLIDER, true);
    r.SetPowerupActive(ePowerups::SUBMARINE, true);
    EXPECT_FALSE(r.IsPowerupActive(ePowerups::SUBMARINE));
    EXPECT_EQ(r.m_nQueuedPowerups, 0);
}

// ---------------------------------------------------------------- flights

TEST_F(PowerUps, AGliderClimbsToItsHeightFliesItsTimeAndGlidesDown) {
    cPlayerController& r = Human();
    r.SetPowerupActive(ePowerups::GLIDER, true);
    EXPECT_EQ(r.m_GliderStage, Flight::ASCENT);
    EXPECT_FALSE(Gravity(r));
    EXPECT_TRUE(Jetski(r).m_Glider->m_bOpen);

    const double start = engine::Time::time();
    // A negative value means not reached yet, which also makes each moment get recorded once.
    double levelled = -1, descending = -1;
    float highest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, Y(r));
            if (levelled < 0 && r.m_GliderStage == Flight::ASCENT_AND_MOVE) {
                levelled = engine::Time::time() - start;
                EXPECT_GE(Y(r), 7.5f);
                // Read in the check that first sees the new stage, while the glider's boost is
                // still the newest entry in the list.
                EXPECT_EQ(r.m_fSpeedBoosts.back(), 10);  // the glider's boost on reaching the height
            }
            if (descending < 0 && r.m_GliderStage == Flight::DESCENT) descending = engine::Time::time() - start;
            return !r.IsPowerupActive(ePowerups::GLIDER);
        },
        10));
    // If the height was never noted, levelled would still be -1 and the difference below would
    // mean nothing.
    ASSERT_GT(levelled, 0);
    EXPECT_NEAR(descending - levelled, 2.5, 0.05);  // the glider's time, counted from the height
    EXPECT_GT(highest, 7.5f);
    EXPECT_LE(highest, 8.05f);
    // The glider lets go at 4.5 or lower, still above the water; gravity is back on and brings the
    // racer down the rest of the way.
    EXPECT_LE(Y(r), 4.5f);
    EXPECT_TRUE(Gravity(r));
    EXPECT_FALSE(r.m_bPerpetualInvincibility);
    EXPECT_GT(r.m_fInvincibilityTimer, 1.4f);
    ASSERT_TRUE(RunUntil([&] { return r.IsOnWater(); }, 3));
}

// The two flights exclude each other: taking the glider ends the biplane at once and folds its
// wings. A glider taken during a glider flight is ignored, unlike the magnet, which restarts its
// time.
TEST_F(PowerUps, AGliderEndsABiplaneFlightAndASecondGliderChangesNothing) {
    cPlayerController& r = Human();
    engine::Animator* animator = &AttachWings(r);
    r.m_JetskiAbility = Enums::eJetskiAbilities::BIPLANE;
    r.m_fBiplane_TimeToActivate = 0.1f;
    // Long enough that the biplane is still flying when the glider is taken, so its end can be put
    // down to the glider.
    r.m_fBiplane_Duration = 5;
    ASSERT_TRUE(RunUntil([&] { return r.m_BiplaneStage == Flight::ASCENT; }, 1));
    EXPECT_TRUE(animator->GetTrigger(cBiplaneWings::ANIM_PLANE_ACTIVATE));
    EXPECT_FALSE(animator->GetTrigger(cBiplaneWings::ANIM_PLANE_DEACTIVATE));
    EXPECT_TRUE(r.IsInvinsible());  // climbing
    RunSteps(10);
    r.SetPowerupActive(ePowerups::GLIDER, true);
    EXPECT_EQ(r.m_BiplaneStage, Flight::NONE);
    EXPECT_TRUE(animator->GetTrigger(cBiplaneWings::ANIM_PLANE_DEACTIVATE));
    EXPECT_EQ(r.m_GliderStage, Flight::ASCENT);
    RunSteps(10);
    const float timer = r.m_fGliderTimer;
    const Flight stage = r.m_GliderStage;
    r.SetPowerupActive(ePowerups::GLIDER, true);
    // No step runs between reading the timer and this check, so even a small change would come
    // from the second pick-up.
    EXPECT_EQ(r.m_fGliderTimer, timer);
    EXPECT_EQ(r.m_GliderStage, stage);
}

// A short charge of 0.1 seconds gets the racer up quickly and a duration of 1 keeps the flight
// short. The stage returns to none at a height of 3.5 or less, with gravity back on and the
// lasting invincibility gone; the racer then falls to the water.
TEST_F(PowerUps, ABiplaneFlightClimbsFliesItsDurationAndComesDown) {
    cPlayerController& r = Human();
    r.m_JetskiAbility = Enums::eJetskiAbilities::BIPLANE;
    r.m_fBiplane_TimeToActivate = 0.1f;
    r.m_fBiplane_Duration = 1;
    r.m_fBiplane_Boost = 4;
    float highest = 0;
    ASSERT_TRUE(RunUntil([&] { return r.m_BiplaneStage == Flight::DESCENT; }, 6));
    ASSERT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, Y(r));
            return r.m_BiplaneStage == Flight::NONE;
        },
        6));
    EXPECT_LE(Y(r), 3.5f);
    EXPECT_TRUE(Gravity(r));
    EXPECT_FALSE(r.m_bPerpetualInvincibility);
    r.m_fBiplane_TimeToActivate = 100;  // no second take-off
    ASSERT_TRUE(RunUntil([&] { return r.IsOnWater(); }, 3));
}

// A biplane flight cut short, by a death in the air or a reset mid-flight, ends the flight's
// loop (with the outro), and the engine stays off.
class CutFlight : public PowerUps {
protected:
    // Flies the biplane up to level flight, applies the cut and lets 30 frames pass. The loop must
    // have stopped, the outro must have played exactly once more, and the engine must not have
    // come back on, as it does after a submarine dive.
    void ExpectFlightCutSilently(const std::function<void(cPlayerController&)>& cut) {
        cPlayerController& r = Human();
        r.m_JetskiAbility = Enums::eJetskiAbilities::BIPLANE;
        r.m_fBiplane_TimeToActivate = 0.1f;
        // Longer than the frames run after the cut, so the flight cannot reach its own end and
        // play the outro for that reason.
        r.m_fBiplane_Duration = 5;
        // Up and flying on (no longer invincible), the flight's loop playing.
        ASSERT_TRUE(RunUntil(
            [&] { return r.m_BiplaneStage == Flight::ASCENT_AND_MOVE && Sounds(r).IsSoundPlaying(cJetskiSounds::GLIDER_LOOP); },
            3));
        EXPECT_FALSE(Sounds(r).m_EngineSound->IsRunning());
        // Counted just before the cut, so an outro played earlier does not matter.
        const int outros = Played(r, cJetskiSounds::GLIDER_OUTRO);
        cut(r);
        RunFrames(30);
        EXPECT_FALSE(Sounds(r).IsSoundPlaying(cJetskiSounds::GLIDER_LOOP));
        EXPECT_EQ(Played(r, cJetskiSounds::GLIDER_OUTRO), outros + 1);
        EXPECT_FALSE(Sounds(r).m_EngineSound->IsRunning());
    }
};

TEST_F(CutFlight, ADeathInTheAir) {
    ExpectFlightCutSilently([](cPlayerController& r) { r.Death(1); });
}

// The wings are attached before the flight begins. The trigger is checked right before and right
// after the reset, which shows that the reset itself folds them and not a later step.
TEST_F(CutFlight, AResetMidFlightAlsoFoldsTheWings) {
    engine::Animator& wings = AttachWings(Human());
    ExpectFlightCutSilently([&](cPlayerController& r) {
        EXPECT_FALSE(wings.GetTrigger(cBiplaneWings::ANIM_PLANE_DEACTIVATE));
        r.ResetPlayer(0);
        EXPECT_TRUE(wings.GetTrigger(cBiplaneWings::ANIM_PLANE_DEACTIVATE));
        EXPECT_EQ(r.m_BiplaneStage, Flight::NONE);
    });
}

// ---------------------------------------------------------------- the random box

class RandomBox : public PowerUps {
protected:
    // Human weights by power-up, the same at every place.
    static void Weights(int submarine, int glider, int magnet, int doubler) {
        cTweakablesManager& t = *Main::TweakablesManager;
        t.m_nRandomPowerup_Submarine.fill(submarine);
        t.m_nRandomPowerup_Glider.fill(glider);
        t.m_nRandomPowerup_Magnet.fill(magnet);
        t.m_nRandomPowerup_DoubleCoins.fill(doubler);
    }
};

// The weights add up to 5 + 15 = 20, so the draw is a number from 1 to 20. A 4 is covered by the
// submarine's 5; a 6 is not, and the sum of 20 then gives the magnet.
TEST_F(RandomBox, TheDrawTakesThePowerupWhoseRunningSumFirstReachesIt) {
    Weights(5, 0, 15, 0);
    const int box = Enums::Bits(ePowerups::SUBMARINE) | Enums::Bits(ePowerups::MAGNET);
    int submarines = 0, magnets = 0;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        // The upper bound is exclusive for integers, hence 21. Seeding again before the box is
        // opened makes it draw this same number, which holds as long as nothing in between uses
        // the generator.
        const int r = engine::Random::Range(1, 21);
        engine::Random::InitState(seed);
        cPlayerController& racer = Human();
        // Both are switched off so that what is active afterwards comes from this seed's draw and
        // not from the round before.
        racer.SetPowerupActive(ePowerups::SUBMARINE, false);
        racer.SetPowerupActive(ePowerups::MAGNET, false);
        racer.SetRandomPowerupActive(box);
        const bool submarine = racer.IsPowerupActive(ePowerups::SUBMARINE);
        EXPECT_EQ(submarine, r <= 5) << "r " << r;
        EXPECT_EQ(racer.IsPowerupActive(ePowerups::MAGNET), r > 5) << "r " << r;
        (submarine ? submarines : magnets)++;
    }
    EXPECT_GT(submarines, 0);
    // The magnet owns 15 of the 20 numbers, so over forty seeds it should clearly come up more
    // often.
    EXPECT_GT(magnets, submarines);
    EXPECT_EQ(Main::GameplayScreen->m_LastFlashedPowerup, ePowerups::MAGNET);
    // Each of the forty boxes opened counts as one collected, whichever power-up it gave.
    EXPECT_EQ(Main::SaveDataStats()->GetStatAsInt(cSaveDataComponent_Stats::RANDOM_COLLECTED, cSaveDataComponent_Stats::TEMP_STAT), 40);
}

// Two ways to end up with nothing: an empty mask, and a mask whose one power-up weighs 0. In the
// second case the other three weigh 10 each, which shows that weights outside the box are not
// counted.
TEST_F(RandomBox, AnEmptyBoxOrWeightsOfNothingGiveNothingAndSaySo) {
    testing_support::LogCapture log;
    Human().SetRandomPowerupActive(0);
    EXPECT_TRUE(log.Contains("A Random Powerup contains no included powerups. Please find & assign in the Set Creator"));
    Weights(10, 10, 0, 10);
    Human().SetRandomPowerupActive(Enums::Bits(ePowerups::MAGNET));
    EXPECT_TRUE(log.Contains("Failed to decide on a Random Powerup"));
    EXPECT_EQ(Human().m_nActivePowerups, 0);
}

TEST_F(RandomBox, WithoutATuningTableTheBoxDrawsByTheTablesDefaults) {
    // The handle is global, so it is kept here and put back at the end for whatever runs
    // afterwards.
    const auto tuning = Main::TweakablesManager;
    Main::TweakablesManager = {};
    testing_support::LogCapture log;
    Human().SetRandomPowerupActive(Enums::Bits(ePowerups::MAGNET));
    // Getting the magnet from a box holding nothing else means that its default weight is above
    // zero.
    EXPECT_TRUE(Human().IsPowerupActive(ePowerups::MAGNET));
    EXPECT_FALSE(log.Contains("Failed to decide on a Random Powerup"));
    Main::TweakablesManager = tuning;
}

// Empties the fish's bag and fills it with true alone, so the draw is certain. The box offers just
// the magnet, yet the submarine comes out: the bag is asked instead of the box's mask.
TEST_F(RandomBox, FishAndDragonDrawTheirPowerupFromTheirBagsWhateverTheBoxHolds) {
    cPlayerController& r = Human();
    r.m_fFish_SubmarineWeightingMultiplier = 4;  // every draw of the bag is true
    r.m_FishShuffleBag.Clear();
    r.m_FishShuffleBag.Add(true, 4);
    r.SetRandomPowerupActive(Enums::Bits(ePowerups::MAGNET));
    EXPECT_TRUE(r.IsPowerupActive(ePowerups::SUBMARINE));
    EXPECT_FALSE(r.IsPowerupActive(ePowerups::MAGNET));
}

// ---------------------------------------------------------------- magnet, coin doubler, coins

TEST_F(PowerUps, AMagnetOrDoublerTakenAgainRestartsItsTimeAndPlaysThePowerupSound) {
    cPlayerController& r = Human();
    for (ePowerups p : {ePowerups::MAGNET, ePowerups::DOUBLE_COINS}) {
        r.SetPowerupActive(p, true);
        RunSeconds(2);
        EXPECT_LT(r.GetPowerupTimePercentage(p), 0.8f);
        // Sampled just before the second pick-up, so the first one's sound is not counted.
        const int sounds = Played(r, cJetskiSounds::eSounds::POWER_UP);
        r.SetPowerupActive(p, true);
        EXPECT_FLOAT_EQ(r.GetPowerupTimePercentage(p), 1.0f);
        EXPECT_EQ(Played(r, cJetskiSounds::eSounds::POWER_UP), sounds + 1);
    }
    EXPECT_TRUE(r.m_MagnetCollider->enabled());
    EXPECT_TRUE(Main::TrackManager->m_bDoubleCoinsEnabled);
    ASSERT_TRUE(RunUntil([&] { return r.m_nActivePowerups == 0; }, 10));
    EXPECT_FALSE(r.m_MagnetCollider->enabled());
    EXPECT_FALSE(Main::TrackManager->m_bDoubleCoinsEnabled);
    EXPECT_EQ(Main::GameplayScreen->ShownPowerupBits(), 0);  // their slots fade out
}

// The bit is set as for any racer, so the power-up counts as active, but the magnet's volume and
// its effect stay off when opponents do not collect coins.
TEST_F(PowerUps, AnAIRacerThatCollectsNoCoinsGetsTheMagnetBitButNoBox) {
    Main::TweakablesManager->m_AICollectsCoins = false;
    cPlayerController& ai = Opponent(eAIPlayers::AI_1);
    ai.SetPowerupActive(ePowerups::MAGNET, true);
    EXPECT_TRUE(ai.IsPowerupActive(ePowerups::MAGNET));
    EXPECT_FALSE(ai.m_MagnetTransform.get()->activeSelf());
    EXPECT_FALSE(Jetski(ai).m_MagnetObject->m_bOpen);
}

// A share of time left over a full time of zero would be 0 / 0, which is not a number and would
// fail this comparison. NONE is included as a value without any time of its own.
TEST_F(PowerUps, PowerupTimesWithoutLengthReadAsNothingLeft) {
    cPlayerController& r = Human();
    r.m_fMagnetTime = r.m_fMagnetTimeIncrease = 0;
    r.m_fSubmarineMoveTime = 0;
    r.m_fGliderTime = 0;
    r.m_fDoubleCoinsTime = 0;
    for (ePowerups p : {ePowerups::SUBMARINE, ePowerups::GLIDER, ePowerups::MAGNET, ePowerups::DOUBLE_COINS, ePowerups::NONE})
        EXPECT_EQ(r.GetPowerupTimePercentage(p), 0.0f);
}

// One row: coins is the amount handed to CollectCoins, before either doubling.
struct CoinCase {
    const char* name;
    bool doubler, investor;
    int coins;
    int raceCoins;  // added to the race's coins, and flying to the counter
    int icons;      // icons launched
};

class Coins : public PowerUps, public ::testing::WithParamInterface<CoinCase> {};

// The counters are compared as differences, because they may already hold coins when the case
// starts. What the race gains at once and what is on its way to the counter must be the same
// amount.
TEST_P(Coins, ACollectionCountsTwiceWithTheDoublerAndTwiceAgainWithInvestor) {
    const CoinCase& c = GetParam();
    cPlayerController& r = Human();
    if (c.doubler) r.SetPowerupActive(ePowerups::DOUBLE_COINS, true);
    r.m_bInvestor_Enabled = c.investor;
    const int before = Race().m_nCoins, pickedUp = Race().m_nCoinsPickedUp;
    cPickupManager& pickups = *Main::PickupManager;
    const int inAir = pickups.GetPickupAmount(cPickupManager::ePickupType::COINS);
    const int flying = pickups.IconsInFlight(cPickupManager::ePickupType::COINS);
    r.CollectCoins(c.coins, r.transform().position(), true);
    EXPECT_EQ(Race().m_nCoins - before, c.raceCoins);
    EXPECT_EQ(Race().m_nCoinsPickedUp - pickedUp, c.raceCoins);
    // The icons fly from above the racer with all of them.
    EXPECT_EQ(pickups.GetPickupAmount(cPickupManager::ePickupType::COINS) - inAir, c.raceCoins);
    EXPECT_EQ(pickups.IconsInFlight(cPickupManager::ePickupType::COINS) - flying, c.icons);
}

// The factors multiply: 25 x 2 x 2 = 100 and 11 x 2 = 22. Small amounts fly as one icon per coin,
// while 22 and 100 both fly as 5 icons, so an icon can carry more than one coin.
INSTANTIATE_TEST_SUITE_P(Table, Coins,
                         ::testing::Values(CoinCase{"One", false, false, 1, 1, 1}, CoinCase{"Doubled", true, false, 1, 2, 2},
                                           CoinCase{"DoubledAndInvested", true, true, 1, 4, 4},
                                           CoinCase{"TwentyFiveFourTimes", true, true, 25, 100, 5},
                                           CoinCase{"ElevenInvested", false, true, 11, 22, 5}),
                         [](const ::testing::TestParamInfo<CoinCase>& info) { return std::string(info.param.name); });

// The race's total rises at once, but the label leaves out what is still flying. The test records
// every different text it sees and compares the whole sequence, so a jump or a step back fails as
// well.
TEST_F(PowerUps, TheCoinCounterRisesByTheWholeCollectionOnlyAsItsIconsLand) {
    cPlayerController& r = Human();
    r.SetPowerupActive(ePowerups::DOUBLE_COINS, true);
    r.m_bInvestor_Enabled = true;
    cPickupManager& pickups = *Main::PickupManager;
    const auto coins = cPickupManager::ePickupType::COINS;
    // Waits until nothing is flying, since coins already on their way would land during the test
    // and shift the counted sequence.
    ASSERT_TRUE(RunUntil([&] { return pickups.GetPickupAmount(coins) == 0; }, 5));
    engine::Transform* counter = Main::GameplayScreen->transform().Find("Frame/Top/Left/Coin Counter");
    ASSERT_NE(counter, nullptr);
    cTextUpdater& text = *counter->gameObject().GetComponent<cTextUpdater>();
    const engine::ui::Text& label = *counter->gameObject().GetComponent<engine::ui::Text>();
    auto shown = [&] {
        // The text is brought up to date before it is read, so a comparison does not depend on
        // when the label last refreshed itself.
        text.RefreshText();
        return label.text();
    };
    const int before = Race().Coins();
    const std::string start = shown();
    r.CollectCoins(1, r.transform().position(), true);  // four with the doubler and investor
    EXPECT_EQ(Race().Coins(), before + 4);
    EXPECT_EQ(shown(), start);  // all four are in the air
    std::vector<std::string> seen{start};
    ASSERT_TRUE(RunUntil([&] {
        if (shown() != seen.back()) seen.push_back(shown());
        return pickups.GetPickupAmount(coins) == 0;
    }, 5));
    // One coin per icon as each lands, to the whole amount.
    std::vector<std::string> expected;
    // Starts at 0 landed, the text shown before any icon arrives, and ends at before + 4: five
    // texts, built with the number format the label is expected to use.
    for (int landed = 0; landed <= 4; ++landed) expected.push_back(cGlobalData::FormatNumberN0(before + landed));
    EXPECT_EQ(seen, expected);
}

// With 0.5 per coin, 4 coins raise the opponent's top speed by 2. The race's coins belong to the
// human, so they must not move.
TEST_F(PowerUps, AnAIRacersCoinsAreNotTheRacesButPiggyGrowsItsTopSpeed) {
    cPlayerController& ai = Opponent(eAIPlayers::AI_2);
    ai.m_fPiggy_MaxSpeedIncreasePerCoin = 0.5f;
    const int before = Race().m_nCoins;
    const float top = ai.GetMaximumSpeed();
    ai.CollectCoins(4, ai.transform().position(), true);
    EXPECT_EQ(Race().m_nCoins, before);
    EXPECT_FLOAT_EQ(ai.GetMaximumSpeed(), top + 2);
}

// ---------------------------------------------------------------- what a step shows

TEST_F(PowerUps, ABoostShowsOnItsJetskiAndOnlyTheHumansOnTheHud) {
    cPlayerController& human = Human();
    cPlayerController& opponent = Opponent(eAIPlayers::AI_1);
    human.AddSpeedBoost(3, 0.2f, cPlayerController::eSpeedBoostDecayCurves::STANDARD);
    opponent.AddSpeedBoost(3, 2.0f, cPlayerController::eSpeedBoostDecayCurves::STANDARD);
    RunSteps(1);
    EXPECT_TRUE(Jetski(human).IsPlaying(cJetski::eSlot::Speedboost));
    EXPECT_TRUE(Main::GameplayScreen->m_bSpeedBoostEffect);
    ASSERT_TRUE(RunUntil([&] { return human.m_fSpeedBoosts.empty(); }, 1));
    // The effects follow the boost list when a step runs, so one more step is needed after the
    // list has emptied.
    RunSteps(1);
    EXPECT_FALSE(Jetski(human).IsPlaying(cJetski::eSlot::Speedboost));
    EXPECT_FALSE(Main::GameplayScreen->m_bSpeedBoostEffect);  // the opponent's boost is not the player's
    EXPECT_TRUE(Jetski(opponent).IsPlaying(cJetski::eSlot::Speedboost));
}

// The charge time of 100 keeps the racer from taking off, so the charge itself can be watched. It
// builds while the racer goes straight; moving the target 3 to the side counts as steering and
// sets the timer back to 0 within one step.
TEST_F(PowerUps, TheBiplanesChargeShowsOnStraightsAndSteeringBreaksItOff) {
    cPlayerController& r = Human();
    engine::Animator& wings = AttachWings(r);
    r.m_JetskiAbility = Enums::eJetskiAbilities::BIPLANE;
    r.m_fBiplane_TimeToActivate = 100;
    RunSteps(2);
    EXPECT_TRUE(wings.GetTrigger(cBiplaneWings::ANIM_PLANE_TIMER_ACTIVATE));
    EXPECT_FALSE(wings.GetTrigger(cBiplaneWings::ANIM_PLANE_TIMER_DEACTIVATE));
    EXPECT_GT(r.m_fBiplane_Timer, 0);
    r.m_TargetPosition.x = r.transform().position().x + 3;
    RunSteps(1);
    EXPECT_TRUE(wings.GetTrigger(cBiplaneWings::ANIM_PLANE_TIMER_DEACTIVATE));
    EXPECT_EQ(r.m_fBiplane_Timer, 0);
    EXPECT_EQ(r.m_BiplaneStage, Flight::NONE);
}

}  // namespace
