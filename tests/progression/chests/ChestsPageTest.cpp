// The chests page in the game scene: the chest slot elements by slot state, the skip price, the
// skip for gems (and its retry through the not-enough-gems popup), a waiting chest moved into the
// main slot with its fly-in, the free chest, leaving, and the chest tutorial's steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/utilities/cGlobalData.h"
#include "data/save/cSaveDataManager.h"
#include "platform/adverts/cAdvertsManager.h"
#include "tests/platform/adverts/RewardedVideoScript.h"
#include "progression/store/cNotEnoughGemsPopup.h"
#include "tests/progression/chests/ChestPageFixture.h"

namespace chest_pages {
namespace {

using Elements = cChestSlotUI::sElements;
using eFTUEStep = cChestsScreen::eFTUEStep;

class ChestsPage : public ChestPageFixture {};

TEST_F(ChestsPage, EachSlotElementShowsWhatItsSlotAllows) {
    // BRONZE skips for gems (3 h, 60 gems); FTUE for nothing (5 s, 0 gems). A main chest's time
    // is up once the reduction covers it.
    const struct {
        const char* name;
        eChestSlot slot;
        eChestType chest;  // NOT_SET: the slot is empty
        bool mainFull;     // a waiting slot's case: SLOT_MAIN holds a chest
        bool timeUp;       // the main slot's case: its time left is 0
        Elements shown;    // empty, open, buy, skip for free, timer
    } cases[] = {
        {"an empty waiting slot", eChestSlot::SLOT_2, eChestType::NOT_SET, false, false, {true, false, false, false, false}},
        {"a waiting chest, main empty", eChestSlot::SLOT_2, eChestType::BRONZE, false, false, {false, true, false, false, true}},
        {"a free waiting chest, main empty", eChestSlot::SLOT_2, eChestType::FTUE, false, false, {false, true, false, false, true}},
        {"a waiting chest, main full", eChestSlot::SLOT_2, eChestType::BRONZE, true, false, {false, false, true, false, true}},
        {"a free waiting chest, main full", eChestSlot::SLOT_2, eChestType::FTUE, true, false, {false, false, false, true, true}},
        {"an empty main slot", eChestSlot::SLOT_MAIN, eChestType::NOT_SET, false, false, {true, false, false, false, false}},
        {"a main chest counting down", eChestSlot::SLOT_MAIN, eChestType::BRONZE, false, false, {false, false, true, false, true}},
        {"a free main chest counting down", eChestSlot::SLOT_MAIN, eChestType::FTUE, false, false, {false, false, false, true, true}},
        {"a main chest unlocked", eChestSlot::SLOT_MAIN, eChestType::BRONZE, false, true, {false, true, false, false, false}},
        {"a free main chest unlocked", eChestSlot::SLOT_MAIN, eChestType::FTUE, false, true, {false, true, false, false, false}},
    };
    BootEmpty();
    ShowChests();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyChestSlots(Player());
        if (c.slot == eChestSlot::SLOT_MAIN && c.chest != eChestType::NOT_SET) {
            ASSERT_TRUE(Metagame().TryPlaceChestInSlot(c.chest, eIsland::RUKO, eChestSlot::SLOT_MAIN, false));
            if (c.timeUp) Player().SetMainChestSecondsReduction(1e6f);
        } else if (c.chest != eChestType::NOT_SET) {
            Player().PutChestInSlot(c.slot, c.chest, eIsland::RUKO);
            if (c.mainFull) {
                ASSERT_TRUE(Metagame().TryPlaceChestInSlot(eChestType::GOLD, eIsland::RUKO, eChestSlot::SLOT_MAIN, false));
            }
        }
        cChestSlotUI& slot = Slot(c.slot);
        slot.Refresh();
        EXPECT_EQ(slot.Elements(), c.shown);
        EXPECT_EQ(Shown(slot.m_OpenButton.get()), c.shown.open);
        EXPECT_EQ(Shown(slot.m_BuyForGemsButton.get()), c.shown.buy);
        EXPECT_EQ(Shown(slot.m_SkipForFreeButton.get()), c.shown.skipForFree);
        EXPECT_EQ(Shown(slot.m_TimerHolder.get()), c.shown.timer);
        EXPECT_EQ(Shown(slot.m_EmptySlotText.get()), c.shown.empty);
        if (c.slot == eChestSlot::SLOT_MAIN) {
            EXPECT_EQ(Shown(slot.m_ChestIcon.get()), !c.shown.empty);
        } else {
            EXPECT_EQ(slot.m_ChestIcon.get()->enabled(), !c.shown.empty);
            EXPECT_EQ(slot.m_ChestEmptyIcon.get()->enabled(), c.shown.empty);
        }
        if (!c.shown.empty) {
            EXPECT_EQ(slot.m_ChestIcon.get()->sprite(), Metagame().GetChestData(c.chest)->m_ChestSprite);
        }
        Player().SetMainChestSecondsReduction(0);
    }
}

TEST_F(ChestsPage, TheSkipPriceIsTheShareOfTheTimeLeftOfTheSkipGemsRoundedUp) {
    BootEmpty();
    // 45 minutes left of a 3-hour chest that skips for 60 gems: 15 gems.
    ASSERT_TRUE(Metagame().TryPlaceChestInSlot(eChestType::BRONZE, eIsland::RUKO, eChestSlot::SLOT_MAIN, false));
    Player().SetMainChestSecondsReduction(10800 - 2700);
    EXPECT_EQ(Slot(eChestSlot::SLOT_MAIN).GetChestPrice(), 15);
    // One second more starts another gem; a waiting chest costs its whole time.
    Player().SetMainChestSecondsReduction(10800 - 2701);
    EXPECT_EQ(Slot(eChestSlot::SLOT_MAIN).GetChestPrice(), 16);
    Player().PutChestInSlot(eChestSlot::SLOT_1, eChestType::SILVER, eIsland::RUKO);
    EXPECT_EQ(Slot(eChestSlot::SLOT_1).GetChestPrice(), 150);
    // A definition without a time to open, or a time left below 0, costs nothing; no price is negative.
    EXPECT_EQ(cChestSlotUI::ChestPrice(100, 0, 60), 0);
    EXPECT_EQ(cChestSlotUI::ChestPrice(100, -5, 60), 0);
    EXPECT_EQ(cChestSlotUI::ChestPrice(-30, 100, 60), 0);
    EXPECT_EQ(cChestSlotUI::ChestPrice(50, 100, -60), 0);
}

TEST_F(ChestsPage, AWaitingChestStartsInTheMainSlotAndFliesThere) {
    BootEmpty();
    Player().PutChestInSlot(eChestSlot::SLOT_1, eChestType::BRONZE, eIsland::RUKO);
    Player().PutChestInSlot(eChestSlot::SLOT_2, eChestType::SILVER, eIsland::BORUN);
    Player().SetMainChestSecondsReduction(500);
    ShowChests();
    cChestSlotUI& second = Slot(eChestSlot::SLOT_2);
    ASSERT_TRUE(second.m_OpenButton.get()->Press());

    // At once: the chest (with its island) in the main slot, its timer at its full time, the
    // reduction cleared, the waiting slot empty and saved, the placement reported.
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_MAIN), eChestType::SILVER);
    EXPECT_EQ(Player().GetChestIslandFromSlot(eChestSlot::SLOT_MAIN), eIsland::BORUN);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_2), eChestType::NOT_SET);
    EXPECT_FLOAT_EQ(Player().MainChestSecondsReduction(), 0);
    EXPECT_NEAR(Metagame().GetChestTimeLeft(eChestType::NOT_SET), 28800, 1);
    const auto placed = Events("chest-placed");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].gid, "chest");
    EXPECT_EQ(placed[0].p2, "SILVER");
    EXPECT_EQ(placed[0].data, "[BRONZE, null, null]");
    // The other waiting chest can no longer start: the main slot is taken.
    EXPECT_FALSE(Shown(Slot(eChestSlot::SLOT_1).m_OpenButton.get()));
    EXPECT_TRUE(Shown(Slot(eChestSlot::SLOT_1).m_BuyForGemsButton.get()));

    // The fly-in takes half a second; then the main slot shows the chest counting down.
    cChestsScreen::cChestSlotAssign& flight = Chests().m_ChestSlotAssign;
    EXPECT_TRUE(flight.Flying());
    EXPECT_FALSE(Shown(Slot(eChestSlot::SLOT_MAIN).m_ChestIcon.get()));
    int frames = 0;
    while (flight.Flying() && frames < 120) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_TRUE(Shown(Slot(eChestSlot::SLOT_MAIN).m_ChestIcon.get()));
    EXPECT_EQ(Slot(eChestSlot::SLOT_MAIN).m_TimerText.get()->text(), "08:00:00");
    EXPECT_TRUE(Shown(Chests().m_MainChestSilhouette.get()));

    // Relaunched, the game reads the moved chest back.
    engine::World::Get().Reset();
    Boot();
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_MAIN), eChestType::SILVER);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_2), eChestType::NOT_SET);
}

