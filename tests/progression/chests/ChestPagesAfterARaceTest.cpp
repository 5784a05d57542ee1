// A won race's chest through the game scene and its buttons: the chest reward page, the results,
// the chests page where the chest starts and is skipped for gems, the chest-opening page tapped
// through, and back to the title; the contents are booked once, and a relaunch reads the empty
// slot and the balances back.
#include <gtest/gtest.h>

#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cCelebrationScreen.h"
#include "progression/chests/cChestSlotUI.h"
#include "progression/chests/cChestsScreen.h"
#include "tests/race/RaceSceneFixture.h"

namespace race_scene {
namespace {

using Enums::eChestSlot;
using Enums::eChestType;

class ChestPagesAfterARace : public FixedClockRaceScene {};

TEST_F(ChestPagesAfterARace, AWonChestIsStartedSkippedOpenedAndBookedOnce) {
    BootSettled([](Record& r) {
        Veteran(r);
        for (eChestSlot slot : {eChestSlot::SLOT_MAIN, eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3})
            r.RemoveChestFromSlot(slot);
        r.SetGems(1000);
    });
    // Nothing else on the chests page calls for attention.
    for (eChestSlot slot : {eChestSlot::SLOT_FREE_1, eChestSlot::SLOT_RACE_1, eChestSlot::SLOT_RACE_2}) Player().RemoveChestFromSlot(slot);
    std::vector<cCelebrationScreen::sOpenedChest> opened;
    const engine::Subscription watch =
        cCelebrationScreen::OnChestOpened.Scoped([&](const cCelebrationScreen::sOpenedChest& c) { opened.push_back(c); });

    // A race won (the opponents left at the start line), and its chest put in the first waiting slot.
    ASSERT_TRUE(WinRaceAlone());
    ASSERT_EQ(Human().GetFinishPosition(), 1);
    const eChestType won = Race().m_LastBooking.chest;
    ASSERT_NE(won, eChestType::NOT_SET);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_1), won);
    const int coins = Player().Coins(), gems = Player().Gems();

    // The reward page, the results, and the chests page from the results.
    ASSERT_TRUE(PressWhenShown(cPage::CHEST_REWARD_SCREEN, cButton::CHEST_REWARD_CLOSE));
    for (double t = 0; t < 10 && !UI().IsPageActive(cPage::LEADER_BOARD_SCREEN); t += 1.0 / 60.0) RunFrames(1);
    ASSERT_TRUE(PressWhenShown(cPage::RESULTS_SCREEN, cButton::RESULTS_CHESTS_ENTER));
    ASSERT_TRUE(RunUntilState(cGameManager::CHESTS_SCREEN, 5));
    RunFrames(60);
    cChestsScreen& chests = *Main::ChestsScreen;
    cChestSlotUI& first = *chests.m_ChestSlots[0].get();
    ASSERT_TRUE(first.m_OpenButton.get()->Press());
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_MAIN), won);
    RunFrames(40);  // the fly-in
    cChestSlotUI& main = *chests.m_MainChestSlot.get();
    const int price = main.GetChestPrice();
    ASSERT_GT(price, 0);
    ASSERT_TRUE(main.m_BuyForGemsButton.get()->Press());

    // The opening, tapped through; with nothing left to open it ends on the title.
    for (int frame = 0; frame < 60 * 20 && State() != cGameManager::TITLE_SCREEN; ++frame) {
        if (frame % 3 == 0)
            engine::InputInjector::Tap(
                {0.5f * static_cast<float>(engine::Screen::width()), 0.5f * static_cast<float>(engine::Screen::height())});
        RunFrames(1);
    }
    ASSERT_EQ(State(), cGameManager::TITLE_SCREEN);
    RunFrames(30);
    EXPECT_FALSE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, won);
    EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_MAIN);
    EXPECT_EQ(opened[0].source, Enums::eChestSource::SKIP);
    EXPECT_EQ(Player().Coins(), coins + opened[0].coins);
    EXPECT_EQ(Player().Gems(), gems - price + opened[0].gems);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_MAIN), eChestType::NOT_SET);

    // Launched again on the same files: the slot is still empty and nothing is granted again.
    const int coinsAfter = Player().Coins(), gemsAfter = Player().Gems();
    engine::World::Get().Reset();
    Boot();
    RunFrames(60);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_MAIN), eChestType::NOT_SET);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_1), eChestType::NOT_SET);
    EXPECT_EQ(Player().Coins(), coinsAfter);
    EXPECT_EQ(Player().Gems(), gemsAfter);
}

}  // namespace
}  // namespace race_scene
