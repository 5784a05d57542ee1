// The infinite-mode league and its file in a temporary data folder's cache: the generated table
// (members, their order, the ranges), read back by the next start, an unreadable or old-format
// file generated anew, a run written into the table; the standing of a run and the best distance.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Application.h"
#include "social/leagues/cInfiniteLeaderboardScreen.h"
#include "social/leagues/cInfiniteLeagueData.h"
#include "social/leagues/cInfiniteLeagueJsonData.h"
#include "tests/data/RegisteredNeighbours.h"
#include "tests/data/save/SaveFolderTest.h"
#include "tests/support/LogCapture.h"

namespace {

using Enums::eIsland;
using ojson = nlohmann::ordered_json;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using testing_support::LogCapture;

// Each test starts from a table generated anew. SetUp sets the engine's data path to the temporary
// folder, deletes a league file already there and calls InitNameAndScoreData, which writes the
// file the tests read back through Text(). The league object is a singleton that outlives a test,
// so a test must not count on tables left by an earlier one.
class InfiniteLeagueFile : public save_test::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        engine::Application::SetDataPath(m_Dir.Path());
        saves = std::make_unique<data_test::CountedSaves>(true);
        RunFrames(1);
        // With the file gone the call below has nothing to read back and must generate.
        std::filesystem::remove(File());
        leagues.InitNameAndScoreData();
    }
    void TearDown() override {
        saves.reset();
        SaveFolderTest::TearDown();
    }
    static std::filesystem::path File() { return engine::Application::temporaryCachePath() / "InfiniteLeagueJsonData.json"; }
    // Read in binary so that no line ends are converted. A missing file gives an empty string, on
    // which ojson::parse throws.
    static std::string Text() {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Pads with zeros to three digits: 5 gives "005", 995 stays "995".
    static std::string Digits3(int n) {
        char text[16];
        std::snprintf(text, sizeof text, "%03d", n);
        return text;
    }
    cInfiniteLeagueJsonData& leagues = cInfiniteLeagueJsonData::GetInstance();
    std::unique_ptr<data_test::CountedSaves> saves;
};

TEST_F(InfiniteLeagueFile, TheGeneratedTableHasItsMembersInOrderWithinTheirRanges) {
    EXPECT_EQ(leagues.path, File().string());
    // ordered_json keeps the members in file order, which the walk below needs; plain json would
    // sort score_10 ahead of score_2.
    const ojson file = ojson::parse(Text());
    ASSERT_EQ(file.size(), 5u);
    // The lower bound belongs to the range, the upper one does not: role 0 holds scores from 2500
    // to 3499.
    const int ranges[5][2] = {{2500, 3500}, {4000, 5500}, {4000, 5500}, {6000, 7500}, {6000, 7500}};
    for (int r = 0; r < 5; ++r) {
        const ojson& role = file.at(std::to_string(r));
        // 99 rows with a score, a name and an opponent each; the player is the hundredth member
        // and has no row.
        ASSERT_EQ(role.size(), 3u * 99u);
        auto member = role.begin();
        // Starting from the upper bound lets one strict comparison check both the range of the
        // first score and the fall of the later ones.
        int last = ranges[r][1];
        for (int i = 0; i < 99; ++i, ++member) {
            ASSERT_EQ(member.key(), "score_" + std::to_string(i));
            ASSERT_TRUE(member->is_string());
            const int score = std::stoi(member->get<std::string>());
            EXPECT_LT(score, last) << r << " " << i;  // distinct and falling
            EXPECT_GE(score, ranges[r][0]);
            last = score;
        }
        // Made anew for each role: an opponent may come back in another role, but not twice in the
        // same one.
        std::set<int> opponents;
        for (int i = 0; i < 99; ++i) {
            ASSERT_EQ(member.key(), "name_" + std::to_string(i));
            const std::string name = (member++)->get<std::string>();
            ASSERT_EQ(member.key(), "opponent_" + std::to_string(i));
            const int opponent = std::stoi((member++)->get<std::string>());
            EXPECT_TRUE(opponent >= 0 && opponent < 300 && opponent != 133) << opponent;
            EXPECT_TRUE(opponents.insert(opponent).second) << "opponent " << opponent << " twice in role " << r;
            // Integer division: opponent 0 gives "玩家002", 1 gives "玩家005" and 299 gives "玩家995".
            // The factor is above 3, so different opponents never share a name.
            EXPECT_EQ(name, "玩家" + Digits3(opponent * 997 / 300 + 2));
        }
    }
    EXPECT_EQ(leagues.GetLeague(eIsland::SELVA)->positions.size(), 99u);
}