TEST_F(ChestsPage, AMainChestSkipsForGemsSavedBeforeItOpens) {
    BootEmpty([](Record& r) { r.SetGems(100); });
    ASSERT_TRUE(Metagame().TryPlaceChestInSlot(eChestType::BRONZE, eIsland::RUKO, eChestSlot::SLOT_MAIN, false));
    ShowChests();
    // 45 minutes left (the time the page took to come in counts too).
    Player().SetMainChestSecondsReduction(Metagame().GetChestTimeLeft(eChestType::NOT_SET) - 2700);
    // The first save after the press holds the gems paid and the chest not yet opened.
    int savedGems = -1;
    eChestType savedMain = eChestType::NOT_SET;
    const engine::Subscription saved = Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Scoped([&] {
        if (savedGems >= 0) return;
        savedGems = Player().Gems();
        savedMain = Player().GetChestTypeFromSlot(eChestSlot::SLOT_MAIN);
    });
    ASSERT_TRUE(Slot(eChestSlot::SLOT_MAIN).m_BuyForGemsButton.get()->Press());
    EXPECT_EQ(savedGems, 85);
    EXPECT_EQ(savedMain, eChestType::BRONZE);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_MAIN);
    EXPECT_EQ(opened[0].source, eChestSource::SKIP);
    EXPECT_EQ(Player().Gems(), 85 + opened[0].gems);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_MAIN), eChestType::NOT_SET);
    const auto skip = Events("chest-open");
    ASSERT_EQ(skip.size(), 1u);
    EXPECT_EQ(skip[0].gid, "gc");
    EXPECT_EQ(skip[0].p1, "gems");
    EXPECT_EQ(skip[0].p2, "BRONZE");
    EXPECT_EQ(skip[0].p3, 15);
    EXPECT_EQ(skip[0].p4, 85);
    EXPECT_EQ(skip[0].res, 2700);
    Settle();
    EXPECT_TRUE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::CHESTS_SCREEN));
}

