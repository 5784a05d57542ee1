// The update banners in the game scene: definitions from the SDK stand-in, pictures from a
// loopback HTTP server into the real picture cache, the journal in the real preferences, and the
// title page's visits driving the states.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Main.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/java/FakeAndroidServices.h"
#include "engine/utilities/Clock.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/adverts/cUpdateBannerImage.h"
#include "platform/adverts/cUpdateBannerScreen.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/platform/adverts/PictureServer.h"
#include "tests/support/LogCapture.h"

namespace {

using game_scene::GameSceneFixture;
using adverts_test::RunFramesUntil;
using eState = cUpdateBannerHelper::eState;

class UpdateBanners : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        ASSERT_TRUE(m_Server.Start());
        // A wall clock that moves with the frames, or when a case moves it.
        engine::Clock::UseFixed(engine::DateTime::FromParts(2026, 6, 1, 12, 0, 0)->Ticks(), 0);
        BootSettled();
        FakeMakerSdk::SetOnline(true);
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        engine::Clock::UseSystem();
    }

    static cUpdateBannerHelper& Helper() { return *Main::AdvertsManager->Banners.UpdateBanner(); }
    static eState State() { return Helper().m_State; }
    static int Impressions(const std::string& adId) {
        const auto it = Helper().m_Entries.find(adId);
        return it == Helper().m_Entries.end() ? 0 : it->second.m_ImpCount;
    }
    // The width of the picture on the update-banner page (0 for the page's own picture).
    static float PictureWidth() {
        const auto* image = Main::UpdateBannerScreen->m_Image.Get(Main::UpdateBannerScreen->gameObject());
        const auto* own = image ? image->GetComponent<engine::ui::Image>() : nullptr;
        return own && own->runtimeSprite() ? own->runtimeSprite()->rect().width : 0;
    }

    nlohmann::json Banner(const std::string& adId, const std::string& path, nlohmann::json extra = nlohmann::json::object()) const {
        extra["adId"] = adId;
        extra["previewUrl"] = m_Server.Url(path);
        extra["actionUrl"] = "https://example.com/" + adId;
        return extra;
    }
    // The SDK has this banner list and reports its configuration.
    static void Deliver(const std::vector<nlohmann::json>& list) {
        FakeMakerSdk::SetAnswer(VmSDKJava::eClass::SDK, "getUpdateBanner", engine::JavaValue(nlohmann::json(list).dump()));
        Main::AdvertsManager->Banners.UpdateAvailable(false);
    }

    // Frames until the helper rests: a banner on, or none coming.
    bool Settle() {
        return RunFramesUntil([] { return !UI().IsTransitioning() && (State() == eState::STATIC_ON || State() == eState::DORMANT); });
    }
    // Frames until the helper rests with no banner.
    bool Rests() {
        return RunFramesUntil([] { return !UI().IsTransitioning() && State() == eState::DORMANT; });
    }
    // The player leaves the title page and comes back to it.
    bool Visit() {
        UI().HidePage(cPage::TITLE_SCREEN);
        if (!RunFramesUntil([] { return !UI().IsTransitioning() && State() != eState::TRANSITION_OUT; })) return false;
        UI().ShowPage(cPage::TITLE_SCREEN);
        return RunFramesUntil([] { return UI().IsPageActive(cPage::TITLE_SCREEN); }) && Settle();
    }

    adverts_test::PictureServer m_Server;
};

