// Every jetski ability and the rider abilities the racer uses, each on the authored catalogue's
// values, walked through the path it changes (movement, a contact or a power-up) on an empty sea,
// with the effect checked against the same path without the ability where that is the clearest
// measure.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/race/racer/RacerEventsFixture.h"
#include "core/utilities/cGlobalData.h"
#include "data/tuning/cTweakablesManager.h"
#include "presentation/jetski/cEffect.h"
#include "progression/characters/cCharacter.h"
#include "race/cRaceManager.h"

namespace {

using namespace race_scene;
using A = Enums::eJetskiAbilities;
using C = Enums::eCharacterAbilities;
using Enums::ePowerups;
using Sound = cJetskiSounds::eSounds;

// Declared ahead because the two types need each other: AbilityCase names the fixture in its
// function signature, and the fixture takes AbilityCase as its test parameter.
class AbilitySweep;

// One row of the sweep. A row sets a jetski ability or a rider ability and leaves the other at
// NONE, so whatever its walk measures comes from that one ability.
struct AbilityCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as googletest requires.
    const char* name;
    A jetski;
    C rider;
    // Runs after the abilities have been given to the racer. It does its own checking and may
    // leave the racer in any state, as the next row gets a fresh fixture.
    std::function<void(AbilitySweep&, cPlayerController&)> walk;
};

// The helpers are public here because the walks and measures are lambdas and free functions
// outside the class, which reach the scene only through the fixture passed to them.
class AbilitySweep : public RacerEvents, public ::testing::WithParamInterface<AbilityCase> {
public:
    using RaceSceneFixture::Opponent;
    using RacerEvents::Object;
    using RacerEvents::Pickup;
    using RacerEvents::Y;
    void Run(double seconds) { RunSeconds(seconds); }
    void Steps(int steps) { RunSteps(steps); }
    bool Until(const std::function<bool()>& done, float seconds) { return RunUntil(done, seconds); }
    // Lifts the racer to `y` with no vertical speed.
    static void Lift(cPlayerController& r, float y) {
        // Only the height changes. The velocity is replaced as a whole: sideways and vertical
        // speed go to zero and the forward part is taken from m_fSpeed, so a measure that wants a
        // certain speed must set m_fSpeed before it calls this.
        const engine::Vector3 p = r.transform().position();
        r.transform().setPosition({p.x, y, p.z});
        r.m_Rigidbody->setVelocity({0, 0, r.m_fSpeed});
    }
    // Gives the racer an ability (or none) on the catalogue's values.
    static void Give(cPlayerController& r, A jetski, C rider) {
        // Both abilities are overwritten, so passing NONE takes one away. They have to be in place
        // before ResolveAbilities. A racer with no character skips the rider ability, and one with
        // no jetski model skips the effect.
        r.m_JetskiAbility = jetski;
        if (cCharacter* character = r.m_Character.get()) character->m_Ability = rider;
        r.ResolveAbilities();
        if (cJetski* model = r.m_Jetski.get()) model->InitAbilityEffect(jetski);
    }

protected:
    void SetUp() override {
        RacerEvents::SetUp();
        StartOnEmptySea();
        GiveSpeedRoom(30);
    }
};

// What an ability does to one path: `measure` on the racer with the ability and on the same racer
// without it, compared by `holds`.
void Compare(AbilitySweep& t, cPlayerController& r, const std::function<float(AbilitySweep&, cPlayerController&)>& measure,
             const std::function<bool(float with, float without)>& holds) {
    // Remembered before anything runs, because the abilities are taken away for the second
    // measurement and given back at the end. A racer without a character counts as having no rider
    // ability.
    const A jetski = r.m_JetskiAbility;
    const C rider = r.m_Character ? r.m_Character->m_Ability : C::NONE;
    const float with = measure(t, r);
    // The second measurement uses the same racer where the first one left it. Apart from the
    // abilities and the speed nothing is put back, so a measure must set whatever else it depends
    // on each time it runs.
    AbilitySweep::Give(r, A::NONE, C::NONE);
    // The first measurement ends at a speed of its own, which would otherwise carry over into this
    // one. Measures that set m_fSpeed themselves override it.
    r.m_fSpeed = 15;
    const float without = measure(t, r);
    // An EXPECT rather than an ASSERT, so that the abilities are given back even when the
    // comparison fails.
    EXPECT_TRUE(holds(with, without)) << "with " << with << ", without " << without;
    AbilitySweep::Give(r, jetski, rider);
}
bool More(float with, float without) { return with > without + 1e-3f; }
bool Less(float with, float without) { return with < without - 1e-3f; }