TEST_F(ChestsPage, TooFewGemsOfferGemsAndTheRetrySkips) {
    BootEmpty([](Record& r) { r.SetGems(10); });
    FakeMakerSdk::SetOnline(true);  // the popup keeps what to retry only when it can offer gems
    Player().PutChestInSlot(eChestSlot::SLOT_1, eChestType::GOLD, eIsland::RUKO);
    ASSERT_TRUE(Metagame().TryPlaceChestInSlot(eChestType::BRONZE, eIsland::RUKO, eChestSlot::SLOT_MAIN, false));
    ShowChests();
    // The waiting GOLD chest skips for its whole price, 300 gems.
    ASSERT_TRUE(Slot(eChestSlot::SLOT_1).m_BuyForGemsButton.get()->Press());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Player().Gems(), 10);
    cNotEnoughGemsPopup& popup = *Main::NotEnoughGemsPopup;
    ASSERT_TRUE(popup.getPrice && popup.callback);
    EXPECT_EQ(popup.getPrice(), 300);
    EXPECT_EQ(popup.MissingGems(), 290);

    // The gems came: the retry skips the same chest.
    Player().SetGems(400);
    popup.callback();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, eChestType::GOLD);
    EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_1);
    EXPECT_EQ(opened[0].source, eChestSource::SKIP);
    EXPECT_EQ(Player().Gems(), 100 + opened[0].gems);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_1), eChestType::NOT_SET);
}

