// The title entry chain on the game scene: the order of the one-off presentations, the
// once-per-run rules, the title proper and the pack and coupon chests it fills.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdk/FakeStore.h"
#include "tests/core/GameSceneFixture.h"
#include "core/flow/cOfferPageRotation.h"
#include "core/flow/cTitleEntryChain.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/Base64.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/device/Localisation.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "platform/notifications/cUserNotificationManager.h"
#include "progression/chests/cCelebrationScreen.h"
#include "progression/chests/cChestData.h"
#include "progression/settings/cCouponHelper.h"
#include "progression/store/cIAPHelper.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/store/cShopScreen.h"
#include "social/profile/cPlayerSettingsHelper.h"
#include "tests/support/LogCapture.h"

namespace {

using game_scene::Record;
using Settings = cSaveDataComponent_Player;
using Enums::eChestSlot;
using Enums::eChestSource;
using Enums::eChestType;
using Enums::eFTUETypes;
using Enums::eIsland;
using Enums::eIslandUpgrade;
using Enums::eJetski;
using engine::Clock;
using engine::DateTime;
using engine::PlayerPrefs;
using testing_support::LogCapture;

constexpr const char* kStarterID = "com.brakken.aqua2.starter.pack_1";
constexpr const char* kNationaldayID = "com.brakken.aqua2.upgrade.PlatinumChest.pack";
constexpr const char* kNewYearJetskiID = "com.brakken.aqua2.unlock.jouster.pack.v2";

// The unlock list is JSON with quotes of its own. As Base64 text it can sit inside the pack's
// quoted payload field without any escaping.
std::string Payload(const std::string& unlocks) { return engine::Base64::Encode(std::string_view(unlocks)); }

// A pack definition: gems, coins and, when given, jetski unlocks as [name, level] pairs.
std::string Pack(const std::string& id, int gems, int coins, const std::string& unlocks = {}) {
    // The array opened here is left open on purpose: Pack closes it in one of its two branches,
    // after the unlock item or straight after the coins.
    std::string items = R"([{"name":"gems","amount":)" + std::to_string(gems) + R"(},{"name":"coins","amount":)" +
                        std::to_string(coins) + "}";
    // For example, Pack("x", 20, 300) gives
    // {"id":"x","items":[{"name":"gems","amount":20},{"name":"coins","amount":300}]}. The id is
    // inserted as it stands, so it must not contain quotes or backslashes.
    std::string pack = R"({"id":")" + id + R"(","items":)" + items;
    // With unlocks, the item list gets an extra entry that has a name but no amount. The jetskis
    // and their levels travel in the payload field beside the list, not in the item itself.
    if (!unlocks.empty()) pack += R"(,{"name":"unlock"}],"payload":")" + Payload(unlocks) + "\"}";
    else pack += "]}";
    return pack;
}

// A player who finished the tutorial races (through COMPETITIVE_RACING_02).
void AfterTutorialRaces(Record& record) {
    record.SetShownIntroScene();
    game_scene::CompleteTutorialThrough(record, eFTUETypes::COMPETITIVE_RACING_02);
    record.SetWhatsNewVersion(VmSDK::getAppVersion());
}

