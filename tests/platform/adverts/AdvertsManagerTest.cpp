// The adverts manager in the game scene on the SDK stand-in: the interstitial gate as a decision
// table, one rewarded video from load to payment, and the main-open video's draw.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/objects/Time.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "publisher/ads/TessarADManager.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/platform/adverts/RewardedVideoScript.h"

namespace {

using eClass = VmSDKJava::eClass;
using game_scene::GameSceneFixture;
using Item = cAdvertsManager::VideoRewardItem;

// A publisher ad manager whose three answers a case sets.
class ScriptedPublisherAds : public TessarADManager {
public:
    // By default the publisher declines everything, which leaves the decision to the maker's own
    // interstitial.
    bool byNative = false, byGeneral = false, vmOriginal = false;
    bool CanshowInterstitialByNative(bool) override { return byNative; }
    bool CanshowInterstitialByGeneral(bool) override { return byGeneral; }
    bool CanShowOriginalInterstitialAD_Vm() override { return vmOriginal; }
};

class AdvertsManager : public GameSceneFixture {
protected:
    // Dereferences the pointer held by Main, so the scene must have booted before a test calls it.
    static cAdvertsManager& Adverts() { return *Main::AdvertsManager; }
};

// Each row sets the inputs of one decision, asks for an interstitial once and checks which of
// three SDK views came up: the interstitial, the automatic news or the ID card. It also checks the
// publisher's success flag afterwards.
TEST_F(AdvertsManager, TheInterstitialGate) {
    BootSettled();
    // The scene's own publisher manager is removed, and a frame run, before the scripted one is
    // created, so that the gate gets its answers from the script.
    engine::DestroyImmediate(TessarADManager::Instance());
    RunFrames(1);
    auto* ads = engine::GameObject::Create("PublisherAds")->AddComponent<ScriptedPublisherAds>();
    // Reduced to a single page so that the table knows exactly what blocks: the credits page does,
    // the shop page does not.
    Adverts().m_PagesBlockingBannerAds = {{cPage::CREDITS_SCREEN}};

    // The defaults describe a change that passes: ready, 5 races against a minimum of 3, nothing
    // purchased. A row names only what departs from this, and designated initializers must follow
    // the order in which the members are declared.
    struct Case {
        const char* name;
        bool ready = true;          // the configuration is ready
        const char* config = R"({"iMC": {"mRT": 3}})";
        int races = 5;
        bool purchased = false;
        bool justBuilt = false;
        std::string from = "SETTINGS_SCREEN", to = "TITLE_SCREEN";
        std::optional<cPage::ePage> page = std::nullopt;  // a page on screen
        bool successed = false, startNext = false, vmFail = false;
        bool byNative = false, byGeneral = false;
        bool playTimeOver = false;  // the host's play-time check
        bool autoNews = false;
        // Expected.
        bool interstitial = true, news = false, idCard = false, successedAfter = false;
    };
    std::vector<Case> cases;
    cases.push_back({"an ordinary change"});
    cases.push_back({.name = "not ready", .ready = false, .interstitial = false});
    // The automatic news does not depend on the configuration being ready; only the interstitial
    // does.
    cases.push_back({.name = "not ready: the automatic news still", .ready = false, .autoNews = true, .interstitial = false, .news = true});
    // Leaving this page suppresses both views: the news is ready, yet it is not expected either.
    cases.push_back({.name = "from the rate-me page", .from = "RATE_ME_SCREEN", .autoNews = true, .interstitial = false});
    cases.push_back({.name = "just built", .justBuilt = true, .interstitial = false});
    // The minimum is inclusive: 2 races are too few for mRT 3, and 3 are enough.
    cases.push_back({.name = "mRT 3, 2 races", .races = 2, .interstitial = false});
    cases.push_back({.name = "mRT 3, 3 races", .races = 3});
    // In this row and the next two the minimum cannot be read as an integer, and then none
    // applies: even 0 races pass.
    cases.push_back({.name = "iMC null", .config = R"({"iMC": null})", .races = 0});
    cases.push_back({.name = "iMC not an object", .config = R"({"iMC": 4})", .races = 0});
    cases.push_back({.name = "mRT not an integer", .config = R"({"iMC": {"mRT": "9"}})", .races = 0});
    // The highest int count is still below 99999999999, yet the interstitial is expected, so the
    // value must not act as a 64-bit minimum.
    cases.push_back({.name = "mRT above 32 bits", .config = R"({"iMC": {"mRT": 99999999999}})", .races = 2147483647});
    cases.push_back({.name = "purchased", .purchased = true, .interstitial = false});
    // The publisher's native advert would be willing, but with the shop on screen it is not used:
    // the maker's interstitial is shown and the success flag stays false.
    cases.push_back({.name = "the shop on screen", .page = cPage::SHOP_SCREEN, .byNative = true});
    // On a blocking page the publisher's step is passed over, so a success flag that was already
    // true survives. The next row has no such page and the same flag is cleared.
    cases.push_back({.name = "a blocking page", .page = cPage::CREDITS_SCREEN, .successed = true, .byNative = true, .successedAfter = true});
    cases.push_back({.name = "free: the step's flag is cleared", .successed = true});
    cases.push_back({.name = "the maker's was shown", .startNext = true, .interstitial = false});
    // When the publisher shows its own advert, the maker's is skipped and the success flag records
    // it.
    cases.push_back({.name = "the publisher's native", .byNative = true, .interstitial = false, .successedAfter = true});
    // After a failed show the general answer is the one that counts; the native one is left false
    // here.
    cases.push_back({.name = "after a failed show", .vmFail = true, .byGeneral = true, .interstitial = false, .successedAfter = true});
    // The ID card takes the place of the interstitial once the host reports the play time as used
    // up.
    cases.push_back({.name = "play time over", .playTimeOver = true, .interstitial = false, .idCard = true});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.page) UI().ShowPage(*c.page);
        // Gives a page shown just above, or one hidden at the end of the previous case, time to
        // finish its transition before the gate looks at the screen.
        RunFrames(40);
        // The answer is in place before the configuration event is sent, so whatever reads it in
        // response sees this case's text.
        FakeMakerSdk::SetAnswer(eClass::SDK, "getExtConfig", engine::JavaValue(std::string(c.config)));
        FakeMakerSdk::Send("BackendConfiguration", c.ready ? "0" : "1");
        RunFrames(1);
        Player().SetNumberOfRaces(c.races);
        Player().SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_PURCHASED, c.purchased);
        Adverts().m_JustCompletedBuild = c.justBuilt;
        Adverts().currentGameTime = engine::Time::time() - 31;  // the play-time check is due
        // All rows share one scene, so anything the previous one left showing or awaited has to be
        // dropped, or the manager would still count as busy.
        Adverts().m_ShowingFlags = Adverts().m_AnticipatingFlags = 0;
        ads->vmOriginal = false;
        ads->IsShowInterstitialSuccessed = c.successed;
        ads->StartNextInterstitalAD = c.startNext;
        ads->VmInterstitialShowFail = c.vmFail;
        ads->byNative = c.byNative;
        ads->byGeneral = c.byGeneral;
        FakeMakerSdk::SetAnswer(eClass::SDK, "isAutoNewsReady", engine::JavaValue(c.autoNews));
        FakeMakerSdk::SetAnswer(eClass::EDITION, "isPlayedTimerEnd", engine::JavaValue(c.playTimeOver));
        // Cleared after all the setup, so that the counts below hold only calls caused by the
        // request.
        FakeMakerSdk::ClearJournal();

        Adverts().ShowInterstitial(c.from, c.to);
        RunFrames(1);  // the posted calls run on the UI thread
        const std::vector<FakeMakerSdk::Call> shown = FakeMakerSdk::Calls("showInterstitial");
        EXPECT_EQ(shown.size(), c.interstitial ? 1u : 0u);
        // The guard keeps a failed size check from turning into an access to an empty vector. The
        // SDK receives the page being left first, then the page being entered.
        if (!shown.empty()) {
            EXPECT_EQ(shown[0].args[0].value.String(), c.from);
            EXPECT_EQ(shown[0].args[1].value.String(), c.to);
        }
        EXPECT_EQ(FakeMakerSdk::Count("showAutoNews"), c.news ? 1 : 0);
        EXPECT_EQ(FakeMakerSdk::Count("showIDCardView"), c.idCard ? 1 : 0);
        EXPECT_EQ(ads->IsShowInterstitialSuccessed, c.successedAfter);
        if (c.page) UI().HidePage(*c.page);
        // Ends the news a row may have started and sets time running again, so that the next row
        // starts from a clear state.
        Adverts().OnNewsEnded(cAdvertsManager::CrossPromoType::AUTO);
        engine::Time::setTimeScale(1);
    }
}