TEST_F(ChestsPage, TheFreeChestOpensForFreeAndALateVideoRewardLeavesThePageAsItIs) {
    BootEmpty();
    Player().PutChestInSlot(eChestSlot::SLOT_FREE_1, eChestType::FREE, eIsland::RUKO);
    ShowChests();
    // No video ready: the plain button; once one is ready the video button takes its place.
    EXPECT_TRUE(Shown(Chests().m_FreeChestOpenButton.get()));
    EXPECT_FALSE(Shown(Chests().m_FreeChestOpenWithVideoButton.get()));
    rewarded_video::Loaded();
    RunFrames(1);
    EXPECT_FALSE(Shown(Chests().m_FreeChestOpenButton.get()));
    EXPECT_TRUE(Shown(Chests().m_FreeChestOpenWithVideoButton.get()));
    Main::AdvertsManager->m_AdReady[2] = false;  // the video went to another page
    RunFrames(1);
    ASSERT_TRUE(Chests().m_FreeChestOpenButton.get()->Press());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_FREE_1);
    EXPECT_EQ(opened[0].source, eChestSource::FREE);
    // The free timer starts again from now.
    EXPECT_NEAR(Metagame().GetChestTimeLeft(eChestType::FREE), 14400, 1);

    // A video reward arriving with no free chest opens nothing and stays on the page.
    UI().ForceHidePage(cPage::CELEBRATION_SCREEN);
    ShowChests();
    Chests().OpenFreeChest();
    Settle();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(UI().IsPageActive(cPage::CHESTS_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
    EXPECT_TRUE(Shown(Chests().m_FreeChestUnavailableHolder.get()));
    // The cooldown counts down to the next free chest, about four hours away.
    const float left = Metagame().GetChestTimeLeft(eChestType::FREE);
    EXPECT_GT(left, 14390);
    const std::string shown(cGlobalData::GetFormattedTime(left, Enums::eTimeFormat::FREE_CHEST_TIMER).Text());
    EXPECT_EQ(Chests().m_FreeChestTimerText.get()->text(), shown);
}

TEST_F(ChestsPage, TheRaceChestOpensOnceItsFlagsAreComplete) {
    BootEmpty();
    ShowChests();
    // No race chest: the waiting look, the bar, no button.
    EXPECT_TRUE(Shown(Chests().m_RaceChestUnavailableHolder.get()));
    EXPECT_TRUE(Shown(Chests().m_RaceChestProgressBarHolder.get()));
    EXPECT_FALSE(Shown(Chests().m_RaceChestOpenButton.get()));
    EXPECT_FALSE(Shown(Chests().m_RaceChestNotEnoughFlagsHolder.get()));
    Player().PutChestInSlot(eChestSlot::SLOT_RACE_1, eChestType::RACE, eIsland::RUKO);
    Player().SetFlags(11);
    Chests().RefreshElements();
    EXPECT_FALSE(Shown(Chests().m_RaceChestUnavailableHolder.get()));
    // One flag short: the bar and the one-chest sprite of the not-enough-flags holder.
    EXPECT_TRUE(Shown(Chests().m_RaceChestNotEnoughFlagsHolder.get()));
    EXPECT_FALSE(Shown(Chests().m_RaceChestOpenButton.get()));
    engine::GameObject* holder = Chests().m_RaceChestNotEnoughFlagsHolder.get();
    EXPECT_TRUE(Shown(&holder->transform().Find("Chest_Sprite_One")->gameObject()));
    EXPECT_FALSE(Shown(&holder->transform().Find("Chest_Sprite_Two")->gameObject()));
    // Complete, with both race chests: the two-chest sprite, and the second opens first.
    Player().SetFlags(12);
    Player().PutChestInSlot(eChestSlot::SLOT_RACE_2, eChestType::RACE, eIsland::RUKO);
    Chests().RefreshElements();
    EXPECT_TRUE(Shown(Chests().m_RaceChestAvailableHolder.get()));
    EXPECT_TRUE(Shown(Chests().m_RaceChestTwoSprite.get()));
    EXPECT_FALSE(Shown(Chests().m_RaceChestOneSprite.get()));
    ASSERT_TRUE(Chests().m_RaceChestOpenButton.get()->Press());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_RACE_2);
    EXPECT_EQ(opened[0].source, eChestSource::RACE);
    EXPECT_EQ(Player().Flags(), 0);
}

