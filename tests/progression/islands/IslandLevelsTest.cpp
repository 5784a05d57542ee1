// House and props levels in the game scene: a level bought with coins (exactly enough, one coin
// short with the popup's retry, a finished track), a level given for a video, the build events, the
// prices with their faults, the video the build page offers, its daily count, and the page's icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ui/cPopupManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/utilities/Clock.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "presentation/hud/cBossBarScreen.h"
#include "core/input/cInputManager.h"
#include "engine/animation/Animation.h"
#include "presentation/hud/cPickupManager.h"
#include "progression/cMetagameManager.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandUpgradeStage.h"
#include "progression/islands/cIslandManager.h"
#include "progression/islands/cIslandUpgradesScreen.h"
#include "platform/adverts/cAdvertsManager.h"
#include "progression/store/cNotEnoughCoinsPopup.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using Enums::eIsland;
using Enums::eIslandUpgrade;
using Event = FakeMakerSdk::AnalyticsEvent;
using Video = cAdvertsManager::VideoRewardItem;

class IslandLevels : public GameSceneFixture {
protected:
    // Both accessors go through the Main pointer at each call, so use them only once the game has
    // booted.
    static cIslandManager& Islands() { return *Main::IslandManager; }
    static cIslandUpgradesScreen& BuildPage() { return Main::IslandManager->m_IslandsUpgradeScreen; }
    // A returning player on RUKO with `coins`, on the build page.
    void OnBuildPage(int coins, const std::function<void(Record&)>& more = {}) {
        // The order matters: Veteran fills the record first, then the coins are set, and `more`
        // comes last so that a test can override either.
        BootSettled([coins, more](Record& r) {
            Veteran(r);
            r.SetCoins(coins);
            if (more) more(r);
        });
        Game().StartState(cGameManager::BUILD_SCREEN);
        RunFrames(60);
        // A failed ASSERT in a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(UI().IsPageActive(cPage::BUILD_SCREEN));
        // Drops the events sent while booting and opening the page, so the tests can count
        // building events from zero.
        FakeMakerSdk::ClearJournal();
    }
    static std::vector<Event> Building() { return FakeMakerSdk::Events("building"); }
    // Returns a copy of the first building event of that group, or nothing if none was sent.
    static std::optional<Event> BuildingOf(const char* group) {
        for (const Event& e : Building())
            if (e.gid == group) return e;
        return std::nullopt;
    }
};

// ---------------------------------------------------------------- buying

TEST_F(IslandLevels, CoinsEqualToThePriceBuyTheLevelAndLeaveNone) {
    // The price index is the level already reached: index 0 is the price of going from level 0 to
    // level 1.
    const int price = cIslandManager::GetHouseUpgradePrice(eIsland::RUKO, 0);
    OnBuildPage(price);
    int saves = 0;
    const int token = Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Subscribe([&saves] { ++saves; });
    ASSERT_TRUE(PressWhenShown(cPage::BUILD_SCREEN, cButton::BUILD_BUY_HOUSE));
    Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Unsubscribe(token);

    EXPECT_EQ(Player().Coins(), 0);
    EXPECT_EQ(Player().GetIslandHouseUpgradeLevel(eIsland::RUKO), 1);
    EXPECT_EQ(Player().GetIslandPropsUpgradeLevel(eIsland::RUKO), 0);
    // How many saves a purchase makes is left open; at least one has to happen.
    EXPECT_GE(saves, 1);
    EXPECT_EQ(Main::MetagameManager->GetScoreMultiplier(), 2) << "one level on the one owned island";
    // The level counts as soon as the button is pressed, while the build itself is still running.
    EXPECT_TRUE(BuildPage().m_bCurrentlyUpgrading);
    EXPECT_TRUE(Player().IsFTUETypeComplete(eFTUETypes::BUILD));

    // A purchase sends two events: "build" for the new level and "gc" for the coins spent.
    ASSERT_EQ(Building().size(), 2u);
    const std::optional<Event> build = BuildingOf("build");
    ASSERT_TRUE(build);
    EXPECT_EQ(build->p1, "RUKO");
    EXPECT_EQ(build->p2, "HOUSE_UPGRADE_1");
    EXPECT_EQ(build->p3, 1);
    EXPECT_EQ(build->p4, 2);
    // The next island's name goes here only with an island's last level, as LastLevel checks.
    EXPECT_EQ(build->p5, std::nullopt);
    EXPECT_EQ(build->res, std::nullopt);
    EXPECT_EQ(build->data, std::nullopt);
    EXPECT_FALSE(build->isOnDemand);
    EXPECT_FALSE(build->sentAtOnce);
    const std::optional<Event> coins = BuildingOf("gc");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->p1, "coins");
    EXPECT_EQ(coins->p2, "HOUSE_UPGRADE_1");
    EXPECT_EQ(coins->p3, price);
    // The balance after paying: the coins equalled the price, so 0 are left.
    EXPECT_EQ(coins->p4, 0);
    EXPECT_EQ(coins->p5, "RUKO");
}