TEST_F(AdvertsManager, OnTheOppoVivoAndUcChannelsTheMakersInterstitialFollowsThePublishersRotation) {
    BootSettled();
    rewarded_video::ConfigurationReady();
    auto& adverts = Adverts();
    Player().SetNumberOfRaces(5);
    // The channel answer is remembered after it has been asked for, so it is forgotten here to let
    // "vivo" take effect, and again at the end so that later tests do not inherit it.
    ChannelInfo::INSTANCE().ForgetHostAnswers();
    FakeMakerSdk::SetAnswer(eClass::EDITION, "getChannel", engine::JavaValue(std::string("vivo")));
    engine::DestroyImmediate(TessarADManager::Instance());
    RunFrames(1);
    auto* ads = engine::GameObject::Create("PublisherAds")->AddComponent<ScriptedPublisherAds>();
    FakeMakerSdk::ClearJournal();
    adverts.ShowInterstitial("SETTINGS_SCREEN", "TITLE_SCREEN");
    ads->vmOriginal = true;
    adverts.ShowInterstitial("SETTINGS_SCREEN", "ORIGINAL_INTERSTITIAL_AD_SCREEN");
    adverts.ShowInterstitial("SETTINGS_SCREEN", "TITLE_SCREEN");
    RunFrames(1);
    // Three requests were made, with vmOriginal turning true after the first and the second one
    // leading to the publisher's own page. Together they may produce just one maker's
    // interstitial.
    ASSERT_EQ(FakeMakerSdk::Count("showInterstitial"), 1);
    ChannelInfo::INSTANCE().ForgetHostAnswers();
}

