// Pages shown and hidden through the UI manager and their whole animator transitions, the
// page templates of the assets, draw order, and the one "screen-enter" event a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/sdk/FakeMakerSdk.h"
#include "tests/core/ui/UIPageFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/Application.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/input/cInputManager.h"

using engine::LogType;
using testing_support::UIPageFixture;

namespace {

class Pages : public UIPageFixture {
protected:
    engine::ui::Button* TitlePlay() { return Page(cPage::TITLE_SCREEN)->TryGetButton(cButton::TITLE_SCREEN_PLAY)->m_ButtonComponent.get(); }
    engine::ui::Button* ButtonOf(cPage::ePage page, cButton::eButton id) {
        cButton* b = Page(page)->TryGetButton(id);
        return b ? b->GetComponent<engine::ui::Button>() : nullptr;
    }
    static engine::Vector2 CenterOf(engine::ui::Button* b) {
        return b->GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
    }
};

}  // namespace

// The page controller's states carry the page framework's behaviours.
TEST(PageController, TheAssetsPageControllerHasTheTransitionStates) {
    auto page = engine::AnimatorController::Load("Animators/Page");
    ASSERT_NE(page, nullptr);
    EXPECT_GT(page->StateLength("TransitionIn"), 0.0f);
    EXPECT_GT(page->StateLength("TransitionOut"), 0.0f);
    EXPECT_GE(page->FindParameter(engine::Animator::StringToHash("TransitionIn")), 0);
    EXPECT_GE(page->FindParameter(engine::Animator::StringToHash("TransitionOut")), 0);
}

TEST_F(Pages, EveryTemplateOfTheDrawOrderBuildsWithoutErrors) {
    EXPECT_TRUE(log.Lines(LogType::Error).empty()) << ::testing::PrintToString(log.Lines(LogType::Error));
    EXPECT_TRUE(log.Lines(LogType::Exception).empty()) << ::testing::PrintToString(log.Lines(LogType::Exception));
    for (int id = 1; id < cPage::PAGE_COUNT; ++id) {
        const auto page = static_cast<cPage::ePage>(id);
        cPage* p = Page(page);
        if (page == cPage::DEBUG_SCREEN) {
            EXPECT_EQ(p, nullptr);  // never instantiated
            continue;
        }
        ASSERT_NE(p, nullptr) << cPage::PageName(page);
        EXPECT_EQ(p->m_Page, page);
        ASSERT_NE(p->GetAnimator(), nullptr);
        EXPECT_NE(p->GetAnimator()->runtimeAnimatorController(), nullptr) << cPage::PageName(page);
        EXPECT_FALSE(p->IsPageActive()) << cPage::PageName(page);  // every page starts hidden
        EXPECT_FALSE(p->GetAnimator()->enabled());
        EXPECT_FALSE(p->enabled());  // pages have no per-frame work
        for (auto& b : p->m_ButtonComponents) EXPECT_FALSE(b->interactable()) << cPage::PageName(page);
    }
    EXPECT_EQ(ui->m_PageList.size(), 106u);
}

TEST(PageTemplates, EveryPageHasATemplateWithItsIdAndAnAnimatorController) {
    // A template without a controller would be a dead page: this is checked on the files.
    auto order = engine::Resources::LoadJson("Pages/DrawOrder");
    ASSERT_NE(order, nullptr);
    std::set<int> pages;
    for (const auto& entry : *order) {
        const std::string path = entry["m_Prefab"].get<std::string>();
        auto doc = engine::Resources::LoadJson(path);
        ASSERT_NE(doc, nullptr) << path;
        const nlohmann::json* page = nullptr;
        for (const auto& c : (*doc)["components"])
            if (c["type"] == "cPage") page = &c;
        ASSERT_NE(page, nullptr) << path;
        EXPECT_EQ((*page)["fields"]["m_Page"], entry["m_Type"]) << path;
        ASSERT_TRUE((*page)["fields"].contains("m_AnimatorController")) << path << " has no animator controller";
        EXPECT_TRUE(engine::Resources::Exists((*page)["fields"]["m_AnimatorController"].get<std::string>())) << path;
        auto id = engine::EnumParse<cPage::ePage>(entry["m_Type"].get<std::string>());
        ASSERT_TRUE(id.has_value());
        EXPECT_TRUE(pages.insert(*id).second) << "twice in the draw order: " << *id;
    }
    EXPECT_EQ(pages.size(), 107u);  // every page but NOT_SET
    EXPECT_EQ(pages.count(cPage::NOT_SET), 0u);
}

