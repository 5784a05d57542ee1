// The offer page rotation on the game scene: cycles, skipped packs, the daily limit of the
// title entry and its stored date.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/flow/cOfferPageRotation.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/device/Localisation.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "progression/jetskis/cJetskiSelectScreen.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using game_scene::Record;
using Settings = cSaveDataComponent_Player;
using engine::Clock;
using engine::DateTime;
using engine::PlayerPrefs;

constexpr std::string_view kKey = cOfferPageRotation::kFreshmanDialogKey;

// Gives the UTC ticks of local noon by taking the zone offset away: with 120 minutes, noon becomes
// 10:00 UTC. The offset is widened to 64 bits before the multiplication, as ticks per minute times
// minutes can outgrow an int. The date must be a valid one, since the result of FromParts is used
// unchecked.
std::int64_t LocalNoonTicks(int year, int month, int day, int tzMinutes) {
    return DateTime::FromParts(year, month, day, 12)->Ticks() - std::int64_t{tzMinutes} * DateTime::TicksPerMinute;
}

// A player past the tutorial's second competitive race with enough races for offers, owning the
// Iron Tavi character unless told otherwise.
void OfferReady(Record& record) {
    game_scene::Veteran(record);
    record.SetNumberOfRaces(50);
    // While this character is not owned, the title entry brings up the Iron Tavi page instead,
    // which would disturb the tests of the other offers.
    record.SetCharacterOwned(true, Enums::eCharacter::TAVI_IRON);
}

// SetUp boots the game scene on a fixed date, then removes what the boot itself may have shown or
// stored, so a test starts with no offer open, no cycle running and no date saved. Tests call the
// rotation directly and read the result through TakeShownOffers, which reports pages shown since
// its previous call. A test that needs a known order calls StartCycle first; otherwise the order
// is drawn at random.
class OfferPageRotation : public game_scene::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Set before the boot so that the boot already sees the test's date and zone.
        Clock::UseFixed(LocalNoonTicks(2026, 6, 15, 120), 120);
        BootSettled(OfferReady);
        // The fixed clock moved on with the frames of the boot.
        Clock::UseFixed(LocalNoonTicks(2026, 6, 15, 120), 120);
        // The boot's own offer may have been the Borun page, which brings the character selection.
        for (cPage::ePage p : kOfferPages) UI().ForceHidePage(p);
        UI().ForceHidePage(cPage::CHARACTER_SELECT_SCREEN);
        RunFrames(30);
        // The result is dropped on purpose: the call brings m_ShownCounts level with the boot's
        // shows, so they are not reported to the test.
        TakeShownOffers();
        Game().refreshAllPage = false;
        // Static, so a value from an earlier test would still be here. A drawn order lies in 0 to
        // 5, and -1 stands outside that range.
        cGameManager::randomShow = -1;
        // An offer during the boot may have stored today's date, which would make the title entry
        // refuse for the rest of the day.
        PlayerPrefs::DeleteKey(kKey);
    }
    void TearDown() override {
        Clock::UseSystem();
        cGameManager::randomShow = -1;
        GameSceneFixture::TearDown();
    }

    // Starts a cycle with a chosen order (as a draw would).
    void StartCycle(int order) {
        // The three flags mark the slots already used in the cycle. They are cleared together with
        // setting refreshAllPage, which marks a cycle as running, so the next ShuffleOpenPage
        // follows the given order instead of drawing one.
        Game().isShowedFreshmanPage = Game().isShowedBorunPage = Game().isShowedJetskiPage = false;
        Game().refreshAllPage = true;
        cGameManager::randomShow = order;
    }
    // Sets just the flag the rotation reads; no purchase is run.
    void Buy(Settings::ePlayerSettings pack) { Player().SetPlayerSetting(pack, true); }
    // Covers the four packs of the rotation. The Iron Tavi page is not among them, as it depends
    // on owning the character.
    void BuyAll() {
        for (auto pack : {Settings::PLAYER_HAS_RECEIVED_STARTER_PACK, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK,
                          Settings::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK,
                          Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK})
            Buy(pack);
    }
    // The offer pages shown since the last call; each is then hidden again (as the player
    // closes it) so the next call starts clean.
    std::vector<cPage::ePage> TakeShownOffers() {
        // Compares the show counters with those of the last call, so a page is found even if it
        // was closed again in between. The result follows the order of kOfferPages, not the order
        // of showing, and a page shown twice appears once.
        std::vector<cPage::ePage> shown;
        for (cPage::ePage p : kOfferPages) {
            const int count = UI().GetPageShownCount(p);
            if (count != m_ShownCounts[p]) {
                shown.push_back(p);
                UI().ForceHidePage(p);
            }
            m_ShownCounts[p] = count;
        }
        return shown;
    }
    std::map<cPage::ePage, int> m_ShownCounts;
    // A page left out of this list would go unnoticed by the checks that nothing was shown.
    static constexpr cPage::ePage kOfferPages[] = {cPage::FRESHMAN_SCREEN, cPage::NATIONALDAY_CHEST_SCREEN,
                                                   cPage::NEW_YEAR_BORUN_CHEST_SCREEN,
                                                   cPage::NEW_YEAR_JETSKI_CHEST_SCREEN, cPage::TAVI_IRON_CHEST_SCREEN};
};