TEST_F(AdvertsManager, ARewardedVideoIsPaidOnceAfterTheLoadingPageHasGone) {
    BootSettled();
    // Two limits per day: 5 for "rVC" and 1 for "cUC". The single show in this test uses up the
    // second but not the first.
    const nlohmann::json caps = {{"rVC", {{"dC", 5}, {"cUC", {{"dC", 1}}}}}};
    rewarded_video::ConfigurationReady(caps.dump());
    Adverts().m_VideoRewardItem = Item::CHEST_OPEN;
    // The first frame with the configuration fetched a video; the SDK loads it.
    EXPECT_EQ(FakeMakerSdk::Count("fetchRewardedVideoAd"), 1);
    // A fetch alone is not enough; the video counts as ready only after the "RT" event below.
    EXPECT_FALSE(Adverts().IsReadyToShowRewardedVideo(Item::CHEST_UPGRADE));
    FakeMakerSdk::Send("AdEvent", "RT");
    RunFrames(1);
    ASSERT_TRUE(Adverts().IsReadyToShowRewardedVideo(Item::CHEST_UPGRADE));

    int paid = 0;
    Adverts().ShowRewardedVideo(Item::CHEST_UPGRADE);
    ASSERT_TRUE(UI().IsPageActive(cPage::VIDEO_LOADING_SCREEN));
    // The wait is bounded, so a video that is never asked for ends in the failed count below and
    // not in an endless loop.
    for (int f = 0; f < 120 && !cAdvertsManager::testFlag(Adverts().m_AnticipatingFlags, 2); ++f) RunFrames(1);
    ASSERT_EQ(FakeMakerSdk::Count("showRewardedVideoAd"), 1);
    EXPECT_TRUE(Adverts().IsBusy());
    FakeMakerSdk::Send("AdEvent", "RS");
    // The text after "RR" is the provider's id: "provider-7" comes back in the data of the first
    // completion, while the bare "RR" sent later gives an empty object.
    FakeMakerSdk::Send("AdEvent", "RRprovider-7");
    RunFrames(1);
    // Completed while the loading page is still going out: nothing paid yet.
    EXPECT_TRUE(Adverts().m_VideoRewardActionSet);
    EXPECT_TRUE(static_cast<bool>(Adverts().m_VideoRewardAction));
    // Replaces the real reward with a counter, so the test can see when and how often the manager
    // pays.
    Adverts().m_VideoRewardAction = [&paid] { ++paid; };
    EXPECT_EQ(paid, 0);
    // The payment waits for the loading page: the count is still 0 before these frames and 1 once
    // the page is gone.
    for (int f = 0; f < 120 && UI().IsPageActive(cPage::VIDEO_LOADING_SCREEN); ++f) RunFrames(1);
    EXPECT_EQ(paid, 1);
    // A second completion pays nothing more but is reported again.
    FakeMakerSdk::Send("AdEvent", "RR");
    FakeMakerSdk::Send("AdEvent", "RC");
    RunFrames(1);
    EXPECT_EQ(paid, 1);
    const std::vector<FakeMakerSdk::AnalyticsEvent> events = FakeMakerSdk::Events("complete");
    // Both completions are reported although only the first was paid.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].gid, std::optional<std::string>("video-offers"));
    EXPECT_EQ(events[0].p2, std::optional<std::string>("upgrade-chest"));
    EXPECT_EQ(events[0].data, std::optional<std::string>(R"({"providerId":"provider-7"})"));
    EXPECT_EQ(events[1].data, std::optional<std::string>("{}"));
    EXPECT_FALSE(Adverts().IsBusy());

    // The show counted under "rVC" and "cUC": the chest upgrade's cap of 1 is reached, the
    // main-open video bypasses the caps and still counts.
    RunSeconds(0.5);
    FakeMakerSdk::Send("AdEvent", "RT");
    RunFrames(1);
    // The chest upgrade has used 1 of 1, while opening a chest falls only under "rVC", with 1 of 5
    // used.
    EXPECT_FALSE(Adverts().IsReadyToShowRewardedVideo(Item::CHEST_UPGRADE));
    EXPECT_TRUE(Adverts().IsReadyToShowRewardedVideo(Item::CHEST_OPEN));
    EXPECT_TRUE(Adverts().IsReadyToShowRewardedVideo(Item::VIDEO_MAIN_OPEN));
    // The journal holds one show even though two completions were reported.
    EXPECT_EQ(Adverts().m_RewardedVideoJournal->m_Entries.at("rVC").GetShowsForDay(cRewardedVideoJournal::Today()), 1);
}