// Boots the game scene and records what the title entry chain does. Each chain run reports one
// Outcome to the observer, which collects it in m_Outcomes, while the chests that the celebration
// page opens are collected in m_Opened. SetUp does not boot, so a test calls Boot itself and can
// prepare the record and the managers before the first title entry. Later entries go through
// Enter, usually with ClearPages between them so that pages left from one entry do not affect the
// next.
class TitleEntryChain : public game_scene::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The date is pinned before a test boots, so due dates derived from Clock::Now and the day
        // text of the offer page start from the same point in each run. TearDown returns to the
        // system clock.
        Clock::UseFixed(DateTime::FromParts(2026, 6, 15, 10)->Ticks(), 0);
        // CouponEntryOffered and the coupon cases switch the current language, which is static
        // state outside this fixture. The code is kept here so that TearDown can put it back.
        m_Language = engine::Localisation::CurrentLanguageCode();
        // Both callbacks capture this and write into the fixture's vectors. The returned
        // subscriptions are kept in members, so that they last for the whole test and not just for
        // SetUp.
        m_Watch = cTitleEntryChain::SetObserver([this](const cTitleEntryChain::Outcome& o) { m_Outcomes.push_back(o); });
        m_OpenedWatch = cCelebrationScreen::OnChestOpened.Scoped([this](const cCelebrationScreen::sOpenedChest& c) { m_Opened.push_back(c); });
    }
    void TearDown() override {
        // The save callback also captures this, but it is held by a plain integer token, so it has
        // to be removed by hand. In tests that do not call CountSaves the token is still 0 here.
        Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Unsubscribe(m_SavedToken);
        if (Main::CloudSaveDataManager)
            Main::CloudSaveDataManager->m_nResponseCode = cCloudSaveDataManager::RESPONSE_CODE_200;
        // An empty code means that no language was current when the test began. There is then
        // nothing to select again, and the localisation is reset instead.
        if (m_Language.empty())
            engine::Localisation::Reset();
        else
            engine::Localisation::SetLanguage(m_Language);
        FakeMakerSdk::SetOnline(false);
        Clock::UseSystem();
        // The base fixture goes last, because the steps above still reach for managers through
        // Main.
        GameSceneFixture::TearDown();
    }

    // These helpers dereference the Main pointers without a check, so the managers must exist
    // first. Boot's second callback is early enough, as the starter pack test shows; its first
    // callback works on the record it is given. Chest also needs a definition of the asked type in
    // the metagame data.
    static cIAPHelper& IAP() { return *Main::IAPHelper; }
    static cCouponHelper& Coupons() { return *Main::CouponHelper; }
    static cMetagameManager& Metagame() { return *Main::MetagameManager; }
    static cChestData& Chest(eChestType type) { return *Metagame().GetChestData(type); }
    static bool Active(cPage::ePage page) { return UI().IsPageActive(page); }

    // Enough races for the daily rewards; the day's offer already shown and the summer gift
    // taken, so that only what a test sets up is presented.
    void DailyRewardsDue() {
        // The count is set to exactly the tuned number, so the tests also show that reaching it is
        // enough. This helper does not make the daily play itself due: that takes DailyPlayDue or
        // a stored date.
        Player().SetNumberOfRaces(Main::TweakablesManager->m_NumberOfRacesBeforeDailyPlay);
        // Today's text marks the day's offer as shown. Without it the chain would stop at the
        // offer page, which is what TheDaysOfferPageStampsTheColdTimeAndStops relies on.
        PlayerPrefs::SetString(cOfferPageRotation::kFreshmanDialogKey, cOfferPageRotation::TodayText());
        PlayerPrefs::SetString(cTitleEntryChain::kLoginSummerGiftKey, "true");
    }
    void DailyPlayDue() {
        Player().SetNextDailyPlayDate(Clock::Now().AddTicks(-DateTime::TicksPerHour).ToBinary());
    }
    // Coupon entry offered: the SDK allows it, the language is Simplified Chinese.
    void CouponEntryOffered() {
        // Coupon entry has a third condition, the SELECT_NEW_JETSKI tutorial step. This helper
        // leaves it alone, so a test that reopens the step must complete it again itself.
        Coupons().m_SDKAllowsCouponEntry = true;
        const auto file = m_Dir.Path() / "zh.json";
        std::ofstream(file) << R"js({"language": "Chinese (Simplified)", "code": "zh-CN", "rtl": false,
                                    "culture": {"group": ",", "decimal": "."}, "terms": {}})js";
        // A failed ASSERT leaves this helper only, not the test that called it. The test would run
        // on in the old language and fail later, at its coupon expectations.
        ASSERT_TRUE(engine::Localisation::LoadLanguageFile(file));
    }
    // Every page the chain may bring, gone (as the player closes them).
    void ClearPages() {
        for (cPage::ePage p : {cPage::TITLE_SCREEN, cPage::BOSS_BAR_SCREEN, cPage::TITLE_FTUE_SCREEN,
                               cPage::CELEBRATION_SCREEN, cPage::DAILY_BONUS_SCREEN, cPage::NAME_ENTRY_POPUP_SCREEN,
                               cPage::ENVIRONMENT_UNLOCK_SCREEN, cPage::CREATE_CLOUD_SAVE_DATA_SCREEN,
                               cPage::GEMS_PURCHASE_SCREEN, cPage::LOGIN_SUMMER_GIFT_SCREEN})
            UI().ForceHidePage(p);
        // The frames let the hidden pages finish before the outcomes are dropped, so anything
        // reported meanwhile is dropped too. m_Opened is not cleared: chest openings add up over
        // the whole test, and a test that counts them after several entries must allow for the
        // earlier ones.
        RunFrames(60);
        m_Outcomes.clear();
    }
    // One title entry, then the frames for its pages to move in.
    cTitleEntryChain::Outcome Enter() {
        // Outcomes of the boot or of an earlier entry are dropped first, so the single outcome
        // expected below belongs to this call.
        m_Outcomes.clear();
        Game().ConfigureTitleScreen(false);
        RunFrames(60);
        // This is an EXPECT because ASSERT cannot be used in a function that returns a value. If
        // no outcome arrived, the caller gets a default one and fails on its own comparison,
        // instead of reading the back of an empty vector.
        EXPECT_EQ(m_Outcomes.size(), 1u);
        return m_Outcomes.empty() ? cTitleEntryChain::Outcome{} : m_Outcomes.back();
    }
    void CountSaves() {
        // Call this once in a test: a second call would overwrite the token, and the first
        // subscription could no longer be removed. To count from a later point, set m_Saves back
        // to 0 instead.
        m_Saves = 0;
        m_SavedToken = Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Subscribe([this] { ++m_Saves; });
    }

    // The chests the celebration page opened, as it is shown.
    std::vector<cCelebrationScreen::sOpenedChest> m_Opened;
    std::vector<cTitleEntryChain::Outcome> m_Outcomes;
    engine::Subscription m_Watch, m_OpenedWatch;
    std::string m_Language;
    int m_SavedToken = 0;
    int m_Saves = 0;
};

