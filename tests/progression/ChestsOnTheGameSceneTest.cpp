// The chest model in the game scene: the first frame of a new player, a leaderboard chest
// opened at start-up without its page, and the chests page refreshed on a resume while shown.
#include <gtest/gtest.h>

#include "core/flow/cTimeManager.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cCelebrationScreen.h"
#include "progression/chests/cChestsScreen.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using Enums::eChestSlot;
using Enums::eChestType;
using game_scene::Record;

// Boots the game scene on a fixed clock and keeps every opened chest that the celebration screen
// announces, so a test can tell an opening from a mere change of slot.
class ChestsOnTheGameScene : public game_scene::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        engine::Clock::UseFixed(engine::DateTime::FromParts(2026, 3, 2, 9)->Ticks(), 0);
        // The event is static and the handler captures this fixture, so it must be unsubscribed
        // before the fixture goes away.
        m_Token = cCelebrationScreen::OnChestOpened.Subscribe([this](const cCelebrationScreen::sOpenedChest& c) { opened.push_back(c); });
    }
    void TearDown() override {
        cCelebrationScreen::OnChestOpened.Unsubscribe(m_Token);
        // The fixed clock is global and would otherwise carry over into later tests.
        engine::Clock::UseSystem();
        GameSceneFixture::TearDown();
    }
    std::vector<cCelebrationScreen::sOpenedChest> opened;
    int m_Token = 0;
};

TEST_F(ChestsOnTheGameScene, ANewPlayersFirstFrameFillsTheFreeAndBothRaceSlots) {
    Boot();
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_FREE_1), eChestType::FREE);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_RACE_1), eChestType::RACE);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_RACE_2), eChestType::RACE);
    // Filling the slots must not count as opening them.
    EXPECT_TRUE(opened.empty());
}

TEST_F(ChestsOnTheGameScene, ALeaderboardChestWaitingAtStartUpIsOpenedWithoutItsPageAndSaved) {
    int coins = 0;
    Boot([&coins](Record& r) {
        game_scene::Veteran(r);
        r.PutChestInSlot(eChestSlot::SLOT_LEADERBOARD, eChestType::PLATINUM, Enums::eIsland::RUKO);
        // Read after the record is prepared but before start-up opens the chest, so this is the
        // balance without the grant.
        coins = r.Coins();
    });
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, eChestType::PLATINUM);
    EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_LEADERBOARD);
    EXPECT_EQ(opened[0].source, Enums::eChestSource::FREE);
    // The announced amount must be paid exactly once, on top of the earlier balance.
    EXPECT_EQ(Player().Coins(), coins + opened[0].coins);
    EXPECT_FALSE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_LEADERBOARD), eChestType::NOT_SET);
    const int granted = Player().Coins();

    // A relaunch reads the grant and the empty slot: nothing opens twice.
    opened.clear();
    // Booting without a callback leaves the saved record as it is, so the unchanged balance proves
    // that the grant and the emptied slot were both saved.
    Boot();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Player().Coins(), granted);
}

TEST_F(ChestsOnTheGameScene, AResumeRefreshesTheChestsPageOnlyWhileItIsShown) {
    BootSettled();
    cChestsScreen& chests = *Main::ChestsScreen;
    const int before = chests.m_nRefreshes;
    // The page is hidden here, so the resume must leave the counter alone.
    Main::TimeManager->ResumeGame();
    EXPECT_EQ(chests.m_nRefreshes, before);
    UI().ShowPage(cPage::CHESTS_SCREEN);
    RunFrames(60);
    // Taken after 60 frames, so refreshes caused by showing the page are already counted and the
    // next resume must add exactly one.
    const int shown = chests.m_nRefreshes;  // the showing refreshed the page
    EXPECT_GT(shown, before);
    Main::TimeManager->ResumeGame();
    EXPECT_EQ(chests.m_nRefreshes, shown + 1);
}

}  // namespace