TEST_F(IslandLevels, OneCoinShortAsksForExactlyOneCoinAndChangesNothingUntilTheRetryBuys) {
    const int price = cIslandManager::GetPropsUpgradePrice(eIsland::RUKO, 0);
    // One coin below the price, with plenty of gems so that the popup's purchase can go through.
    OnBuildPage(price - 1, [](Record& r) { r.SetGems(1000); });
    ASSERT_TRUE(PressWhenShown(cPage::BUILD_SCREEN, cButton::BUILD_BUY_PROPS));
    RunFrames(30);
    ASSERT_TRUE(Main::PopupManager->IsPopupShown(cPopupManager::NOT_ENOUGH_CURRENCY));
    // The popup asks for the shortfall, not the price: price - (price - 1) = 1.
    EXPECT_EQ(Main::NotEnoughCoinsPopup->m_Coins, 1);
    EXPECT_EQ(Player().Coins(), price - 1);
    EXPECT_EQ(Player().GetIslandPropsUpgradeLevel(eIsland::RUKO), 0);
    // The refused attempt must send no event, or the retry would report the level twice.
    EXPECT_TRUE(Building().empty());

    // Gems for the missing coin, then the same purchase again.
    const int gems = Main::NotEnoughCoinsPopup->m_Gems;
    // This one press spends the gems and then repeats the props purchase, with no second press of
    // the buy button. The balance runs price - 1, then price, then 0.
    ASSERT_TRUE(PressWhenShown(cPage::NOT_ENOUGH_COINS_SCREEN, cButton::NOT_ENOUGH_COINS_PURCHASE));
    RunFrames(30);
    EXPECT_EQ(Player().GetIslandPropsUpgradeLevel(eIsland::RUKO), 1);
    EXPECT_EQ(Player().Coins(), 0);
    EXPECT_EQ(Player().Gems(), 1000 - gems);
    const std::optional<Event> coins = BuildingOf("gc");
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->p2, "PROPS_UPGRADE_1");
    EXPECT_EQ(coins->p3, price);
    EXPECT_EQ(coins->p4, 0);
}

TEST_F(IslandLevels, AFinishedTrackCostsNothingAndRefusesAnotherLevel) {
    // The enum runs one ahead of the level: UPGRADE_5 is level 4, the last one.
    OnBuildPage(100000, [](Record& r) { r.SetIslandHouseUpgrade(eIsland::RUKO, eIslandUpgrade::UPGRADE_5); });
    testing_support::LogCapture log;
    // A finished track has a price of 0, so a price of 0 must not be read as a free level. The
    // calls below have to refuse by level.
    EXPECT_EQ(cIslandManager::GetHouseUpgradePrice(eIsland::RUKO, 4), 0);
    Islands().TryPurchaseHouseUpgrade();
    Islands().RewardWithHouseUpgrade();
    // Two lines, one from the purchase and one from the video reward: both ways check the limit
    // themselves.
    EXPECT_EQ(log.Count("Trying to upgrade island house to level 4, when max level is: 4"), 2);
    EXPECT_EQ(Player().Coins(), 100000);
    EXPECT_EQ(Player().GetIslandHouseUpgradeLevel(eIsland::RUKO), 4);
    EXPECT_TRUE(Building().empty());
}

TEST_F(IslandLevels, AVideoLevelIsFreeAndSendsNoCoinEvent) {
    OnBuildPage(5);
    // Calls the reward directly, so no advert has to play. The 5 coins are there to show that
    // nothing is taken.
    Islands().RewardWithPropsUpgrade();
    EXPECT_EQ(Player().Coins(), 5);
    EXPECT_EQ(Player().GetIslandPropsUpgradeLevel(eIsland::RUKO), 1);
    ASSERT_EQ(Building().size(), 1u);
    EXPECT_EQ(Building()[0].gid, "build");
    EXPECT_EQ(Building()[0].p2, "PROPS_UPGRADE_1");
}