using P = std::vector<cPage::ePage>;

// The orders are permutations of slots 1 (freshman), 2 (Borun) and 3 (jetski): order 0 is 1, 2, 3,
// order 3 is 2, 3, 1 and order 5 is 3, 2, 1. After three calls the slots are used up, and the
// fourth must open a new cycle by itself.
TEST_F(OfferPageRotation, EachOrderShowsEveryPageOnceThenStartsANewCycle) {
    const struct {
        int order;
        P pages;
    } cases[] = {
        {0, {cPage::FRESHMAN_SCREEN, cPage::NEW_YEAR_BORUN_CHEST_SCREEN, cPage::NEW_YEAR_JETSKI_CHEST_SCREEN}},
        {3, {cPage::NEW_YEAR_BORUN_CHEST_SCREEN, cPage::NEW_YEAR_JETSKI_CHEST_SCREEN, cPage::FRESHMAN_SCREEN}},
        {5, {cPage::NEW_YEAR_JETSKI_CHEST_SCREEN, cPage::NEW_YEAR_BORUN_CHEST_SCREEN, cPage::FRESHMAN_SCREEN}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        StartCycle(c.order);
        for (cPage::ePage expected : c.pages) {
            cOfferPageRotation::ShuffleOpenPage(Game());
            EXPECT_EQ(TakeShownOffers(), P{expected});
        }
        // The cycle is used up: the next call draws a new order and shows its first page.
        cOfferPageRotation::ShuffleOpenPage(Game());
        // Still true, because the fourth call has already begun the next cycle.
        EXPECT_TRUE(Game().refreshAllPage);
        // Fatal range checks, since the value is passed to Order just below.
        ASSERT_GE(cGameManager::randomShow, 0);
        ASSERT_LE(cGameManager::randomShow, 5);
        // The new order is random, so the expected page is worked out from the draw instead of
        // being fixed.
        const int first = cOfferPageRotation::Order(cGameManager::randomShow)[0];
        const cPage::ePage firstPage = first == 1   ? cPage::FRESHMAN_SCREEN
                                       : first == 2 ? cPage::NEW_YEAR_BORUN_CHEST_SCREEN
                                                    : cPage::NEW_YEAR_JETSKI_CHEST_SCREEN;
        EXPECT_EQ(TakeShownOffers(), P{firstPage});
    }
}

TEST_F(OfferPageRotation, BoughtPacksAreSkippedAndTheOnlyOpenOneRepeats) {
    Buy(Settings::PLAYER_HAS_RECEIVED_NEWYEARBORUN_CHEST_PACK);
    Buy(Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK);
    // The first two slots are bought, so a single call has to pass over both and reach the
    // freshman page in slot 1.
    StartCycle(3);  // 2, 3, 1
    cOfferPageRotation::ShuffleOpenPage(Game());
    EXPECT_EQ(TakeShownOffers(), P{cPage::FRESHMAN_SCREEN});
    // Slot 1 is used up now, so this call needs a new cycle. Whatever order it draws, slot 1 is
    // the one still open, so the page repeats.
    cOfferPageRotation::ShuffleOpenPage(Game());
    EXPECT_EQ(TakeShownOffers(), P{cPage::FRESHMAN_SCREEN});
    EXPECT_TRUE(Game().isShowedFreshmanPage);
}

TEST_F(OfferPageRotation, StarterPackBoughtShowsTheNationalDayPage) {
    Buy(Settings::PLAYER_HAS_RECEIVED_STARTER_PACK);
    // Order 0 begins with slot 1. With the starter pack bought, that slot shows the national day
    // page instead of the freshman page.
    StartCycle(0);
    cOfferPageRotation::ShuffleOpenPage(Game());
    EXPECT_EQ(TakeShownOffers(), P{cPage::NATIONALDAY_CHEST_SCREEN});
}

TEST_F(OfferPageRotation, AllPacksBoughtShowsNothingAndTheTitleEntryAnswersFalse) {
    BuyAll();
    StartCycle(1);
    cOfferPageRotation::ShuffleOpenPage(Game());
    EXPECT_TRUE(TakeShownOffers().empty());
    // StartCycle set this to true, so the call itself must have ended the cycle when it found
    // nothing to show.
    EXPECT_FALSE(Game().refreshAllPage);
    EXPECT_FALSE(cOfferPageRotation::TryShowFreshman(Game()));
    EXPECT_FALSE(cOfferPageRotation::RandomShowRewardPage(Game()));
    EXPECT_TRUE(TakeShownOffers().empty());
    // A call that shows nothing must not store the date, or it would use up the day's offer.
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
}

TEST_F(OfferPageRotation, TheBorunPageBringsTheCharacterSelectionAndHidesTheTitleArea) {
    UI().ShowPage(cPage::TITLE_SCREEN);
    StartCycle(2);  // 2, 1, 3
    cOfferPageRotation::ShuffleOpenPage(Game());
    RunFrames(60);
    EXPECT_TRUE(UI().IsPageActive(cPage::NEW_YEAR_BORUN_CHEST_SCREEN));
    EXPECT_TRUE(UI().IsPageActive(cPage::CHARACTER_SELECT_SCREEN));
    EXPECT_FALSE(UI().IsPageActive(cPage::TITLE_SCREEN));
}

TEST_F(OfferPageRotation, NoOfferBeforeTheTutorialRaceOrTheMinimumRaces) {
    // One race below the minimum refuses; the exact minimum, set further down, is enough.
    Player().SetNumberOfRaces(Main::TweakablesManager->m_NumberOfRacesBeforeDailyPlay - 1);
    EXPECT_FALSE(cOfferPageRotation::TryShowFreshman(Game()));
    EXPECT_FALSE(cOfferPageRotation::RandomShowRewardPage(Game()));
    Player().SetNumberOfRaces(Main::TweakablesManager->m_NumberOfRacesBeforeDailyPlay);
    // The race count is sufficient from here on, so the refusal can come from the tutorial race
    // alone.
    Player().SetFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02, false);
    EXPECT_FALSE(cOfferPageRotation::TryShowFreshman(Game()));
    EXPECT_TRUE(TakeShownOffers().empty());
    Player().SetFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02, true);
    // With both conditions met an offer appears, which shows that nothing else caused the refusals
    // above.
    EXPECT_TRUE(cOfferPageRotation::RandomShowRewardPage(Game()));
}