TEST_F(ChestsPage, LeavingIsRefusedOnceWhileAChestIsDue) {
    BootEmpty();
    Player().PutChestInSlot(eChestSlot::SLOT_3, eChestType::BRONZE, eIsland::RUKO);
    ShowChests();
    const engine::Animation* wobble = Slot(eChestSlot::SLOT_3).GetComponent<engine::Animation>();
    ASSERT_NE(wobble, nullptr);
    EXPECT_FALSE(Chests().TryExitScreen());
    EXPECT_TRUE(wobble->isPlaying());
    EXPECT_TRUE(Chests().TryExitScreen());
    // Shown again, the page holds the player once more; with nothing due it never does.
    UI().HidePage(cPage::CHESTS_SCREEN);
    Settle();
    ShowChests();
    EXPECT_FALSE(Chests().TryExitScreen());
    Player().RemoveChestFromSlot(eChestSlot::SLOT_3);
    UI().HidePage(cPage::CHESTS_SCREEN);
    Settle();
    ShowChests();
    EXPECT_TRUE(Chests().TryExitScreen());
}

TEST_F(ChestsPage, TheChestButtonsCallForAttentionCountsInARowAndStopsWithThePage) {
    BootEmpty();
    EXPECT_FALSE(Chests().DisplayChestButtonCTA());
    Player().PutChestInSlot(eChestSlot::SLOT_1, eChestType::BRONZE, eIsland::RUKO);
    EXPECT_TRUE(Chests().DisplayChestButtonCTA());
    EXPECT_TRUE(Chests().DisplayChestButtonCTA());
    EXPECT_EQ(Chests().m_nConsecutiveCTADisplays, 2);
    ShowChests();
    UI().HidePage(cPage::CHESTS_SCREEN);
    Settle();
    EXPECT_EQ(Chests().m_nConsecutiveCTADisplays, 0);
    // A main chest counting down calls for nothing; once unlocked it does.
    ASSERT_TRUE(Metagame().TryPlaceChestInSlot(eChestType::WOODEN, eIsland::RUKO, eChestSlot::SLOT_MAIN, false));
    EXPECT_FALSE(Chests().DisplayChestButtonCTA());
    engine::Clock::Advance(601);
    EXPECT_TRUE(Chests().DisplayChestButtonCTA());
}

// ---------------------------------------------------------------- the chest tutorial

TEST_F(ChestsPage, TheFirstVisitBeforeTheChestStepGivesTheTutorialChestAndWalksThroughItsOpening) {
    BootSettled([](Record& r) {
        r.SetShownIntroScene();
        CompleteTutorialThrough(r, Enums::eFTUETypes::COMPETITIVE_RACING_01);
    });
    EmptyChestSlots(Player());
    const int gems = Player().Gems();
    ShowChests();
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_1), eChestType::FTUE);
    EXPECT_EQ(Chests().m_ShownFTUEStep, eFTUEStep::OPEN_SLOT_1);
    EXPECT_TRUE(Shown(Chests().m_Foreground.get()));
    EXPECT_TRUE(Shown(Slot(eChestSlot::SLOT_1).m_OpenFTUEPointer.get()));
    ASSERT_EQ(Pressable(cPage::CHESTS_SCREEN), std::vector<engine::ui::Button*>{Slot(eChestSlot::SLOT_1).m_OpenButton.get()});
    EXPECT_TRUE(Slot(eChestSlot::SLOT_1).GetComponent<engine::ui::Canvas>()->overrideSorting());

    // The chest goes to the main slot; the tutorial points at its free skip once it has landed.
    Pressable(cPage::CHESTS_SCREEN)[0]->Press();
    EXPECT_EQ(Chests().m_ShownFTUEStep, eFTUEStep::SKIP_MAIN);
    RunFrames(40);
    cChestSlotUI& main = Slot(eChestSlot::SLOT_MAIN);
    ASSERT_EQ(Pressable(cPage::CHESTS_SCREEN), std::vector<engine::ui::Button*>{main.m_SkipForFreeButton.get()});
    EXPECT_TRUE(Shown(main.m_SkipFTUEPointer.get()));
    Pressable(cPage::CHESTS_SCREEN)[0]->Press();

    // Opened for nothing; the opening completes the tutorial step.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, eChestType::FTUE);
    EXPECT_EQ(opened[0].source, eChestSource::SKIP);
    EXPECT_EQ(Player().Gems(), gems + opened[0].gems);
    EXPECT_TRUE(Player().IsFTUETypeComplete(Enums::eFTUETypes::CHEST));
    EXPECT_FALSE(Chests().HasActiveFTUE());
    EXPECT_FALSE(Celebration().m_NonFTUEChestOpened);
}

