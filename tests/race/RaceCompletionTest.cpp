// The race's completion: what RaceComplete books into the player record, the infinite league
// file, and the completing time that ends in the results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "core/flow/cGameManager.h"
#include "tests/race/CompletionFixture.h"
#include "social/leagues/cInfiniteLeagueJsonData.h"
#include "tests/support/LogCapture.h"

namespace race_scene {
namespace {

// Adds nothing to the fixture; it is the common base of the booking table and the infinite mode
// tests, and names the suite of the plain tests.
class RaceCompletion : public CompletionFixture {};

// ---------------------------------------------------------------- what a race books

struct BookingCase {
    // One race to be booked: the state to set beforehand, the arguments for Finish, and the checks
    // afterwards. The preparation may be empty. The checks receive constant references, so they
    // can read the outcome but not alter it.
    const char* name;
    std::function<void(Record&, cRaceManager&)> prepare;
    int place;
    bool success;
    int coins;
    std::function<void(const Record&, const cRaceManager&, const cResultsScreen&)> check;
};

void PrintTo(const BookingCase& c, std::ostream* os) { *os << c.name; }

class Booking : public RaceCompletion, public testing::WithParamInterface<BookingCase> {};

// Preparation has to come before Finish, because the booking reads the player record and the
// active boss race as they stand when the race completes. The two checks that hold for every case
// run before the case's own.
TEST_P(Booking, RaceCompleteBooksWhatTheRaceEarned) {
    const BookingCase& c = GetParam();
    if (c.prepare) c.prepare(Player(), *race);
    Finish(c.place, c.success, c.coins);
    // Booking happens on entering COMPLETING, not when the results appear, so the record is
    // already final here.
    EXPECT_EQ(race->m_RaceState, cRaceManager::eRaceStates::COMPLETING);
    EXPECT_TRUE(race->m_LastBooking.booked);
    c.check(Player(), *race, *results);
}

// The highest difficulty is the index of the last pattern, taken from the tuning so that the cases
// follow its length. The size is made an int before 1 is subtracted, which keeps the arithmetic
// signed.
int TopDifficulty() { return static_cast<int>(cTweakablesManager::RegisteredOrDefaults().m_TrackDifficultyPatterns.size()) - 1; }

INSTANTIATE_TEST_SUITE_P(
    Cases, Booking,
    testing::Values(
        BookingCase{"FirstRacePaysTheFirstHousePlusFifteenToTwentyFour",
                    [](Record& r, cRaceManager&) {
                        // Every tutorial step is reopened, so this race counts as the player's
                        // very first.
                        for (int i = 0; i < static_cast<int>(eFTUETypes::COUNT); ++i)
                            r.SetFTUETypeComplete(static_cast<eFTUETypes>(i), false);
                    },
                    1, true, 7,
                    [](const Record& r, const cRaceManager& race, const cResultsScreen& results) {
                        // The payout is checked as a range, 1015 to 1024 with both ends included.
                        // The 7 coins passed to Finish do not widen or shift it.
                        EXPECT_GE(race.m_nCoins, 1000 + 15);
                        EXPECT_LE(race.m_nCoins, 1000 + 24);
                        EXPECT_EQ(r.Coins(), race.m_nCoins);
                        // A win, but the introduction race gives no chest.
                        EXPECT_EQ(race.m_AwardedChestType, eChestType::NOT_SET);
                        EXPECT_TRUE(r.IsFTUETypeComplete(eFTUETypes::RACING_INTRODUCTION));
                        EXPECT_EQ(results.m_LastCompletedRaceFTUE, eFTUETypes::RACING_INTRODUCTION);
                        EXPECT_EQ(r.TrackDifficulty(), 0);  // no difficulty steps before the tutorial's end
                    }},
        BookingCase{"SecondPlaceWithElevenFlagsStoredFillsTheChestWithOne",
                    [](Record& r, cRaceManager&) {
                        // Flags are collected into a chest in a race slot, so one has to be there
                        // for the stored 11 to be added to.
                        r.PutChestInSlot(eChestSlot::SLOT_RACE_1, eChestType::RACE, eIsland::RUKO);
                        r.SetFlags(11);
                    },
                    2, true, 40,
                    [](const Record& r, const cRaceManager& race, const cResultsScreen& results) {
                        EXPECT_EQ(r.Flags(), 12);
                        // The race's own count is cut to what the chest could still take, 12 - 11
                        // = 1. It reports what was credited.
                        EXPECT_EQ(race.m_nFlags, 1);
                        // The results page gets the count from before the booking, so it has both
                        // ends of the change to show.
                        EXPECT_EQ(results.m_nPreviousFlags, 11);
                        EXPECT_EQ(r.Coins(), 40);
                        EXPECT_EQ(race.m_AwardedChestType, eChestType::NOT_SET);  // only a win earns a chest
                        EXPECT_EQ(r.GetLatestRaceResult(), 2);
                        // Second place counts as a successful race, although it earns no chest.
                        EXPECT_EQ(r.NumberOfRaceSuccess(), 1);
                    }},
        BookingCase{"NoRaceChestNoFlags",
                    [](Record& r, cRaceManager&) {
                        // Both race slots are emptied. Even a first place, which fills a race
                        // chest by 3 flags elsewhere in these tests, then brings none.
                        r.RemoveChestFromSlot(eChestSlot::SLOT_RACE_1);
                        r.RemoveChestFromSlot(eChestSlot::SLOT_RACE_2);
                    },
                    1, true, 0,
                    [](const Record& r, const cRaceManager& race, const cResultsScreen&) {
                        EXPECT_EQ(race.m_nFlags, 0);
                        EXPECT_EQ(r.Flags(), 0);
                    }},
        BookingCase{"AWinPutsARaceChestInTheFirstFreeWaitingSlot",
                    [](Record& r, cRaceManager&) { r.PutChestInSlot(eChestSlot::SLOT_1, eChestType::GOLD, eIsland::RUKO); },
                    1, true, 0,
                    [](const Record& r, const cRaceManager& race, const cResultsScreen&) {
                        // The kind of chest is not fixed, so any of the three is accepted and the
                        // slot is compared with what the race reported. SLOT_1 is already taken,
                        // which makes SLOT_2 the first free one.
                        const eChestType chest = race.m_AwardedChestType;
                        EXPECT_TRUE(chest == eChestType::BRONZE || chest == eChestType::SILVER || chest == eChestType::GOLD);
                        EXPECT_EQ(r.GetChestTypeFromSlot(eChestSlot::SLOT_2), chest);
                        EXPECT_EQ(r.GetChestIslandFromSlot(eChestSlot::SLOT_2), r.IslandSelected());
                    }},
        BookingCase{"FullWaitingSlotsWinNoChest",
                    [](Record& r, cRaceManager&) {
                        // These three are the slots a won chest can wait in. With all of them
                        // taken the win is still booked, but the chest is not awarded.
                        for (eChestSlot s : {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3})
                            r.PutChestInSlot(s, eChestType::WOODEN, eIsland::RUKO);
                    },
                    1, true, 0,
                    [](const Record&, const cRaceManager& race, const cResultsScreen&) {
                        EXPECT_EQ(race.m_AwardedChestType, eChestType::NOT_SET);
                    }},
        BookingCase{"TheFirstCompetitiveWinGivesTheTutorialChest",
                    [](Record& r, cRaceManager&) {
                        // Two steps are open at once, to show that one race completes only the
                        // earlier of them.
                        r.SetFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01, false);
                        r.SetFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02, false);
                    },
                    1, true, 0,
                    [](const Record& r, const cRaceManager& race, const cResultsScreen& results) {
                        // The tutorial's chest takes the place of the bronze, silver or gold one a
                        // win gives otherwise.
                        EXPECT_EQ(race.m_AwardedChestType, eChestType::FTUE);
                        EXPECT_TRUE(r.IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01));
                        EXPECT_FALSE(r.IsFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02));
                        EXPECT_EQ(results.m_LastCompletedRaceFTUE, eFTUETypes::COMPETITIVE_RACING_01);
                    }},
        BookingCase{"DifficultyAtTheTopStaysThere",
                    [](Record& r, cRaceManager&) {
                        r.SetTrackDifficulty(TopDifficulty());
                        // One finish is already on record, so this race is the second in a row and
                        // would raise the difficulty anywhere below the top.
                        r.SetFinishesInARow(1);
                    },
                    3, true, 0,
                    [](const Record& r, const cRaceManager&, const cResultsScreen&) {
                        EXPECT_EQ(r.TrackDifficulty(), TopDifficulty());
                        // The streak is used up even though the difficulty could not rise, so the
                        // next race starts counting from zero again.
                        EXPECT_EQ(r.FinishesInARow(), 0);
                        EXPECT_EQ(r.DNFInARow(), 0);
                    }},
        BookingCase{"TwoFinishesRaiseTheDifficulty", [](Record& r, cRaceManager&) { r.SetFinishesInARow(1); }, 2, true, 0,
                    [](const Record& r, const cRaceManager&, const cResultsScreen&) {
                        // The stored finish and this one make two, which buys one step from 0 to 1
                        // and clears the streak. Second place is enough, since finishing is what
                        // counts.
                        EXPECT_EQ(r.TrackDifficulty(), 1);
                        EXPECT_EQ(r.FinishesInARow(), 0);
                    }},
        BookingCase{"ACrashAtTheBottomStaysAtZero", [](Record& r, cRaceManager&) { r.SetFinishesInARow(1); }, 0, false, 5,
                    [](const Record& r, const cRaceManager&, const cResultsScreen&) {
                        // A crash lowers the difficulty by a step, 2 becoming 1 in the next case,
                        // but not below 0. It also breaks the run of finishes stored before the
                        // race.
                        EXPECT_EQ(r.TrackDifficulty(), 0);
                        EXPECT_EQ(r.DNFInARow(), 0);
                        EXPECT_EQ(r.FinishesInARow(), 0);
                        // A crash is recorded as place 0.
                        EXPECT_EQ(r.GetLatestRaceResult(), 0);
                        EXPECT_EQ(r.NumberOfRaceSuccess(), 0);
                        EXPECT_EQ(r.Coins(), 5);  // the coins of a crash are kept
                    }},
        BookingCase{"ACrashLowersTheDifficulty", [](Record& r, cRaceManager&) { r.SetTrackDifficulty(2); }, 0, false, 0,
                    [](const Record& r, const cRaceManager&, const cResultsScreen&) { EXPECT_EQ(r.TrackDifficulty(), 1); }},
        BookingCase{"AWinMovesTheSelectedIslandsLeagueStandingUp",
                    [](Record& r, cRaceManager&) {
                        // The island has to be selected as well as given a standing, because the
                        // win is booked for the selected island's league. A smaller number is a
                        // better standing, so 12 becomes 11.
                        r.SetIslandSelected(eIsland::BORUN);
                        r.SetLeagueStanding(eIsland::BORUN, 12);
                    },
                    1, true, 0,
                    [](const Record& r, const cRaceManager&, const cResultsScreen&) {
                        EXPECT_EQ(r.GetLeagueStanding(eIsland::BORUN), 11);  // a bare island: no pull
                    }},
        BookingCase{"ABossRaceLostInSecondPlaceMovesBackAnIsland",
                    [](Record& r, cRaceManager& race) {
                        // Second place passes success as true, but a boss race is beaten only by
                        // winning it.
                        race.m_ActiveBossRace = eIsland::SELVA;
                        r.SetIslandSelected(eIsland::SELVA);
                    },
                    2, true, 0,
                    [](const Record& r, const cRaceManager& race, const cResultsScreen&) {
                        // The boss race stays active after a defeat; it is cleared to NONE only
                        // when the boss is beaten.
                        EXPECT_EQ(race.m_ActiveBossRace, eIsland::SELVA);
                        EXPECT_FALSE(race.m_LastBooking.bossBeaten);
                        EXPECT_EQ(r.IslandSelected(), eIsland::RUKO);
                        EXPECT_FALSE(r.IsBossDefeated(eIsland::SELVA));
                        // The island before the boss's is booked, without a move in a boss race.
                        const cLeagueData& league = Main::MetagameManager->m_LeagueData;
                        // A league entered for the first time starts at its last place, which
                        // equals its size. The boss island's standing remains -1, meaning it was
                        // not entered.
                        EXPECT_EQ(r.GetLeagueStanding(eIsland::RUKO), league.GetLeagueSize(eIsland::RUKO));
                        EXPECT_EQ(r.GetLeagueStanding(eIsland::SELVA), -1);
                    }},
        BookingCase{"ABossBeatenUnlocksItsCharacterAndIsland",
                    [](Record& r, cRaceManager& race) {
                        race.m_ActiveBossRace = eIsland::SELVA;
                        r.SetIslandSelected(eIsland::SELVA);
                    },
                    1, true, 0,
                    [](const Record& r, const cRaceManager& race, const cResultsScreen&) {
                        // Beating the boss closes the boss race and, in the same booking, hands
                        // over the island and its character.
                        EXPECT_EQ(race.m_ActiveBossRace, eIsland::NONE);
                        EXPECT_TRUE(r.IsBossDefeated(eIsland::SELVA));
                        EXPECT_TRUE(r.GetIslandOwned(eIsland::SELVA));
                        EXPECT_TRUE(r.GetCharacterOwned(Enums::eCharacter::SELVA));
                        EXPECT_EQ(r.RecentDefeatedBoss(), eIsland::SELVA);
                        // The boss island's league only, without a move.
                        const cLeagueData& league = Main::MetagameManager->m_LeagueData;
                        // The reverse of the lost boss race: here SELVA is entered at its last
                        // place and RUKO keeps -1.
                        EXPECT_EQ(r.GetLeagueStanding(eIsland::SELVA), league.GetLeagueSize(eIsland::SELVA));
                        EXPECT_EQ(r.GetLeagueStanding(eIsland::RUKO), -1);
                    }}));