TEST_F(TitleEntryChain, TheStarterPackBoughtAfterTheTutorialRacesIsPresentedAndNothingElse) {
    // The first callback edits the save record and the second sets up the managers. Both take
    // effect before the first title entry, which happens inside Boot, so the outcome checked below
    // comes without a call to Enter.
    Boot(
        [](Record& record) {
            AfterTutorialRaces(record);
            // A daily play reward would be due too: the chain stops at the pack.
            record.SetNumberOfRaces(10);
            record.SetNextDailyPlayDate(Clock::Now().AddTicks(-DateTime::TicksPerDay).ToBinary());
        },
        [] {
            // The unlock level becomes a number of cards: JETSKI_5 at level 3 is expected below as
            // three JETSKI_5 cards in the JETSKI_PACK chest.
            IAP().SetIAPuPacks("[" + Pack(kStarterID, 50, 500, R"([{"unlockType":"JETSKI_5","level":3}])") + "]");
            IAP().m_UnresolvedPurchases = {kStarterID};
        });
    ASSERT_EQ(m_Outcomes.size(), 1u);
    EXPECT_EQ(m_Outcomes[0].presentation, "pack presentation");
    EXPECT_FALSE(m_Outcomes[0].titleBuilt);
    RunFrames(60);
    EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN));
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
    EXPECT_FALSE(Active(cPage::BOSS_BAR_SCREEN));
    EXPECT_FALSE(Active(cPage::DAILY_BONUS_SCREEN));
    // Because the chain ended at the pack, the session's first title is still to come. In the name
    // entry test, where the title is built, the same flag ends up false.
    EXPECT_TRUE(Game().m_bTitleScreenfirstTimeThisSession) << "the title was not built";

    // The celebration page opened the starter pack's chest as it was shown, which settled the purchase.
    ASSERT_EQ(m_Opened.size(), 1u);
    EXPECT_EQ(m_Opened[0].slot, eChestSlot::SLOT_STARTER_PACK);
    EXPECT_EQ(m_Opened[0].source, eChestSource::BUY);
    EXPECT_EQ(m_Opened[0].coins, 500);
    EXPECT_EQ(m_Opened[0].gems, 50);
    // Opening the chest empties the starter slot, while SLOT_PACK still holds a JETSKI_PACK chest.
    // A pack opened from SLOT_PACK itself leaves that slot empty, as
    // APackWithoutAPageOfItsOwnIsOpenedFromThePackSlot checks.
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_STARTER_PACK), eChestType::NOT_SET);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_PACK), eChestType::JETSKI_PACK);
    EXPECT_TRUE(Player().GetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_STARTER_PACK));
    const cChestData& chest = Chest(eChestType::JETSKI_PACK);
    // Minimum and maximum are set to the same amount, so the roll has no range and the chest gives
    // exactly what the pack promises.
    EXPECT_EQ(chest.m_CoinsMinAmount, 500);
    EXPECT_EQ(chest.m_CoinsMaxAmount, 500);
    EXPECT_EQ(chest.m_GemsMinAmount, 50);
    EXPECT_EQ(chest.m_GemsMaxAmount, 50);
    EXPECT_EQ(chest.m_JetskiCards, std::vector<eJetski>(3, eJetski::JETSKI_5));
    EXPECT_TRUE(IAP().m_UnresolvedPurchases.empty()) << "settled as it was opened";
}

// Starts its tests after a settled boot, with the boot's pages hidden and its outcomes dropped, so
// what a test sees comes from its own entries. Tests about the first entry of a session use the
// base fixture and call Boot themselves.
class TitleEntryChainSettled : public TitleEntryChain {
protected:
    void SetUp() override {
        TitleEntryChain::SetUp();
        BootSettled();
        ClearPages();
    }
};

TEST_F(TitleEntryChainSettled, ACouponRewardComesBeforeAPendingDailyPlayWhichFollowsOnALaterEntry) {
    DailyRewardsDue();
    DailyPlayDue();
    CouponEntryOffered();
    // Two rewards are queued to show that one entry hands out the head alone. The first gives 20
    // gems and 500 coins, and the second is still in the queue after the chest was opened.
    Coupons().m_RewardQueue = {R"({"gems":20,"coins":500})", R"({"gems":1})"};

    cTitleEntryChain::Outcome first = Enter();
    EXPECT_EQ(first.presentation, "coupon reward presentation");
    EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN));
    EXPECT_FALSE(Active(cPage::DAILY_BONUS_SCREEN));
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
    ASSERT_EQ(m_Opened.size(), 1u);
    EXPECT_EQ(m_Opened[0].slot, eChestSlot::SLOT_COUPON);
    EXPECT_EQ(m_Opened[0].source, eChestSource::FREE);
    EXPECT_EQ(m_Opened[0].coins, 500);
    EXPECT_EQ(m_Opened[0].gems, 20);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_COUPON), eChestType::NOT_SET);
    EXPECT_EQ(Coupons().m_RewardQueue.size(), 1u) << "the opened chest consumed its reward";

    // The next entries: the chest opened outside the tutorial lets the notification question be
    // asked first; then, with the queue empty, the daily play.
    ClearPages();
    Coupons().m_RewardQueue.clear();
    EXPECT_EQ(Enter().presentation, "notification request");
    ClearPages();
    // The date set by DailyPlayDue at the start still stands: the coupon and the notification
    // entries came first and did not use up the daily play.
    EXPECT_EQ(Enter().presentation, "daily play");
    EXPECT_TRUE(Active(cPage::DAILY_BONUS_SCREEN));
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
    EXPECT_FALSE(Active(cPage::BOSS_BAR_SCREEN));
}

TEST_F(TitleEntryChainSettled, TheDailyPlayIsDueOnceItsDateHasPassedOrCannotBeRead) {
    DailyRewardsDue();
    // A stored date that cannot be turned back into a time counts as due, so a damaged value
    // cannot keep the player from the reward for good.
    const struct {
        const char* name;
        std::int64_t stored;
        bool due;
    } cases[] = {
        {"tomorrow", Clock::Now().AddTicks(DateTime::TicksPerDay).ToBinary(), false},
        {"an hour ago", Clock::Now().AddTicks(-DateTime::TicksPerHour).ToBinary(), true},
        {"unreadable", 0x7FFFFFFFFFFFFFFFLL, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the unreadable date's message out of the checks of the
        // others.
        LogCapture log;
        Player().SetNextDailyPlayDate(c.stored);
        EXPECT_EQ(Enter().presentation, c.due ? "daily play" : "");
        EXPECT_EQ(Active(cPage::DAILY_BONUS_SCREEN), c.due);
        // The message is expected for the unreadable date alone. A date that has simply passed
        // makes the reward due without logging it.
        EXPECT_EQ(log.Contains("the daily play reward is due"), std::string(c.name) == "unreadable");
        ClearPages();
    }
    // Not before the tutorial's second competitive race.
    Player().SetNextDailyPlayDate(Clock::Now().AddTicks(-DateTime::TicksPerHour).ToBinary());
    // The race count and the date still allow the daily play, so this one reopened step is what
    // holds it back.
    Player().SetFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02, false);
    EXPECT_EQ(Enter().presentation, "");
}