TEST_F(ChestsPage, EachTutorialStepLeavesExactlyOneButtonToPress) {
    const struct {
        const char* name;
        bool prompt;  // CHEST complete, the prompt due
        std::function<void(Record&, cMetagameManager&)> slots;
        eFTUEStep step;
    } cases[] = {
        {"a waiting tutorial chest", false, [](Record& r, cMetagameManager&) { r.PutChestInSlot(eChestSlot::SLOT_1, eChestType::FTUE, eIsland::RUKO); },
         eFTUEStep::OPEN_SLOT_1},
        {"the tutorial chest counting down", false,
         [](Record&, cMetagameManager& m) { m.TryPlaceChestInSlot(eChestType::FTUE, eIsland::RUKO, eChestSlot::SLOT_MAIN, false); },
         eFTUEStep::SKIP_MAIN},
        {"the tutorial chest unlocked", false,
         [](Record& r, cMetagameManager& m) {
             m.TryPlaceChestInSlot(eChestType::FTUE, eIsland::RUKO, eChestSlot::SLOT_MAIN, false);
             r.SetMainChestSecondsReduction(10);
         },
         eFTUEStep::OPEN_MAIN},
        {"the prompt: a race chest", true,
         [](Record& r, cMetagameManager&) {
             r.PutChestInSlot(eChestSlot::SLOT_RACE_1, eChestType::RACE, eIsland::RUKO);
             r.SetFlags(12);
         },
         eFTUEStep::RACE_CHEST},
        {"the prompt: a free chest", true, [](Record& r, cMetagameManager&) { r.PutChestInSlot(eChestSlot::SLOT_FREE_1, eChestType::FREE, eIsland::RUKO); },
         eFTUEStep::FREE_CHEST},
        {"the prompt: the second waiting slot", true,
         [](Record& r, cMetagameManager&) { r.PutChestInSlot(eChestSlot::SLOT_2, eChestType::SILVER, eIsland::RUKO); }, eFTUEStep::OPEN_SLOT_2},
        {"the prompt: the third waiting slot", true,
         [](Record& r, cMetagameManager&) { r.PutChestInSlot(eChestSlot::SLOT_3, eChestType::SILVER, eIsland::RUKO); }, eFTUEStep::OPEN_SLOT_3},
    };
    BootEmpty([](Record& r) {
        r.SetFTUETypeComplete(Enums::eFTUETypes::CHEST, false);
        r.SetFTUETypeComplete(Enums::eFTUETypes::CHEST_PROMPT, false);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyChestSlots(Player());
        Player().SetFTUETypeComplete(Enums::eFTUETypes::CHEST, c.prompt);
        c.slots(Player(), Metagame());
        ShowChests();
        Chests().m_nConsecutiveCTADisplays = c.prompt ? 3 : 0;
        Chests().ShowFTUE();
        EXPECT_EQ(Chests().m_ShownFTUEStep, c.step);
        EXPECT_EQ(Pressable(cPage::CHESTS_SCREEN).size(), 1u);
        EXPECT_TRUE(Shown(Chests().m_Foreground.get()));
        UI().HidePage(cPage::CHESTS_SCREEN);
        Settle();
    }
}

}  // namespace
}  // namespace chest_pages