TEST_F(UpdateBanners, ABannerOfTwoImpressionsIsShownOnTwoVisitsWithItsPictureCached) {
    // The title page came in before any list: the helper waits for one.
    EXPECT_EQ(State(), eState::WAITING_FOR_DEFINITIONS);
    Deliver({Banner("A", "/a.png", {{"impCount", 2}})});
    EXPECT_EQ(State(), eState::WAITING_FOR_PREVIEW);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), eState::STATIC_ON);
    EXPECT_TRUE(UI().IsPageActive(cPage::UPDATE_BANNER_SCREEN));
    EXPECT_EQ(PictureWidth(), 64);
    // The filler stretches the picture's top row, and hides.
    const auto* banner = Main::UpdateBannerScreen->m_Image.Get(Main::UpdateBannerScreen->gameObject());
    const auto* filler = banner->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_TRUE(filler->runtimeSprite());
    EXPECT_EQ(filler->runtimeSprite()->rect(), engine::ui::Rect(0, 63, 64, 1));
    EXPECT_FALSE(filler->gameObject().activeSelf());
    EXPECT_EQ(Impressions("A"), 1);
    const nlohmann::json journal = nlohmann::json::parse(engine::PlayerPrefs::GetString("updatebannerjournal"));
    EXPECT_EQ(journal["A"]["ic"], 1);
    EXPECT_LE(journal["A"]["st"].get<std::int64_t>(), engine::Clock::UtcNow().Ticks());

    // The second visit takes the picture from the cache; its impression (count 2) is not expired.
    ASSERT_TRUE(Visit());
    ASSERT_EQ(State(), eState::STATIC_ON);
    EXPECT_EQ(Impressions("A"), 2);
    RunSeconds(2);
    EXPECT_EQ(State(), eState::STATIC_ON);
    EXPECT_EQ(m_Server.Hits(), 1);
    // A third visit: not offered.
    ASSERT_TRUE(Visit());
    EXPECT_EQ(State(), eState::DORMANT);
    EXPECT_FALSE(UI().IsPageActive(cPage::UPDATE_BANNER_SCREEN));
    EXPECT_EQ(Impressions("A"), 2);
}

TEST_F(UpdateBanners, AfterItsAutoHideTimeTheNextBannerFollowsPastOneWhosePictureFails) {
    Deliver({Banner("A", "/a.png", {{"aHT", 5}}), Banner("B", "/gone.png", {{"aHT", 5}}), Banner("C", "/b.png", {{"aHT", 5.0}})});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Helper().GetAdId(), "A");
    const double on = engine::Time::time();
    ASSERT_TRUE(RunFramesUntil([] { return State() != eState::STATIC_ON; }));
    EXPECT_NEAR(engine::Time::time() - on, 5.0, 0.05);
    // B's picture is not found: not cached, and C comes straight after A.
    ASSERT_TRUE(RunFramesUntil([] { return State() == eState::STATIC_ON; }));
    EXPECT_EQ(Helper().GetAdId(), "C");
    EXPECT_EQ(PictureWidth(), 16);
    EXPECT_EQ(m_Server.Hits(), 3);
    EXPECT_FALSE(Helper().m_ImageCache.m_Slots.contains(m_Server.Url("/gone.png")));
    EXPECT_EQ(Impressions("B"), 0);
    // The last one hides after its time too, and the helper rests.
    ASSERT_TRUE(Rests());
    EXPECT_FALSE(UI().IsPageActive(cPage::UPDATE_BANNER_SCREEN));
}

TEST_F(UpdateBanners, ATapOpensTheLinkAndResetsTheCountUntilTheBannerExpiresByTime) {
    engine::FakeAndroidServices::ClearJournal();
    Deliver({Banner("A", "/a.png", {{"impCount", 1}, {"expirationTime", 600}})});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(Impressions("A"), 1);
    Helper().PerformAction();
    EXPECT_EQ(Impressions("A"), 0);
    EXPECT_EQ(nlohmann::json::parse(engine::PlayerPrefs::GetString("updatebannerjournal"))["A"]["ic"], 0);
    ASSERT_TRUE(Rests());
    EXPECT_FALSE(UI().IsPageActive(cPage::UPDATE_BANNER_SCREEN));
    // Shown again; then its time runs out while it is on screen.
    ASSERT_TRUE(Visit());
    ASSERT_EQ(State(), eState::STATIC_ON);
    engine::Clock::Advance(601);
    ASSERT_TRUE(Rests());
    EXPECT_FALSE(UI().IsPageActive(cPage::UPDATE_BANNER_SCREEN));
    ASSERT_TRUE(Visit());
    EXPECT_EQ(State(), eState::DORMANT);

    const std::vector<engine::FakeAndroidServices::Intent> opened = engine::FakeAndroidServices::StartedActivities();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].action, "android.intent.action.VIEW");
    EXPECT_EQ(opened[0].data, std::optional<std::string>("https://example.com/A"));
}