TEST_F(InfiniteLeagueFile, TheNextStartReadsTheSameTables) {
    // A copy, because the second InitNameAndScoreData works on the same singleton.
    const auto before = leagues.leagueRoles;
    const std::string text = Text();
    leagues.InitNameAndScoreData();
    ASSERT_EQ(leagues.leagueRoles.size(), before.size());
    for (size_t r = 0; r < before.size(); ++r) {
        EXPECT_EQ(leagues.leagueRoles[r].scores, before[r].scores);
        EXPECT_EQ(leagues.leagueRoles[r].names, before[r].names);
        EXPECT_EQ(leagues.leagueRoles[r].opponents, before[r].opponents);
    }
    EXPECT_EQ(Text(), text);
}

TEST_F(InfiniteLeagueFile, AFileThatDoesNotReadWholeIsGeneratedAnew) {
    nlohmann::json old;  // the earlier format: numbers and no opponents
    for (int r = 0; r < 5; ++r)
        for (int i = 0; i < 100; ++i) {
            old[std::to_string(r)]["score_" + std::to_string(i)] = 5000 - i;
            old[std::to_string(r)]["name_" + std::to_string(i)] = "Rival " + std::to_string(i + 1);
        }
    ojson missingRole = ojson::parse(Text());
    missingRole.erase("3");
    ojson badScore = ojson::parse(Text());
    // std::stoi alone would take 12 from this and stop at the x, so the reader has to refuse text
    // left over after the number.
    badScore["2"]["score_7"] = "12x";
    // Each round overwrites the file the round before generated. The inner braces close the
    // stream, so the content is on disk before it is read, and the fresh LogCapture makes each
    // content log its own failure.
    for (const std::string& content : {old.dump(), std::string("{ not json"), missingRole.dump(), badScore.dump(), std::string()}) {
        { std::ofstream(File(), std::ios::binary | std::ios::trunc) << content; }
        LogCapture log;
        leagues.InitNameAndScoreData();
        EXPECT_TRUE(log.Contains("InitNameAndScoreData读取失败===")) << content.substr(0, 40);
        const ojson file = ojson::parse(Text());
        EXPECT_EQ(file.size(), 5u);
        EXPECT_TRUE(file["4"]["score_98"].is_string());
        // The file and the table in memory must come from the same generation.
        EXPECT_EQ(std::stoi(file["0"]["score_0"].get<std::string>()), leagues.GetLeague(eIsland::RUKO)->scores[0]);
        EXPECT_EQ(file["1"]["name_5"], leagues.GetLeague(eIsland::SELVA)->names[5]);
    }
}

TEST_F(InfiniteLeagueFile, AFileThatCannotBeWrittenIsWarnedAndTheTableStays) {
    std::filesystem::remove(File());
    // A folder of that name can be neither read nor written as a file. The real file goes first,
    // since a folder cannot be created over it.
    std::filesystem::create_directories(File());  // a folder where the file should be
    LogCapture log;
    leagues.InitNameAndScoreData();
    EXPECT_TRUE(log.Contains("InitNameAndScoreData写入失败==="));
    // A score other than zero shows that the table was generated in memory although it could not
    // be saved.
    EXPECT_NE(leagues.GetLeague(eIsland::TAVI)->scores[0], 0);
    std::filesystem::remove_all(File());
}

