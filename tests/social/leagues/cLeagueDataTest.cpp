// The island leagues: the authored league file and its checks, the standing a race gives, the
// leaderboard chest at first place, and the standing in the player's save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Main.h"
#include "data/EmbeddedContent.h"
#include "tests/data/RegisteredNeighbours.h"
#include "tests/data/save/SaveFolderTest.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Application.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "progression/cMetagameManager.h"
#include "social/leagues/cLeaderboardScreen.h"
#include "social/leagues/cLeagueData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eFTUETypes;
using Enums::eIsland;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using testing_support::LogCapture;

// ---------------------------------------------------------------- the league file

TEST(LeagueContent, TheAuthoredFileReadsCleanAndIsTheBuiltInCopy) {
    // The capture starts before the file is read, so an error logged while loading or reading it
    // is among the lines checked below.
    LogCapture log;
    const auto text = engine::Resources::LoadText(cLeagueData::RESOURCE_PATH);
    ASSERT_TRUE(text.has_value());
    // The file tests below start from the built-in copy. With the two texts equal, what they show
    // holds for the authored file too.
    EXPECT_EQ(EmbeddedContent(cLeagueData::RESOURCE_PATH), *text) << "differs from the copy built in; rebuild";
    cLeagueData data;
    EXPECT_TRUE(ReadContentText(cLeagueData::RESOURCE_PATH, *text, data));
    // GoogleTest evaluates the streamed message when the check fails, so front() is not called on
    // an empty list when there are no errors.
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << log.Lines(engine::LogType::Error).front();
    data.Init();
    for (int island = 0; island < static_cast<int>(eIsland::COUNT); ++island)
        EXPECT_EQ(data.GetLeagueSize(static_cast<eIsland>(island)), 30);
    // −0.5 has an exact float form, so plain equality is enough here.
    EXPECT_EQ(data.m_StandingModifierFor_2nd, -0.5f);
}

// Points the assets path at a temporary folder, where a test can write its own
// Data/LeagueData.json. The starting document is parsed from the built-in copy, so a test changes
// one thing in otherwise valid data.
class LeagueFile : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetAssetsPath(m_Dir.Path());
        std::filesystem::create_directories(m_Dir.Path() / "Data");
        m_Authored = nlohmann::json::parse(std::string(EmbeddedContent(cLeagueData::RESOURCE_PATH)));
    }
    void TearDown() override {
        // The assets path is shared by the whole process. Left on the temporary folder, it would
        // send later tests there for their content.
        engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
        engine::Resources::ClearCache();
    }
    // A member outlives TearDown, so the assets path no longer names this folder by the time it is
    // destroyed.
    testing_support::TempDir m_Dir;
    nlohmann::json m_Authored;
};