// The last level of an island names the next island in the build event and asks the boss bar for
// its unlock animation; the last island names none.
struct BossCase {
    eIsland island;
    std::optional<std::string> next;
};
// GoogleTest finds this by name and prints the island when a case fails.
void PrintTo(const BossCase& c, std::ostream* os) { *os << engine::EnumToString(c.island); }
class LastLevel : public IslandLevels, public ::testing::WithParamInterface<BossCase> {};

TEST_P(LastLevel, OpensTheBossOfTheNextIsland) {
    const BossCase c = GetParam();
    // The house is finished and the props are one level short, so the props upgrade below
    // completes the island.
    OnBuildPage(100000, [c](Record& r) {
        r.SetIslandOwned(true, c.island);
        r.SetTitleIslandSelected(c.island);
        r.SetIslandHouseUpgrade(c.island, eIslandUpgrade::UPGRADE_5);
        r.SetIslandPropsUpgrade(c.island, eIslandUpgrade::UPGRADE_4);
    });
    // Cleared first, so that a set flag at the end can only come from this upgrade.
    Main::BossBarScreen->m_bBossBarUnlockAnimation = false;
    // Goes straight to the step that performs the upgrade, without the buy button or a price.
    Islands().PerformPropsUpgrade(c.island, eIslandUpgrade::UPGRADE_5, {});
    const std::optional<Event> build = BuildingOf("build");
    ASSERT_TRUE(build);
    EXPECT_EQ(build->p1, engine::EnumToString(c.island));
    // UPGRADE_5 is reported as level 4, since names and numbers in the events count from level 0.
    EXPECT_EQ(build->p2, "PROPS_UPGRADE_4");
    EXPECT_EQ(build->p3, 4);
    EXPECT_EQ(build->p5, c.next);
    // Either state will do: the request may still be waiting, or the bar may already be showing
    // the effect.
    EXPECT_TRUE(Main::BossBarScreen->m_bBossBarUnlockAnimation || Main::BossBarScreen->UnlockEffectOn());
}
// The order is not always plain to see: PIMLO leads to TAVI, and TAVI, as the last island, has to
// leave the field empty.
INSTANTIATE_TEST_SUITE_P(Islands, LastLevel,
                         ::testing::Values(BossCase{eIsland::RUKO, "SELVA"}, BossCase{eIsland::PIMLO, "TAVI"},
                                           BossCase{eIsland::TAVI, std::nullopt}));

// ---------------------------------------------------------------- prices

TEST_F(IslandLevels, AShortOrNegativePriceListFallsBackToTheBuiltInPrice) {
    BootSettled();
    // A reference to the live tuning, so the lists set here are the ones the price functions read.
    cTweakablesManager& tuning = *Main::TweakablesManager;
    // Only level 0 has a price here. Level 0 gives 700, while level 3 lies past the end and takes
    // the built-in value.
    tuning.m_SelvaIslandHousePrice = {700};
    tuning.m_SelvaIslandPropsPrice = {100, -5, 300, 400};
    testing_support::LogCapture log;
    EXPECT_EQ(cIslandManager::GetHouseUpgradePrice(eIsland::SELVA, 0), 700);
    EXPECT_EQ(cIslandManager::GetHouseUpgradePrice(eIsland::SELVA, 3), cTweakablesManager::BuiltIn().m_SelvaIslandHousePrice[3]);
    EXPECT_EQ(cIslandManager::GetPropsUpgradePrice(eIsland::SELVA, 1), cTweakablesManager::BuiltIn().m_SelvaIslandPropsPrice[1]);
    // The fallback works entry by entry: the 300 beside the faulty -5 is still used.
    EXPECT_EQ(cIslandManager::GetPropsUpgradePrice(eIsland::SELVA, 2), 300);
    // One error for the short list and one for the negative price; reading the two good entries
    // logs nothing. The NONE lookup comes later so that its message stays out of this count.
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 2u);
    EXPECT_TRUE(log.Contains("SELVA house upgrade prices hold 1 of 4 levels"));
    EXPECT_TRUE(log.Contains("SELVA props upgrade price of level 1 is negative (-5)"));
    EXPECT_EQ(cIslandManager::GetHouseUpgradePrice(eIsland::NONE, 0), 0);
    EXPECT_TRUE(log.Contains("Trying to get house upgrade price for unknown character -> -1"));
}

// ---------------------------------------------------------------- the build page

