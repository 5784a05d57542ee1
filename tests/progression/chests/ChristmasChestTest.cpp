// The Christmas jigsaw chests on the game scene and an injected clock: the 05:00 day, the chests
// the day's pieces open, taking one, the Double Day contents and the title's badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/TessarDoubleDayData.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "progression/chests/cCelebrationScreen.h"
#include "progression/chests/cChristmasChestScreen.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/common/TessarSingleton.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using C = cChristmasChestScreen;
using Row = TessarDoubleDayData::TessarDoubleDayLoginData;
using Enums::eChestType;

// Local 2026-12-<day> at hh:mm (the clock's zone is UTC).
void At(int day, int hour, int minute = 0) {
    // The clock stands still at this moment until the next call, so a test moves time only by
    // calling this again. The parts must form a real date, since the result is dereferenced
    // unchecked.
    engine::Clock::UseFixed(engine::DateTime::FromParts(2026, 12, day, hour, minute)->Ticks(), 0);
}
// A collected piece is stored as its index plus one, so piece 0 stores 1 and piece 3 stores 4; 0
// is left to mean not collected.
void Collect(int piece) { engine::PlayerPrefs::SetInt(C::kPieceKeys[static_cast<size_t>(piece)], piece + 1); }
int Piece(int piece) { return engine::PlayerPrefs::GetInt(C::kPieceKeys[static_cast<size_t>(piece)], 0); }
int Taken(int chest) { return engine::PlayerPrefs::GetInt(C::kTakenKeys[static_cast<size_t>(chest)], 0); }

// Boots the game scene on a fixed clock and records each chest the celebration screen reports as
// opened, so tests can check both the page and what it granted.
class ChristmasChests : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Set before a test boots the game, because the title's first look at start already stores
        // the current time. Tests about the day's turn move it again.
        At(20, 12);
        m_Opened = cCelebrationScreen::OnChestOpened.Scoped([this](const cCelebrationScreen::sOpenedChest& c) { opened.push_back(c); });
    }
    void TearDown() override {
        // The singleton outlives the test, so its rows and error text are reset here; otherwise
        // the next test's chests would be filled from them.
        DoubleDay() = TessarDoubleDayData();
        GameSceneFixture::TearDown();
        // The fixed clock is global too and would otherwise stay frozen for later tests.
        engine::Clock::UseSystem();
    }
    static TessarDoubleDayData& DoubleDay() { return TessarSingleton<TessarDoubleDayData>::Instance(); }
    static C& Page() { return *Main::ChristmasChestScreen; }
    void Show() {
        UI().ShowPage(cPage::CHRISTMAS_CHEST_SCREEN);
        // Gives the page's transition time to finish before its state is read.
        RunFrames(60);
        ASSERT_TRUE(Page().isActiveAndEnabled());
    }
    void Hide() {
        UI().HidePage(cPage::CHRISTMAS_CHEST_SCREEN);
        RunFrames(60);
    }
    static std::string Text(int chest) { return Page().m_ChestText[static_cast<size_t>(chest)].get()->text(); }
    static bool ButtonShown(int chest) { return Page().m_ChestButton[static_cast<size_t>(chest)].get()->activeSelf(); }
    static bool Grey(int chest) { return Page().m_ChestImage[static_cast<size_t>(chest)].get()->color() == C::GREY; }

    std::vector<cCelebrationScreen::sOpenedChest> opened;

private:
    // Declared after the list its callback writes to, so it is destroyed before that list.
    engine::Subscription m_Opened;
};