TEST_F(UpdateBanners, ANewListRefreshesTheBannerInPlaceOrTakesItAway) {
    Deliver({Banner("A", "/a.png"), Banner("B", "/b.png")});
    ASSERT_TRUE(Settle());
    ASSERT_EQ(PictureWidth(), 64);
    // A's picture changes: the banner stays on and takes the new picture.
    Deliver({Banner("B", "/b.png"), Banner("A", "/b.png")});
    ASSERT_TRUE(RunFramesUntil([] { return PictureWidth() == 16; }));
    EXPECT_EQ(State(), eState::STATIC_ON);
    EXPECT_EQ(Helper().m_Index, 1);
    EXPECT_EQ(Impressions("A"), 1);
    // A text that is not a list keeps the list.
    {
        testing_support::LogCapture log;
        FakeMakerSdk::SetAnswer(VmSDKJava::eClass::SDK, "getUpdateBanner", engine::JavaValue(std::string(R"({"adId": "A"})")));
        Main::AdvertsManager->Banners.UpdateAvailable(false);
        EXPECT_EQ(log.Count("[UpdateBanner] the banner list is not a JSON array"), 1);
        EXPECT_EQ(Helper().m_Definitions->size(), 2u);
    }
    // A list without A takes it off the screen, and the helper rests until the next visit.
    Deliver({Banner("B", "/b.png")});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(State(), eState::DORMANT);
    EXPECT_FALSE(UI().IsPageActive(cPage::UPDATE_BANNER_SCREEN));
    EXPECT_EQ(Impressions("B"), 0);
    ASSERT_TRUE(Visit());
    EXPECT_EQ(Helper().GetAdId(), "B");
    EXPECT_EQ(State(), eState::STATIC_ON);
}

TEST_F(UpdateBanners, EachBadJournalEntryIsDroppedWithOneLogLine) {
    const std::int64_t now = engine::Clock::UtcNow().Ticks();
    const nlohmann::json stored = {
        {"good", {{"st", now - 10}, {"ic", 3}}},
        {"no-st", {{"ic", 1}}},
        {"text-st", {{"st", "yesterday"}, {"ic", 1}}},
        {"negative-st", {{"st", -1}, {"ic", 1}}},
        {"beyond-st", {{"st", engine::DateTime::MaxTicks + 1}, {"ic", 1}}},
        {"future-st", {{"st", now + 10'000'000}, {"ic", 1}}},
        {"not-an-object", 4},
        {"text-ic", {{"st", now - 10}, {"ic", "two"}}},
    };
    engine::PlayerPrefs::SetString("updatebannerjournal", stored.dump());
    testing_support::LogCapture log;
    const cUpdateBannerHelper helper(*Main::AdvertsManager);
    std::map<std::string, int> kept;
    for (const auto& [adId, entry] : helper.m_Entries) kept[adId] = entry.m_ImpCount;
    EXPECT_EQ(kept, (std::map<std::string, int>{{"good", 3}, {"text-ic", 0}}));
    for (const char* adId : {"no-st", "text-st", "negative-st", "beyond-st", "future-st", "not-an-object", "text-ic"})
        EXPECT_EQ(log.Count(std::string("[UpdateBanner] journal entry \"") + adId + "\""), 1) << adId;
    EXPECT_EQ(log.Count("[UpdateBanner] journal entry \"good\""), 0);

    engine::PlayerPrefs::SetString("updatebannerjournal", "{not json");
    log.Clear();
    EXPECT_TRUE(cUpdateBannerHelper(*Main::AdvertsManager).m_Entries.empty());
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
}

}  // namespace