// Each case puts one mistake into valid data and expects two log lines, one that names the exact
// spot and one that says the built-in data is used, and then a usable league.
TEST_F(LeagueFile, EachCheckFallsBackOnTheBuiltInCopy) {
    struct Case {
        std::function<void(nlohmann::json&)> edit;
        std::string logged;
    };
    // The indexes follow the authored order: league 0 is RUKO, so naming league 1 RUKO as well
    // makes league 1 the duplicate, and entry 4 is TAVI. Target lists have nine entries, for build
    // counts 0 to 8, so erasing index 8 leaves one too few. 1e39 fits a double but is above the
    // largest float, about 3.4e38.
    const Case cases[] = {
        {[](auto& j) { j["m_Leagues"][1]["m_Island"] = "RUKO"; }, "m_Leagues[1].m_Island: RUKO has an earlier league"},
        {[](auto& j) { j["m_Leagues"].erase(4); }, "m_Leagues: no league for TAVI"},
        {[](auto& j) { j["m_Leagues"][0]["m_Island"] = "NONE"; }, "m_Leagues[0].m_Island: NONE is not a home island"},
        {[](auto& j) { j["m_Leagues"][2]["m_LeagueOpponents"] = nlohmann::json::array(); },
         "m_Leagues[2].m_LeagueOpponents: needs at least one opponent"},
        {[](auto& j) { j["m_Leagues"][0]["m_LeagueOpponents"][3] = j["m_Leagues"][0]["m_LeagueOpponents"][0]; },
         "m_Leagues[0].m_LeagueOpponents: opponent 68 is listed twice"},
        {[](auto& j) { j["m_Leagues"][0]["m_LeagueOpponents"][3] = -2; }, "m_Leagues[0].m_LeagueOpponents: -2 is no opponent index"},
        {[](auto& j) { j["m_Leagues"][1]["m_LeagueOpponents"][0] = 320; },
         "m_Leagues[1].m_LeagueOpponents: opponent 320 lies beyond the 320 opponent names"},
        {[](auto& j) { j["m_Leagues"][3]["m_IslandBuildCountToTargetStanding"].erase(8); },
         "m_Leagues[3].m_IslandBuildCountToTargetStanding: needs a target for each build count 0 to 8"},
        {[](auto& j) { j["m_Leagues"][3]["m_IslandBuildCountToTargetStanding"][0] = 31; },
         "m_Leagues[3].m_IslandBuildCountToTargetStanding: 31 is not a standing in 1..30"},
        {[](auto& j) { j["m_Leagues"][3]["m_IslandBuildCountToTargetStanding"][8] = 0; },
         "m_Leagues[3].m_IslandBuildCountToTargetStanding: 0 is not a standing in 1..30"},
        {[](auto& j) { j["m_StandingModifierFor_DNF"] = 1e39; }, "m_StandingModifierFor_DNF: 1e+39 is out of the range of a float"},
        {[](auto& j) { j.erase("m_StandingModifierFor_1st"); }, "m_StandingModifierFor_1st: missing"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the mistakes from adding up.
        nlohmann::json doc = m_Authored;
        c.edit(doc);
        // The temporary stream is closed at the end of this statement, so the file is complete on
        // disk before Load reads it.
        std::ofstream(m_Dir.Path() / "Data" / "LeagueData.json") << doc.dump(2);
        LogCapture log;
        cLeagueData data = cLeagueData::Load();
        EXPECT_EQ(log.Count("Data/LeagueData: " + c.logged), 1) << c.logged;
        EXPECT_EQ(log.Count("Data/LeagueData: the file is invalid, the built-in league data is used"), 1) << c.logged;
        data.Init();
        // TAVI is the league that the second case erases. Its size of 30 shows that the whole
        // built-in copy replaced the file, not just the entries that failed.
        EXPECT_EQ(data.GetLeagueSize(eIsland::TAVI), 30) << c.logged;
    }
}

// ---------------------------------------------------------------- the standing a race gives

// The save manager with the player record in a save folder, the metagame manager with the
// leagues from their file, and the leaderboard page; the player is past the competitive tutorial.
class LeagueStanding : public save_test::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        Start();
        // Without this step a race would store the standing unmoved, as the tutorial test below
        // shows, and the cases that expect a move would fail.
        Player().SetFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01, true);
    }
    void TearDown() override {
        // The save manager goes before the base fixture tears down the save folder it works on.
        saves.reset();
        SaveFolderTest::TearDown();
    }
    // A start of the game on the save folder's files.
    void Start() {
        // The old save manager, world and Main state are dropped before new ones are built on the
        // same folder, so a second call acts as quitting and starting again. What the game then
        // knows comes from the files. Pointers and references taken before the call must not be
        // used after it.
        saves.reset();
        engine::World::Get().Reset();
        Main::ResetForTests();
        saves = std::make_unique<data_test::CountedSaves>(true);
        metagame = data_test::Register<cMetagameManager>("Metagame");
        page = data_test::Register<cLeaderboardScreen>("Leaderboard");
        RunFrames(1);
    }
    // The record is looked up at each call, so this stays right after Start has replaced it. A
    // reference kept across Start would not.
    static Record& Player() { return *Main::SaveDataPlayer(); }
    cLeagueData& Leagues() { return metagame->m_LeagueData; }
    // RUKO's target standing at build count 2, which the island is built up to.
    void TargetAtTwoBuilds(int target) {
        for (cLeagueData::cLeague& league : Leagues().m_Leagues)
            if (league.m_Island == eIsland::RUKO) league.m_IslandBuildCountToTargetStanding[2] = target;
        // Init runs again after the table is edited by hand, in the same order as after reading a
        // file.
        Leagues().Init();
        Player().SetIslandHouseUpgrade(eIsland::RUKO, Enums::eIslandUpgrade::UPGRADE_2);
        Player().SetIslandPropsUpgrade(eIsland::RUKO, Enums::eIslandUpgrade::UPGRADE_2);
    }
    // Checks what RecalculateLeagueStanding passed to the leaderboard page: the league, and the
    // positions before and after the race.
    void ExpectHanded(eIsland league, int nOld, int nNew) const {
        EXPECT_EQ(page->m_League, league);
        EXPECT_EQ(page->m_nOldLeaguePosition, nOld);
        EXPECT_EQ(page->m_nNewLeaguePosition, nNew);
    }

    std::unique_ptr<data_test::CountedSaves> saves;
    // Both pointers are set anew by Start, and the fixture does not delete them.
    cMetagameManager* metagame = nullptr;
    cLeaderboardScreen* page = nullptr;
};

