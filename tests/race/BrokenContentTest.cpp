// Content files with a fault the game cannot use: a number beyond a double's range, an integer
// field given 1e39, a set longer than any track, a negative mode index. Each is refused with the
// file and the place when the game starts, the game runs on the copy built into it, and a whole
// race on it finishes.
#include <gtest/gtest.h>

#include <string>

#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/Application.h"
#include "engine/objects/Resources.h"
#include "tests/race/RaceSceneFixture.h"
#include "tests/support/AssetsOverlay.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SeededRaces.h"

namespace race_scene {
namespace {

struct BrokenFile {
    const char* name;
    const char* file;   // under the assets folder
    const char* after;  // the edit replaces the number that follows the first of these texts
    const char* token;  // the new number (or a member, put in before the next one)
    // The error line: "<resource>: <problem>"; a problem that starts with "line " is the JSON
    // reader's, whose place the test works out from the edit.
    const char* problem;
    const char* fallback;  // the line that says the built-in copy is used
};

const BrokenFile kFiles[] = {
    {"NumberBeyondADoubleInTheSetLibrary", "Track/SetData.json", "\"m_nSetLength\": ", "1e999",
     "line: number overflow parsing '1e999'", "Track/SetData: the file is invalid, the built-in set library is used"},
    {"NegativeNumberBeyondADoubleInACatalogueCurve", "Data/JetskiData.json", "\"time\": ", "-1e999",
     "line: number overflow parsing '-1e999'", "Data/JetskiData: the file is invalid, the built-in jetski catalogue is used"},
    {"NumberBeyondADoubleInTheAIData", "Race/AIData.json", "IgnoreProbability\": ", "1e999",
     "line: number overflow parsing '1e999'", "Race/AIData: the file is invalid, the built-in AI data is used"},
    {"FloatBeyondAnIntInAnIntegerField", "Data/LeagueData.json", "\"m_LeagueOpponents\": [", "1e39",
     "m_Leagues[0].m_LeagueOpponents[0]: 1e+39 is out of range (-2147483648 to 2147483647)",
     "Data/LeagueData: the file is invalid, the built-in league data is used"},
    {"ASetLongerThanAnyTrack", "Track/SetData.json", "\"m_nSetLength\": ", "2147483647",
     "m_Sets[0].m_nSetLength: 2147483647 lies outside 1..1000",
     "Track/SetData: the file is invalid, the built-in set library is used"},
    {"ANumberBeyondADoubleInTheJetskiOffsets", "Data/JetskiOffset.json", "\"scale\": ", "1e999",
     "line: number overflow parsing '1e999'", "Data/JetskiOffset: the file is invalid, the built-in jetski offset table is used"},
    {"ANegativeSpeedModeIndex", "Managers/TweakablesManager.json", "\"fields\": {", "\"m_SpeedMode\": -2,",
     "cTweakablesManager.m_SpeedMode: -2 is no mode index (the modes are numbered from 0); the built-in value is used", nullptr},
};

// The length of the number that starts at `at` (0 for none).
size_t NumberLength(const std::string& text, size_t at) {
    size_t end = at;
    while (end < text.size() && std::string_view("+-.0123456789eE").find(text[end]) != std::string_view::npos) ++end;
    return end - at;
}

class BrokenContent : public FixedClockRaceScene, public ::testing::WithParamInterface<BrokenFile> {
protected:
    void TearDown() override {
        FixedClockRaceScene::TearDown();
        engine::Application::SetAssetsPath(JETRACE_ASSETS_DIR);
        engine::Resources::ClearCache();
    }
    testing_support::AssetsOverlay m_Assets;
};

TEST_P(BrokenContent, IsRefusedWithTheFileAndThePlaceAndARaceOnTheBuiltInCopyFinishes) {
    const BrokenFile& c = GetParam();
    std::string text = m_Assets.Original(c.file);
    const size_t at = text.find(c.after) + std::string_view(c.after).size();
    text.replace(at, NumberLength(text, at), c.token);
    m_Assets.Replace(c.file, text);
    engine::Application::SetAssetsPath(m_Assets.Path());
    engine::Resources::ClearCache();

    const std::string resource = std::string(c.file).substr(0, std::string_view(c.file).rfind('.'));
    std::string problem = c.problem;
    if (problem.rfind("line: ", 0) == 0) {
        // Line and column of the token's last character.
        const size_t lineStart = text.rfind('\n', at) + 1;
        const long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n');
        problem = "not readable as JSON (line " + std::to_string(line) + ", column " +
                  std::to_string(at - lineStart + std::string_view(c.token).size()) + ": " + problem.substr(6) + ")";
    }
    testing_support::LogCapture log;
    BootSettled();
    EXPECT_EQ(log.Count(resource + ": " + problem), 1) << testing::PrintToString(log.Lines(engine::LogType::Error));
    if (c.fallback) {
        EXPECT_EQ(log.Count(c.fallback), 1) << testing::PrintToString(log.Lines(engine::LogType::Error));
    }
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), c.fallback ? 2u : 1u)
        << "the fault and the fallback, nothing else: " << testing::PrintToString(log.Lines(engine::LogType::Error));
    EXPECT_EQ(Main::TweakablesManager->m_SpeedMode, 0);

    // The built-in copy carries the race: the player's racer (on the autopilot) reaches the line.
    const testing_support::sSeededRace race = testing_support::SeededRaces::Run(2);
    EXPECT_GE(race.trackLength, Main::TweakablesManager->m_nTargetTrackLength);
    EXPECT_LT(race.trackLength, 2 * Main::TweakablesManager->m_nTargetTrackLength);
    EXPECT_TRUE(race.finished[0]) << "the player's racer did not finish";
    EXPECT_GT(race.finishTime[0], 20.0f);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenContent, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace race_scene