TEST_F(TitleEntryChainSettled, CouponRewardsWaitUntilCouponEntryIsOffered) {
    Coupons().m_RewardQueue = {R"({"gems":20})"};
    // Subscribed to push: the chest opened in the first case brings no notification question.
    FakeMakerSdk::SetSubscribedToPush(true);
    // All three conditions must hold for coupon entry. Each case after the first turns exactly one
    // of them off.
    const struct {
        bool sdk;
        bool chinese;
        bool jetskiTutorial;
        bool presented;
    } cases[] = {
        {true, true, true, true},
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sdk << c.chinese << c.jetskiTutorial);
        // The order matters here. The Chinese of an earlier case has to be undone first, and
        // CouponEntryOffered turns the SDK flag on, so the case's own flag must be written after
        // it.
        engine::Localisation::SetLanguage("en");
        if (c.chinese) CouponEntryOffered();
        Coupons().m_SDKAllowsCouponEntry = c.sdk;
        Player().SetFTUETypeComplete(eFTUETypes::SELECT_NEW_JETSKI, c.jetskiTutorial);
        EXPECT_EQ(Coupons().CouponEntryAvailable(), c.presented);
        EXPECT_EQ(Enter().presentation, c.presented ? "coupon reward presentation" : "");
        ClearPages();
    }
}

TEST_F(TitleEntryChainSettled, AnUnreadableCouponRewardIsNotPresentedAndIsDropped) {
    CouponEntryOffered();
    LogCapture log;
    // The gems alone would be readable, but one unknown item refuses the whole reward. Nothing is
    // granted in part, and the entry goes on to build the title.
    Coupons().m_RewardQueue = {R"({"gems":20,"jetski":3})"};
    const cTitleEntryChain::Outcome outcome = Enter();
    EXPECT_EQ(outcome.presentation, "");
    EXPECT_TRUE(outcome.titleBuilt);
    EXPECT_TRUE(log.Contains("Reward item not recognised: jetski"));
    EXPECT_TRUE(log.Contains("[Coupon] The oldest queued coupon reward cannot be read; it is dropped"));
    EXPECT_TRUE(Coupons().m_RewardQueue.empty()) << "a bad head would block every later reward";
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_COUPON), eChestType::NOT_SET);
}

TEST_F(TitleEntryChain, NameEntryShowsAboveTheBuiltTitleOnTheFirstEntryAndAloneLater) {
    Boot(
        [](Record& record) {
            game_scene::Veteran(record);
            record.SetFTUETypeComplete(eFTUETypes::NAME_ENTRY, false);
            record.SetIslandHouseUpgrade(record.TitleIslandSelected(), eIslandUpgrade::UPGRADE_5);  // level 4
            record.SetIslandPropsUpgrade(record.TitleIslandSelected(), eIslandUpgrade::UPGRADE_4);  // level 3
        },
        [] { Main::PlayerSettings->m_bPlayerNameCanBeEdited = true; });
    RunFrames(60);
    ASSERT_EQ(m_Outcomes.size(), 1u);
    EXPECT_EQ(m_Outcomes[0].presentation, "name entry");
    EXPECT_TRUE(m_Outcomes[0].titleBuilt);
    EXPECT_EQ(m_Outcomes[0].titlePage, "TITLE_SCREEN");
    EXPECT_TRUE(Active(cPage::NAME_ENTRY_POPUP_SCREEN));
    EXPECT_TRUE(Active(cPage::TITLE_SCREEN));
    EXPECT_TRUE(Active(cPage::BOSS_BAR_SCREEN));
    EXPECT_FALSE(Game().m_bTitleScreenfirstTimeThisSession);

    // Showing the page marks its tutorial step complete; with the step open again (the player
    // closed the popup without a name), the next title entry asks again, alone.
    EXPECT_TRUE(Player().IsFTUETypeComplete(eFTUETypes::NAME_ENTRY));
    UI().ForceHidePage(cPage::NAME_ENTRY_POPUP_SCREEN);
    Player().SetFTUETypeComplete(eFTUETypes::NAME_ENTRY, false);
    // The button name is seeded so that the empty one expected after the entry shows that the
    // chain cleared it.
    Main::ScreenEventHelper->SetLastButton("TITLE_SCREEN_PLAY");
    const cTitleEntryChain::Outcome later = Enter();
    EXPECT_EQ(later.presentation, "name entry");
    EXPECT_FALSE(later.titleBuilt);
    EXPECT_TRUE(Active(cPage::NAME_ENTRY_POPUP_SCREEN));
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
    EXPECT_FALSE(Active(cPage::BOSS_BAR_SCREEN));
    EXPECT_EQ(Main::ScreenEventHelper->LastButton(), "");

    // Below seven upgrade levels, or with a name that cannot be edited, nobody asks.
    ClearPages();
    Player().SetIslandPropsUpgrade(Player().TitleIslandSelected(), eIslandUpgrade::UPGRADE_3);
    EXPECT_EQ(Enter().presentation, "");
    Player().SetIslandPropsUpgrade(Player().TitleIslandSelected(), eIslandUpgrade::UPGRADE_5);
    Main::PlayerSettings->m_bPlayerNameCanBeEdited = false;
    EXPECT_EQ(Enter().presentation, "");
}

