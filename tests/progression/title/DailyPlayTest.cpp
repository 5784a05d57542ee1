// The daily bonus page in the game scene on a fixed clock: the seven-day ladder from a fresh
// record, a day at a time, as the title shows it when it is due; and the ladder built from
// remote tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow/cOfferPageRotation.h"
#include "core/flow/cTitleEntryChain.h"
#include "data/remote/cCDNDailyPlayRewards.h"
#include "data/remote/cCDNManager.h"
#include "engine/device/Localisation.h"
#include "engine/objects/GameObject.h"
#include "progression/title/cDailyPlayManager.h"
#include "progression/title/cDailyPlayReward.h"
#include "progression/title/cDailyPlayScreen.h"
#include "tests/progression/chests/ChestPageFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace chest_pages;
using eRewardType = cDailyPlayManager::eRewardType;
using Reward = cDailyPlayManager::sReward;

class DailyPlay : public ChestPageFixture {
protected:
    void TearDown() override {
        ChestPageFixture::TearDown();
        engine::Localisation::Reset();
    }
    // A player past the tutorial with the races that unlock the daily reward, due now.
    // The once-a-day offer page and the summer login gift are out of the way.
    void BootDue() {
        engine::Localisation::SetLanguage("en");
        engine::PlayerPrefs::SetString(cOfferPageRotation::kFreshmanDialogKey, cOfferPageRotation::TodayText());
        engine::PlayerPrefs::SetString(cTitleEntryChain::kLoginSummerGiftKey, "true");
        BootEmpty([](Record& r) {
            r.SetNumberOfRaces(4);
            r.SetDailyPlayDay(0);
            r.SetNextDailyPlayDate(engine::Clock::Now().AddDays(-1).ToBinary());
        });
    }
    static cDailyPlayManager& Manager() { return *Main::DailyPlayManager; }
    static cDailyPlayScreen& Screen() { return *Manager().m_DailyPlayScreen; }
    bool DailyShown() { return UI().IsPageActive(cPage::DAILY_BONUS_SCREEN); }
    std::string BackToTitle() {
        std::string presentation;
        auto watch = cTitleEntryChain::SetObserver([&presentation](const cTitleEntryChain::Outcome& o) { presentation = o.presentation; });
        Game().StartState(cGameManager::TITLE_SCREEN);
        Settle();
        return presentation;
    }
    // Taps through the chest-opening page until it is left.
    void TapThroughCelebration() {
        for (int frame = 0; frame < 60 * 30 && UI().IsPageActive(cPage::CELEBRATION_SCREEN); ++frame) {
            if (frame % 3 == 0) Tap();
            RunFrames(1);
        }
        EXPECT_FALSE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
    }
};

struct Day {
    eRewardType type;
    int coins;             // COINS: the amount paid when the page comes in
    eChestType chest;      // CHEST: the chest opened after OK
};