TEST_F(AdvertsManager, AShowTheSdkNeverAnswersIsDroppedAfterThreeSecondsOfUnscaledTime) {
    BootSettled();
    rewarded_video::Loaded();
    Adverts().ShowRewardedVideo(Item::CHEST_OPEN);
    for (int f = 0; f < 120 && !cAdvertsManager::testFlag(Adverts().m_AnticipatingFlags, 2); ++f) RunFrames(1);
    ASSERT_EQ(FakeMakerSdk::Count("showRewardedVideoAd"), 1);
    // The SDK pauses the game and then says nothing more: the wait runs on unscaled time.
    FakeMakerSdk::Send("SoftPause", "R1");
    // Measured on unscaled time, since scaled time stands still during the pause and would never
    // reach the limit.
    const double asked = engine::Time::unscaledTime();
    while (Adverts().m_AnticipatingFlags != 0 && engine::Time::unscaledTime() - asked < 5) RunFrames(1);
    // The manager is looked at once a frame, so the end can be seen slightly late; the tolerance
    // is two and a half frames at 60 per second, about 0.04 s.
    EXPECT_NEAR(engine::Time::unscaledTime() - asked, 3.0, 2.5 / 60);
    // Dropping the show does not lift the SDK's pause; only the "R0" below does, after which the
    // loading page can go out.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    FakeMakerSdk::Send("SoftPause", "R0");
    for (int f = 0; f < 120 && UI().IsPageActive(cPage::VIDEO_LOADING_SCREEN); ++f) RunFrames(1);
    EXPECT_FALSE(UI().IsPageActive(cPage::VIDEO_LOADING_SCREEN));
    EXPECT_FALSE(Adverts().IsBusy());
    // Nothing completed, nothing chosen to pay.
    EXPECT_FALSE(Adverts().m_VideoRewardActionSet);
    EXPECT_TRUE(FakeMakerSdk::Events("complete").empty());
}