TEST(BuildPageVideo, TheVideoOffersTheCheaperOpenTrackOnceTheTutorialIsDone) {
    struct Case {
        bool done;
        // Levels run from 0 to 4, and 4 means the track is finished. Its price is then 0, which
        // must not make it the cheaper one.
        int house, props, housePrice, propsPrice;
        std::optional<Video> offer;
    };
    // The tutorial decides first, then finished tracks drop out, then the lower price wins. With
    // house 4 and props 2 at prices 0 and 3000, the house is out despite its 0, so props are
    // offered.
    const Case cases[] = {
        {true, 3, 1, 4000, 2000, Video::VIDEO_BUILD_PROPS},
        {true, 1, 1, 2000, 2000, Video::VIDEO_BUILD_PROPS},  // a tie offers props
        {true, 1, 2, 2000, 3000, Video::VIDEO_BUILD_HOUSE},
        {true, 2, 4, 3000, 0, Video::VIDEO_BUILD_HOUSE},  // props finished
        {true, 4, 2, 0, 3000, Video::VIDEO_BUILD_PROPS},  // house finished, though "cheaper"
        {true, 4, 4, 0, 0, std::nullopt},
        {false, 0, 0, 1000, 1000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.house) + "/" + std::to_string(c.props) + (c.done ? "" : " before BUILD"));
        EXPECT_EQ(cIslandUpgradesScreen::NextVideoBuild(c.done, c.house, c.props, c.housePrice, c.propsPrice), c.offer);
    }
}

TEST_F(IslandLevels, ThePageShowsTheLevelsPricesAndTheTitleIslandsIcons) {
    OnBuildPage(0, [](Record& r) {
        // UPGRADE_3 is level 2, so the house track is still open, while UPGRADE_5 finishes the
        // props.
        r.SetIslandHouseUpgrade(eIsland::RUKO, eIslandUpgrade::UPGRADE_3);
        r.SetIslandPropsUpgrade(eIsland::RUKO, eIslandUpgrade::UPGRADE_5);
    });
    cIslandUpgradesScreen& page = BuildPage();
    for (int i = 0; i < cIslandUpgradesScreen::kStages; ++i) {
        SCOPED_TRACE(i);
        const auto at = static_cast<std::size_t>(i);
        ASSERT_NE(page.m_HouselementsCheckmarks[at].get(), nullptr);
        // Position i stands for level i, and level 0 counts as reached: at level 2 the marks 0, 1
        // and 2 are on.
        EXPECT_EQ(page.m_HouselementsCheckmarks[at].get()->activeSelf(), i <= 2);
        EXPECT_TRUE(page.m_PropsCheckmarks[at].get()->activeSelf());
        ASSERT_NE(page.m_HouseElementsImages[at].get(), nullptr);
        // Icon names count from 1, so position 0 shows House_1.
        EXPECT_EQ(page.m_HouseElementsImages[at].get()->sprite(), "House_" + std::to_string(i + 1));
        // Stages above the current level keep the locked silhouette; here those are positions 3
        // and up.
        EXPECT_EQ(page.m_HouseElementsImages[at].get()->material(), i > 2 ? page.m_SilhouetteLockedMaterial : page.m_SilhouetteUnlockedMaterial);
        EXPECT_TRUE(engine::Texture::IsLoaded("UpgradeIcons/RUKO/Props_" + std::to_string(i + 1)));
    }
    EXPECT_TRUE(page.m_HouseUpgradesButton.get()->activeSelf());
    EXPECT_FALSE(page.m_HouseFinishedIcon.get()->activeSelf());
    EXPECT_FALSE(page.m_PropsUpgradesButton.get()->activeSelf());
    EXPECT_TRUE(page.m_PropsFinishedIcon.get()->activeSelf());
    EXPECT_EQ(page.m_HouseUpgradePriceText.get()->text(), "3,000");
    // With the props finished, the house is the only track left to offer, whatever it costs.
    EXPECT_EQ(page.m_NextVideoBuild, Video::VIDEO_BUILD_HOUSE);
    EXPECT_EQ(page.m_IslandName.get()->text(), Islands().GetIslandName(eIsland::RUKO, true));

    // Another title island: RUKO's icons go, SELVA's come.
    UI().HidePage(cPage::BUILD_SCREEN);
    // Gives the page time to close, so the new title island is picked up by a fresh opening.
    RunFrames(60);
    Player().SetIslandOwned(true, eIsland::SELVA);
    Player().SetTitleIslandSelected(eIsland::SELVA);
    UI().ShowPage(cPage::BUILD_SCREEN);
    RunFrames(60);
    EXPECT_EQ(page.m_LastSelectedIsland, eIsland::SELVA);
    // The old island's icons must be unloaded, not just replaced on the page.
    EXPECT_FALSE(engine::Texture::IsLoaded("UpgradeIcons/RUKO/House_1"));
    EXPECT_TRUE(engine::Texture::IsLoaded("UpgradeIcons/SELVA/House_1"));
    // SELVA starts at level 0, so the text drops from RUKO's third price to SELVA's first.
    EXPECT_EQ(page.m_HouseUpgradePriceText.get()->text(), "1,000");
}