struct StandingCase {
    // Also used as the test name, so it must be unique and made of letters and digits.
    const char* name;
    int stored;  // -1: never ranked
    int target;
    int place;   // 0: not finished
    int expected;
};

// GoogleTest finds this by argument type and prints the case name on failure instead of the raw
// bytes of the struct.
void PrintTo(const StandingCase& c, std::ostream* os) { *os << c.name; }

class RaceStanding : public LeagueStanding, public testing::WithParamInterface<StandingCase> {};

// The expected values follow one rule. The distance to the target times 0.33 is added to the
// modifier for the place, but only when both point the same way. The sum is truncated toward zero,
// limited to 10 places and kept within 1 to 30. From 2 with target 1, a first place gives −0.33 −
// 1 = −1.33, so one place up to 1.
TEST_P(RaceStanding, ARaceMovesTheStandingByPlaceAndPull) {
    const StandingCase& c = GetParam();
    TargetAtTwoBuilds(c.target);
    Player().SetLeagueStanding(eIsland::RUKO, c.stored);
    // A never-ranked player counts as last, so the page must show 30 as the old position and not
    // the stored −1.
    const int before = c.stored < 1 ? 30 : c.stored;
    const int savesBefore = saves->count;
    Leagues().RecalculateLeagueStanding(eIsland::RUKO, c.place);
    EXPECT_EQ(Player().GetLeagueStanding(eIsland::RUKO), c.expected);
    EXPECT_EQ(Leagues().GetCurrentLeagueStanding(eIsland::RUKO), c.expected);
    ExpectHanded(eIsland::RUKO, before, c.expected);
    // One save per race, also in the cases where the standing stays the same.
    EXPECT_EQ(saves->count, savesBefore + 1);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_LEADERBOARD), c.expected == 1 ? eChestType::PLATINUM : eChestType::NOT_SET);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceStanding,
    testing::Values(
        // Standing 12, target 5: a first place pulls 7 × 0.33 = 2.31 and adds −1, so 3 places up.
        StandingCase{"FirstPlacePulledTowardTheTarget", 12, 5, 1, 9},
        // The pull works only with the place: a third place pulls nowhere up, +0.5 truncates to 0.
        StandingCase{"ThirdPlaceNotPulledUp", 12, 5, 3, 12},
        StandingCase{"SecondPlaceAboveTheTargetStays", 12, 20, 2, 12},
        // Target 4 places up: −1.32 − 0.5 = −1.82, one place.
        StandingCase{"SecondPlacePulledUpOnePlace", 12, 8, 2, 11},
        // Target 8 places down: 2.64 + 0.5, three places down.
        StandingCase{"ThirdPlacePulledDown", 12, 20, 3, 15},
        StandingCase{"NotFinishedDropsOnePlace", 12, 12, 0, 13},
        StandingCase{"APlaceBeyondThirdCountsAsNotFinished", 12, 12, 4, 13},
        StandingCase{"NeverRankedStartsLast", -1, 30, 1, 29},
        // −29 × 0.33 − 1 = −10.57: cut to 10 places.
        StandingCase{"AMoveIsCutToTenPlaces", 30, 1, 1, 20},
        StandingCase{"LastPlaceStaysInTheLeague", 30, 30, 0, 30},
        StandingCase{"ReachingFirstAwardsTheChest", 2, 1, 1, 1}),
    [](const testing::TestParamInfo<StandingCase>& info) { return std::string(info.param.name); });