TEST_F(DailyPlay, EightDuePagesWalkTheLadderAndWrapToFiftyCoins) {
    const Day ladder[] = {{eRewardType::COINS, 50, eChestType::NOT_SET},  {eRewardType::CHEST, 0, eChestType::BRONZE},
                          {eRewardType::COINS, 100, eChestType::NOT_SET}, {eRewardType::CHEST, 0, eChestType::SILVER},
                          {eRewardType::COINS, 150, eChestType::NOT_SET}, {eRewardType::COINS, 200, eChestType::NOT_SET},
                          {eRewardType::CHEST, 0, eChestType::GOLD},      {eRewardType::COINS, 50, eChestType::NOT_SET}};
    BootDue();
    size_t coinDays = 0;
    for (int page = 0; page < 8; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const Day& d = ladder[page];
        const int day = page % 7;
        if (page > 0) {
            // Still the same local day: not due.
            BackToTitle();
            EXPECT_FALSE(DailyShown());
            engine::Clock::Advance(24 * 3600.0);
            engine::PlayerPrefs::SetString(cOfferPageRotation::kFreshmanDialogKey, cOfferPageRotation::TodayText());
            EXPECT_EQ(BackToTitle(), "daily play");
        }
        ASSERT_TRUE(DailyShown());
        EXPECT_EQ(Player().GetDailyPlayDay(), d.type == eRewardType::COINS ? (day + 1) % 7 : day);
        const int coinsAfterPage = Player().Coins();
        if (d.type == eRewardType::COINS) {
            ++coinDays;
            const auto events = Events("daily-reward");
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.back().gid, "gc");
            EXPECT_EQ(events.back().p1, "coins");
            EXPECT_EQ(events.back().p2, "Day-" + std::to_string(day + 1));
            EXPECT_EQ(events.back().p3, d.coins);
            EXPECT_EQ(events.back().p4, coinsAfterPage);
            EXPECT_TRUE(Screen().m_CoinsHolder.get()->activeSelf());
            EXPECT_EQ(Screen().m_CoinsBonusAmountText.get()->text(), std::to_string(d.coins));
            ASSERT_TRUE(PressWhenShown(cPage::DAILY_BONUS_SCREEN, cButton::DAILY_PLAY_OK));
            Settle();
            EXPECT_FALSE(DailyShown());
            EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
        } else {
            // The chest waits for OK: nothing is booked before it.
            EXPECT_EQ(Player().GetDailyPlayDay(), day);
            EXPECT_EQ(Events("daily-reward").size(), coinDays);
            opened.clear();
            ASSERT_TRUE(PressWhenShown(cPage::DAILY_BONUS_SCREEN, cButton::DAILY_PLAY_OK));
            RunFrames(2);
            EXPECT_EQ(Player().GetDailyPlayDay(), (day + 1) % 7);
            EXPECT_TRUE(UI().IsPageActive(cPage::CELEBRATION_SCREEN));
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_DAILY_PLAY);
            EXPECT_EQ(opened[0].type, d.chest);
            EXPECT_EQ(opened[0].source, eChestSource::FREE);
            TapThroughCelebration();
            EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_DAILY_PLAY), eChestType::NOT_SET);
        }
        // The next reward is due at the next local midnight.
        EXPECT_EQ(Player().GetNextDailyPlayDate(), engine::Clock::Now().NextMidnight().ToBinary());
    }
}

TEST_F(DailyPlay, TheCountdownRunsToLocalMidnightWithoutSpaces) {
    BootDue();
    ASSERT_TRUE(DailyShown());
    // The fixture's clock stands at 12:00.
    EXPECT_NEAR(cDailyPlayScreen::GetTimeLeft(), 12 * 3600.0, 5.0);
    const std::string text = Screen().m_TimerText.get()->text();
    EXPECT_EQ(text.find(' '), std::string::npos) << text;
    EXPECT_NE(text.find("11:59"), std::string::npos) << text;
}

TEST_F(DailyPlay, TilesShowCollectedPendingAndTodayWithoutTouchingTheStoredDay) {
    BootDue();
    ASSERT_TRUE(DailyShown());
    // Day 0 was paid on arrival; the stored day is 1.
    std::vector<cDailyPlayReward*> tiles = UI().TryGetPage(cPage::DAILY_BONUS_SCREEN)->GetComponentsInChildren<cDailyPlayReward>(true);
    ASSERT_EQ(tiles.size(), 7u);
    for (cDailyPlayReward* tile : tiles) {
        SCOPED_TRACE(tile->m_Day);
        EXPECT_EQ(tile->m_Tick.get()->activeSelf(), tile->m_Day < 1);
        EXPECT_EQ(tile->m_PfxGlow.get()->activeSelf(), tile->m_Day == 1);
        EXPECT_EQ(tile->m_RewardImage.get()->gameObject().activeSelf(), tile->m_Day >= 1);
        const bool coins = Manager().m_DefaultRewards[static_cast<size_t>(tile->m_Day)].type == eRewardType::COINS;
        EXPECT_EQ(tile->m_CoinsAmountText.get()->gameObject().activeSelf(), tile->m_Day >= 1 && coins);
        EXPECT_EQ(tile->m_DayText.get()->text(), "Day " + std::to_string(tile->m_Day + 1));
    }
    // A remote ladder of three days: the later tiles hide, the stored day stays.
    Player().SetDailyPlayDay(2);
    Manager().m_DailyPlayRewards = {{eRewardType::COINS, 10}, {eRewardType::GEMS, 5}, {eRewardType::COINS, 30}};
    testing_support::LogCapture log;
    for (cDailyPlayReward* tile : tiles) tile->Refresh();
    EXPECT_EQ(Player().GetDailyPlayDay(), 2);
    EXPECT_FALSE(log.Contains("out of bounds"));
    for (cDailyPlayReward* tile : tiles) EXPECT_EQ(tile->gameObject().activeSelf(), tile->m_Day < 3) << tile->m_Day;
    EXPECT_TRUE(tiles[1]->m_GemsAmountText.get()->gameObject().activeSelf() == false);  // collected
    EXPECT_EQ(tiles[1]->m_GemsAmountText.get()->text(), "5");
}