TEST_F(IslandLevels, TheDailyVideoCountStartsAgainOnANewDay) {
    OnBuildPage(0);
    const int today = engine::Clock::Now().DayOfYear();
    UI().HidePage(cPage::BUILD_SCREEN);
    RunFrames(60);
    // Any day other than today will do. Normally that is yesterday, but on day 1 the sum would
    // give 0, which is no day of the year, so 2 is used.
    engine::PlayerPrefs::SetInt(cIslandUpgradesScreen::SaveADVideoCurrentDayKey, today == 1 ? 2 : today - 1);
    engine::PlayerPrefs::SetInt(cIslandUpgradesScreen::SaveAdVideoLimit3Key, 3);
    // The stored count is still 3, but it belongs to another day, so it already reads as 0 before
    // the page resets it.
    EXPECT_EQ(cIslandUpgradesScreen::VideosToday(), 0);
    UI().ShowPage(cPage::BUILD_SCREEN);
    RunFrames(60);
    // Opening the page stores the new day and sets the count to 0. The default of -1 tells a
    // missing key from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cIslandUpgradesScreen::SaveADVideoCurrentDayKey, -1), today);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cIslandUpgradesScreen::SaveAdVideoLimit3Key, -1), 0);
    // Three videos today: no video button, whatever the adverts have ready.
    engine::PlayerPrefs::SetInt(cIslandUpgradesScreen::SaveAdVideoLimit3Key, 3);
    // The page stays open: it has to notice the used-up count while showing, not only when it
    // opens.
    RunFrames(2);
    EXPECT_FALSE(BuildPage().m_HouseVideoUpgradeButton.get()->activeSelf());
    EXPECT_FALSE(BuildPage().m_PropsVideoUpgradeButton.get()->activeSelf());
}

TEST_F(IslandLevels, TheBuildTutorialLeadsToTheHouseButtonAndEndsWithTheFirstLevel) {
    BootSettled([](Record& r) {
        Veteran(r);
        // Has to come after Veteran, which fills the record, so that the tutorial is still to be
        // done.
        r.SetFTUETypeComplete(eFTUETypes::BUILD, false);
        r.SetCoins(1000);
    });
    Game().StartState(cGameManager::BUILD_SCREEN);
    RunFrames(60);
    cIslandUpgradesScreen& page = BuildPage();
    ASSERT_TRUE(page.m_FTUEPointer.get()->activeSelf());
    EXPECT_TRUE(page.m_Foreground.get()->activeSelf());
    // Its own sorting lifts the house panel above the foreground that covers the rest of the page.
    EXPECT_TRUE(page.m_HouseUpgradesPanelCanvas.get()->overrideSorting());
    EXPECT_EQ(page.m_NextVideoBuild, std::nullopt);
    const cButton* leave = FindButton(cPage::BUILD_SCREEN, cButton::BUILD_LEAVE);
    ASSERT_NE(leave, nullptr);
    // Leaving is blocked while the house button works, so the player cannot walk out of the
    // tutorial.
    EXPECT_FALSE(leave->m_ButtonComponent->interactable());
    EXPECT_TRUE(FindButton(cPage::BUILD_SCREEN, cButton::BUILD_BUY_HOUSE)->m_ButtonComponent->interactable());

    ASSERT_TRUE(PressWhenShown(cPage::BUILD_SCREEN, cButton::BUILD_BUY_HOUSE));
    // The tutorial ends with the purchase itself; the test does not wait for the build to finish.
    EXPECT_TRUE(Player().IsFTUETypeComplete(eFTUETypes::BUILD));
    EXPECT_FALSE(page.m_FTUEPointer.get()->activeSelf());
    EXPECT_FALSE(page.m_Foreground.get()->activeSelf());
    EXPECT_FALSE(page.m_HouseUpgradesPanelCanvas.get()->overrideSorting());
}