TEST_F(RaceCompletion, ARaceCompletesOnceAndSavesWhatItBooked) {
    Player().PutChestInSlot(eChestSlot::SLOT_RACE_1, eChestType::RACE, eIsland::RUKO);
    // Counted from here because the set-up may have saved already.
    const int savesBefore = saves->count;
    Finish(1, true, 30);
    EXPECT_GT(saves->count, savesBefore);
    const int coins = Player().Coins();
    const int flags = Player().Flags();
    // Only the state guards against a second booking. If this call went through, the 30 coins and
    // 3 flags would be added twice.
    race->RaceComplete(true);  // the race is completing: nothing is booked again
    EXPECT_EQ(Player().Coins(), coins);
    EXPECT_EQ(Player().Flags(), flags);
    EXPECT_EQ(Player().Coins(), 30);
    EXPECT_EQ(flags, 3);
}

TEST_F(RaceCompletion, TheCompletingTimeEndsInTheResults) {
    Finish(1, true, 0);
    EXPECT_EQ(race->m_fCompletingTimer, race->m_fCompletingTime_Success);
    // Stops half a second short of the end, and the next run goes half a second past it. The
    // margin keeps the test independent of the frame length.
    RunSeconds(race->m_fCompletingTime_Success - 0.5);
    EXPECT_EQ(race->m_RaceState, cRaceManager::eRaceStates::COMPLETING);
    RunSeconds(1.0);
    EXPECT_EQ(race->m_RaceState, cRaceManager::eRaceStates::FINISHED);
}