TEST_F(OfferPageRotation, NoOfferOverTheCelebration) {
    // The player is otherwise ready for offers, so the open celebration page is what stops both
    // calls.
    UI().ShowPage(cPage::CELEBRATION_SCREEN);
    EXPECT_FALSE(cOfferPageRotation::TryShowFreshman(Game()));
    cOfferPageRotation::ShuffleOpenPage(Game());
    EXPECT_TRUE(TakeShownOffers().empty());
}

TEST_F(OfferPageRotation, TitleEntryOncePerCalendarDayAcrossDayYearAndLanguageChanges) {
    engine::Localisation::SetLanguage("en");
    // Drops events recorded during the boot, so the count below covers this offer alone.
    FakeMakerSdk::ClearJournal();
    EXPECT_TRUE(cOfferPageRotation::TryShowFreshman(Game()));
    EXPECT_EQ(TakeShownOffers().size(), 1u);
    // The stored text is local time: the clock stands at 10:00 UTC, and the zone is two hours
    // ahead.
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "2026-06-15 12:00:00");
    const std::vector<FakeMakerSdk::AnalyticsEvent> events = FakeMakerSdk::Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eid, "screen-enter");
    EXPECT_EQ(events[0].gid, "screen-iap");
    EXPECT_FALSE(events[0].p1.has_value());
    // One page is shown, yet the event names all three offers of the cycle.
    EXPECT_EQ(events[0].p5, "FRESHMAN_SCREEN_ENTER/NEWYEARBORUN/NEWYEARJETSKI");

    // Later the same day, also after a language change: nothing.
    Clock::Advance(11 * 3600.0);
    // It is now 23:00 local time on the same day. The stored date must still be recognised under a
    // language with other date habits.
    engine::Localisation::SetLanguage("ar");
    EXPECT_FALSE(cOfferPageRotation::TryShowFreshman(Game()));
    EXPECT_TRUE(TakeShownOffers().empty());

    // Past local midnight: the next day's offer.
    Clock::Advance(3600.0);
    // Local time is 00:00 on 16 June while UTC is still 22:00 on 15 June, so this passes only if
    // days are counted in local time.
    EXPECT_TRUE(cOfferPageRotation::TryShowFreshman(Game()));
    EXPECT_EQ(TakeShownOffers().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString(kKey), "2026-06-16 00:00:00");

    // 31 December then 1 January.
    Clock::UseFixed(LocalNoonTicks(2026, 12, 31, 120), 120);
    // The stored date is still 16 June, so the first call may show. The second comes at the same
    // moment and must refuse.
    EXPECT_TRUE(cOfferPageRotation::TryShowFreshman(Game()));
    EXPECT_FALSE(cOfferPageRotation::TryShowFreshman(Game()));
    Clock::UseFixed(LocalNoonTicks(2027, 1, 1, 120), 120);
    // One day later both the year and the month differ from the stored date.
    EXPECT_TRUE(cOfferPageRotation::TryShowFreshman(Game()));
    // The language is not part of the fixture's TearDown here, so the test sets it back itself.
    engine::Localisation::SetLanguage("en");
}

