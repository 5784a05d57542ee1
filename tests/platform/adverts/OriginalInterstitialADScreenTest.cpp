// The publisher's interstitial page in the game scene: its retries while no "1002" advert is
// ready, and the records the publisher ad manager raises, with their pictures from a loopback
// server.
#include <gtest/gtest.h>

#include <string>

#include "core/Main.h"
#include "engine/objects/Time.h"
#include "platform/adverts/cOriginalInterstitialADScreen.h"
#include "publisher/ads/TessarADManager.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/platform/adverts/PictureServer.h"
#include "tests/support/LogCapture.h"

namespace {

using adverts_test::RunFramesUntil;
using game_scene::GameSceneFixture;
constexpr cPage::ePage PAGE = cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN;

class InterstitialPage : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        ASSERT_TRUE(m_Server.Start());
        BootSettled();
    }
    static cOriginalInterstitialADScreen& Screen() {
        return *UI().TryGetPage(PAGE)->GetComponentInChildren<cOriginalInterstitialADScreen>(true);
    }
    static std::string Text(engine::ui::ObjectLink<engine::ui::Text>& link) {
        const engine::ui::Text* text = link.Get(Screen().gameObject());
        return text ? text->text() : "<none>";
    }
    static float Alpha() { return Screen().canvasAlpha.Get(Screen().gameObject())->alpha(); }
    static TessarADData Record(const std::string& id, const std::string& type, const std::string& url) {
        TessarADData record;
        record.ID = id;
        record.Tag = "1002";
        record.Type = type;
        record.IconName = "title " + id;
        record.Content = "content " + id;
        record.Url = url;
        return record;
    }
    // Shows the page and runs frames until it has come in.
    bool Open() {
        UI().ShowPage(PAGE);
        return RunFramesUntil([] { return UI().IsPageActive(PAGE) && !UI().IsTransitioning(); });
    }

    adverts_test::PictureServer m_Server;
};

TEST_F(InterstitialPage, WithoutAnAdvertItHidesItselfAtTheSecondRetryAndAtOnceEverAfter) {
    testing_support::LogCapture log;
    const double start = engine::Time::time();
    UI().ShowPage(PAGE);
    ASSERT_TRUE(RunFramesUntil([] { return Screen().isActiveAndEnabled(); }));
    EXPECT_EQ(Alpha(), 0);  // invisible while no record came
    // Checked at the start and after 5 and 10 s: the third check, with two retries spent, hides it.
    ASSERT_TRUE(RunFramesUntil([] { return Screen().currectRequestTime == 2; }));
    EXPECT_NEAR(engine::Time::time() - start, 10.0, 0.1);
    EXPECT_EQ(log.Count("122"), 2);
    ASSERT_TRUE(RunFramesUntil([] { return !UI().IsPageActive(PAGE) && !UI().IsTransitioning(); }));
    EXPECT_EQ(Screen().currectRequestTime, 2);

    // The count is never reset: shown again, the page hides at its first check.
    log.Clear();
    const double again = engine::Time::time();
    UI().ShowPage(PAGE);
    ASSERT_TRUE(RunFramesUntil([] { return Screen().isActiveAndEnabled(); }));
    ASSERT_TRUE(RunFramesUntil([] { return !UI().IsPageActive(PAGE) && !UI().IsTransitioning(); }));
    EXPECT_LT(engine::Time::time() - again, 1.0);
    EXPECT_EQ(log.Count("122"), 0);
}

TEST_F(InterstitialPage, OnlyTheFirstOfTwoRecordsIsBoundUntilThePageComesAgain) {
    ASSERT_TRUE(Open());
    TessarADManager& ads = *TessarADManager::Instance();
    ads.setADData(Record("1", "1", m_Server.Url("/a.png")));
    ads.setADData(Record("2", "2", m_Server.Url("/b.png")));
    ASSERT_TRUE(RunFramesUntil([] { return Alpha() == 1; }));
    EXPECT_EQ(Text(Screen().txtIconTitle), "title 1");
    EXPECT_EQ(Text(Screen().txtBtnText), "查看详情");
    EXPECT_EQ(Text(Screen().txtContent), "content 1");
    EXPECT_EQ(Screen().AdIcon->width(), 64);
    EXPECT_EQ(m_Server.Hits(), 1);

    // Shown again with a record waiting: it is taken at once, with the other label.
    UI().HidePage(PAGE);
    ASSERT_TRUE(RunFramesUntil([] { return !UI().IsPageActive(PAGE) && !UI().IsTransitioning(); }));
    ads.setADData(Record("3", "2", m_Server.Url("/b.png")));
    ASSERT_TRUE(Open());
    ASSERT_TRUE(RunFramesUntil([] { return Screen().AdIcon && Screen().AdIcon->width() == 16 && Alpha() == 1; }));
    EXPECT_EQ(Text(Screen().txtIconTitle), "title 3");
    EXPECT_EQ(Text(Screen().txtBtnText), "点击下载");
    EXPECT_TRUE(ads.GetData("1002")->IsShow);
}

}  // namespace