TEST_F(Pages, ShowRunsTheInAnimationThenTheButtonsWork) {
    cPage* title = Page(cPage::TITLE_SCREEN);
    ui->ShowPage(cPage::TITLE_SCREEN);
    EXPECT_TRUE(title->IsPageActive());
    EXPECT_TRUE(title->IsInTransition());
    EXPECT_TRUE(ui->IsTransitioning());
    EXPECT_FALSE(TitlePlay()->interactable());
    RunSeconds(0.2);
    EXPECT_TRUE(title->IsInTransition());  // the in animation lasts 0.25 s
    RunSeconds(0.1);
    EXPECT_FALSE(title->IsInTransition());
    EXPECT_FALSE(ui->IsTransitioning());
    EXPECT_TRUE(TitlePlay()->interactable());
    EXPECT_EQ(ui->GetPageShownCount(cPage::TITLE_SCREEN), 1);
    EXPECT_TRUE(ui->IsPageActive(cPage::TITLE_SCREEN));

    ui->HidePage(cPage::TITLE_SCREEN);
    EXPECT_TRUE(title->IsInTransitionOUT());
    EXPECT_TRUE(ui->IsTransitioning());  // a page seen at rest counts again once it moves
    EXPECT_TRUE(title->IsPageActive());  // still on screen while it goes out
    EXPECT_FALSE(TitlePlay()->interactable());
    EXPECT_TRUE(RunUntil([&] { return !title->IsPageActive(); }, 0.5));
    EXPECT_FALSE(title->IsInTransition());
    EXPECT_FALSE(ui->IsTransitioning());
    EXPECT_FALSE(title->GetAnimator()->enabled());
}

TEST_F(Pages, ShowAndHideEdgeCases) {
    cPage* p = Page(cPage::SETTINGS_SCREEN);
    engine::ui::Button* back = ButtonOf(cPage::SETTINGS_SCREEN, cButton::SETTINGS_SCREEN_LEAVE);
    ASSERT_NE(back, nullptr);

    // Showing twice in a row shows once.
    ui->ShowPage(cPage::SETTINGS_SCREEN);
    ui->ShowPage(cPage::SETTINGS_SCREEN);
    EXPECT_EQ(p->GetShownCount(), 1);

    // Hiding while it comes in starts the out animation at once; the buttons never work.
    RunFrames(3);
    ui->HidePage(cPage::SETTINGS_SCREEN);
    EXPECT_TRUE(p->IsInTransitionOUT());
    bool everInteractable = false;
    RunUntil([&] {
        everInteractable |= back->interactable();
        return !p->IsPageActive();
    });
    EXPECT_FALSE(everInteractable);
    EXPECT_FALSE(p->IsPageActive());

    // Showing while it goes out comes in again and counts a second showing.
    ASSERT_TRUE(ShowAndWait(cPage::SETTINGS_SCREEN));
    ui->HidePage(cPage::SETTINGS_SCREEN);
    RunFrames(5);
    ui->ShowPage(cPage::SETTINGS_SCREEN);
    EXPECT_EQ(p->GetShownCount(), 3);
    EXPECT_FALSE(p->IsInTransitionOUT());
    EXPECT_TRUE(RunUntil([&] { return !p->IsInTransition(); }));
    EXPECT_TRUE(p->IsPageActive());
    EXPECT_TRUE(back->interactable());

    // Show and hide in one frame end hidden; hide and show in one frame end shown.
    ui->HidePage(cPage::SETTINGS_SCREEN);
    ui->ShowPage(cPage::SETTINGS_SCREEN);
    EXPECT_TRUE(RunUntil([&] { return !p->IsInTransition(); }));
    EXPECT_TRUE(p->IsPageActive());
    ui->ShowPage(cPage::CREDITS_SCREEN);
    ui->HidePage(cPage::CREDITS_SCREEN);
    EXPECT_TRUE(RunUntil([&] { return !Page(cPage::CREDITS_SCREEN)->IsInTransition(); }));
    EXPECT_FALSE(Page(cPage::CREDITS_SCREEN)->IsPageActive());
}

TEST_F(Pages, PageAnimationsRunWhileTheGameIsPaused) {
    engine::Time::setTimeScale(0.0f);
    EXPECT_TRUE(ShowAndWait(cPage::PAUSE_SCREEN));
    EXPECT_TRUE(ButtonOf(cPage::PAUSE_SCREEN, cButton::PAUSE_CLOSE)->interactable());
}