// A whole build in the game scene, from the buy button to the build's end: one build-bar icon from
// BUILD_FINISHED, the stage shown, input back, then the page again while another level is
// affordable, else the title. A stage without clips ends its build at once, the same way.
struct WholeBuildCase {
    // Also becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    bool clips;
    bool affordable;
};
void PrintTo(const WholeBuildCase& c, std::ostream* os) { *os << c.name; }
class WholeBuild : public IslandLevels, public ::testing::WithParamInterface<WholeBuildCase> {};

TEST_P(WholeBuild, FromTheBuyButtonToTheEndOfTheBuild) {
    const WholeBuildCase c = GetParam();
    // The first house level costs 1000 and the next 2000. With 3000 coins another level stays
    // affordable after the purchase; with 1000 nothing is left.
    OnBuildPage(c.affordable ? 1000 + 2000 : 1000);
    cIsland* island = cIslandManager::ShownIsland();
    ASSERT_NE(island, nullptr);
    // The stage that the purchase of level 1 will build, taken before the press so that its clips
    // can be removed in time.
    cIslandUpgradeStage* stage = island->HouseStage(1);
    ASSERT_NE(stage, nullptr);
    if (!c.clips) {
        // Removes the component at once and then clears the stage's reference, so nothing points
        // at a destroyed object when the build starts.
        engine::DestroyImmediate(stage->GetComponent<engine::Animation>());
        stage->m_Animation.Set(nullptr);
    }
    cPickupManager& pickups = *Main::PickupManager;
    using Type = cPickupManager::ePickupType;
    // Starts from the icons already in flight, so that only new ones count as launched.
    int inFlight = pickups.IconsInFlight(Type::BUILD_BAR), launched = 0;
    bool inputWentOff = false;
    ASSERT_TRUE(PressWhenShown(cPage::BUILD_SCREEN, cButton::BUILD_BUY_HOUSE));
    EXPECT_TRUE(BuildPage().m_bCurrentlyUpgrading);
    double seconds = 0;
    // Runs frame by frame until the build has ended and input is back. The limit of 20 seconds,
    // about 1200 frames, keeps a stuck build from hanging the test.
    for (; seconds < 20 && (BuildPage().m_bCurrentlyUpgrading || !Main::InputManager->IsEventSystemEnabled()); seconds += 1.0 / 60.0) {
        RunFrames(1);
        const int now = pickups.IconsInFlight(Type::BUILD_BAR);
        // Only a rise counts: going from 0 to 1 adds one launch, and the landing from 1 to 0 gives
        // -1, which is cut to 0.
        launched += std::max(0, now - inFlight);
        inFlight = now;
        // Stays true once input has been off, even though it is on again by the end.
        inputWentOff = inputWentOff || !Main::InputManager->IsEventSystemEnabled();
    }
    // The loop may also have stopped at its time limit, so this check comes before the results are
    // judged.
    ASSERT_FALSE(BuildPage().m_bCurrentlyUpgrading) << "the build never ended";
    EXPECT_TRUE(Main::InputManager->IsEventSystemEnabled());
    EXPECT_TRUE(stage->gameObject().activeSelf());
    EXPECT_EQ(launched, c.clips ? 1 : 0);
    EXPECT_EQ(inputWentOff, c.clips);
    if (!c.clips) {
        // Without clips there is nothing to wait for: two frames at most.
        EXPECT_LE(seconds, 2.0 / 60.0);
    }
    // Time for the page to come back or for the title to take over, both of which follow the end
    // of the build.
    RunFrames(90);
    EXPECT_EQ(UI().IsPageActive(cPage::BUILD_SCREEN), c.affordable);
    EXPECT_EQ(State(), c.affordable ? cGameManager::BUILD_SCREEN : cGameManager::TITLE_SCREEN);
    EXPECT_EQ(Player().GetIslandHouseUpgradeLevel(eIsland::RUKO), 1);
}
INSTANTIATE_TEST_SUITE_P(Builds, WholeBuild,
                         ::testing::Values(WholeBuildCase{"PageKept", true, true}, WholeBuildCase{"PageLeft", true, false},
                                           WholeBuildCase{"NoClipsPageLeft", false, false}),
                         [](const ::testing::TestParamInfo<WholeBuildCase>& info) { return std::string(info.param.name); });

}  // namespace