// Modifiers of ±50 press against both limits. From 6, the move is cut to 10 up, which would give
// −4 and ends at 1. From 25, 10 down would give 35 and ends at 30. From 12, neither end is
// reached, so the cut shows alone: 22.
TEST_F(LeagueStanding, TheStandingNeverLeavesTheLeague) {
    TargetAtTwoBuilds(15);
    Leagues().m_StandingModifierFor_1st = -50;
    Leagues().m_StandingModifierFor_DNF = 50;
    Player().SetLeagueStanding(eIsland::RUKO, 6);
    Leagues().RecalculateLeagueStanding(eIsland::RUKO, 1);
    EXPECT_EQ(Player().GetLeagueStanding(eIsland::RUKO), 1);
    // Set directly, since a race no longer moves a player who stands first.
    Player().SetLeagueStanding(eIsland::RUKO, 25);
    Leagues().RecalculateLeagueStanding(eIsland::RUKO, 0);
    EXPECT_EQ(Player().GetLeagueStanding(eIsland::RUKO), 30);
    Player().SetLeagueStanding(eIsland::RUKO, 12);
    Leagues().RecalculateLeagueStanding(eIsland::RUKO, 0);
    EXPECT_EQ(Player().GetLeagueStanding(eIsland::RUKO), 22) << "cut to 10 places";
}

TEST_F(LeagueStanding, BeforeTheTutorialRaceOrAfterABossTheStandingIsStoredUnmoved) {
    // The first pass leaves the tutorial race open with no boss beaten, the second completes it
    // with a boss just beaten, so each condition is tested alone.
    for (bool tutorial : {true, false}) {
        Player().SetFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_01, !tutorial);
        Player().SetRecentDefeatedBoss(tutorial ? eIsland::NONE : eIsland::SELVA);
        // Back to never ranked, because the first pass stores 30 and would hide a second pass that
        // stores nothing.
        Player().SetLeagueStanding(eIsland::SELVA, -1);
        // The selected island differs from the league passed in, so the checks show that the
        // argument decides which standing is stored.
        Player().SetIslandSelected(eIsland::RUKO);
        const int savesBefore = saves->count;
        Leagues().RecalculateLeagueStanding(eIsland::SELVA, 1);
        EXPECT_EQ(Player().GetLeagueStanding(eIsland::SELVA), 30) << "the league size is stored";
        ExpectHanded(eIsland::SELVA, 30, 30);
        EXPECT_EQ(saves->count, savesBefore + 1);
    }
}

TEST_F(LeagueStanding, FirstPlaceIsFinalAndItsChestComesOnce) {
    Player().SetIslandSelected(eIsland::PIMLO);
    Player().SetLeagueStanding(eIsland::PIMLO, 2);
    // No target needs setting: a target of 1 adds −0.33 to the −1, and a lower-placed target adds
    // nothing, so both lead from 2 to 1.
    Leagues().RecalculateLeagueStanding(eIsland::PIMLO, 1);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_LEADERBOARD), eChestType::PLATINUM);
    EXPECT_EQ(Player().GetChestIslandFromSlot(eChestSlot::SLOT_LEADERBOARD), eIsland::PIMLO);
    ExpectHanded(eIsland::PIMLO, 2, 1);
    // The page runs its trophy sequence, which leads on to the chest.
    EXPECT_TRUE(page->m_b1stPlaceLeaderboardSequence);

    // The chest is opened; later races leave first place alone: nothing stored, saved or won.
    Player().RemoveChestFromSlot(eChestSlot::SLOT_LEADERBOARD);
    // Counted after the chest is removed, so the comparison covers just the three races.
    const int savesBefore = saves->count;
    // Place 0 matters most here: at another standing it costs a place, and here it must not.
    for (int place : {1, 3, 0}) {
        Leagues().RecalculateLeagueStanding(eIsland::PIMLO, place);
        EXPECT_EQ(Player().GetLeagueStanding(eIsland::PIMLO), 1);
        ExpectHanded(eIsland::PIMLO, 1, 1);
    }
    EXPECT_EQ(saves->count, savesBefore);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_LEADERBOARD), eChestType::NOT_SET);
}