TEST_F(Pages, UnknownPagesAreReportedAndChangeNothing) {
    ui->m_Pages[cPage::QUIT_SCREEN] = nullptr;
    ui->ShowPage(cPage::QUIT_SCREEN);
    EXPECT_TRUE(log.Contains("[ShowPage] Page QUIT_SCREEN doesn't exist in the scene!"));
    EXPECT_FALSE(ui->IsPageActive(cPage::QUIT_SCREEN));
    EXPECT_TRUE(log.Contains("[IsPageActive] Page QUIT_SCREEN doesn't exist in the scene!"));
    ui->HidePage(cPage::QUIT_SCREEN);  // silent
    EXPECT_EQ(ui->GetPageShownCount(cPage::QUIT_SCREEN), 0);
    EXPECT_EQ(ui->TryGetPageAnimator(cPage::QUIT_SCREEN), nullptr);
}

TEST_F(Pages, DrawOrderFollowsTheListAndTheCloudSavePagesDrawOnTop) {
    const auto& order = ui->GetPageDrawOrder();
    int index = 0;
    for (const auto& entry : order) {
        cPage* p = Page(entry.m_Type);
        if (!p) continue;  // the debug page
        EXPECT_EQ(p->transform().GetSiblingIndex(), index) << cPage::PageName(entry.m_Type);
        auto* canvas = p->m_PageObject->GetComponent<engine::ui::Canvas>();
        const bool onTop = entry.m_Type == cPage::CREATE_CLOUD_SAVE_DATA_SCREEN || entry.m_Type == cPage::START_NEW_GAME_SCREEN ||
                           entry.m_Type == cPage::INTERNET_CONNECTION_SCREEN;
        EXPECT_EQ(canvas->sortingOrder(), onTop ? 999 : index) << cPage::PageName(entry.m_Type);
        ++index;
    }

    // A later page covers an earlier one: taps reach the pause page, not the title under it.
    // (Online, the energy popup of the press, without a player record, shows nothing.)
    FakeMakerSdk::SetOnline(true);
    ASSERT_TRUE(ShowAndWait(cPage::TITLE_SCREEN));
    const engine::Vector2 play = CenterOf(TitlePlay());
    eventSystem->Click(play);
    EXPECT_EQ(presses, std::vector<cButton::eButton>{cButton::TITLE_SCREEN_PLAY});
    ASSERT_TRUE(ShowAndWait(cPage::PAUSE_SCREEN));
    eventSystem->Click(play);  // the pause page's dimmer takes it
    EXPECT_EQ(presses.size(), 1u);
    eventSystem->Click(CenterOf(ButtonOf(cPage::PAUSE_SCREEN, cButton::PAUSE_CLOSE)));
    EXPECT_EQ(presses.back(), cButton::PAUSE_CLOSE);

    // The transition curtain covers the pause page; the cloud-save page covers the curtain.
    ASSERT_TRUE(ShowAndWait(cPage::TRANSITION_SCREEN));
    auto hitPage = [&](engine::Vector2 at) {
        engine::GameObject* g = engine::ui::EventSystem::RaycastFirst(at);
        cPage* p = g ? g->GetComponentInParent<cPage>() : nullptr;
        return p ? p->m_Page : cPage::NOT_SET;
    };
    EXPECT_EQ(hitPage({960, 540}), cPage::TRANSITION_SCREEN);
    ASSERT_TRUE(ShowAndWait(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN));
    EXPECT_EQ(hitPage({960, 540}), cPage::CREATE_CLOUD_SAVE_DATA_SCREEN);
}

TEST_F(Pages, ATemplateWithoutAnimatorControllerIsAnErrorYetStillShowsAndHides) {
    auto bare = nlohmann::json::parse(R"({"name": "BarePage", "components": [{"type": "cPage", "fields": {"m_Page": "GENERIC_POPUP_SCREEN"}}],
        "children": [{"name": "Content", "children": [
            {"name": "Ok", "components": [{"type": "Image"}, {"type": "Button"},
                {"type": "cButton", "fields": {"m_Button": "NEWS_OK", "m_bAccessButtonGlobally": true}}]}]}]})");
    Main::UIManager = nullptr;  // not registered with the manager
    log.Clear();
    engine::GameObject* g = engine::Prefab::Instantiate(bare, nullptr, "BarePage");
    cPage* page = g->GetComponent<cPage>();
    EXPECT_EQ(log.Count("Page GENERIC_POPUP_SCREEN Animator not assigned!"), 2);
    ASSERT_NE(page->GetAnimator(), nullptr);  // added
    page->Show();
    EXPECT_TRUE(page->IsPageActive());
    EXPECT_FALSE(page->IsInTransition());  // nothing would ever report the arrival
    EXPECT_TRUE(page->TryGetButton(cButton::NEWS_OK)->GetComponent<engine::ui::Button>()->interactable());
    page->Hide();
    EXPECT_FALSE(page->IsPageActive());
    EXPECT_FALSE(page->IsInTransition());
    // With a controller nothing is logged.
    log.Clear();
    bare["components"][0]["fields"]["m_AnimatorController"] = "Animators/Page";
    engine::Prefab::Instantiate(bare, nullptr, "BarePage");
    EXPECT_EQ(log.Count("Animator not assigned"), 0);
}

