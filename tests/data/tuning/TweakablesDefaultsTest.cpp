// The tuning table's constructor defaults, field by field, against the design table.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"

namespace {

using T = cTweakablesManager;
using Member = std::variant<bool T::*, int T::*, float T::*, std::string T::*, engine::Vector2 T::*,
                            engine::Vector3 T::*, std::array<int, 3> T::*, std::array<int, 5> T::*,
                            std::vector<int> T::*, engine::AnimationCurve T::*,
                            std::vector<sTrackDifficultyPattern> T::*>;

// One expected default. The name serves both failure messages and the lookup among the fields a
// template can set; the member pointer says which field to read, and its type decides how it is
// compared.
struct Row {
    const char* name;
    Member member;
    nlohmann::json expected;  // curves and lists: [] for empty
};

// Compares one field of `t` with the expected JSON value; floats as floats.
struct Matches {
    // Both members are references, so a Matches object must not outlive the manager and the row it
    // was made from. The tests build it as a temporary inside the visit call.
    const T& t;
    const nlohmann::json& e;
    // std::visit picks the overload by the member pointer's type, so a new alternative in Member
    // needs an overload here or the code will not compile. The JSON type is checked first, because
    // get on a wrong type would throw instead of failing the row.
    bool operator()(bool T::*m) const { return e.is_boolean() && t.*m == e.get<bool>(); }
    // Requires an integer, so an expected 2.5 for an int field fails instead of being cut to 2.
    bool operator()(int T::*m) const { return e.is_number_integer() && t.*m == e.get<int>(); }
    // Accepts whole numbers too, so a row may give 8 for a float field. The expected value is
    // narrowed to float before comparing: 0.4 is stored in JSON as a double, which differs from
    // the float 0.4 in the field, and comparing as double would fail.
    bool operator()(float T::*m) const { return e.is_number() && t.*m == e.get<float>(); }
    bool operator()(std::string T::*m) const { return e.is_string() && t.*m == e.get<std::string>(); }
    // Reads exactly the first two elements, converted to float as in the scalar case; the row has
    // to supply both.
    bool operator()(engine::Vector2 T::*m) const { return (t.*m == engine::Vector2{e[0].get<float>(), e[1].get<float>()}); }
    bool operator()(engine::Vector3 T::*m) const {
        return (t.*m == engine::Vector3{e[0].get<float>(), e[1].get<float>(), e[2].get<float>()});
    }
    // The field is turned into a JSON array and compared whole, so length and order count as well
    // as the values.
    bool operator()(std::array<int, 3> T::*m) const { return nlohmann::json(t.*m) == e; }
    bool operator()(std::array<int, 5> T::*m) const { return nlohmann::json(t.*m) == e; }
    // A list of another length fails here too: four expected prices do not match a field with
    // three.
    bool operator()(std::vector<int> T::*m) const { return nlohmann::json(t.*m) == e; }
    // Can confirm nothing but an empty curve. A row that expects keys fails whatever the field
    // holds, so a curve with default keys would first need a comparison of keys here.
    bool operator()(engine::AnimationCurve T::*m) const { return e.is_array() && e.empty() && (t.*m).length() == 0; }
    // As with curves, only the empty list can be expected; patterns themselves are not compared.
    bool operator()(std::vector<sTrackDifficultyPattern> T::*m) const { return e.is_array() && e.empty() && (t.*m).empty(); }
};

// Builds a row for a single value. The field name is used once as text and once as an identifier,
// so a misspelt or renamed field stops the build instead of leaving a stale row.
#define F(name, ...) Row{#name, &T::name, nlohmann::json(__VA_ARGS__)}
// Builds a row for a list. Braces do not protect commas from the preprocessor, so {24, 10, 25}
// arrives as three arguments, and __VA_ARGS__ joins them again. json::array keeps the result an
// array even when the list is empty, where a plain JSON initializer list may become an object.
#define L(name, ...) Row{#name, &T::name, nlohmann::json::array(__VA_ARGS__)}

// Built on the first call and shared by the tests that use it. The macros above exist for this
// table alone and are undefined after it.
const std::vector<Row>& Table() {
    // A new field needs a row here, F for a single value and L for a vector, array, list or curve.
    // Row names keep the member's exact spelling, odd ones such as
    // m_fWobbleHazardIDifferencefterWin included, because the same name must be found among the
    // fields a template can set.
    static const std::vector<Row> rows = {
        F(m_OnlyUseLocalConfigurations, true),
        // power-ups
        F(m_fDoubleCoinsTime, 8), F(m_fGliderTime, 2.5), F(m_fGliderSpeedBoost, 10), L(m_GliderAscentCurve, {}),
        F(m_fGliderInvinsibilityTime, 1.5), F(m_fSubmarineIDecelerateTime, 0.4), F(m_fSubmarineFDecelerateTime, 0.7),
        F(m_fSubmarineWaitTime, 0.66), F(m_fSubmarineMoveTime, 1.5), F(m_fSubmarineSpeed, 50),
        F(m_fSubmarineInvinsibilityTime, 1.5), F(m_fMagnetTime, 8), L(m_MagnetSize, {24, 10, 25}),
        L(m_MagnetCenter, {0, 0, 7.5}), F(m_AICollectsCoins, false), L(m_nRandomPowerup_Submarine, {10, 25, 40}),
        L(m_nRandomPowerup_Glider, {10, 25, 40}), L(m_nRandomPowerup_Magnet, {40, 25, 10}),
        L(m_nRandomPowerup_DoubleCoins, {40, 25, 10}), L(m_nRandomPowerup_SubmarineAI, {10, 25, 40}),
        L(m_nRandomPowerup_GliderAI, {10, 25, 40}), L(m_nRandomPowerup_MagnetAI, {40, 25, 10}),
        L(m_nRandomPowerup_DoubleCoinsAI, {40, 25, 10}),
        // boosts, steering and stunts
        F(m_fDefaultSpeedBoostDuration, 2.5), L(m_SpeedBoostMultiplierCurve, {}),
        L(m_PinballBumperSpeedBoostMultiplierCurve, {}), F(m_fCacheStuntTime, 0.5), F(m_StuntProbability, 0.4),
        F(m_fJoustingSpeed, 10), F(m_VerticalMaxSpeed, 20), F(m_fAgileSteeringSpeedMultiplier, 2),
        // scale and gates
        F(m_fJetskiSmallScale, 0.5), F(m_fJetskiLargeScale, 1.33), F(m_fShrinkGrowGateLength, 8),
        F(m_fJetskiScaleDuration, 5), F(m_fJetskiLargeScaleCollisionSpeedMultiplier, 0.5),
        F(m_fJetskiSmallScaleEngineMultiplier, 1), F(m_fJetskiLargeScaleEngineMultiplier, 1),
        // track objects
        F(m_fSlalomCompleteBoost, 15), F(m_nSlalomCompleteCoins, 50), F(m_fDistancePastSlamonGateForMiss, 2),
        F(m_fTrampolineAirBounceSpeedBoost, 6), F(m_fTrampolineAirBounceHeight, 25),
        F(m_fTrampolineGroundBounceSpeedBoost, 2), F(m_fTrampolineGroundBounceHeight, 15),
        F(m_CorkscrewRampLength, 4.5), F(m_CorkscrewRampAngle, 45), F(m_CorkscrewLandReductionTime, 0.1),
        F(m_CorkscrewTakeoffOffset, 0.3), L(m_DiveRampHeight, {}), F(m_DiveCompleteHeight, 1),
        F(m_DiveDownDistance, -6), L(m_JellyfishMovement, {}), L(m_JellyfishWobble, {}),
        L(m_JellyfishWobbleTimeRange, {0, 0}), L(m_ObjectBounceCurve, {}),
        // speed start
        F(m_SpeedStart_EarlyBurnoutEventTime, 1), F(m_SpeedStart_GoodEventTime, 2), F(m_SpeedStart_GreatEventTime, 3),
        F(m_SpeedStart_LateEventTime, 4), F(m_fGreatBoost, 10), F(m_fGoodBoost, 3), F(m_fHumanNormalAIGood, 0.3),
        F(m_fHumanNormalAIGreat, 0.2), F(m_fHumanGoodAIGood, 0.5), F(m_fHumanGoodAIGreat, 0.3),
        F(m_fHumanGreatAIGood, 0.3), F(m_fHumanGreatAIGreat, 0.5), F(m_fAIGreatBoost, 10), F(m_fAIGoodBoost, 3),
        // objectives and bosses
        F(m_nLuggageLiftersReward, 1), F(m_nFruitPunchReward, 1), F(m_nRubberRampageReward, 1), F(m_nAirTimeReward, 1),
        F(m_nStuntContestReward, 1), F(m_nSpeedDemonsReward, 1), F(m_nNoCollisionsStartingCoins, 100),
        F(m_nNoCollisionsCoinsLostPerCollision, 25), F(m_nCompensationRaceReward, 10), F(m_nBeatSelvaReward, 500),
        F(m_nBeatBorunReward, 1000), F(m_nBeatPimloReward, 1500), F(m_nBeatTaviReward, 2000),
        F(m_bWinNeededToBeatBoss, true),
        // chests, cards and daily play
        F(m_FreeChestTimerSeconds, 14400), F(m_RaceChestTimerSeconds, 43200), F(m_RaceChestFlagsForFirstPlace, 3),
        F(m_RaceChestFlagsForSecondsPlace, 2), F(m_RaceChestFlagsForThirdPlace, 1), F(m_RaceChestFlagsForChest, 12),
        F(m_MaxJetskiTypesAwardedPerChest, 3), F(m_AdditionalCardsPerIsland, 1), F(m_NewJetskiAfterCards, 12),
        F(m_DailyPlayDay7DuplicateCards, 3), F(m_DailyPlayDay7Gems, 50), F(m_NumberOfRacesBeforeDailyPlay, 4),
        F(m_nChestButton_MaxCtaViewsBeforePrompt, 3), F(m_BronzeChestAmount, 7), F(m_SilverChestAmount, 2),
        F(m_GoldenChestAmount, 1), F(m_SilverPrice, 2500), F(m_GoldPrice, 5000), F(m_PlatinumPrice, 5000),
        // adaptive difficulty
        F(m_nNumberOfRacesTracked, 3), F(m_fDestructibleHazardDifferenceAfterWin, -0.05),
        F(m_fIndestructibleHazardDifferenceAfterWin, -0.001), F(m_fSlowdownHazardDifferenceAfterWin, -0.02),
        F(m_fWobbleHazardIDifferencefterWin, -0.02), F(m_fRewardDifferenceAfterWin, -0.05),
        F(m_fPowerupDifferenceAfterWin, -0.001), F(m_fDestructibleHazardDifferenceAfterLoss, 0.1),
        F(m_fIndestructibleHazardDifferenceAfterLoss, 0.02), F(m_fSlowdownHazardDifferenceAfterLoss, 0.04),
        F(m_fWobbleHazardDifferenceAfterLoss, 0.04), F(m_fRewardDifferenceAfterLoss, 0.05),
        F(m_fPowerupDifferenceAfterLoss, 0.02), F(m_fIndestructibleHazardDifferenceAfterRaceExtended, 1),
        F(m_nFinishesForDifficultyIncrease, 2), F(m_nDNFForDifficultyDecrease, 1), L(m_TrackDifficultyPatterns, {}),
        // AI loadout
        F(m_AILoadoutRandomness, 0), F(m_AILoadoutAfterWin, 10), F(m_AILoadoutAfterLoss, -10),
        F(m_AILoadoutMinimum, -20), F(m_AILoadoutWinTime, 1), F(m_AILoadoutLoseTime, -0.5),
        // track generation and race types
        F(m_nTargetTrackLength, 1100), F(m_nTargetCoinCount, 250), F(m_fGoldCrownCoinMultiplier, 2),
        F(m_nSuccessfulRacesToPowerup, 0), F(m_nSuccessfulRacesToWaterslide, 0), F(m_nSuccessfulRacesToPinball, 0),
        F(m_nSuccessfulRacesToTrampoline, 0), F(m_nSuccessfulRacesToSlalom, 0), F(m_nSuccessfulRacesToShrinkGrow, 0),
        F(m_nSuccessfulRacesToDiveRamp, 0), F(m_TrackIDForPowerupIntro, ""), F(m_TrackIDForWaterslideIntro, ""),
        F(m_TrackIDForPinballIntro, ""), F(m_TrackIDForTrampolineIntro, ""), F(m_TrackIDForSlalomIntro, ""),
        F(m_TrackIDForShrinkGrowIntro, ""), F(m_TrackIDForDiveRampIntro, ""), F(m_NormalRacesBeforeRaceType, 3),
        F(m_nSuccessfulRacesForRaceTypes, 10), F(m_fMarathonModeLengthMultiplier, 1.5),
        F(m_fSurvivalModeLengthMultiplier, 0.5), F(m_bRandomRaceIsland, false), F(m_SpeedMode, 0), F(m_CameraMode, 0),
        // economy and islands
        L(m_RukoIslandHousePrice, {1000, 2000, 3000, 4000}), L(m_RukoIslandPropsPrice, {1000, 2000, 3000, 4000}),
        L(m_SelvaIslandHousePrice, {1000, 2000, 3000, 4000}), L(m_SelvaIslandPropsPrice, {1000, 2000, 3000, 4000}),
        L(m_BorunIslandHousePrice, {1000, 2000, 3000, 4000}), L(m_BorunIslandPropsPrice, {1000, 2000, 3000, 4000}),
        L(m_PimloIslandHousePrice, {1000, 2000, 3000, 4000}), L(m_PimloIslandPropsPrice, {1000, 2000, 3000, 4000}),
        L(m_TaviIslandHousePrice, {1000, 2000, 3000, 4000}), L(m_TaviIslandPropsPrice, {1000, 2000, 3000, 4000}),
        L(m_IslandBuyPrices, {0, 1000, 2000, 3000, 4000}), L(m_nScoreToUnlockUpgradeSlots, {1, 12, 33, 64, 128}),
        F(m_fGemsToCoins, 10), F(m_fGemsToVitalitys, 10), F(m_PremiumCharacterChance, 0.2),
        // presentation and prompts
        F(m_SlowSpeed, 0.4), F(m_FastSpeed, 0.85), F(m_MaxSpeed, 0.98), F(m_SlowRatio, 0.15), F(m_FastRatio, 0.85),
        F(m_FakeSpeedFactor, 4), F(m_SharedButtonController, ""), F(m_FTUEButtonController, ""),
        F(m_fHoursUntilNotification, 6), F(m_nMinutesUntilMainChestEmptyReminder, 2),
        F(m_NumberOfHouseUpgradesForFirstRateMe, 6), F(m_NumberOfHouseUpgradesForSecondRateMe, 11),
        F(titleTextSize_1, 0), F(titleTextSize_2, 0), F(titleText_1, ""), F(titleText_2, ""), F(mainTextSize_1, 0),
        F(mainTextSize_2, 0), F(mainText_1, ""), F(mainText_2, ""),
        // carried
        F(m_RateMeRewardAmount, 0), F(m_NumberOfRunsBeforeBKMessage, 0), F(m_NumberOfSessionsBeforeBKMessage, 1),
        F(m_NumberOfPostUpdateSessionsBeforeBKMessage, 1), F(m_BKMessageBlockInterstitialTime, 30),
        F(m_BKMessageBlockedByAdvertsTime, 10), F(m_AdPaymentBlocksBKMessage, false), F(m_BKMessageViewsPerSession, 1),
        F(m_BKMessageTimeBetweenViews, 60), F(m_NumberOfLockerLossesToCheat, 5), F(m_DisableAdsPopupTime, 300),
        F(m_nWatchToContinueAllowedCount, 1), F(m_nNumberOfRunsBeforeFirstInterstitial, 8),
        F(m_FreeCoinsFirstThreshold, 10), F(m_FreeCoinsWatchedOneVideoThreshold, 3),
        F(m_FreeCoinsContinuingThreshold, 5), F(m_nInitialCoins, 5),
    };
    return rows;
}

#undef F
#undef L

// Uses EXPECT in the loop, so one run reports all fields that differ, each with its name and
// expected value.
TEST(TweakablesDefaults, EveryFieldHasItsConstructorDefault) {
    // Constructed directly, with no game object and no template loaded, so the values seen are the
    // constructor's own.
    const cTweakablesManager t;
    for (const Row& row : Table())
        EXPECT_TRUE(std::visit(Matches{t, row.expected}, row.member)) << row.name << " should be " << row.expected.dump();
    // The observer list is not a tuning value and has no row, so it is checked by its count.
    EXPECT_EQ(t.TweakablesToUpdateCount(), 0u) << "m_TweakablesToUpdate starts empty";
}

// Without its template the game runs the speedometer on the bands it ships with.
TEST(TweakablesDefaults, TheSpeedometerBandsAreTheShippedOnes) {
    // The table above pins these three numbers; here the constructor is compared with the built-in
    // copy, so a change to one of the two sources alone is noticed. The comparison is exact: both
    // sides must hold the same float.
    const cTweakablesManager t;
    const cTweakablesManager& shipped = cTweakablesManager::BuiltIn();
    EXPECT_EQ(t.m_SlowSpeed, shipped.m_SlowSpeed);
    EXPECT_EQ(t.m_FastSpeed, shipped.m_FastSpeed);
    EXPECT_EQ(t.m_MaxSpeed, shipped.m_MaxSpeed);
}

// Ties three things together: the number of members, the rows of the table and the fields
// registered for templates. Adding a field to the manager means adding its row, registering it and
// raising the number below.
TEST(TweakablesDefaults, TheTableCoversEveryFieldAndTemplatesCanSetThemAll) {
    // 204 fields: the rows above plus the observer list m_TweakablesToUpdate.
    EXPECT_EQ(Table().size() + 1, 204u);
    // The lookup goes by class name and gives null for a type that is not registered, so the test
    // stops before reading its fields.
    const engine::ComponentType* type = engine::ComponentRegistry::Find("cTweakablesManager");
    ASSERT_NE(type, nullptr);
    std::set<std::string> rows;
    for (const Row& row : Table()) {
        // insert reports false for a name already present. Without this check a field listed twice
        // could make up for a forgotten one in the row count.
        EXPECT_TRUE(rows.insert(row.name).second) << row.name << " twice in the table";
        // Looks in one direction: each row must have a registered field.
        EXPECT_TRUE(type->fields.contains(row.name)) << row.name << " cannot be set by a template";
    }
    // Covers the other direction. The names are distinct and each has been found among the
    // registered fields, so equal sizes mean equal sets: with 203 rows, a 204th registered field
    // would show up here as one without a row.
    EXPECT_EQ(type->fields.size(), rows.size());
}

}  // namespace