TEST_F(TitleEntryChainSettled, AFreshlyDefeatedBossShowsItsIslandUnlockOnceAndSavesOnce) {
    // The island is ready for its unlock, but no defeated boss is recorded yet. The first entry
    // therefore builds the plain title and gives the number of saves to compare with.
    Player().SetIslandOwned(true, eIsland::SELVA);
    Player().SetIslandUnlockShown(false, eIsland::SELVA);
    // A plain entry's saves (the cold-start cloud save without a back end saves each time).
    CountSaves();
    EXPECT_EQ(Enter().titlePage, "TITLE_SCREEN");
    const int baseline = m_Saves;
    ClearPages();

    Player().SetRecentDefeatedBoss(eIsland::SELVA);
    m_Saves = 0;
    const cTitleEntryChain::Outcome outcome = Enter();
    EXPECT_EQ(outcome.titlePage, "ENVIRONMENT_UNLOCK_SCREEN");
    // One save more than a plain entry covers all three changes checked below: the selected
    // island, the cleared boss and the unlock marked as shown.
    EXPECT_EQ(m_Saves, baseline + 1);
    EXPECT_EQ(Player().TitleIslandSelected(), eIsland::SELVA);
    EXPECT_EQ(Player().RecentDefeatedBoss(), eIsland::NONE);
    EXPECT_TRUE(Player().GetIslandUnlockShown(eIsland::SELVA));

    // The next entry builds the plain title and saves nothing for the island.
    ClearPages();
    m_Saves = 0;
    EXPECT_EQ(Enter().titlePage, "TITLE_SCREEN");
    EXPECT_EQ(m_Saves, baseline);
    EXPECT_FALSE(Active(cPage::ENVIRONMENT_UNLOCK_SCREEN));

    // A boss whose unlock was already shown selects its island without the unlock page.
    ClearPages();
    Player().SetRecentDefeatedBoss(eIsland::SELVA);
    EXPECT_EQ(Enter().titlePage, "TITLE_SCREEN");
    EXPECT_EQ(Player().RecentDefeatedBoss(), eIsland::NONE);
}

