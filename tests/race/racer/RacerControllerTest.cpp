// The racer controller: the 28 jetski abilities' values, the reset on the start line with its
// models from the pools and the race's scale, the autopilot and its hand-over to the player, and
// the finger's mapping onto the track.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tests/race/BareRace.h"
#include "tests/race/RaceSceneFixture.h"
#include "presentation/hud/cGameplayScreen.h"
#include "presentation/jetski/cJetski.h"
#include "progression/characters/cCharacter.h"
#include "progression/cMetagameManager.h"
#include "race/ai/cAI.h"
#include "race/track/cTrackManager.h"

namespace {

using namespace race_scene;
using Enums::eJetskiAbilities;
using Enums::eJetskiScale;
using A = eJetskiAbilities;
using P = cPlayerController;
using M = sAbilityModifiers;

// ---------------------------------------------------------------- abilities

// Each ability's values: the field and the catalogue value it takes.
struct sOwned {
    // A pointer to a member of one of three types lets a single table list float, int and bool
    // fields together; Value() turns whichever one it holds into a float for the comparison.
    std::variant<float P::*, int P::*, bool P::*> field;
    sAbilityModifier M::*modifier;  // null for the switches
};
// One row of the table. The name doubles as the suffix of the generated test, so it has to be
// unique and hold only letters, digits and underscores.
struct AbilityCase {
    const char* name;
    A ability;
    std::vector<sOwned> owned;
};

// The table is a static inside the function, built at the first call. The test generator and the
// test bodies therefore read the same rows, whatever the order of static initialisation.
const std::vector<AbilityCase>& AbilityCases() {
    // A row with nullptr is a plain on/off field, expected to read 1 for its own ability and 0
    // otherwise. Other rows pair the racer's field with the catalogue entry it must be resolved
    // from, so a new ability field needs its pair added here to be checked.
    static const std::vector<AbilityCase> cases = {
        {"DRAGSTER", A::DRAGSTER, {{&P::m_fDragster_Acceleration, &M::m_Dragster_Acceleration},
                                   {&P::m_fDragster_MaxSteeringSpeedLoss, &M::m_Dragster_MaxSteeringSpeedLoss}}},
        {"PETALS", A::PETALS, {{&P::m_fPetals_DurationIncrease, &M::m_Petals_DurationIncrease}}},
        {"RUBBER", A::RUBBER, {{&P::m_bRubber_Enabled, nullptr}}},
        {"BALLOON", A::BALLOON, {{&P::m_fBalloon_Modifier, &M::m_Balloon_Multiplier}}},
        {"MELON_LOVER", A::MELON_LOVER, {{&P::m_fMelonLover_SpeedBoost, &M::m_MelonLover_SpeedBoost},
                                         {&P::m_nMelonLover_Coins, &M::m_MelonLover_Coins}}},
        {"SUITCASE_LOVER", A::SUITCASE_LOVER, {{&P::m_fSuitcaseLover_SpeedBoost, &M::m_SuitcaseLover_SpeedBoost},
                                               {&P::m_nSuitcaseLover_Coins, &M::m_SuitcaseLover_Coins}}},
        {"INFLATABLE_LOVER", A::INFLATABLE_LOVER, {{&P::m_fInflatableLover_SpeedBoost, &M::m_InflatableLover_SpeedBoost},
                                                   {&P::m_nInflatableLover_Coins, &M::m_InflatableLover_Coins}}},
        {"RAINBOW_POWER", A::RAINBOW_POWER, {{&P::m_fRainbowPower_Acceleration, &M::m_RainbowPower_Acceleration}}},
        {"SCAVENGER", A::SCAVENGER, {{&P::m_nScavenger_Coins, &M::m_Scavenger_Coins}}},
        {"FRICTIONLESS", A::FRICTIONLESS, {{&P::m_fFrictionless_Multiplier, &M::m_Frictionless_Multiplier}}},
        {"INVESTOR", A::INVESTOR, {{&P::m_bInvestor_Enabled, nullptr}}},
        {"THIEF", A::THIEF, {{&P::m_fThief_CoinsPerSecond, &M::m_Thief_CoinsPerSecond}, {&P::m_fThief_Range, &M::m_Thief_Range}}},
        {"PREDATOR", A::PREDATOR, {{&P::m_fPredator_Acceleration, &M::m_Predator_Acceleration},
                                   {&P::m_fPredator_Range, &M::m_Predator_Range}}},
        {"BOOSTER_ROCKETS", A::BOOSTER_ROCKETS, {{&P::m_fBoosterRockets_DurationIncrease, &M::m_BoosterRockets_DurationIncrease}}},
        {"SLITHER", A::SLITHER, {{&P::m_fSlither_SteeringSpeedLossMultiplier, &M::m_Slither_SteeringSpeedLossMultiplier},
                                 {&P::m_fSlither_SpeedLossOnStraights, &M::m_Slither_SpeedLossOnStraights},
                                 {&P::m_fSlither_SameDirectionFadeoff_From, &M::m_Slither_SameDirectionFadeoff_From},
                                 {&P::m_fSlither_SameDirectionFadeoff_To, &M::m_Slither_SameDirectionFadeoff_To}}},
        {"WRECKING_BALL", A::WRECKING_BALL, {{&P::m_bWreckingBall_Enabled, nullptr}}},
        {"DRAGON", A::DRAGON, {{&P::m_fDragon_GliderWeightingMultiplier, &M::m_Dragon_GliderWeightingMultiplier}}},
        {"FISH", A::FISH, {{&P::m_fFish_SubmarineWeightingMultiplier, &M::m_Fish_SubmarineWeightingMultiplier}}},
        {"PADDED", A::PADDED, {{&P::m_fPadded_InvincibilityDuration, &M::m_Padded_InvincibilityDuration}}},
        {"PIRATE", A::PIRATE, {{&P::m_fPirate_SecondsPerCoin, &M::m_Pirate_SecondsPerCoin}}},
        {"PIGGY", A::PIGGY, {{&P::m_fPiggy_MaxSpeedIncreasePerCoin, &M::m_Piggy_MaxSpeedIncreasePerCoin}}},
        {"BIPLANE", A::BIPLANE, {{&P::m_fBiplane_TimeToActivate, &M::m_Biplane_TimeToActivate},
                                 {&P::m_fBiplane_Duration, &M::m_Biplane_Duration},
                                 {&P::m_fBiplane_Boost, &M::m_Biplane_Boost}}},
        {"PINATA", A::PINATA, {{&P::m_fPinata_MinCoinsPerCollision, &M::m_Pinata_MinCoinsPerCollision},
                               {&P::m_fPinata_MaxCoinsPerCollision, &M::m_Pinata_MaxCoinsPerCollision}}},
        {"DODGEM", A::DODGEM, {{&P::m_fDodgem_SpeedBoost, &M::m_Dodgem_SpeedBoost}}},
        {"ON_YOUR_MARKS", A::ON_YOUR_MARKS, {{&P::m_bOnYourMarks_Enabled, nullptr}}},
        {"ANVIL", A::ANVIL, {{&P::m_bRadialAttack, nullptr}}},
        {"JOUSTER", A::JOUSTER, {{&P::m_bJouster, nullptr}}},
        {"SCHOOLBUS", A::SCHOOLBUS, {{&P::m_bSchoolBus_Enabled, nullptr}}},
    };
    return cases;
}

// The fixture serves both TEST_P and TEST_F. Only the TEST_P body may call GetParam(), because the
// plain tests run without a parameter.
class Abilities : public BareRace, public ::testing::WithParamInterface<AbilityCase> {
protected:
    // Every catalogue value distinct: the modifier of value i is 10 + i + 0.5, its default 100 + i.
    static sAbilityModifiers Catalogue() {
        sAbilityModifiers m;
        int i = 0;
        // Walking Members() gives an entry added to that list its own values without a change
        // here. Entry 0 gets 10.5 and 100, entry 1 gets 11.5 and 101. Halves and whole numbers of
        // this size are exact in a float, so the tests can compare with EXPECT_EQ.
        for (const auto& member : sAbilityModifiers::Members()) {
            (m.*member.value).m_fModifier = 10.5f + static_cast<float>(i);
            (m.*member.value).m_fDefault = 100.0f + static_cast<float>(i);
            ++i;
        }
        return m;
    }
    // What a field holds, as a number.
    static float Value(const P& racer, const sOwned& o) {
        // The generic lambda is instantiated for each pointer type in the variant. A bool becomes
        // 0 or 1 and an int its float value, so one comparison fits all rows.
        return std::visit([&](auto field) { return static_cast<float>(racer.*field); }, o.field);
    }
};

// Resolves one ability and then checks the fields of all rows, not just its own, so a value that
// leaks into another ability's field or is read from the wrong catalogue entry shows up. The rider
// must not have ROCKET_BOOTS, which would give RAINBOW_POWER's field its modifier under any
// ability.
TEST_P(Abilities, EachValueIsTheModifierForItsOwnAbilityAndTheDefaultForEveryOther) {
    const AbilityCase& own = GetParam();
    P& racer = *racers[0];
    racer.m_AbilitiesModifiers = Catalogue();
    racer.m_JetskiAbility = own.ability;
    // ResolveAbilities reads the catalogue and the ability from the racer, so both have to be set
    // before this call.
    racer.ResolveAbilities();
    for (const AbilityCase& c : AbilityCases()) {
        const bool has = c.ability == own.ability;
        for (const sOwned& o : c.owned) {
            // The expected number comes from Resolve itself. What is tested is therefore which
            // entry and which ability feed each field, not how Resolve picks between modifier and
            // default.
            const float expected = o.modifier ? (racer.m_AbilitiesModifiers.*o.modifier).Resolve(has) : (has ? 1.0f : 0.0f);
            // An int field drops the fraction, so a modifier of 14.5 is expected as 14. The
            // defaults are whole numbers and pass through unchanged.
            const float truncated = std::holds_alternative<int P::*>(o.field) ? static_cast<float>(static_cast<int>(expected)) : expected;
            EXPECT_EQ(Value(racer, o), truncated) << c.name << " for a racer with " << own.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Abilities, ::testing::ValuesIn(AbilityCases()),
                         [](const ::testing::TestParamInfo<AbilityCase>& info) { return std::string(info.param.name); });

TEST_F(Abilities, TheTableCoversEveryAbility) {
    // 29 slots let the ability values 1 to 28 be used directly as indexes; slot 0 is not checked.
    // An ability numbered above 28 would index past the end, so the size and the loop bound must
    // grow with the enum.
    std::vector<bool> seen(29, false);
    for (const AbilityCase& c : AbilityCases()) seen[static_cast<size_t>(c.ability)] = true;
    for (int a = 1; a <= 28; ++a) EXPECT_TRUE(seen[static_cast<size_t>(a)]) << engine::EnumToString(static_cast<A>(a));
}

TEST_F(Abilities, DerivedValuesFollowTheResolvedOnes) {
    P& racer = *racers[0];
    racer.m_AbilitiesModifiers = Catalogue();
    // A known starting value, so that the checks below can tell a replaced steering loss from an
    // untouched one.
    racer.m_JetskiMovement.m_fMaxSteeringSpeedLoss = 6;

    // DRAGSTER replaces the steering loss unless its value is 0.
    racer.m_JetskiAbility = A::DRAGSTER;
    racer.ResolveAbilities();
    EXPECT_EQ(racer.m_JetskiMovement.m_fMaxSteeringSpeedLoss, racer.m_fDragster_MaxSteeringSpeedLoss);
    // The resolve above has overwritten the 6, so it is put back before the zero case; otherwise
    // the final check would compare with the earlier DRAGSTER value.
    racer.m_JetskiMovement.m_fMaxSteeringSpeedLoss = 6;
    racer.m_AbilitiesModifiers.m_Dragster_MaxSteeringSpeedLoss.m_fModifier = 0;
    racer.ResolveAbilities();
    EXPECT_EQ(racer.m_JetskiMovement.m_fMaxSteeringSpeedLoss, 6);

    // THIEF steals once per 1 / coins-per-second; a rate of 0 never divides.
    racer.m_JetskiAbility = A::THIEF;
    // The numbers are the modifier and then the default. The thief's rate of 4 coins per second
    // gives a period of 1 / 4 = 0.25 s, exact in a float; any other ability gets the default rate
    // of 0.
    racer.m_AbilitiesModifiers.m_Thief_CoinsPerSecond = {"", 4, 0};
    racer.ResolveAbilities();
    EXPECT_EQ(racer.m_fThief_Time, 0.25f);
    // The timer starts at the full period, not at 0.
    EXPECT_EQ(racer.m_fThief_Timer_Player_1, 0.25f);
    racer.m_JetskiAbility = A::NONE;
    racer.ResolveAbilities();
    // With a rate of 0 the period is set to 0, which also shows that the 0.25 from the previous
    // resolve does not linger.
    EXPECT_EQ(racer.m_fThief_Time, 0.0f);

    // BALLOON cancels that share of gravity.
    racer.m_JetskiAbility = A::BALLOON;
    racer.m_AbilitiesModifiers.m_Balloon_Multiplier = {"", 0.35f, 0};
    racer.ResolveAbilities();
    // The upward force is 9.81 * 0.35, about 3.43. The product is rounded, hence the small
    // tolerance.
    EXPECT_NEAR(racer.m_Balloon_UpdateForce.y, 9.81f * 0.35f, 1e-4f);

    // RAINBOW_POWER also comes with the rocket-boots rider.
    racer.m_JetskiAbility = A::NONE;
    // The ability is NONE here, so the rider alone must be what selects the modifier instead of
    // the default.
    racer.m_Character->m_Ability = Enums::eCharacterAbilities::ROCKET_BOOTS;
    racer.ResolveAbilities();
    EXPECT_EQ(racer.m_fRainbowPower_Acceleration, racer.m_AbilitiesModifiers.m_RainbowPower_Acceleration.m_fModifier);

    // What a racer suffers from the others' shock wave and lance, whatever its ability.
    EXPECT_EQ(racer.m_fRadialAttack_MaxSpeedLoss, racer.m_AbilitiesModifiers.m_RadialAttack_SpeedLoss.m_fModifier);
    // For this entry the two numbers are not a choice between owner and others: the modifier is
    // the largest loss and the default the smallest, and both are used at once.
    EXPECT_EQ(racer.m_fRadialAttack_MinSpeedLoss, racer.m_AbilitiesModifiers.m_RadialAttack_SpeedLoss.m_fDefault);
    EXPECT_EQ(racer.m_fJouster_IgnoreTime, racer.m_AbilitiesModifiers.m_Jouster_IgnoreTime.m_fDefault);
}

TEST_F(Abilities, TheGliderAndSubmarineBagsFillOnceByTheirWeighting) {
    P& racer = *racers[0];
    racer.m_AbilitiesModifiers = Catalogue();
    // A weighting of 3 fills the bag with three trues and one false, four elements in all. The
    // default of -1 is what a racer without the ability resolves to.
    racer.m_AbilitiesModifiers.m_Dragon_GliderWeightingMultiplier = {"", 3, -1};
    racer.m_AbilitiesModifiers.m_Fish_SubmarineWeightingMultiplier = {"", 2, -1};
    racer.m_JetskiAbility = A::DRAGON;
    racer.ResolveAbilities();
    ASSERT_EQ(racer.m_DragonShuffleBag.GetNumberOfElements(), 4);
    int trues = 0;
    // Four draws take each element of the four-element bag once, so the count of trues is 3
    // whatever the shuffled order.
    for (int i = 0; i < 4; ++i) trues += racer.m_DragonShuffleBag.GetNext() ? 1 : 0;
    EXPECT_EQ(trues, 3);
    EXPECT_EQ(racer.m_FishShuffleBag.GetNumberOfElements(), 0);  // a weighting of -1 keeps the bag empty
    racer.m_JetskiAbility = A::NONE;
    racer.ResolveAbilities();
    // The weighting now resolves to -1, yet the bag filled earlier is neither emptied nor filled
    // again.
    EXPECT_EQ(racer.m_DragonShuffleBag.GetNumberOfElements(), 4);  // kept for the racer's lifetime
}

// ---------------------------------------------------------------- reset and models

class RacerReset : public RaceSceneFixture {};

TEST_F(RacerReset, TheFirstRaceStartsAtOnceOnTheAutopilot) {
    PrepareRace([](Record& r) { r.SetShownIntroScene(); });
    cPlayerController& human = Human();
    EXPECT_EQ(human.m_AIPlayer, eAIPlayers::AI_3);
    EXPECT_NE(human.GetComponent<cAI>(), nullptr);
    EXPECT_TRUE(Main::AIManager->m_bAutoPlay);
    EXPECT_TRUE(human.IsRacing());
    EXPECT_TRUE(human.m_bSpeedStartBoostApplied);
    // The blend is 1 for this immediate start and -1 on the ordinary start line, as the next test
    // checks.
    EXPECT_EQ(human.m_Character->m_Animator->GetFloat(human.ANIM_RACESTART_BLEND), 1.0f);
}

TEST_F(RacerReset, AResetGivesTheRacerBackToThePlayerAndKeepsItsModels) {
    PrepareRace();
    cPlayerController& human = Human();
    EXPECT_EQ(human.m_AIPlayer, eAIPlayers::NOT_SET);
    EXPECT_EQ(human.m_Character->m_Animator->GetFloat(human.ANIM_RACESTART_BLEND), -1.0f);
    cJetski* jetski = human.m_Jetski.get();
    cCharacter* rider = human.m_Character.get();
    // The pointers are dereferenced from here on and compared after the resets, so a missing model
    // has to stop the test.
    ASSERT_TRUE(jetski && rider);
    EXPECT_EQ(jetski->m_Type, Player().JetskiEquipped());
    EXPECT_EQ(rider->m_Character, Player().CharacterEquipped());
    EXPECT_EQ(rider->transform().parent(), &jetski->m_CharacterHolder.get()->transform());
    EXPECT_TRUE(jetski->IsPlaying(cJetski::eSlot::StartLine));

    // Puts the racer on the autopilot first, so that the reset has something to undo.
    human.AddAiComponent();
    human.ResetPlayer(0);
    EXPECT_EQ(human.m_AIPlayer, eAIPlayers::NOT_SET);
    // The player slot is cleared by the reset itself, but the component's removal is only checked
    // after a frame has run.
    RunFrames(1);
    EXPECT_EQ(human.GetComponent<cAI>(), nullptr);
    EXPECT_FALSE(Main::AIManager->m_bAutoPlay);
    EXPECT_EQ(human.m_Jetski.get(), jetski);
    EXPECT_EQ(human.m_Character.get(), rider);
    EXPECT_NE(jetski->EffectIn(cJetski::eSlot::Wake), nullptr);  // still set up: the reset keeps the model

    // Another jetski swaps the jetski model only.
    Player().SetJetskiEquipped(Enums::eJetski::JETSKI_3);
    // The old jetski pointer is still read after this reset. That works because the swapped model
    // is deactivated and kept, not destroyed.
    human.ResetPlayer(0);
    EXPECT_NE(human.m_Jetski.get(), jetski);
    EXPECT_EQ(human.m_Jetski->m_Type, Enums::eJetski::JETSKI_3);
    EXPECT_EQ(human.m_Character.get(), rider);
    EXPECT_FALSE(jetski->gameObject().activeSelf());  // back in its pool
}

struct ScaleCase {
    const char* name;
    Enums::eRaceTypes type;
    eJetskiScale scale;
    float factor;
};

class RaceScale : public RaceSceneFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RaceScale, TheRaceTypeSetsEveryRacersScaleAtOnce) {
    const ScaleCase& c = GetParam();
    // The race type and the race count are set after Veteran, so they have the last word on the
    // record.
    PrepareRace([&c](Record& r) {
        Veteran(r);
        r.SetNextRaceType(c.type);
        r.SetRacesSinceNonNormalRaceType(10);
    });
    // The human and both opponents are checked without running further frames here, so the scale
    // has to be complete once the race is prepared.
    for (cPlayerController* racer : {&Human(), &Opponent(eAIPlayers::AI_1), &Opponent(eAIPlayers::AI_2)}) {
        EXPECT_EQ(racer->m_JetskiScale, c.scale);
        EXPECT_FLOAT_EQ(racer->GetCurrentJetskiScale(), c.factor);
    }
}

// Marathon is the counter-example: a special race type that leaves the racers at their normal
// size.
INSTANTIATE_TEST_SUITE_P(Table, RaceScale,
                         ::testing::Values(ScaleCase{"Giant", Enums::eRaceTypes::GIANT, eJetskiScale::GIANT, 1.33f},
                                           ScaleCase{"Small", Enums::eRaceTypes::SMALL, eJetskiScale::SMALL, 0.5f},
                                           ScaleCase{"Marathon", Enums::eRaceTypes::MARATHON_MODE, eJetskiScale::NORMAL, 1.0f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- touch steering

struct TouchCase {
    const char* name;
    float finger;  // fraction of the screen's width
    float target;
};

class TouchSteering : public RaceSceneFixture, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchSteering, TheFingersXBecomesTheLateralTarget) {
    const TouchCase& c = GetParam();
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    engine::InputInjector::TouchDown(0, At(c.finger));
    // The touch is given a few frames to pass through input handling and reach the racer before
    // its target is read.
    RunFrames(3);
    EXPECT_TRUE(Human().m_bTouchDown);
    // The cases work out at 15.75 track units per screen width, measured from the centre: 0.6
    // gives 0.1 * 15.75 = 1.575. At 0.8 the result would be 4.725, so it is held at the edge, 4.5.
    EXPECT_NEAR(Human().m_TargetPosition.x, c.target, 1e-4f);

    // At the release the racer settles where it is: half a unit on towards a far target.
    const float x = Human().transform().localPosition().x;
    engine::InputInjector::TouchUp(0);
    RunFrames(3);
    // With a target of 4.5 and the racer at 1.2, the gap of 3.3 is over 1, so it settles at 1.7.
    // With a target of 0.7875 and the racer at 0.2 the gap is under 1 and it settles at 0.2.
    const float released = std::fabs(c.target - x) > 1 ? x + (c.target > x ? 0.5f : -0.5f) : x;
    // The tolerance allows for the racer moving a little between the sampled position and the
    // frame that handles the release.
    EXPECT_NEAR(Human().m_TargetPosition.x, released, 0.05f);
    EXPECT_FALSE(Human().m_bTouchDown);
}

INSTANTIATE_TEST_SUITE_P(Table, TouchSteering,
                         ::testing::Values(TouchCase{"Centre", 0.5f, 0.0f}, TouchCase{"RightOfCentre", 0.6f, 1.575f},
                                           TouchCase{"FarRightIsTheEdge", 0.8f, 4.5f},
                                           TouchCase{"FarLeftIsTheEdge", 0.2f, -4.5f},
                                           TouchCase{"NearlyCentre", 0.55f, 0.7875f}),
                         [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

class Autopilot : public RaceSceneFixture {};

TEST_F(Autopilot, ATouchTakesTheRacerBackInANormalRace) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    // The race is already running when the autopilot takes over, so only the touch below can be
    // what ends it.
    Human().AddAiComponent();
    RunFrames(2);
    engine::InputInjector::TouchDown(0, At(0.5f));
    RunFrames(3);
    EXPECT_EQ(Human().m_AIPlayer, eAIPlayers::NOT_SET);
    EXPECT_EQ(Human().GetComponent<cAI>(), nullptr);
    EXPECT_FALSE(Main::AIManager->m_bAutoPlay);
}

TEST_F(Autopilot, InTheFirstRaceAShortTouchHandsBackAndALongOneEndsTheIntroduction) {
    PrepareRace([](Record& r) { r.SetShownIntroScene(); });
    ASSERT_EQ(Human().m_AIPlayer, eAIPlayers::AI_3);

    engine::InputInjector::TouchDown(0, At(0.5f));
    // Two seconds is enough for the player to take over, but not enough to count as the
    // introduction's input.
    RunSeconds(2.0);
    EXPECT_EQ(Human().m_AIPlayer, eAIPlayers::NOT_SET);
    engine::InputInjector::TouchUp(0);
    RunFrames(3);
    // The hold was too short, so the release returns the racer to its AI slot, and the pointer
    // goes back to asking for a tap and hold.
    EXPECT_EQ(Human().m_AIPlayer, eAIPlayers::AI_3);
    EXPECT_TRUE(Main::GameplayScreen->m_Pointer.bTapAndHold);
    EXPECT_FALSE(Main::TrackManager->m_bFTUEInputReceived);

    engine::InputInjector::TouchDown(0, At(0.5f));
    // This hold outlasts the required time, and the input is registered while the finger is still
    // down.
    RunSeconds(3.2);
    EXPECT_TRUE(Main::TrackManager->m_bFTUEInputReceived);
    EXPECT_FALSE(Human().m_bFTUE_RacingIntroductionInputRequired);
    engine::InputInjector::TouchUp(0);
    RunFrames(3);
    // The same release that handed back to the autopilot after the short touch now leaves the
    // player in control, because the introduction is over.
    EXPECT_EQ(Human().m_AIPlayer, eAIPlayers::NOT_SET);
}

}  // namespace
