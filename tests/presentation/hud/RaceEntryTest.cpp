// The race entry page (never shown by this edition's race preparation): the rows revealed one
// every 0.75 s, then the countdown 1 s after the last.
#include <gtest/gtest.h>

#include "presentation/hud/cRaceEntryPlayerList.h"
#include "presentation/hud/cRaceEntryScreen.h"
#include "tests/race/RaceSceneFixture.h"
#include "race/ai/cAIManager.h"

namespace {

using namespace race_scene;
using eState = cRaceEntryScreen::eState;

class RaceEntry : public RaceSceneFixture {
protected:
    // Opens the page and runs one frame before looking up the screen, so the caller gets it with
    // its first rows already set. The caller then drives it with Step.
    cRaceEntryScreen& Show(cPage::ePage page) {
        UI().ShowPage(page);
        RunFrames(1);
        return *UI().TryGetPage(page)->GetComponentInChildren<cRaceEntryScreen>(true);
    }
};

TEST_F(RaceEntry, OpponentsAppearOneByOneAndThenTheCountdownStarts) {
    // Each opponent adds one GET_AI state before the countdown. A boss race has an opponent but
    // skips those states, because its row is filled from the start.
    const struct {
        const char* name;
        int opponents;
        bool boss;
        std::vector<eState> states;
    } cases[] = {
        {"two opponents", 2, false, {eState::GET_AI_1_DATA, eState::GET_AI_2_DATA, eState::STARTING_RACE, eState::DONE}},
        {"one opponent", 1, false, {eState::GET_AI_1_DATA, eState::STARTING_RACE, eState::DONE}},
        {"no opponent", 0, false, {eState::STARTING_RACE, eState::DONE}},
        {"boss race", 1, true, {eState::STARTING_RACE, eState::DONE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new scene. The framework has already called SetUp once, so the old
        // scene is taken down first; the last one is left to the framework's own TearDown.
        TearDown();
        SetUp();
        PrepareRace();
        // The number of opponents and the boss must be set before the page opens, because its rows
        // and first state are checked right after Show.
        Main::AIManager->m_nActivePlayers = c.opponents;
        if (c.boss) Race().m_ActiveBossRace = Enums::eIsland::SELVA;
        cRaceEntryScreen& entry = Show(c.boss ? cPage::BOSSRACEENTRY_SCREEN : cPage::RACEENTRY_SCREEN);
        EXPECT_TRUE(entry.m_PlayerList[0].get()->IsFilled());
        // Rows beyond the opponents are hidden; a boss race shows its boss at once.
        EXPECT_EQ(entry.m_PlayerList[2].get()->gameObject().activeSelf(), !c.boss && c.opponents >= 2);
        EXPECT_EQ(entry.m_PlayerList[1].get()->IsFilled(), c.boss);
        std::vector<eState> seen{entry.m_State};
        double revealAt = -1;
        // 300 steps are 5 s. The longest case needs 2 * 0.75 + 1 = 2.5 s.
        for (int f = 0; f < 300 && entry.m_State != eState::DONE; ++f) {
            entry.Step(1.0f / 60);
            if (entry.m_State != seen.back()) seen.push_back(entry.m_State);
            // The row is looked at after the step, so step f ends at (f + 1) / 60 s: 0.75 s is
            // reached at f = 44.
            if (revealAt < 0 && entry.m_PlayerList[1].get()->IsFilled()) revealAt = (f + 1) / 60.0;
        }
        EXPECT_EQ(seen, c.states);
        if (!c.boss && c.opponents > 0) {
            EXPECT_NEAR(revealAt, 0.75, 2.0 / 60);
        }
        // The end of the page's sequence must have moved the game on to its own countdown state.
        EXPECT_EQ(State(), cGameManager::LEVEL_STARTING);
    }
}

}  // namespace