TEST_F(TitleEntryChainSettled, TheTutorialTitlePageShowsUntilTheJetskiUpgradeWithTheBossBarAfterTheBuild) {
    // The boss bar and the tutorial page change at different steps. After CHEST_PROMPT the bar
    // already shows while the tutorial page is still in use, and after UPGRADE_JETSKI the proper
    // title replaces that page.
    const struct {
        eFTUETypes doneThrough;
        const char* page;
        bool bossBar;
    } cases[] = {
        {eFTUETypes::RACING_INTRODUCTION, "TITLE_FTUE_SCREEN", false},
        {eFTUETypes::CHEST_PROMPT, "TITLE_FTUE_SCREEN", true},
        {eFTUETypes::UPGRADE_JETSKI, "TITLE_SCREEN", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The settled record and the case before have completed steps that this case needs open.
        // All steps are reopened before the tutorial is completed up to the one wanted.
        for (int i = 0; i < static_cast<int>(eFTUETypes::COUNT); ++i)
            Player().SetFTUETypeComplete(static_cast<eFTUETypes>(i), false);
        game_scene::CompleteTutorialThrough(Player(), c.doneThrough);
        const cTitleEntryChain::Outcome outcome = Enter();
        EXPECT_EQ(outcome.titlePage, c.page);
        // The page name is made a std::string so that the text is compared; comparing two const
        // char pointers would compare addresses.
        EXPECT_EQ(Active(cPage::TITLE_FTUE_SCREEN), std::string(c.page) == "TITLE_FTUE_SCREEN");
        EXPECT_EQ(Active(cPage::TITLE_SCREEN), std::string(c.page) == "TITLE_SCREEN");
        EXPECT_EQ(Active(cPage::BOSS_BAR_SCREEN), c.bossBar);
        ClearPages();
    }
}

TEST_F(TitleEntryChainSettled, APendingCloudSaveConflictShowsOnTopOfTheBuiltTitle) {
    // ClearPages hides the conflict page but leaves this response code in place. The second entry
    // below therefore shows the page again, this time over the island unlock. TearDown sets the
    // code back to 200.
    Main::CloudSaveDataManager->m_nResponseCode = cCloudSaveDataManager::RESPONSE_CODE_409;
    EXPECT_EQ(Enter().titlePage, "TITLE_SCREEN");
    EXPECT_TRUE(Active(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN));
    EXPECT_TRUE(Active(cPage::TITLE_SCREEN));

    ClearPages();
    Player().SetRecentDefeatedBoss(eIsland::BORUN);
    Player().SetIslandUnlockShown(false, eIsland::BORUN);
    EXPECT_EQ(Enter().titlePage, "ENVIRONMENT_UNLOCK_SCREEN");
    EXPECT_TRUE(Active(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN));
    EXPECT_TRUE(Active(cPage::ENVIRONMENT_UNLOCK_SCREEN));
}

TEST_F(TitleEntryChainSettled, TheDaysOfferPageStampsTheColdTimeAndStops) {
    // Unlike DailyRewardsDue, this sets the race count alone. The day's offer is not marked as
    // shown, so the chain reaches the offer page.
    Player().SetNumberOfRaces(Main::TweakablesManager->m_NumberOfRacesBeforeDailyPlay);
    const std::int64_t unixSeconds = static_cast<std::int64_t>(Clock::UtcNow().ToUnixSeconds());
    // Frames run after the call; the stamp is taken at the call.
    Game().ConfigureTitleScreen(false);
    ASSERT_EQ(m_Outcomes.size(), 1u);
    EXPECT_EQ(m_Outcomes[0].presentation, "offer page");
    EXPECT_EQ(PlayerPrefs::GetString(cOfferPageRotation::kColdTimeShowedKey), std::to_string(unixSeconds));
    RunFrames(60);
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
    EXPECT_FALSE(Active(cPage::BOSS_BAR_SCREEN));
}

TEST_F(TitleEntryChainSettled, TheSummerGiftShowsOncePerRunAndNeverOnceTaken) {
    // The same preparation as DailyRewardsDue except for the gift key, which is left unset so that
    // the gift is still to be taken.
    Player().SetNumberOfRaces(Main::TweakablesManager->m_NumberOfRacesBeforeDailyPlay);
    PlayerPrefs::SetString(cOfferPageRotation::kFreshmanDialogKey, cOfferPageRotation::TodayText());
    EXPECT_EQ(Enter().presentation, "summer login gift");
    EXPECT_TRUE(Active(cPage::LOGIN_SUMMER_GIFT_SCREEN));
    EXPECT_TRUE(Game().isShowedLoginSummerGift);
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
    // Once shown in this run it is not offered again.
    EXPECT_EQ(Enter().presentation, "");
    // A gift page still up (shown by another way) ends the chain without being shown again.
    Game().isShowedLoginSummerGift = false;
    // There is no ClearPages before this entry, so the gift page is still up. The count of
    // showings staying the same tells an existing page from one shown again, and the flag stays
    // false because the chain did not show it itself.
    const int shown = UI().GetPageShownCount(cPage::LOGIN_SUMMER_GIFT_SCREEN);
    EXPECT_EQ(Enter().presentation, "summer login gift");
    EXPECT_EQ(UI().GetPageShownCount(cPage::LOGIN_SUMMER_GIFT_SCREEN), shown);
    EXPECT_FALSE(Game().isShowedLoginSummerGift);

    ClearPages();
    // With the page gone and the run flag cleared, the stored key is what stops the gift now.
    Game().isShowedLoginSummerGift = false;
    PlayerPrefs::SetString(cTitleEntryChain::kLoginSummerGiftKey, "true");
    EXPECT_EQ(Enter().presentation, "") << "taken";
}

// The chain hid the title behind the gift: declining the gift at the title runs the chain
// again, which builds the title (the gift is not offered twice in a run).
TEST_F(TitleEntryChainSettled, LeavingTheSummerGiftBringsTheTitleBack) {
    Player().SetNumberOfRaces(Main::TweakablesManager->m_NumberOfRacesBeforeDailyPlay);
    PlayerPrefs::SetString(cOfferPageRotation::kFreshmanDialogKey, cOfferPageRotation::TodayText());
    Game().StartState(cGameManager::TITLE_SCREEN);
    RunFrames(60);
    ASSERT_TRUE(Active(cPage::LOGIN_SUMMER_GIFT_SCREEN));
    ASSERT_FALSE(Active(cPage::TITLE_SCREEN));
    // The entry that brought the gift has reported its outcome already. It is dropped so that the
    // single outcome below is the one caused by the leave button.
    m_Outcomes.clear();
    ASSERT_TRUE(PressWhenShown(cPage::LOGIN_SUMMER_GIFT_SCREEN, cButton::TESSAR_LOGIN_SUMMER_GIFT_LEAVE));
    RunFrames(60);
    EXPECT_FALSE(Active(cPage::LOGIN_SUMMER_GIFT_SCREEN));
    EXPECT_TRUE(Active(cPage::TITLE_SCREEN));
    ASSERT_EQ(m_Outcomes.size(), 1u);
    EXPECT_TRUE(m_Outcomes[0].titleBuilt);
    EXPECT_EQ(PlayerPrefs::GetString(cTitleEntryChain::kLoginSummerGiftKey, "false"), "false") << "declined, not taken";
}

TEST_F(TitleEntryChainSettled, BoughtGemsAreConfirmedOnTheWayToTheTitle) {
    Player().SetUnconfirmedGems(80);
    EXPECT_EQ(Enter().presentation, "gem purchase confirmation");
    EXPECT_TRUE(Active(cPage::GEMS_PURCHASE_SCREEN));
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
    // Outside a title entry only over the shop or the jetski selection.
    ClearPages();
    // The amount is set anew so that the refusal below is due to where the player is, and not to
    // gems that were already confirmed.
    Player().SetUnconfirmedGems(80);
    EXPECT_FALSE(Game().TryShowGemPurchaseConfirmationScreen(false));
    UI().ShowPage(cPage::SHOP_SCREEN);
    EXPECT_TRUE(Game().TryShowGemPurchaseConfirmationScreen(false));
}

TEST_F(TitleEntryChainSettled, TheNotificationQuestionIsAskedOnceAndTheTitleBuilt) {
    Brakken::cUserNotificationManager& notifications = *Main::UserNotificationManager;
    // The game's rules: the first question once a chest was opened outside the tutorial.
    ASSERT_TRUE(Main::CelebrationScreen);
    Main::CelebrationScreen->m_NonFTUEChestOpened = true;
    Main::ScreenEventHelper->SetLastButton("SETTINGS");
    const cTitleEntryChain::Outcome outcome = Enter();
    EXPECT_EQ(outcome.presentation, "notification request");
    EXPECT_EQ(outcome.titlePage, "TITLE_SCREEN");
    EXPECT_EQ(Main::ScreenEventHelper->LastButton(), "");
    const auto asked = static_cast<std::int32_t>(Clock::UtcNow().ToUnixSeconds());
    // Enter runs frames before the comparison time is read, so two seconds of difference are
    // allowed. The stored preference must match the manager's value exactly.
    EXPECT_NEAR(notifications.m_TimeLastAsked, asked, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(Brakken::cUserNotificationManager::m_TimeLastAskedKey), notifications.m_TimeLastAsked);
    // Asked before: the re-request rule decides (it does not pass).
    ClearPages();
    EXPECT_EQ(Enter().presentation, "");
    // Registered for push: never.
    notifications.m_TimeLastAsked = 0;
    FakeMakerSdk::SetSubscribedToPush(true);
    EXPECT_FALSE(notifications.ShowLocalNotificationRequestPopup());
}

TEST_F(TitleEntryChainSettled, TheNationalDayPackBringsThreeChestOpeningsAfterTheStarterPack) {
    Player().SetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_STARTER_PACK, true);
    IAP().SetIAPuPacks("[" + Pack(kNationaldayID, 0, 1000) + "]");
    IAP().m_UnresolvedPurchases = {kNationaldayID};
    EXPECT_EQ(Enter().presentation, "pack presentation");
    // The counter reads 3 although the first PLATINUM chest has already been opened.
    EXPECT_EQ(Main::NationaldayChestScreen->SurplusOpenTimes(), 3);
    ASSERT_EQ(m_Opened.size(), 1u);
    EXPECT_EQ(m_Opened[0].slot, eChestSlot::SLOT_NATIONALDAY_CHEST_PACK);
    EXPECT_EQ(m_Opened[0].type, eChestType::PLATINUM);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_NATIONALDAY_CHEST_PACK), eChestType::NOT_SET);
    EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN));
    // The pack's own 1000 coins go into the JETSKI_PACK chest data, apart from what the PLATINUM
    // chest holds.
    EXPECT_EQ(Chest(eChestType::JETSKI_PACK).m_CoinsMaxAmount, 1000);
}

