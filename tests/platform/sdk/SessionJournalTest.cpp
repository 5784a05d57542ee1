// A whole session of the game, as `jetrace play` runs it, seen from the SDK's side: one
// "screen-enter" event for each page change, in order, and nothing logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Main.h"
#include "core/ui/cButton.h"
#include "core/ui/cPage.h"
#include "engine/objects/World.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "tests/core/GameSceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class SessionJournal : public game_scene::GameSceneFixture {};

TEST_F(SessionJournal, EveryPageChangeIsOneScreenEnterEvent) {
    testing_support::LogCapture log;
    // The pages as the screen events follow them, frame by frame.
    std::vector<std::string> pages;
    auto follow = [&pages] {
        const cScreenEventHelper* helper = Main::ScreenEventHelper.get();
        if (!helper || helper->LastPage == cPage::NOT_SET) return;
        const std::string page = cPage::PageName(helper->LastPage);
        if (pages.empty() || pages.back() != page) pages.push_back(page);
    };
    auto run = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            RunFrames(1);
            follow();
        }
    };
    // A returning player at the title looks at the build page, goes back and plays a race.
    Boot(game_scene::Veteran);
    follow();
    run(2);
    for (cButton::eButton id : {cButton::TITLE_BUILD_ENTER, cButton::BUILD_LEAVE, cButton::TITLE_SCREEN_PLAY}) {
        const cPage::ePage page = id == cButton::BUILD_LEAVE ? cPage::BUILD_SCREEN : cPage::TITLE_SCREEN;
        ASSERT_TRUE(PressWhenShown(page, id)) << cButton::ButtonName(id);
        follow();
        run(2);
    }
    run(20);
    ASSERT_GE(pages.size(), 4u) << ::testing::PrintToString(pages);

    const std::vector<FakeMakerSdk::AnalyticsEvent> events = FakeMakerSdk::Events("screen-enter");
    ASSERT_EQ(events.size(), pages.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].gid, "screen");
        EXPECT_EQ(events[i].p2, pages[i]);
        if (i > 0) {
            EXPECT_EQ(events[i].p1, pages[i - 1]);
        }
        EXPECT_EQ(events[i].mask, 7);
        EXPECT_TRUE(events[i].isOnDemand);
        EXPECT_FALSE(events[i].sentAtOnce);
        EXPECT_EQ(events[i].thread, "main");
    }
    EXPECT_EQ(FakeMakerSdk::Count("VmSDK_saveAndSendStackTrace"), 0);
    EXPECT_TRUE(log.Lines(engine::LogType::Warning).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Warning));
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Error));
}

}  // namespace
