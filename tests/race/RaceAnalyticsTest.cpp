// The analytics a race sends when its results are shown, the race-type bookkeeping that runs
// with them, the automatic cloud save rule, and the draw of the special race types.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "data/save/cSaveDataComponent_Stats.h"
#include "engine/utilities/Random.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "tests/race/CompletionFixture.h"

namespace race_scene {
namespace {

using Stats = cSaveDataComponent_Stats;

// Shared ground for the tests that read back what a race sends. Each test sets the race, the
// player and the temporary statistics by hand, triggers the sending, and then filters the journal
// of the fake SDK by event name through Events.
class RaceAnalytics : public CompletionFixture {
protected:
    void SetUp() override {
        CompletionFixture::SetUp();
        // The expected texts show this number as RACE_ID. It is read before the race is counted,
        // so a race sent here carries 7 although the player record stands at 8 afterwards.
        Player().SetNumberOfRaces(7);
        // Cleared last, after the base set-up, so that the exact event counts asserted below cover
        // only what the test itself sends.
        FakeMakerSdk::ClearJournal();
    }
    void Stat(Stats::eStats stat, int value) { saves->stats->SetTempStat(stat, value, false); }
};

// With no bonus statistics the text holds the race id alone and the bonus sum in p3 is 0. An event
// still goes out for it. In the coins and flags events p3 is what this race brought and p4 is what
// the player now holds.
TEST_F(RaceAnalytics, ARaceWithoutBonusesSendsTheBareTexts) {
    Player().SetCoins(120);
    race->m_nCoinsPickedUp = 9;
    race->m_nFlags = 2;
    Player().SetFlags(5);
    race->m_RaceState = cRaceManager::eRaceStates::FINISHED;
    race->ProcessTelemetryEvents(false);

    const auto bonuses = Events("race-bonuses");
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(bonuses[0].gid, "gc");
    EXPECT_EQ(bonuses[0].p1, "coins");
    EXPECT_EQ(bonuses[0].p2, std::nullopt);
    EXPECT_EQ(bonuses[0].p3, 0);
    EXPECT_EQ(bonuses[0].p4, 120);
    EXPECT_EQ(bonuses[0].res, std::nullopt);
    EXPECT_EQ(bonuses[0].data, R"({ "RACE_ID" : 7 })");
    EXPECT_FALSE(bonuses[0].isOnDemand);

    const auto race_ = Events("race");
    // One event per currency, coins first and flags second; the checks below rely on that order.
    ASSERT_EQ(race_.size(), 2u);
    EXPECT_EQ(race_[0].p1, "coins");
    EXPECT_EQ(race_[0].p3, 9);
    EXPECT_EQ(race_[0].p4, 120);
    EXPECT_EQ(race_[0].data, R"({ "RACE_ID" : 7 })");
    EXPECT_EQ(race_[1].p1, "flags");
    EXPECT_EQ(race_[1].p3, 2);
    EXPECT_EQ(race_[1].p4, 5);

    // The statistics were committed after the texts were built: the race count grew.
    EXPECT_EQ(Player().NumberOfRaces(), 8);
}

// Air time is the one bonus scaled by the tuning here: 3 counted times a reward of 5 gives 15. The
// fruit value goes in unscaled, and the luggage value of -4 is missing from the text but still
// lowers p3 to 13.
TEST_F(RaceAnalytics, ANegativeBonusIsLeftOutOfTheTextButCountsInTheSum) {
    tuning->m_nAirTimeReward = 5;
    Stat(Stats::LUGGAGE_DESTROYED_COINS, -4);
    Stat(Stats::AIR_TIME_COINS, 3);
    Stat(Stats::FRUIT_UPGRADE_COINS, 2);
    race->ProcessTelemetryEvents(true);
    const auto bonuses = Events("race-bonuses");
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(bonuses[0].data, R"({ "RACE_ID" : 7, "AIR_TIME" : 15, "FRUIT_JUICER" : 2 })");
    EXPECT_EQ(bonuses[0].p3, -4 + 15 + 2);
}

// The middle of the finish text. It is not valid JSON, since the pairs stand in square brackets,
// so the tests compare it as a plain string and every space and comma counts, including the
// missing space before RANDOM. The zeros belong to the power-ups for which the test sets no
// statistic.
const char* kPowerUps =
    R"("collected" : [["SUBMARINE" : 1], ["GLIDER" : 0], ["MAGNET" : 2], ["COIN DOUBLER" : 0],["RANDOM" : 3]],)"
    R"("available" : [["SUBMARINE" : 4], ["GLIDER" : 0], ["MAGNET" : 5], ["COIN DOUBLER" : 0],["RANDOM" : 6]],)";

TEST_F(RaceAnalytics, TheFinishTextCarriesTheOpponentsTimesOnlyWhenTheyFinished) {
    Stat(Stats::SUBMARINE_COLLECTED, 1);
    Stat(Stats::MAGNET_COLLECTED, 2);
    Stat(Stats::RANDOM_COLLECTED, 3);
    Stat(Stats::SUBMARINE_AVAILABLE, 4);
    Stat(Stats::MAGNET_AVAILABLE, 5);
    Stat(Stats::RANDOM_AVAILABLE, 6);
    Stat(Stats::DESTRUCTIBLES_HIT, 8);
    Player().SetCharacterEquipped(Enums::eCharacter::BORUN_KUNG_FU);
    Player().SetIslandSelected(eIsland::RUKO);

    // Entry 0 is not reported as an opponent. Entry 1 becomes "opponent 1" in whole milliseconds,
    // 31.5 s giving 31500, and entry 2 is left out because a time of zero means that racer did not
    // finish.
    race->m_FinalRaceTime = {30.0f, 31.5f, 0.0f};
    race->m_fRacingTime = 33.9f;
    racers[0]->m_nFinishPosition = 1;
    // Without a result text the event works out its own, "win" for first place; the second call
    // passes "crashed" and no position.
    race->SendRaceFinishedEvent(std::nullopt, eRaceTypes::MARATHON_MODE, 1);
    race->m_FinalRaceTime = {0.0f, 0.0f, 0.0f};
    race->SendRaceFinishedEvent("crashed", eRaceTypes::NORMAL, std::nullopt);

    const auto finish = Events("finish");
    ASSERT_EQ(finish.size(), 2u);
    EXPECT_EQ(finish[0].data, std::string(R"({ "RACE_ID" : 7, "RACE_TYPE" : MARATHON_MODE,)") + kPowerUps +
                                  R"("opponent 1" : 31500,"slowdowns" : 8 })");
    EXPECT_EQ(finish[1].data,
              std::string(R"({ "RACE_ID" : 7, "RACE_TYPE" : NORMAL,)") + kPowerUps + R"("slowdowns" : 8 })");
    EXPECT_EQ(finish[0].gid, "race");
    EXPECT_EQ(finish[0].p1, "BORUN_KUNG_FU");
    EXPECT_EQ(finish[0].p2, "win");
    // The jetski is reported counting from one, so the first enumerator is sent as 1.
    EXPECT_EQ(finish[0].p3, static_cast<int>(Player().JetskiEquipped()) + 1);
    EXPECT_EQ(finish[0].p4, 1);
    EXPECT_EQ(finish[0].p5, "RUKO");
    // The racing time is cut to whole seconds, not rounded: 33.9 is sent as 33.
    EXPECT_EQ(finish[0].res, 33);
    EXPECT_EQ(finish[1].p4, std::nullopt);
}

// One way for a race to end, with the result word and the position its finish event must carry.
// The position is empty when the human has no finish place, as with 0 after a crash or -1 after
// quitting.
struct ResultCase {
    const char* name;
    int place;      // the human's finish place
    bool success;   // as the results page passes it
    bool quit;      // the race was quit instead
    const char* result;
    std::optional<std::int64_t> position;
};
// Lets the test framework print the case's name in its messages instead of the raw bytes of the
// struct.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultKinds : public RaceAnalytics, public testing::WithParamInterface<ResultCase> {};

// A success flag alone does not make a win: places 2 and 3 are passed as successful and still
// report "lose".
TEST_P(ResultKinds, TheFinishEventNamesTheResult) {
    const ResultCase& c = GetParam();
    racers[0]->m_nFinishPosition = c.place;
    if (c.quit) {
        race->m_RaceState = cRaceManager::eRaceStates::RACING;
        // Quitting sends the finish event by itself, so ProcessTelemetryEvents is not called on
        // this path; the size check below would catch a second event.
        race->RaceQuit();
    } else {
        race->ProcessTelemetryEvents(c.success);
    }
    const auto finish = Events("finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0].p2, c.result);
    EXPECT_EQ(finish[0].p4, c.position);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultKinds,
                         testing::Values(ResultCase{"Win", 1, true, false, "win", 1},
                                         ResultCase{"SecondPlaceLoses", 2, true, false, "lose", 2},
                                         ResultCase{"ThirdPlaceLoses", 3, true, false, "lose", 3},
                                         ResultCase{"Crashed", 0, false, false, "crashed", std::nullopt},
                                         ResultCase{"Quit", -1, false, true, "cancel", std::nullopt}));

// The order inside the bookkeeping matters here. The player's next type and counter move on, yet
// the finish event must still name the type of the race that just ended.
TEST_F(RaceAnalytics, AfterASpecialRaceTheNextTypeIsDrawnAndTheFinishReportsTheRaceJustRun) {
    Player().SetNumberOfRaceSuccess(20);
    Player().SetNextRaceType(eRaceTypes::GIANT);
    Player().SetRacesSinceNonNormalRaceType(3);
    // Marks GIANT as used in this cycle, which is why the draw after the race cannot offer it
    // again.
    Player().UseRaceType(eRaceTypes::GIANT);
    // The race holds its own copy of the type. The event can therefore say GIANT even though the
    // player's current type is back to NORMAL by the end.
    race->m_RaceType = Player().CurrentRaceType();
    ASSERT_EQ(race->m_RaceType, eRaceTypes::GIANT);
    racers[0]->m_nFinishPosition = 1;
    race->ProcessTelemetryEvents(true);
    EXPECT_NE(Player().NextRaceType(), eRaceTypes::GIANT);  // a type of this cycle not yet used
    EXPECT_EQ(Player().RacesSinceNonNormalRaceType(), 0);    // -1, then one more race
    EXPECT_EQ(Player().CurrentRaceType(), eRaceTypes::NORMAL);
    const auto finish = Events("finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_NE(finish[0].data->find(R"("RACE_TYPE" : GIANT,)"), std::string::npos) << *finish[0].data;
}

// At exactly 10 successes the counter is set back, from 2 to 0, and not merely left alone. From 11
// on, each processed race adds one.
TEST_F(RaceAnalytics, TheRaceCounterGrowsOnlyPastTheSuccessfulRacesForRaceTypes) {
    Player().SetNumberOfRaceSuccess(10);  // equal to the tuning: not past it
    Player().SetRacesSinceNonNormalRaceType(2);
    race->ProcessTelemetryEvents(true);
    EXPECT_EQ(Player().RacesSinceNonNormalRaceType(), 0);
    Player().SetNumberOfRaceSuccess(11);
    race->ProcessTelemetryEvents(true);
    race->ProcessTelemetryEvents(true);
    EXPECT_EQ(Player().RacesSinceNonNormalRaceType(), 2);
}

struct CloudCase {
    const char* name;
    bool ready;
    const char* config;
    int races;
};
void PrintTo(const CloudCase& c, std::ostream* os) { *os << c.name; }
class CloudSaveRule : public testing::TestWithParam<CloudCase> {};

// The rule is a static function of the ready flag and the configuration, so it is tested without a
// race fixture.
TEST_P(CloudSaveRule, RacesBeforeTheAutomaticCloudSave) {
    const CloudCase& c = GetParam();
    EXPECT_EQ(cRaceManager::RacesBeforeAutomaticCloudSave(c.ready, nlohmann::json::parse(c.config)), c.races);
}

// The answer is at least 1 in each case: a missing, unreadable, zero or negative value falls back
// to saving after every race. A number written as text is accepted, and one too large for an int
// is held at the largest int.
INSTANTIATE_TEST_SUITE_P(Cases, CloudSaveRule,
                         testing::Values(CloudCase{"NotReady", false, R"({"uSSR": 5})", 1},
                                         CloudCase{"Absent", true, R"({"other": 5})", 1},
                                         CloudCase{"Five", true, R"({"uSSR": 5})", 5},
                                         CloudCase{"ZeroIsEveryRace", true, R"({"uSSR": 0})", 1},
                                         CloudCase{"NegativeIsEveryRace", true, R"({"uSSR": -3})", 1},
                                         CloudCase{"BeyondIntIsLimited", true, R"({"uSSR": 99999999999})", 2147483647},
                                         CloudCase{"Text", true, R"({"uSSR": "4"})", 4},
                                         CloudCase{"NotANumber", true, R"({"uSSR": "x"})", 1}));

// ---------------------------------------------------------------- the race-type draw

class RaceTypeDraw : public CompletionFixture {
protected:
    // Draws with force and marks each drawn type used, as a race of it would.
    std::vector<eRaceTypes> Draw(int count) {
        std::vector<eRaceTypes> drawn;
        for (int i = 0; i < count; ++i) {
            // Forcing skips the question of whether a special race is due, so the race counter
            // plays no part in these draws.
            EXPECT_TRUE(types->SetupNextRaceType(true));
            drawn.push_back(Player().NextRaceType());
            // A draw picks among the types not yet used, so the cycle only advances if each one is
            // marked before the next draw.
            Player().UseRaceType(drawn.back());
        }
        return drawn;
    }
};

TEST_F(RaceTypeDraw, TwoCyclesGiveEverySpecialTypeOnceEachAndNeverRepeatAcrossTheSeam) {
    engine::Random::InitState(1234);
    // Both come from one declaration, whose initialisers run from left to right, so the first six
    // draws are complete before the next six begin.
    const std::vector<eRaceTypes> first = Draw(6), second = Draw(6);
    const std::set<eRaceTypes> all{eRaceTypes::GIANT,         eRaceTypes::SMALL,         eRaceTypes::SUPER_SPEED,
                                   eRaceTypes::MARATHON_MODE, eRaceTypes::SURVIVAL_RACE, eRaceTypes::HARDCORE_MODE};
    // Six draws that fill a set of six leave no room for a repeat, so each type came exactly once.
    EXPECT_EQ(std::set<eRaceTypes>(first.begin(), first.end()), all);
    EXPECT_EQ(std::set<eRaceTypes>(second.begin(), second.end()), all);
    EXPECT_NE(second.front(), first.back());
    // The same seed draws the same two cycles.
    Player().ResetRaceTypesUsed();
    // The seed is not the only input to a draw. The used types and the offered type are put back
    // as well, so the replay starts from the same state.
    Player().SetNextRaceType(eRaceTypes::NORMAL);
    engine::Random::InitState(1234);
    EXPECT_EQ(Draw(6), first);
    EXPECT_EQ(Draw(6), second);
}

TEST_F(RaceTypeDraw, ADrawIsNeededOnlyWhenForcedUnofferedOrDue) {
    Player().SetNextRaceType(eRaceTypes::SMALL);
    Player().SetRacesSinceNonNormalRaceType(1);
    EXPECT_FALSE(types->SetupNextRaceType(false));
    EXPECT_EQ(Player().NextRaceType(), eRaceTypes::SMALL);
    // The candidate list stays empty because the call returned before building one: a type is on
    // offer and a counter of 1 is not yet due.
    EXPECT_TRUE(types->m_ValidTypes.empty());
    Player().SetRacesSinceNonNormalRaceType(3);
    EXPECT_TRUE(types->SetupNextRaceType(false));
    EXPECT_EQ(types->m_ValidTypes.size(), 6u);  // nothing used yet: the offered type is a candidate too
}

TEST_F(RaceTypeDraw, ABossRaceIsNormalWhateverTheCounter) {
    Player().SetNextRaceType(eRaceTypes::HARDCORE_MODE);
    Player().SetRacesSinceNonNormalRaceType(3);
    // Shows that this counter and type do give a special race, so the change below comes from the
    // boss race alone.
    EXPECT_EQ(Player().CurrentRaceType(), eRaceTypes::HARDCORE_MODE);
    race->m_ActiveBossRace = eIsland::SELVA;
    EXPECT_EQ(Player().CurrentRaceType(), eRaceTypes::NORMAL);
}

TEST_F(RaceTypeDraw, MultipliersAndTheNeutralValuesOfATypeWithoutAnEntry) {
    EXPECT_EQ(types->GetTargetCoinCountMultiplier(eRaceTypes::MARATHON_MODE), 1.5f);
    EXPECT_EQ(types->GetTargetTrackLengthMultiplier(eRaceTypes::SURVIVAL_RACE), 0.5f);
    EXPECT_EQ(types->GetTargetTrackLengthMultiplier(eRaceTypes::GIANT), 1.0f);
    // The plain lookup gives null for a type without an entry, while the getters around it answer
    // with values that change nothing, such as a multiplier of 1.
    EXPECT_EQ(types->GetRaceType(eRaceTypes::GIANT), nullptr);
    EXPECT_EQ(types->GetRaceTypeTitle(eRaceTypes::GIANT), "");
    EXPECT_EQ(types->GetRaceTypeSprite(eRaceTypes::GIANT), "");
    EXPECT_EQ(types->GetRaceTypeChequeredFlagTile(eRaceTypes::GIANT), engine::Vector2(1, 1));
    const engine::Color tint = types->GetRaceTypeChequeredFlagTint(eRaceTypes::GIANT);
    // Four channels of 1 add up to 4, an opaque white that leaves the flag's own colours as they
    // are.
    EXPECT_EQ(tint.r + tint.g + tint.b + tint.a, 4.0f);
}

}  // namespace
}  // namespace race_scene