TEST_F(TitleEntryChainSettled, TheNewYearJetskiPackOpensItsOwnChestAtOnce) {
    IAP().SetIAPuPacks("[" + Pack(kNewYearJetskiID, 30, 700, R"([{"unlockType":"JETSKI_28","level":1}])") + "]");
    IAP().m_UnresolvedPurchases = {kNewYearJetskiID};
    // The chain is called directly, without Enter's frames, so the state, the chest data and the
    // opening are all checked as they stand when the call returns.
    Game().ConfigureTitleScreen(false);
    EXPECT_EQ(Game().m_State, cGameManager::NEWYEARJETSKI);
    const cChestData& chest = Chest(eChestType::NEWYEARJETSKI);
    EXPECT_EQ(chest.m_CoinsMinAmount, 700);
    EXPECT_EQ(chest.m_CoinsMaxAmount, 700);
    EXPECT_EQ(chest.m_GemsMinAmount, 30);
    EXPECT_EQ(chest.m_GemsMaxAmount, 30);
    EXPECT_EQ(chest.m_CardsAmount, 1);
    ASSERT_EQ(m_Opened.size(), 1u);
    EXPECT_EQ(m_Opened[0].slot, eChestSlot::SLOT_NEWYEARJETSKI);
    EXPECT_EQ(m_Opened[0].source, eChestSource::BUY);
    EXPECT_EQ(m_Opened[0].coins, 700);
    ASSERT_EQ(m_Opened[0].cards.size(), 1u);
    EXPECT_EQ(m_Opened[0].cards[0].type, eJetski::JETSKI_27);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_NEWYEARJETSKI), eChestType::NOT_SET);
    RunFrames(60);
    EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN));
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
}

TEST_F(TitleEntryChainSettled, APackWithoutAPageOfItsOwnIsOpenedFromThePackSlot) {
    // A jetski pack of the shop has no presentation of its own: its chest waits in the pack slot
    // and the celebration page opens it, instead of leaving the screen empty.
    const std::string id = Main::ShopScreen->m_JetskiPacks.m_Packs.front().m_IDStem + "_1";
    // The id is made from the stem of the shop's first jetski pack and "_1", so the test follows
    // the shop's own list.
    IAP().SetIAPuPacks("[" + Pack(id, 20, 300) + "]");
    IAP().m_UnresolvedPurchases = {id};
    EXPECT_EQ(Enter().presentation, "pack presentation");
    ASSERT_EQ(m_Opened.size(), 1u);
    EXPECT_EQ(m_Opened[0].slot, eChestSlot::SLOT_PACK);
    EXPECT_EQ(m_Opened[0].source, eChestSource::BUY);
    EXPECT_EQ(m_Opened[0].coins, 300);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_PACK), eChestType::NOT_SET);
    EXPECT_TRUE(IAP().m_UnresolvedPurchases.empty());
    EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN));
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
}

TEST_F(TitleEntryChainSettled, TheCharacterPackIsLeftToTheCharacterPage) {
    // The New Year character pack is a character's: the character page grants the rider with the
    // pack's coins and gems, so the title leaves it pending.
    const std::string id = std::string(cShopScreen::kNewYearBorunPackIDStem) + "_1";
    // The contents and the "_1" ending are the same as in the shop pack test before this one, so
    // the id's stem is what makes the chain leave this purchase alone.
    IAP().SetIAPuPacks("[" + Pack(id, 20, 300) + "]");
    IAP().m_UnresolvedPurchases = {id};
    EXPECT_NE(Enter().presentation, "pack presentation");
    EXPECT_TRUE(m_Opened.empty());
    EXPECT_EQ(IAP().m_UnresolvedPurchases, std::vector<std::string>{id});
}