// ---------------------------------------------------------------- infinite mode

class InfiniteStanding : public RaceCompletion {
protected:
    // Turns the fixture into an infinite run on RUKO, whose league is stored under the key "0".
    // With no active opponents there is no finish place, which is why these tests pass 0 to Finish
    // and the distance decides the standing.
    void SetUp() override {
        RaceCompletion::SetUp();
        title->isInfiniteMode = true;
        ai->m_nActivePlayers = 0;
        // Points the league file into the test's own directory, so that no other league file is
        // read or overwritten.
        leagues.path = (m_Dir.Path() / "league.json").string();
        Player().SetIslandSelected(eIsland::RUKO);
    }
    void TearDown() override {
        // The league table is a singleton that outlives the test, so the scores written by League
        // are reset here for the tests that follow.
        leagues.InitNameAndScoreData();
        RaceCompletion::TearDown();
    }
    // RUKO's league scoring 1000, 990, … 20 (rows 0 to 98) and its file, with a member the
    // completion must leave alone.
    void League() {
        auto& league = *leagues.GetLeague(eIsland::RUKO);
        for (int i = 0; i < cInfiniteLeagueJsonData::ROWS_PER_LEAGUE; ++i) {
            league.scores[static_cast<size_t>(i)] = 1000 - 10 * i;
            league.names[static_cast<size_t>(i)] = "R" + std::to_string(i);
        }
        nlohmann::ordered_json root = leagues.ToJson();
        root["0"]["updated"] = "kept";
        // The exact text is kept so that a test can prove that the file was not rewritten, not
        // just that it means the same.
        fileText = root.dump();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the race opens it.
        std::ofstream(leagues.path) << fileText;
    }
    // Reads the file afresh on each call, as raw characters. A file that cannot be opened gives an
    // empty string.
    std::string FileText() const {
        std::ifstream in(leagues.path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    cInfiniteLeagueJsonData& leagues = cInfiniteLeagueJsonData::GetInstance();
    std::string fileText;
};

TEST_F(InfiniteStanding, FirstPlaceMovesEveryRowDownAndTriplesTheCoins) {
    League();
    const nlohmann::json before = nlohmann::json::parse(fileText);
    // Five more than the best score of 1000, so the run takes standing 1, which is row 0.
    Player().SetRaceDistance(1005);
    Finish(0, true, 11);
    const nlohmann::json file = nlohmann::json::parse(FileText());
    const nlohmann::json& rows = file["0"];
    // Scores are stored as text, so the comparison is with a string and not a number.
    EXPECT_EQ(rows["score_0"], "1005");
    EXPECT_EQ(rows["name_0"], "玩家");
    for (int i = 1; i < 99; ++i) {
        // Row i now holds what row i - 1 had, 1000 - 10 * (i - 1). Row 1 shows 1000 and row 98
        // shows 30, and the old last score of 20 is gone.
        EXPECT_EQ(rows["score_" + std::to_string(i)], std::to_string(1010 - 10 * i)) << i;
        EXPECT_EQ(rows["name_" + std::to_string(i)], "R" + std::to_string(i - 1)) << i;
        EXPECT_EQ(rows["opponent_" + std::to_string(i)], before["0"]["opponent_" + std::to_string(i)]) << i;  // they stay
    }
    EXPECT_FALSE(rows.contains("score_99"));  // the last row dropped out
    EXPECT_EQ(rows["updated"], "kept");
    // Only the selected island's league is touched.
    EXPECT_EQ(file["1"], before["1"]);
    EXPECT_EQ(leagues.GetLeague(eIsland::RUKO)->scores[0], 1000);  // the table in memory is not changed
    EXPECT_FALSE(leaderboard->m_bPlayerAt100OrBeyond);
    EXPECT_EQ(race->m_LastBooking.infiniteStanding, 1);
    EXPECT_EQ(Player().CoinMultiple(), 3.0f);
    // The coins before multiplication are kept separately: 11 collected, times 3 for the standing,
    // gives the 33 paid out.
    EXPECT_EQ(Player().PreviousCoins(), 11);
    EXPECT_EQ(race->m_nCoins, 33);
    EXPECT_EQ(Player().Coins(), 33);
    EXPECT_EQ(race->m_AwardedChestType, eChestType::NOT_SET);
    EXPECT_EQ(race->m_LastBooking.tutorialStep, eFTUETypes::COUNT);  // no opponents: no tutorial step
    EXPECT_EQ(Main::MetagameManager->m_InfiniteLeagueData.m_nLastStanding, 1);
}

// A run that does not beat the last row (20), a tie included: standing 100, the file is left as
// it was, the player is marked at 100 and the coins are paid once.
TEST_F(InfiniteStanding, ARunNotBeatingTheLastRowLeavesTheFile) {
    // 20 ties with the last row and 9 falls below it. Only a strictly better distance enters the
    // table.
    for (const int distance : {20, 9}) {
        League();
        Player().SetCoins(0);
        // A multiplier left over from an earlier run. It must not carry over, or the 11 coins
        // would be paid as more than 11.
        Player().SetCoinMultiple(2.5f);
        Player().SetRaceDistance(distance);
        Finish(0, true, 11);
        EXPECT_EQ(race->m_LastBooking.infiniteStanding, 100) << distance;
        EXPECT_EQ(FileText(), fileText);
        EXPECT_TRUE(leaderboard->m_bPlayerAt100OrBeyond);
        EXPECT_EQ(Player().CoinMultiple(), 1.0f);
        EXPECT_EQ(Player().Coins(), 11);
    }
}

TEST_F(InfiniteStanding, WithoutAStandingTheCoinsArePaidAsCollected) {
    League();
    Player().SetCoinMultiple(2.5f);
    Player().SetRaceDistance(500);
    // Destroyed at once and not at the end of a frame, so the manager is already gone when Finish
    // runs.
    engine::DestroyImmediate(&metagame->gameObject());  // no league to stand in: standing 0
    testing_support::LogCapture log;
    Finish(0, true, 11);
    EXPECT_TRUE(log.Contains("MetagameManager"));
    // 0 means that no standing could be worked out, which is different from 100 for a run that
    // missed the table.
    EXPECT_EQ(race->m_LastBooking.infiniteStanding, 0);
    EXPECT_EQ(FileText(), fileText);
    EXPECT_EQ(Player().CoinMultiple(), 1.0f);
    EXPECT_EQ(Player().PreviousCoins(), 11);
    EXPECT_EQ(race->m_nCoins, 11);
}

// A file that does not read is written anew from the table in memory with the run in it; the
// race's other bookkeeping runs as ever.
TEST_F(InfiniteStanding, AFileThatCannotBeReadOrParsedIsWrittenAnewWithTheRun) {
    League();
    // Three ways to fail: no file, text that does not parse, and valid JSON without RUKO's league.
    // The cast gives all three entries the same type, which the list needs in order to be deduced.
    for (const char* content : {static_cast<const char*>(nullptr), "{ not json", R"({"1": {}})"}) {
        // Removed first, so that the null case really finds no file instead of the one from the
        // previous round.
        std::filesystem::remove(leagues.path);
        if (content) std::ofstream(leagues.path) << content;
        testing_support::LogCapture log;
        Player().SetCoins(0);
        // Falls between 1000 and 990, so the run takes standing 2, stored as row 1, and 990 moves
        // down to row 2.
        Player().SetRaceDistance(995);
        Finish(0, true, 10);
        EXPECT_TRUE(log.Contains("infinite league file")) << (content ? content : "missing");
        EXPECT_EQ(Player().Coins(), 30);  // the standing's multiplier still applies
        EXPECT_EQ(race->m_LastBooking.infiniteStanding, 2);
        const nlohmann::json file = nlohmann::json::parse(FileText());
        EXPECT_EQ(file["0"]["score_0"], "1000");
        EXPECT_EQ(file["0"]["score_1"], "995");
        EXPECT_EQ(file["0"]["name_1"], "玩家");
        EXPECT_EQ(file["0"]["score_2"], "990");
        // The whole table is written, not just the league that was played: each of the 99 rows has
        // a score, a name and an opponent.
        EXPECT_EQ(file["4"].size(), 3u * 99u);
    }
}

}  // namespace
}  // namespace race_scene