TEST_F(LeagueStanding, AnIslandWithoutALeagueIsRefusedAndLogged) {
    for (eIsland island : {eIsland::NONE, eIsland::COUNT, eIsland::SAVE_DATA_COUNT}) {
        LogCapture log;
        const int savesBefore = saves->count;
        EXPECT_EQ(Leagues().GetLeagueSize(island), 0);
        EXPECT_EQ(Leagues().GetCurrentLeagueStanding(island), 0);
        Leagues().RecalculateLeagueStanding(island, 1);
        EXPECT_EQ(saves->count, savesBefore);
        // The page still has no league, so the refusal comes before anything is handed over.
        EXPECT_EQ(page->m_League, eIsland::NONE);
        // One line from each of the three calls: size, current standing and recalculation.
        EXPECT_EQ(log.Count("LeagueData: no league for island"), 3);
    }
}

TEST_F(LeagueStanding, OutOfRangeRecordValuesReadAsTheNearestEnd) {
    // A standing beyond the league reads as last place.
    Player().SetLeagueStanding(eIsland::BORUN, 45);
    EXPECT_EQ(Leagues().GetCurrentLeagueStanding(eIsland::BORUN), 30);
    // Upgrade levels beyond their range use the last target (1 here: a first place pulls 9 up).
    Player().SetIslandSelected(eIsland::BORUN);
    // Written straight into the field to put a level there that is no upgrade step.
    Player().m_nIslandHouseUpgrades[static_cast<size_t>(eIsland::BORUN)] = 40;
    LogCapture log;
    Leagues().RecalculateLeagueStanding(eIsland::BORUN, 1);
    EXPECT_EQ(log.Count("LeagueData: build count 40 of BORUN has no target standing; the nearest is used"), 1);
    // The stored 45 counts as 30. With target 1 the sum is −29 × 0.33 − 1 = −10.57, cut to 10
    // places, which gives 20.
    EXPECT_EQ(Player().GetLeagueStanding(eIsland::BORUN), 20);
}

// ---------------------------------------------------------------- the standing in the save file

TEST_F(LeagueStanding, TheStandingSurvivesASaveAndALoad) {
    Player().SetIslandSelected(eIsland::TAVI);
    Player().SetLeagueStanding(eIsland::TAVI, 17);
    Leagues().RecalculateLeagueStanding(eIsland::TAVI, 1);  // saves
    Start();
    // The race moved 17 to 16, so 16 after the restart is the raced standing and not the one set
    // by hand.
    EXPECT_EQ(Player().GetLeagueStanding(eIsland::TAVI), 16);
    EXPECT_EQ(Leagues().GetCurrentLeagueStanding(eIsland::TAVI), 16);
    // A league without a race keeps its −1 through the file and is not saved as last place.
    EXPECT_EQ(Player().GetLeagueStanding(eIsland::RUKO), -1);
}

TEST_F(LeagueStanding, AnOldSaveWithoutStandingsStartsEveryLeagueLast) {
    // A file of a build that kept no standings: the member is null.
    Player().m_Coins = 321;
    // The old file is made from a current record with one member set to null, so the rest of it
    // stays readable.
    engine::nrbf::ObjectPtr old = Player().ToNrbf();
    (*old)["m_LeagueStandings"] = engine::nrbf::Value();
    const engine::nrbf::WriteResult bytes = engine::nrbf::NrbfWriter().Write(engine::nrbf::Value(old));
    ASSERT_TRUE(bytes.ok()) << bytes.error;
    // Binary mode keeps the bytes free of newline translation, and truncation removes the rest of
    // a longer earlier file. The stream closes with the statement, before Start reads the file.
    std::ofstream(saves->File(*saves->player), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.bytes.data()), static_cast<std::streamsize>(bytes.bytes.size()));

    Start();
    // A rejected file could also leave every league at 30. The coins tell the two apart.
    EXPECT_EQ(Player().Coins(), 321) << "the old file was read";
    for (int island = 0; island < static_cast<int>(eIsland::COUNT); ++island)
        EXPECT_EQ(Leagues().GetCurrentLeagueStanding(static_cast<eIsland>(island)), 30);
    // A standing must also be storable after the null member was loaded: 30 goes to 29, and the
    // second start reads it back from the file.
    Leagues().RecalculateLeagueStanding(eIsland::RUKO, 1);
    Start();
    EXPECT_EQ(Player().GetLeagueStanding(eIsland::RUKO), 29);
}

}  // namespace
