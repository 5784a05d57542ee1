// The start-up scene: the loading bar, the blanking frames, and when the game scene may
// take over (5 s after start, and not while the age-reminder dialog is open).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/flow/cLoadingScreen.h"
#include "core/ui/cProgressBar.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/device/Screen.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "publisher/plugin/TessarPluginManage.h"
#include "publisher/common/TessarSingleton.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace fs = std::filesystem;
using engine::World;

namespace {

// SetUp builds a small assets folder, points the application at it and loads the start-up scene
// from there, so a test begins before the first frame has run. The tests then step frames or
// seconds and read the state through screen. That reference goes empty once the game scene takes
// over, so read it before the takeover, or look the object up again after a reload.
class LoadingScreen : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::Screen::SetResolution(1920, 1080, 60);
        // The real start-up scene beside a small stand-in for the game scene.
        original = engine::Application::AssetsPath();
        // copy_file does not create parent folders, so this has to come first.
        fs::create_directories(dir.Path() / "Scenes");
        fs::copy_file(original / "Scenes" / "Loading.json", dir.Path() / "Scenes" / "Loading.json");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the scene is loaded. GameRoot is the object the takeover test looks for.
        std::ofstream(dir.Path() / "Scenes" / "Main.json") << R"({"objects": [{"name": "GameRoot"}]})";
        std::ofstream(dir.Path() / "ShaderVariants.json") << R"({"variants": ["Water", "Jetski", "Sky"]})";
        engine::Application::SetAssetsPath(dir.Path());
        // Cleared after the path switch, so nothing cached from the original folder is used for
        // the scene load below.
        engine::Resources::ClearCache();
        ASSERT_TRUE(World::Get().LoadScene("Loading"));
        engine::GameObject* g = engine::GameObject::Find("LoadingScreen");
        ASSERT_NE(g, nullptr);
        screen = g->GetComponent<cLoadingScreen>();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        // Undoes the path while dir still exists, since the fixture's members are destroyed after
        // TearDown.
        engine::Application::SetAssetsPath(original);
        engine::Resources::ClearCache();
        engine::Screen::Reset();
        WorldFixture::TearDown();
    }
    bool InGameScene() { return World::Get().activeScene().name() == "Main"; }
    // Gives -1 when the bar is gone, which no real width can match. It goes through screen, so
    // call it while the start-up scene is alive.
    float BarWidth() {
        cProgressBar* bar = screen->m_ProgressBar.get();
        return bar ? bar->m_Size.x : -1.0f;
    }
    // The path is relative to the UI object. The click goes through the event system at the centre
    // of the button instead of calling a handler. A failed assert leaves this helper but not the
    // test that called it.
    void ClickButton(const char* path) {
        engine::GameObject* b = engine::GameObject::Find("UI")->transform().Find(path) ? &engine::GameObject::Find("UI")->transform().Find(path)->gameObject() : nullptr;
        ASSERT_NE(b, nullptr) << path;
        engine::Vector2 at = b->GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
        ASSERT_TRUE(engine::ui::EventSystem::current()->Click(at));
    }

    testing_support::TempDir dir;
    fs::path original;
    engine::ObjectRef<cLoadingScreen> screen;
};

}  // namespace

TEST_F(LoadingScreen, TheScreenShowsOnItsFourthFrame) {
    engine::GameObject* background = &screen->transform().Find("Background")->gameObject();
    RunFrames(3);
    EXPECT_FALSE(background->activeSelf());
    RunFrames(1);
    EXPECT_TRUE(background->activeSelf());
    EXPECT_FALSE(screen->transform().Find("Warnings/Title")->gameObject().activeSelf());  // the title stays hidden
    EXPECT_FALSE(engine::GameObject::Find("UI")->transform().Find("AgeReminderDialog")->gameObject().activeSelf());
}

// A plug-in that counts its paid-user loads.
class PaidUserPlugin : public TessarPluginBase {
public:
    int loads = 0;
    void LoadTessarPaidUser() override { ++loads; }
};

TEST_F(LoadingScreen, ThePluginLoadsThePaidUserFlagAtTheFirstFrame) {
    // The test keeps its own share of the plug-in, so the counter can still be read after it is
    // handed over.
    auto plugin = std::make_shared<PaidUserPlugin>();
    TessarSingleton<TessarPluginManage>::Instance().SetPluginBase(plugin);
    RunFrames(1);
    EXPECT_EQ(plugin->loads, 1);
    RunSeconds(1.0);
    EXPECT_EQ(plugin->loads, 1);  // once, not every frame
    // The singleton outlives the test, so the plug-in is taken out again. The checks above are
    // EXPECTs, so a failure still reaches this line.
    TessarSingleton<TessarPluginManage>::Instance().SetPluginBase(nullptr);
}