TEST_F(ChristmasChests, TheDayTurnsAtFiveInTheMorning) {
    // The first look ever (the title's, at start) stores the time and clears nothing.
    At(1, 23);
    Collect(0);
    BootSettled();
    // rfind with position 0 matches only at the start, so this checks date, hour and minute and
    // leaves the seconds and zone open.
    EXPECT_EQ(engine::PlayerPrefs::GetString(C::saveHasRefreshedTimeOneDayKey, "").rfind("2026-12-01T23:00", 0), 0u);
    EXPECT_TRUE(Page().IsAnyChestCanGet());
    EXPECT_EQ(Piece(0), 1);
    // A piece taken at 04:30 the next morning is still today's.
    At(2, 4, 30);
    Collect(1);
    EXPECT_TRUE(Page().IsAnyChestCanGet());
    EXPECT_EQ(Piece(0), 1);
    EXPECT_EQ(Piece(1), 2);
    // At 05:00 a new day: every piece and taken chest is cleared.
    engine::PlayerPrefs::SetInt(C::saveGotRewardAKey, 1);
    At(2, 5);
    // The question itself does the clearing: the call first turns the day, then answers from the
    // emptied pieces. The checks below rely on it having run.
    EXPECT_FALSE(Page().IsAnyChestCanGet());
    for (int i = 0; i < C::CHEST_COUNT; ++i) {
        EXPECT_EQ(Piece(i), 0);
        EXPECT_EQ(Taken(i), 0);
    }
    // The time of the clearing is stored as ISO 8601.
    EXPECT_EQ(engine::PlayerPrefs::GetString(C::saveHasRefreshedTimeOneDayKey, ""), engine::Clock::Now().ToIsoString());
    // The rest of that day keeps what is collected.
    Collect(2);
    // The last clearing was on the 2nd at 05:00, so this is the final minute of the same game day,
    // 23 hours 59 minutes later.
    At(3, 4, 59);
    EXPECT_TRUE(Page().IsAnyChestCanGet());
}

TEST_F(ChristmasChests, AClockSetBackOrAnUnreadableDateStartsANewDay) {
    BootSettled();
    struct Case {
        const char* name;
        std::string stored;
    };
    At(10, 12);
    // The first date lies two days ahead of the clock. The second, read as month/day, would be
    // 08:00 today, after the turn, and would keep the piece; clearing it shows that only the
    // stored ISO form counts.
    for (const Case& c : {Case{"set back", engine::DateTime::FromParts(2026, 12, 12, 9)->ToIsoString()},
                          Case{"locale text", "12/10/2026 08:00:00"}, Case{"garbage", "not a date"}}) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::SetString(C::saveHasRefreshedTimeOneDayKey, c.stored);
        Collect(0);
        EXPECT_FALSE(Page().IsAnyChestCanGet());
        EXPECT_EQ(Piece(0), 0);
        EXPECT_EQ(engine::PlayerPrefs::GetString(C::saveHasRefreshedTimeOneDayKey, ""), engine::Clock::Now().ToIsoString());
    }
    // The same day again clears nothing.
    Collect(0);
    // The last case left the current time stored in place of the garbage, so this look finds the
    // same day.
    EXPECT_TRUE(Page().IsAnyChestCanGet());
}

TEST_F(ChristmasChests, TwoPiecesOpenTheFirstTwoChestsAndGreyTheOthers) {
    BootSettled();
    Page().IsAnyChestCanGet();  // the day starts
    // Pieces 1 and 3 rather than 0 and 1: chests go by how many pieces are held, not by which
    // ones.
    Collect(1);
    Collect(3);
    Show();
    EXPECT_EQ(Page().gotJigsawSum, 2);
    EXPECT_FALSE(Page().m_JigsawImg[0].get()->activeSelf());
    EXPECT_TRUE(Page().m_JigsawImg[1].get()->activeSelf());
    EXPECT_TRUE(Page().m_JigsawImg[3].get()->activeSelf());
    // Chest i needs i + 1 pieces, and the count shown stops at that need: with two pieces, chest 0
    // reads 1/1 and chest 3 reads 2/4.
    const char* texts[] = {"1/1", "2/2", "2/3", "2/4"};
    for (int i = 0; i < C::CHEST_COUNT; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(i), texts[i]);
        EXPECT_EQ(ButtonShown(i), i < 2);
        EXPECT_EQ(Grey(i), i >= 2);
    }
}