TEST_F(AdvertsManager, TheMainOpenVideoDrawsItsChest) {
    // Each threshold is tried on both sides. Of the draws 0 to 99, the first 70 give bronze, the
    // next 25 silver and the last 5 gold. The function is static, so no scene has to be booted.
    for (auto [r, chest] : std::vector<std::pair<int, Enums::eChestType>>{
             {0, Enums::eChestType::BRONZE}, {69, Enums::eChestType::BRONZE}, {70, Enums::eChestType::SILVER},
             {94, Enums::eChestType::SILVER}, {95, Enums::eChestType::GOLD}, {99, Enums::eChestType::GOLD}})
        EXPECT_EQ(cAdvertsManager::VideoMainOpenChest(r), chest) << r;
}

TEST_F(AdvertsManager, SoftPausesStopTheGameAndTheNewsFuturesAreReadTheOppositeWayRound) {
    BootSettled();
    FakeMakerSdk::Send("SoftPause", "I1");
    RunFrames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    FakeMakerSdk::Send("SoftPause", "I0");
    RunFrames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The automatic news ends when its future answers true; the manual one stays on screen when
    // its future answers true, until the closed event.
    FakeMakerSdk::SetAnswer(eClass::SDK, "showAutoNews", engine::JavaValue(true));
    FakeMakerSdk::SetAnswer(eClass::SDK, "showManualNews", engine::JavaValue(true));
    // Both kinds of news are started together with the same answer, so the difference in the flags
    // below comes only from how each one reads its future.
    Adverts().ShowAutoNews();
    Adverts().ShowManualNews();
    EXPECT_TRUE(Adverts().IsBusy());
    RunFrames(3);
    // Bit 8 stands for the automatic news and bit 9 for the manual one.
    EXPECT_FALSE(cAdvertsManager::testFlag(Adverts().m_ShowingFlags, 8));
    EXPECT_TRUE(cAdvertsManager::testFlag(Adverts().m_ShowingFlags, 9));
    // The flag word: the manual news closed, nothing else new.
    FakeMakerSdk::SetAnswer(eClass::CROSS_PROMO, "update", engine::JavaValue(static_cast<std::int32_t>(0x6A)));
    // The event carries no text of its own; what changed is taken from the "update" answer
    // prepared above.
    FakeMakerSdk::Send("CrossPromoUpdate", "");
    RunFrames(1);
    // The manual news was the last thing holding the manager busy.
    EXPECT_FALSE(Adverts().IsBusy());
}

}  // namespace