TEST_F(OfferPageRotation, StoredDatesThatDoNotReadCountAsNotShownToday) {
    const struct {
        const char* text;
        bool shownToday;
    } cases[] = {
        {"2026-06-15 08:30:00", true},
        {"  2026-06-15  ", true},
        {"2026-06-15T23:59:59", true},
        {"2026-06-14 23:59:59", false},
        {"2025-06-15 12:00:00", false},
        {"0001-01-01 00:00:00", false},
        {"", false},
        {"15.06.2026 12:00:00", false},
        {"6/15/2026 12:00:00 PM", false},
        {"garbage", false},
        {"2026-13-40 99:00:00", false},
    };
    // Today is 15 June 2026 for the whole table. The time of day does not matter, a date alone or
    // with spaces around it is accepted, and the same day of another year does not count. Text in
    // another format or with impossible parts reads as not shown, so a damaged entry costs one
    // extra offer instead of blocking them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cOfferPageRotation::ShownToday(c.text), c.shownToday);
        // Written anew for each case, because a successful offer in the previous one replaced it
        // with today's date.
        PlayerPrefs::SetString(kKey, c.text);
        // Checks the same rule through the stored entry: an offer comes exactly when the text does
        // not count as today.
        EXPECT_EQ(cOfferPageRotation::TryShowFreshman(Game()), !c.shownToday);
        TakeShownOffers();
    }
}