TEST_F(ChristmasChests, ATakenChestSaysSoAndCannotBeTakenTwice) {
    BootSettled();
    Page().IsAnyChestCanGet();
    Collect(0);
    Show();
    ASSERT_TRUE(PressWhenShown(cPage::CHRISTMAS_CHEST_SCREEN, cButton::CHRISTMAS_SCREEN_A));
    EXPECT_EQ(Taken(0), 1);
    EXPECT_EQ(State(), cGameManager::CHRISTMAS_SCREEN);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, eChestType::CHRISTMAS_A);
    EXPECT_EQ(opened[0].slot, Enums::eChestSlot::SLOT_CHRISTMAS);
    // A second press, or a chest without its pieces, grants nothing.
    EXPECT_FALSE(Page().TakeChest(0));
    // Chest 1 needs two pieces and only one is collected.
    EXPECT_FALSE(Page().TakeChest(1));
    // An index past the last chest must be refused before it reaches the key arrays.
    EXPECT_FALSE(Page().TakeChest(7));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(Taken(1), 0);
    UI().ForceHidePage(cPage::CELEBRATION_SCREEN);
    RunFrames(30);
    Show();
    // The text means "already claimed" and replaces the 1/1 that the piece would still give.
    EXPECT_EQ(Text(0), "已领取");
    EXPECT_FALSE(ButtonShown(0));
    EXPECT_TRUE(Grey(0));
}

TEST_F(ChristmasChests, TheDoubleDayRowsFillTheChestsWithCoinsOrGemsAndNoCards) {
    BootSettled();
    // Rows match chests by position, so chest 1 gets the 30 diamonds, paid as gems.
    DoubleDay().tessarDoubleDayCusumeData = {Row{TessarPurchaseType::Coins, 700}, Row{TessarPurchaseType::Diamonds, 30},
                                             Row{TessarPurchaseType::Ticket, 5}, Row{TessarPurchaseType::Coins, 900}};
    Page().IsAnyChestCanGet();
    Collect(0);
    Collect(1);
    Show();
    const int coins = Player().Coins(), gems = Player().Gems();
    ASSERT_TRUE(Page().TakeChest(1));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, eChestType::CHRISTMAS_B);
    EXPECT_EQ(opened[0].gems, 30);
    EXPECT_EQ(opened[0].coins, 0);
    EXPECT_TRUE(opened[0].cards.empty());
    EXPECT_EQ(Player().Gems(), gems + 30);
    EXPECT_EQ(Player().Coins(), coins);
}

TEST_F(ChristmasChests, UnreadableDoubleDayDataIsLoggedAndTheChestsKeepTheirContents) {
    BootSettled();
    // One gem per row is a marker: a chest that gives exactly 1 gem would have used these rows.
    DoubleDay().tessarDoubleDayCusumeData = {Row{TessarPurchaseType::Diamonds, 1}, Row{TessarPurchaseType::Diamonds, 1},
                                             Row{TessarPurchaseType::Diamonds, 1}, Row{TessarPurchaseType::Diamonds, 1}};
    // The rows above are well formed; this error text alone makes the page reject them.
    DoubleDay().m_CusumeDataError = "the activity's rows are missing";
    testing_support::LogCapture log;
    Page().IsAnyChestCanGet();
    Collect(0);
    Show();
    EXPECT_TRUE(log.Contains("the activity's rows are missing===SetChesetData错误 "));
    ASSERT_TRUE(Page().TakeChest(0));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].gems, 1);
}

TEST_F(ChristmasChests, TheTitleBadgeShowsWhileAChestCanBeTaken) {
    BootSettled();
    engine::GameObject* button = Main::TitleScreen->ChristmasButton();
    ASSERT_NE(button, nullptr);
    engine::Transform* badge = button->transform().Find("Button_Sprite/CTA_Sprite");
    ASSERT_NE(badge, nullptr);
    Page().IsAnyChestCanGet();
    Show();
    Hide();
    EXPECT_FALSE(badge->gameObject().activeSelf());
    // A single piece, whichever it is, is enough for the first chest and so for the badge.
    Collect(2);
    Show();
    Hide();
    EXPECT_TRUE(badge->gameObject().activeSelf());
    // The title's refresh asks too, and the day's turn clears it.
    At(21, 5);
    // From the 20th at noon to the 21st at 05:00 is only 17 hours, but it crosses the turn, so
    // piece 2 is gone.
    Main::TitleScreen->Refresh();
    EXPECT_FALSE(badge->gameObject().activeSelf());
    Collect(0);
    Main::TitleScreen->Refresh();
    EXPECT_TRUE(badge->gameObject().activeSelf());
}

}  // namespace