// Speed gained over a second running straight.
float StraightGain(AbilitySweep& t, cPlayerController& r) {
    // Start speed and acceleration are fixed on each call, so both runs of a comparison begin
    // alike and the gain differs only by what the ability does.
    r.m_fSpeed = 10;
    r.m_JetskiMovement.m_fAcceleration = 2;
    t.Run(1);
    return r.m_fSpeed - 10;
}
// Speed after a destructible of strength 3.
float AfterDestructable(AbilitySweep& t, cPlayerController& r) {
    // The run must last long enough for the racer to reach the barrel. The speed left afterwards
    // is the measure, so a higher value means the hit cost less.
    AbilitySweep::Object(r, eObjectTypes::BARREL_01, "Collision_Destructable", "Default", 3);
    t.Run(0.8);
    return r.m_fSpeed;
}
// Race coins from one pickup of a type.
float CoinsFrom(AbilitySweep& t, cPlayerController& r, eObjectTypes type, int layer) {
    // The counter belongs to the whole race and keeps its value between pickups, so the result is
    // the difference and not the total.
    const int before = Main::RaceManager->m_nCoins;
    AbilitySweep::Pickup(r, type, layer);
    t.Run(0.8);
    return static_cast<float>(Main::RaceManager->m_nCoins - before);
}
float LoverCoins(AbilitySweep& t, cPlayerController& r, eObjectTypes type) { return CoinsFrom(t, r, type, cGlobalData::Layer_Reward); }