TEST_F(InfiniteLeagueFile, ARunIntoTheLastRowReplacesIt) {
    const ojson before = ojson::parse(Text());
    // Standings count from 1 and rows from 0, so standing 99 replaces score_98. The row keeps its
    // opponent, and its score is stored as text like the others.
    ASSERT_TRUE(leagues.RecordRun(eIsland::BORUN, 99, 4001));
    const ojson after = ojson::parse(Text());
    EXPECT_EQ(after["2"]["score_98"], "4001");
    EXPECT_EQ(after["2"]["name_98"], "玩家");
    EXPECT_EQ(after["2"]["opponent_98"], before["2"]["opponent_98"]);
    EXPECT_EQ(after["2"]["score_97"], before["2"]["score_97"]);
    EXPECT_EQ(after["1"], before["1"]);
    // Standing 100 lies below the 99 rows and NONE has no league, so both are refused.
    EXPECT_FALSE(leagues.RecordRun(eIsland::BORUN, 100, 1));
    EXPECT_FALSE(leagues.RecordRun(eIsland::NONE, 1, 1));
}

// ---------------------------------------------------------------- standings

TEST_F(InfiniteLeagueFile, TheStandingRanksTiesAboveARowButNotIntoTheLastAndRaisesTheBestOnlyInTheTable) {
    auto& table = *leagues.GetLeague(eIsland::PIMLO);
    cInfiniteLeagueData data;
    Record& player = *Main::SaveDataPlayer();
    struct Case {
        int distance, standing, best;
    };
    const int top = table.scores[0], tenth = table.scores[9], last = table.scores[98];
    // The order matters, since the best distance carries over from case to case. A run equal to
    // the last score stays at 100 and leaves the best at 0; one equal to the tenth score takes
    // place 10. The final case is shorter than the best and must not lower it.
    for (const Case& c : {Case{last, 100, 0}, Case{last - 1, 100, 0}, Case{last + 1, 99, last + 1}, Case{tenth, 10, tenth},
                          Case{top + 100, 1, top + 100}, Case{tenth, 10, top + 100}}) {
        player.SetRaceDistance(c.distance);
        EXPECT_EQ(data.GetNewStanding(eIsland::PIMLO), c.standing) << c.distance;
        // GetNewStanding also raises the best distance, so asking twice must not change the
        // answer.
        EXPECT_EQ(data.GetNewStanding(eIsland::PIMLO), c.standing) << "the same again";
        EXPECT_EQ(cInfiniteLeagueData::BestDistance(eIsland::PIMLO), c.best) << c.distance;
    }
    EXPECT_EQ(data.GetLeagueSize(eIsland::PIMLO), 100);
    EXPECT_EQ(data.GetPlayerScore(eIsland::PIMLO, 9), std::to_string(tenth));
    EXPECT_EQ(data.GetPlayerName(eIsland::PIMLO, 0), table.names[0]);
}

TEST_F(InfiniteLeagueFile, TheOldStandingOfTheAnimationLiesSixToTenBelowWithinTheLeague) {
    // RecalculateLeagueStanding leaves its two positions on this page, where the loop reads them.
    auto* page = data_test::Register<cInfiniteLeaderboardScreen>("InfiniteLeaderboard");
    auto& table = *leagues.GetLeague(eIsland::RUKO);
    Main::SaveDataPlayer()->SetIslandSelected(eIsland::RUKO);
    cInfiniteLeagueData data;
    // The old standing varies between calls, so both rows are tried many times.
    for (int k = 0; k < 40; ++k) {
        // From 95, six to ten places down is 101 to 105, which is cut to 100 each time. From 92 it
        // is 98 to 102, cut to 98 to 100.
        const int row = k % 2 == 0 ? 94 : 91;  // standings 95 and 92
        Main::SaveDataPlayer()->SetRaceDistance(table.scores[static_cast<size_t>(row)]);
        data.RecalculateLeagueStanding(eIsland::RUKO);
        EXPECT_EQ(page->m_nNewLeaguePosition, row + 1);
        if (row == 94) EXPECT_EQ(page->m_nOldLeaguePosition, 100);
        else EXPECT_TRUE(page->m_nOldLeaguePosition >= 98 && page->m_nOldLeaguePosition <= 100) << page->m_nOldLeaguePosition;
    }
}

}  // namespace