TEST_F(Pages, OneScreenEnterEventPerFrameForTheUppermostFullScreenPage) {
    cScreenEventHelper& helper = *Main::ScreenEventHelper;
    // Overlays never count as the screen.
    ui->ShowPage(cPage::PICKUP_OVERLAY_SCREEN);
    ui->ShowPage(cPage::BOSS_BAR_SCREEN);
    RunFrames(2);
    EXPECT_TRUE(Events("screen-enter").empty());

    // Two pages in one frame: one event, for the uppermost non-transitory page.
    ui->ShowPage(cPage::RACE_FINISH_SCREEN);
    ui->ShowPage(cPage::RESULTS_SCREEN);
    RunFrames(1);
    auto sent = Events("screen-enter");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].gid, "screen");
    EXPECT_EQ(sent[0].p1, "NOT_SET");
    EXPECT_EQ(sent[0].p2, "RESULTS_SCREEN");
    EXPECT_EQ(sent[0].p5, "None");  // no button since the previous screen began
    EXPECT_EQ(sent[0].p3, 0);
    EXPECT_EQ(sent[0].p4, 0);
    EXPECT_EQ(sent[0].res, 0);
    EXPECT_TRUE(sent[0].isOnDemand);
    EXPECT_EQ(helper.LastPage, cPage::RESULTS_SCREEN);
    RunFrames(3);
    EXPECT_EQ(Events("screen-enter").size(), 1u);

    // The countdown is reported as the gameplay page; the gameplay page after it is no new screen.
    ui->HidePage(cPage::RESULTS_SCREEN);
    ui->HidePage(cPage::RACE_FINISH_SCREEN);
    ui->ShowPage(cPage::COUNTDOWN_SCREEN);
    RunFrames(1);
    ASSERT_EQ(Events("screen-enter").size(), 2u);
    EXPECT_EQ(Events("screen-enter")[1].p1, "RESULTS_SCREEN");
    EXPECT_EQ(Events("screen-enter")[1].p2, "GAMEPLAY_SCREEN");
    ui->HidePage(cPage::COUNTDOWN_SCREEN);
    ui->ShowPage(cPage::GAMEPLAY_SCREEN);
    RunFrames(1);
    EXPECT_EQ(Events("screen-enter").size(), 2u);

    // A button press on the screen is reported with its timing.
    helper.Timer = {2.5f, 150};
    helper.SetLastButton("PAUSE_OPEN");
    helper.Timer = {3.0f, 180};
    ui->ShowPage(cPage::PAUSE_SCREEN);
    RunFrames(1);
    ASSERT_EQ(Events("screen-enter").size(), 3u);
    const auto pause = Events("screen-enter")[2];
    EXPECT_EQ(pause.p1, "GAMEPLAY_SCREEN");
    EXPECT_EQ(pause.p2, "PAUSE_SCREEN");
    EXPECT_EQ(pause.p3, 150);
    EXPECT_EQ(pause.p4, 500);
    EXPECT_EQ(pause.p5, "PAUSE_OPEN");
    EXPECT_EQ(pause.res, 2500);
    EXPECT_EQ(helper.LastButton(), "");  // a new screen begins
    EXPECT_EQ(helper.Timer, ScreenTiming::sInterval{});

    // Hiding the uppermost page reports the page below at once (it counts as gone).
    ui->HidePage(cPage::PAUSE_SCREEN);
    RunFrames(1);
    ASSERT_EQ(Events("screen-enter").size(), 4u);
    EXPECT_EQ(Events("screen-enter")[3].p2, "GAMEPLAY_SCREEN");
    // Transitory pages are never the screen entered.
    ui->HidePage(cPage::GAMEPLAY_SCREEN);
    ui->ShowPage(cPage::TRANSITION_SCREEN);
    RunFrames(1);
    EXPECT_EQ(Events("screen-enter").size(), 4u);
}