TEST_F(LoadingScreen, TheGameSceneTakesOverFiveSecondsAfterStart) {
    // Capturing from the start lets the last check cover errors from the load and the takeover
    // alike.
    testing_support::LogCapture log;
    RunSeconds(0.1);
    EXPECT_EQ(screen->m_State, cLoadingScreen::INIT);
    EXPECT_EQ(screen->m_LoadingProgress, nullptr);
    RunSeconds(0.15);  // loading starts after 0.2 s
    ASSERT_NE(screen->m_LoadingProgress, nullptr);
    RunFrames(4);
    EXPECT_EQ(screen->m_State, cLoadingScreen::MAIN_SCENE);
    // Matches the three names SetUp wrote to ShaderVariants.json.
    EXPECT_EQ(screen->WarmedUpShaderVariants(), 3);
    EXPECT_FLOAT_EQ(screen->m_LoadingProgress->progress(), 0.9f);  // loaded, activation held

    // The bar stops at 0.9 until 5 s and never goes back.
    float previous = 0;
    // Stops 0.05 s short of the limit; the 0.1 s run after the loop then crosses it, at about 5.05
    // s.
    while (engine::Time::realtimeSinceStartup() < 4.95) {
        RunFrames(1);
        // Must be fatal: after a takeover screen is empty, and the next lines read through it.
        ASSERT_FALSE(InGameScene()) << engine::Time::realtimeSinceStartup();
        EXPECT_GE(screen->m_fLoadingProgress, previous);
        EXPECT_LE(screen->m_fLoadingProgress, 0.9f);
        previous = screen->m_fLoadingProgress;
    }
    EXPECT_FLOAT_EQ(screen->m_fLoadingProgress, 0.9f);
    // A full bar is 1200 wide, so 0.9 gives 1080.
    EXPECT_FLOAT_EQ(BarWidth(), 0.9f * 1200);
    RunSeconds(0.1);
    EXPECT_TRUE(InGameScene());
    EXPECT_FALSE(screen);  // the start-up scene is gone
    EXPECT_NE(engine::GameObject::Find("GameRoot"), nullptr);
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << ::testing::PrintToString(log.Lines(engine::LogType::Error));
}

TEST_F(LoadingScreen, AnOpenAgeReminderHoldsTheGameSceneBack) {
    RunSeconds(1.0);
    ClickButton("LoadingScreen/AgeReminderButton");
    EXPECT_TRUE(screen->reminderDialogOpen);
    EXPECT_TRUE(engine::GameObject::Find("UI")->transform().Find("AgeReminderDialog")->gameObject().activeSelf());
    // Together with the first second this makes 6 s, so the 5 s limit has passed and the dialog is
    // what holds the scene back.
    RunSeconds(5.0);
    EXPECT_FALSE(InGameScene());
    EXPECT_FALSE(screen->m_LoadingProgress->allowSceneActivation);
    EXPECT_LE(screen->m_fLoadingProgress, 1.0f);

    ClickButton("AgeReminderDialog/Panel/ConfirmButton");
    EXPECT_FALSE(screen->reminderDialogOpen);
    // The 5 s are already over, so closing the dialog is enough and no new wait begins.
    RunFrames(2);
    EXPECT_TRUE(InGameScene());
}

TEST_F(LoadingScreen, TheCloseButtonClosesTheDialogToo) {
    RunSeconds(6.0);
    ASSERT_TRUE(InGameScene());  // nothing held it back
    World::Get().Reset();
    ASSERT_TRUE(World::Get().LoadScene("Loading"));
    // The old reference belonged to the scene that was replaced, so it is looked up again in the
    // reloaded one.
    screen = engine::GameObject::Find("LoadingScreen")->GetComponent<cLoadingScreen>();
    RunFrames(4);
    screen->OpenAgeReminder();
    RunSeconds(5.5);
    EXPECT_FALSE(InGameScene());
    ClickButton("AgeReminderDialog/Panel/CloseButton");
    RunFrames(2);
    EXPECT_TRUE(InGameScene());
}