TEST_F(OfferPageRotation, TheIronTaviPageShowsWhileTheCharacterIsNotOwned) {
    // Undoes what OfferReady set, so the Iron Tavi page may appear.
    Player().SetCharacterOwned(false, Enums::eCharacter::TAVI_IRON);
    // Even with every pack bought (no offer page, the call answers false).
    BuyAll();
    // False although a page opens: the answer covers the rotation's offers, and the Iron Tavi page
    // is not one of them. The date is not stored either, so the day's offer stays available.
    EXPECT_FALSE(cOfferPageRotation::TryShowFreshman(Game()));
    EXPECT_EQ(TakeShownOffers(), P{cPage::TAVI_IRON_CHEST_SCREEN});
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
}

}  // namespace

namespace {

TEST_F(OfferPageRotation, TheJetskiSelectionOffersOnlyFiveMinutesAfterTheLastOffer) {
    constexpr std::string_view kCold = cOfferPageRotation::kColdTimeShowedKey;
    // The stamp is kept as whole Unix seconds in text form. No frames run in this test, so the
    // fixed clock stays still and now remains exact throughout.
    const std::int64_t now = (Clock::UtcNow().Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    // Places the last offer the given number of seconds in the past and ends a running cycle, so
    // the calls do not affect each other. The offer is hidden again before returning.
    auto offerAfter = [&](std::int64_t secondsAgo) {
        PlayerPrefs::SetString(kCold, std::to_string(now - secondsAgo));
        Game().refreshAllPage = false;
        const bool shown = cOfferPageRotation::TryShowAfterJetskiSelect(Game());
        TakeShownOffers();
        return shown;
    };
    // The wait is 300 s and the limit itself counts as over: 299 refuses, 300 shows.
    EXPECT_FALSE(offerAfter(299));
    // A refusal leaves the stamp alone. If it were renewed, repeated visits would keep pushing the
    // next offer back.
    EXPECT_EQ(PlayerPrefs::GetString(kCold), std::to_string(now - 299));
    EXPECT_TRUE(offerAfter(300));
    EXPECT_EQ(PlayerPrefs::GetString(kCold), std::to_string(now));

    // Never stamped, or a text that does not read: counts as long ago.
    PlayerPrefs::DeleteKey(kCold);
    EXPECT_TRUE(cOfferPageRotation::TryShowAfterJetskiSelect(Game()));
    TakeShownOffers();
    PlayerPrefs::SetString(kCold, "yesterday");
    EXPECT_TRUE(cOfferPageRotation::TryShowAfterJetskiSelect(Game()));
    TakeShownOffers();

    // Not over the open shop, and not once every pack was bought.
    UI().ShowPage(cPage::SHOP_SCREEN);
    // An hour is far past the wait, so the open shop is the reason for the refusal.
    EXPECT_FALSE(offerAfter(3600));
    UI().ForceHidePage(cPage::SHOP_SCREEN);
    BuyAll();
    EXPECT_FALSE(offerAfter(3600));
    // With nothing left to offer the stamp keeps its old value, as for the other refusals.
    EXPECT_EQ(PlayerPrefs::GetString(kCold), std::to_string(now - 3600));
}

TEST_F(OfferPageRotation, LeavingTheJetskiSelectionBringsTheOffer) {
    // Zero seconds is the start of the Unix epoch, so the wait is long over.
    PlayerPrefs::SetString(cOfferPageRotation::kColdTimeShowedKey, "0");
    // The selection is on its page's content: shown, then left.
    Main::JetskiSelectScreen->gameObject().SetActive(true);
    // Switching the object off is what triggers the offer; the test does not call the rotation
    // itself.
    Main::JetskiSelectScreen->gameObject().SetActive(false);
    EXPECT_EQ(TakeShownOffers().size(), 1u);
    // The offer has replaced the stamp with the current time, which the second visit below runs
    // into.
    EXPECT_NE(PlayerPrefs::GetString(cOfferPageRotation::kColdTimeShowedKey), "0");
    // Back and away again at once: too soon for another.
    Main::JetskiSelectScreen->gameObject().SetActive(true);
    // No frame has run since the first offer, so no time has passed and the five-minute wait
    // refuses.
    Main::JetskiSelectScreen->gameObject().SetActive(false);
    EXPECT_TRUE(TakeShownOffers().empty());
}

}  // namespace