const AbilityCase kAbilities[] = {
    {"DRAGSTER", A::DRAGSTER, C::NONE, [](AbilitySweep& t, cPlayerController& r) { Compare(t, r, StraightGain, More); }},
    {"PETALS", A::PETALS, C::NONE,
     [](AbilitySweep&, cPlayerController& r) {
         // No frame runs between the activation and the check, so the timer has not begun to count
         // down. With a glider time of 5 it would read 6.5.
         r.SetPowerupActive(ePowerups::GLIDER, true);
         EXPECT_FLOAT_EQ(r.m_fGliderTimer, r.m_fGliderTime + 1.5f);
         EXPECT_TRUE(r.m_Jetski->m_bAbilityPlaying);
         EXPECT_NE(r.m_Jetski->m_AbilityEffect.get(), nullptr);
     }},
    {"RUBBER", A::RUBBER, C::NONE, [](AbilitySweep& t, cPlayerController& r) { Compare(t, r, AfterDestructable, More); }},
    {"BALLOON", A::BALLOON, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         Compare(
             t, r,
             [](AbilitySweep& t, cPlayerController& r) {
                 // Both falls start from the same height with no vertical speed. The velocity is
                 // negative on the way down, so More means closer to zero: -4 beats -9.
                 AbilitySweep::Lift(r, 6);
                 t.Steps(20);
                 return r.m_Rigidbody->velocity().y;  // falls slower
             },
             More);
     }},
    {"MELON_LOVER", A::MELON_LOVER, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         // The banana pays 5 coins and must also leave exactly one speed boost, which the other
         // lovers' rows do not check.
         EXPECT_EQ(LoverCoins(t, r, eObjectTypes::PICKUP_FRUIT_BANANA_01), 5);
         EXPECT_EQ(r.m_fSpeedBoosts.size(), 1u);
     }},
    {"SUITCASE_LOVER", A::SUITCASE_LOVER, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) { EXPECT_EQ(LoverCoins(t, r, eObjectTypes::PICKUP_LUGGAGE_01), 5); }},
    {"INFLATABLE_LOVER", A::INFLATABLE_LOVER, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) { EXPECT_EQ(LoverCoins(t, r, eObjectTypes::PICKUP_INFLATABLE_BALL_02), 5); }},
    {"RAINBOW_POWER", A::RAINBOW_POWER, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         Compare(
             t, r,
             [](AbilitySweep& t, cPlayerController& r) {
                 // Set before Lift, which copies m_fSpeed into the body's forward velocity; the
                 // other way round the body would start at the old speed.
                 r.m_fSpeed = 10;
                 AbilitySweep::Lift(r, 8);
                 t.Steps(15);
                 return r.m_fSpeed;
             },
             More);
     }},
    {"SCAVENGER", A::SCAVENGER, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) { EXPECT_EQ(LoverCoins(t, r, eObjectTypes::PICKUP_FRUIT_PINEAPPLE_01), 2); }},
    {"FRICTIONLESS", A::FRICTIONLESS, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         Compare(
             t, r,
             [](AbilitySweep& t, cPlayerController& r) {
                 // With no acceleration nothing wins back the speed lost in the turn, and the two
                 // flat curves leave the maximum loss of 4 as the figure that matters.
                 r.m_JetskiMovement.m_fAcceleration = 0;
                 r.m_JetskiMovement.m_SteeringMaxSpeedLossCurve = engine::AnimationCurve::Constant(0, 1, 1);
                 r.m_JetskiMovement.m_SteeringSpeedLossZSpeedMultiplier = engine::AnimationCurve::Constant(0, 1, 1);
                 r.m_JetskiMovement.m_fMaxSteeringSpeedLoss = 4;
                 r.m_TargetPosition.x = r.transform().position().x + 3;
                 t.Steps(10);
                 // Ends the turn by aiming at the racer's own position, so it does not go on
                 // steering after the measurement.
                 r.m_TargetPosition.x = r.transform().position().x;
                 return r.m_fSpeed;  // loses less speed while steering
             },
             More);
     }},
    {"INVESTOR", A::INVESTOR, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         EXPECT_EQ(CoinsFrom(t, r, eObjectTypes::PICKUP_GOLD_COIN_01, cGlobalData::Layer_Coins), 2);
     }},
    {"THIEF", A::THIEF, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         cPlayerController& rival = AbilitySweep::Opponent(eAIPlayers::AI_1);
         const int before = Main::RaceManager->m_nCoins;
         // The rival is put back two units to the side before each frame, since both racers move
         // on and it could drift out of range. Sixty frames make one second.
         for (int i = 0; i < 60; ++i) {
             rival.transform().setPosition(r.transform().position() + engine::Vector3{2, 0, 0});
             t.Run(1.0 / 60);
         }
         EXPECT_GE(Main::RaceManager->m_nCoins - before, 1);  // two a second within range
     }},
    {"PREDATOR", A::PREDATOR, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         // Placing the rival once is enough here, because only one frame runs before the check.
         AbilitySweep::Opponent(eAIPlayers::AI_1).transform().setPosition(r.transform().position() + engine::Vector3{1, 0, 1});
         t.Run(1.0 / 60);
         EXPECT_GT(r.m_fPredator_AppliedAcceleration, 0);
     }},
    {"BOOSTER_ROCKETS", A::BOOSTER_ROCKETS, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         Compare(
             t, r,
             [](AbilitySweep&, cPlayerController& r) {
                 // The boost from the first measurement may still be in the list, so the newest
                 // timer is read from the back. No time passes between adding it and reading it.
                 r.AddSpeedBoost(5);
                 return r.m_SpeedBoostTimers.back().y;
             },
             More);
     }},
    {"SLITHER", A::SLITHER, C::NONE, [](AbilitySweep& t, cPlayerController& r) { Compare(t, r, StraightGain, Less); }},
    {"WRECKING_BALL", A::WRECKING_BALL, C::NONE, [](AbilitySweep& t, cPlayerController& r) { Compare(t, r, AfterDestructable, More); }},
    {"DRAGON", A::DRAGON, C::NONE,
     [](AbilitySweep&, cPlayerController& r) {
         // The power-up is drawn at random, so up to four draws are allowed and the loop stops at
         // the first glider.
         bool glided = false;
         for (int i = 0; i < 4 && !glided; ++i) {
             r.SetRandomPowerupActive(Enums::Bits(ePowerups::MAGNET));
             glided = r.IsPowerupActive(ePowerups::GLIDER);
         }
         EXPECT_TRUE(glided);
     }},
    {"FISH", A::FISH, C::NONE,
     [](AbilitySweep&, cPlayerController& r) {
         // Same scheme as for DRAGON, with the submarine as the power-up that must turn up within
         // four draws.
         bool dived = false;
         for (int i = 0; i < 4 && !dived; ++i) {
             r.SetRandomPowerupActive(Enums::Bits(ePowerups::DOUBLE_COINS));
             dived = r.IsPowerupActive(ePowerups::SUBMARINE);
         }
         EXPECT_TRUE(dived);
     }},
    {"PADDED", A::PADDED, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         AbilitySweep::Object(r, eObjectTypes::BARREL_01, "Collision_Indestructable");
         t.Run(0.8);
         // Still racing would also hold if the barrel had been missed; the used life in the next
         // check shows that the hit took place.
         EXPECT_TRUE(r.IsRacing());
         EXPECT_TRUE(r.m_bPadded_LifeUsed);
     }},
    {"PIRATE", A::PIRATE, C::NONE, [](AbilitySweep&, cPlayerController& r) { EXPECT_GT(r.GetPirateSecondsReduced(10), 0); }},
    {"PIGGY", A::PIGGY, C::NONE,
     [](AbilitySweep&, cPlayerController& r) {
         // Read before the coins are collected, as the ability raises the top speed with them.
         const float top = r.GetMaximumSpeed();
         r.CollectCoins(10, r.transform().position(), false);
         EXPECT_GT(r.GetMaximumSpeed(), top);
     }},
    {"BIPLANE", A::BIPLANE, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         // The first wait allows one second beyond the activation time, and the second gives the
         // racer three seconds to climb above a height of 3.
         EXPECT_TRUE(t.Until([&] { return r.m_BiplaneStage != cPlayerController::eGliderStages::NONE; },
                             r.m_fBiplane_TimeToActivate + 1));
         EXPECT_TRUE(t.Until([&] { return AbilitySweep::Y(r) > 3; }, 3));
     }},
    {"PINATA", A::PINATA, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         // Counted before the buoy is hit, because the coins knocked out of it show up as growth
         // of the active furniture list.
         const size_t before = Main::TrackManager->m_ActiveFurnitureObjects.size();
         AbilitySweep::Object(r, eObjectTypes::BUOY_02, "Collision_Wobble");
         t.Run(0.8);
         EXPECT_GE(Main::TrackManager->m_ActiveFurnitureObjects.size() - before, static_cast<size_t>(r.m_fPinata_MinCoinsPerCollision));
     }},
    {"DODGEM", A::DODGEM, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         AbilitySweep::Object(r, eObjectTypes::BUOY_02, "Collision_Wobble");
         t.Run(0.8);
         EXPECT_EQ(r.m_fSpeedBoosts.size(), 1u);  // a wobble speeds it up
         EXPECT_EQ(r.m_CharacterEulerAngles.z, 0);
     }},
    {"ON_YOUR_MARKS", A::ON_YOUR_MARKS, C::NONE,
     [](AbilitySweep&, cPlayerController& r) {
         // The start is staged by hand: input already received, boost not yet applied, and the
         // state an early burnout. StartBoostInput must turn that into a good start with a single
         // boost.
         r.m_bSpeedStartBoostApplied = false;
         r.m_bSpeedStartInputRecieved = true;
         r.m_CurrentSpeedStartState = Enums::eSpeedStartStates::EARLY_BURNOUT;
         r.StartBoostInput();
         EXPECT_EQ(r.m_CurrentSpeedStartState, Enums::eSpeedStartStates::GOOD);
         EXPECT_EQ(r.m_fSpeedBoosts.size(), 1u);
     }},
    {"ANVIL", A::ANVIL, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         AbilitySweep::Lift(r, 3);
         // Two steps let the racer register as airborne; otherwise the wait for the water could
         // end at once on the state from before the lift.
         t.Steps(2);
         // Stops the walk if the racer never lands, since the attack checked below is set off by
         // the landing.
         ASSERT_TRUE(t.Until([&] { return r.IsOnWater(); }, 2));
         EXPECT_TRUE(r.IsRadialAttackActive());
         EXPECT_EQ(AbilitySweep::Opponent(eAIPlayers::AI_2).m_CanBeRadialAttacked, std::vector<eAIPlayers>{eAIPlayers::NOT_SET});
     }},
    {"JOUSTER", A::JOUSTER, C::NONE, [](AbilitySweep&, cPlayerController& r) { EXPECT_TRUE(r.m_Jouster.get()->activeSelf()); }},
    {"SCHOOLBUS", A::SCHOOLBUS, C::NONE,
     [](AbilitySweep& t, cPlayerController& r) {
         AbilitySweep::Object(r, eObjectTypes::BUOY_02, "Collision_Wobble");
         t.Run(0.8);
         // The buoy must not set the racer wobbling; the comparison after it covers the second
         // effect, a smaller loss of speed at a barrel.
         EXPECT_FALSE(r.m_bWobbling);
         Compare(t, r, AfterDestructable, More);
     }},
    {"BLACK_BELT", A::NONE, C::BLACK_BELT,
     [](AbilitySweep& t, cPlayerController& r) {
         Compare(
             t, r,
             [](AbilitySweep& t, cPlayerController& r) {
                 // The target lies across the middle from the racer, so there are at least four
                 // units to go whichever side it is on: from x = 2 it aims at -4, from -1 at 4.
                 r.m_TargetPosition.x = r.transform().position().x > 0 ? -4 : 4;
                 t.Steps(3);
                 // The second run may steer the opposite way to the first, so the size of the
                 // sideways speed is compared and not its sign.
                 const float sideways = std::fabs(r.m_Rigidbody->velocity().x);
                 r.m_TargetPosition.x = r.transform().position().x;
                 // Lets the sideways motion settle before the next measurement. The result was
                 // taken above, so these steps do not affect it.
                 t.Steps(30);
                 return sideways;
             },
             More);
     }},
    {"ROCKET_BOOTS", A::NONE, C::ROCKET_BOOTS,
     [](AbilitySweep&, cPlayerController& r) { EXPECT_GT(r.m_fRainbowPower_Acceleration, 0); }},
};

// Runs once for each row, on the human racer. The abilities go on before the walk, because several
// walks check a value that is worked out at that moment and do nothing else first.
TEST_P(AbilitySweep, EachAbilityChangesThePathItBelongsTo) {
    const AbilityCase& c = GetParam();
    cPlayerController& r = Human();
    Give(r, c.jetski, c.rider);
    c.walk(*this, r);
}

// Names each test after its row, so a failure reads .../PETALS; without the generator googletest
// would number them and inserting a row would shift the numbers.
INSTANTIATE_TEST_SUITE_P(Catalogue, AbilitySweep, ::testing::ValuesIn(kAbilities),
                         [](const ::testing::TestParamInfo<AbilityCase>& info) { return std::string(info.param.name); });

}  // namespace