TEST_F(DailyPlay, AnUnmappedChestDayOfARemoteLadderOpensABronzeChest) {
    BootDue();
    ASSERT_TRUE(PressWhenShown(cPage::DAILY_BONUS_SCREEN, cButton::DAILY_PLAY_OK));
    Settle();
    // A remote ladder with a chest on day index 0 (its next day is 1).
    Manager().m_DailyPlayRewards = {{eRewardType::CHEST, 1}, {eRewardType::COINS, 5}};
    Player().SetDailyPlayDay(0);
    Player().SetNextDailyPlayDate(engine::Clock::Now().AddDays(-1).ToBinary());
    // A chest left in the staging slot by an earlier opening is replaced, not opened.
    Player().PutChestInSlot(eChestSlot::SLOT_DAILY_PLAY, eChestType::PLATINUM, eIsland::RUKO);
    BackToTitle();
    ASSERT_TRUE(DailyShown());
    opened.clear();
    ASSERT_TRUE(PressWhenShown(cPage::DAILY_BONUS_SCREEN, cButton::DAILY_PLAY_OK));
    RunFrames(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].slot, eChestSlot::SLOT_DAILY_PLAY);
    EXPECT_EQ(opened[0].type, eChestType::BRONZE);
    EXPECT_EQ(Player().GetDailyPlayDay(), 1);
}

// The ladder from the remote table, as the CDN manager hands it over.
class DailyPlayTable : public DailyPlay {
protected:
    void Apply(const char* json) {
        Main::CDNManager->DailyPlayRewards->ProcessConfiguration(json, false);
    }
};

TEST_F(DailyPlayTable, DaysOneTwoAndFourOnlyCloseUp) {
    BootDue();
    Apply(R"([{"d": 1, "rs": [{"c": "COINS", "a": 70}]}, {"d": 2, "rs": [{"c": "chest", "a": 1}]},
              {"d": 4, "rs": [{"c": "GEMS", "a": 8}]}])");
    EXPECT_EQ(Manager().m_DailyPlayRewards,
              (std::vector<Reward>{{eRewardType::COINS, 70}, {eRewardType::CHEST, 1}, {eRewardType::GEMS, 8}}));
    EXPECT_FALSE(Manager().FindDailyPlayReward(3));
    EXPECT_EQ(Manager().GetDailyPlayReward(2), (Reward{eRewardType::GEMS, 8}));
}

TEST_F(DailyPlayTable, AnAllUnreadableTableFallsBackToTheDefaultsWithTheLengthError) {
    BootDue();
    Apply(R"([{"d": 1, "rs": [{"c": "SHELLS", "a": 70}]}, {"d": 2, "rs": [{"c": "COINS", "a": 0}]}, {"d": 3, "rs": []}])");
    EXPECT_TRUE(Manager().m_DailyPlayRewards.empty());
    testing_support::LogCapture log;
    EXPECT_EQ(Manager().GetDailyPlayReward(0), (Reward{eRewardType::COINS, 50}));
    EXPECT_TRUE(log.Contains("Daily play rewards list contains too many/few days -> 0"));
    EXPECT_EQ(Manager().m_DailyPlayRewards.size(), 7u);
    // An out-of-range day restarts the ladder.
    Player().SetDailyPlayDay(5);
    EXPECT_EQ(Manager().GetDailyPlayReward(9), (Reward{eRewardType::COINS, 50}));
    EXPECT_TRUE(log.Contains("Daily play day is out of bounds ->9"));
    EXPECT_EQ(Player().GetDailyPlayDay(), 0);
}

}  // namespace