TEST_F(TitleEntryChainSettled, CorruptPackPairsAreLoggedAndSkippedAndTheRestGranted) {
    LogCapture log;
    cChestData chest(eChestType::JETSKI_PACK);
    cPackValue::sContent a;
    a.coins = 100;
    // Each pair is a jetski index counted from 0 and a level that becomes the number of cards. {2,
    // 2} gives two JETSKI_3 cards and {27, 1} in the second content gives one JETSKI_28. Index 28
    // and index -1 lie outside the range, and levels 0 and -3 are no valid amounts, so four of the
    // five pairs here are skipped.
    a.jetskiLevels = {{28, 2}, {-1, 1}, {4, 0}, {6, -3}, {2, 2}};
    cPackValue::sContent b;
    b.gems = 7;
    b.jetskiLevels = {{27, 1}};
    cTitleEntryChain::FillPackChest(chest, {a, b});
    EXPECT_EQ(chest.m_CoinsMinAmount, 100);
    EXPECT_EQ(chest.m_GemsMaxAmount, 7);
    EXPECT_EQ(chest.m_JetskiCards, (std::vector<eJetski>{eJetski::JETSKI_3, eJetski::JETSKI_3, eJetski::JETSKI_28}));
    // The lines are compared whole and in the order of the pairs, so an extra error for a good
    // pair would fail the test as well.
    EXPECT_EQ(log.Lines(engine::LogType::Error),
              (std::vector<std::string>{"Starter pack data corrupted -> jetski type = 28",
                                        "Starter pack data corrupted -> jetski type = -1",
                                        "Starter pack data corruped -> 4 cards amount = 0",
                                        "Starter pack data corruped -> 6 cards amount = -3"}));

    // Through the chain: a bought pack whose definition has a level-0 unlock is not read (the
    // definition is refused with its product id), so nothing is presented and it stays pending.
    log.Clear();
    // The second unlock is valid, yet the level 0 of the first refuses the whole definition.
    // FillPackChest above skips single pairs instead.
    IAP().SetIAPuPacks("[" + Pack(kStarterID, 0, 0, R"([{"unlockType":"JETSKI_5","level":0},{"unlockType":"JETSKI_2","level":2}])") + "]");
    IAP().m_UnresolvedPurchases = {kStarterID};
    EXPECT_EQ(Enter().presentation, "");
    EXPECT_TRUE(log.Contains(std::string("Pack jetski level outside 1..8 in ") + kStarterID + ": 0"));
    EXPECT_EQ(IAP().m_UnresolvedPurchases, std::vector<std::string>{kStarterID});
}

TEST_F(TitleEntryChainSettled, APurchaseThatCannotBeHandedOutStaysPendingAndTheTitleIsBuilt) {
    IAP().m_UnresolvedPurchases = {kStarterID};
    // No definition for it: skipped silently.
    EXPECT_EQ(Enter().titlePage, "TITLE_SCREEN");
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_PACK), eChestType::NOT_SET);

    // A definition but no chest definition of JETSKI_PACK: logged, nothing placed.
    ClearPages();
    IAP().SetIAPuPacks("[" + Pack(kStarterID, 10, 10) + "]");
    // The list is taken by reference, because removing the definition from a copy would leave the
    // game's own data as it was.
    auto& all = Metagame().m_AllChestData;
    std::erase_if(all, [](const cChestData& d) { return d.m_Type == eChestType::JETSKI_PACK; });
    LogCapture log;
    const cTitleEntryChain::Outcome outcome = Enter();
    EXPECT_EQ(outcome.presentation, "");
    EXPECT_TRUE(outcome.titleBuilt);
    EXPECT_TRUE(log.Contains("No chest data available for JETSKI_PACK"));
    EXPECT_TRUE(log.Contains("the purchase stays pending"));
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_PACK), eChestType::NOT_SET);
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_STARTER_PACK), eChestType::NOT_SET);
    EXPECT_FALSE(Active(cPage::CELEBRATION_SCREEN));
    EXPECT_EQ(IAP().m_UnresolvedPurchases, std::vector<std::string>{kStarterID});
    EXPECT_EQ(IAP().GetUnresolvedPackPurchases(), std::vector<std::string>{kStarterID});

    // A pack the record already holds is not presented again.
    Player().PackHasBeenPurcahsed(kStarterID);
    // Nothing but the record has changed since the check above, so the purchase is left out
    // because the record holds the pack.
    EXPECT_TRUE(IAP().GetUnresolvedPackPurchases().empty());
}

TEST_F(TitleEntryChainSettled, TheCouponConversionStepSendsTheCodeOnlineAndShowsTheNoConnectionPageOffline) {
    Coupons().m_CodeToConvert = "ABC123";
    UI().ShowPage(cPage::COUPON_CONVERSION_SCREEN);
    // While offline the code is kept, not used up: the online half below sends the same ABC123
    // without setting it again.
    FakeMakerSdk::SetOnline(false);
    Coupons().OnCouponConversionTransitionInComplete();
    RunFrames(60);
    EXPECT_FALSE(Active(cPage::COUPON_CONVERSION_SCREEN));
    EXPECT_TRUE(Active(cPage::INTERNET_CONNECTION_SCREEN));
    EXPECT_TRUE(Coupons().m_RedemptionRequests.empty());

    FakeMakerSdk::SetOnline(true);
    Coupons().OnCouponConversionTransitionInComplete();
    // Going online moves the code from the field to convert into the field awaiting its result, so
    // a repeated transition would not find it there a second time.
    EXPECT_EQ(Coupons().m_CodeAnticipatingConversion, "ABC123");
    EXPECT_EQ(Coupons().m_RedemptionRequests, std::vector<std::string>{"ABC123"});
    EXPECT_TRUE(Coupons().m_CodeToConvert.empty());
}

TEST_F(TitleEntryChainSettled, ThePurchaseStartingStepBuysThePendingProductOrRestores) {
    // The product is set once for two calls. The first call buys it and uses it up; the second
    // finds none waiting and starts a restore instead.
    IAP().m_ProductToPurchase = kStarterID;
    IAP().OnPurchaseStartingTransitionInComplete();
    EXPECT_EQ(IAP().m_ProductIDAnticipatingStateChange, kStarterID);
    EXPECT_EQ(FakeStore::Bought(), std::vector<std::string>{kStarterID});
    EXPECT_FALSE(IAP().m_WaitingOnPurchaseRestore);
    IAP().OnPurchaseStartingTransitionInComplete();
    EXPECT_TRUE(IAP().m_WaitingOnPurchaseRestore);
}

}  // namespace