TEST_F(Pages, LiveTextsRegisterWithTheManagerAndTakeNumbersFromOutside) {
    ASSERT_TRUE(ShowAndWait(cPage::TITLE_SCREEN));
    ui->UpdateText(cTextUpdater::OVERALL_COINS, 17, false);
    auto* coins = Page(cPage::TITLE_SCREEN)->m_PageObject->transform().Find("SafeArea/Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->gameObject().GetComponent<engine::ui::Text>()->text(), "17");
    // Inactive texts only with bUpdateInactive.
    coins->gameObject().SetActive(false);
    ui->UpdateText(cTextUpdater::OVERALL_COINS, 3, false);
    EXPECT_EQ(coins->gameObject().GetComponent<engine::ui::Text>()->text(), "17");
    ui->UpdateText(cTextUpdater::OVERALL_COINS, 3, true);
    EXPECT_EQ(coins->gameObject().GetComponent<engine::ui::Text>()->text(), "3");
    ui->UpdateText(cTextUpdater::OVERALL_SPANNERS, 3, true);  // no texts of that id: nothing
}

TEST_F(Pages, TheTransitionPageBlocksTheUIEventSystemUntilAnotherPageIsShown) {
    auto* input = engine::GameObject::Create("InputManager")->AddComponent<cInputManager>();
    ASSERT_EQ(Main::InputManager.get(), input);
    ui->ShowPage(cPage::TRANSITION_SCREEN);
    EXPECT_TRUE(input->m_InputBlockers & cInputManager::GameEventSystem);
    ui->HidePage(cPage::TRANSITION_SCREEN);
    EXPECT_TRUE(input->m_InputBlockers & cInputManager::GameEventSystem);  // hiding does not release it
    ui->ShowPage(cPage::GAMEPLAY_SCREEN);
    EXPECT_FALSE(input->m_InputBlockers & cInputManager::GameEventSystem);

    // The gameplay page's swipe area arms one swipe when a pointer goes down on it.
    RunSeconds(0.1);
    EXPECT_FALSE(input->m_bSwipeEnabled);
    eventSystem->PointerDown({960, 540});
    EXPECT_TRUE(input->m_bSwipeEnabled);
    eventSystem->PointerUp({960, 540});
}

TEST_F(Pages, AComponentWaitingForPagesSleepsUntilOneIsShownEvenInTheSameFrame) {
    struct Waiter : engine::Component {
        cUIManager* ui = nullptr;
        std::vector<cPage::ePage> pages;
        int updates = 0;
        bool sawShown = false;
        void Update() override {
            ++updates;
            sawShown = sawShown || ui->IsPageActive(cPage::SETTINGS_SCREEN) || ui->IsPageActive(cPage::CREDITS_SCREEN);
            if (pages.size() == 2) ui->IdleUntilShown(*this, {pages[0], pages[1]});
            else ui->IdleUntilShown(*this, {pages[0]});
        }
    };
    struct Shower : engine::Component {  // created before the waiter: updates first
        cUIManager* ui = nullptr;
        cPage::ePage show = cPage::NOT_SET;
        void Update() override {
            if (show != cPage::NOT_SET) ui->ShowPage(show);
            show = cPage::NOT_SET;
        }
    };
    auto* shower = engine::GameObject::Create("Shower")->AddComponent<Shower>();
    auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
    shower->ui = waiter->ui = ui;
    waiter->pages = {cPage::SETTINGS_SCREEN, cPage::CREDITS_SCREEN};
    RunFrames(3);
    EXPECT_EQ(waiter->updates, 1);  // both pages hidden: asleep after its first frame
    EXPECT_TRUE(waiter->updateIdle());

    // Shown by a component earlier in the frame: updated in that same frame, and while shown.
    shower->show = cPage::CREDITS_SCREEN;
    RunFrames(1);
    EXPECT_EQ(waiter->updates, 2);
    EXPECT_TRUE(waiter->sawShown);
    RunFrames(4);
    EXPECT_EQ(waiter->updates, 6);

    // Hidden again, it sleeps once the page's content is off, and a later showing wakes it.
    ui->HidePage(cPage::CREDITS_SCREEN);
    ASSERT_TRUE(RunUntil([&] { return !Page(cPage::CREDITS_SCREEN)->IsPageActive(); }));
    RunFrames(1);
    const int asleep = waiter->updates;
    RunFrames(5);
    EXPECT_EQ(waiter->updates, asleep);
    ui->ShowPage(cPage::SETTINGS_SCREEN);
    RunFrames(1);
    EXPECT_EQ(waiter->updates, asleep + 1);

    // A page that does not exist keeps it awake (it goes on asking, and the manager logs it).
    waiter->pages = {cPage::DEBUG_SCREEN};
    RunFrames(3);
    EXPECT_EQ(waiter->updates, asleep + 4);
    EXPECT_FALSE(waiter->updateIdle());
}
