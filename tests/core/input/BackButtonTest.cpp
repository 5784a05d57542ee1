// The back key: the listeners are asked newest first until one takes the press, the static
// event follows every press, buttons take it only while they can be pressed, and the title
// page hands it to the publisher's exit dialog except between two tutorial steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Main.h"
#include "core/input/cBackButtonTitlePage.h"
#include "core/ui/cButton.h"
#include "core/ui/cPage.h"
#include "core/input/cUIBackButtonManager.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/input/KeyCode.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"
#include "engine/ui/Button.h"
#include "platform/framework/BrakkenApp.h"
#include "engine/objects/Application.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using Brakken::UI::cUIBackButtonManager;
using Brakken::UI::IUIBackButtonListener;
using engine::GameObject;
using Enums::eFTUETypes;

// A listener that records being asked and answers as told.
class Listener : public engine::Component, public IUIBackButtonListener {
public:
    bool answer = false;
    // Raised before the hook runs, so a listener that throws still counts as asked.
    int asked = 0;
    // Runs in the middle of the manager's walk, which lets a test change the list or throw at that
    // point.
    std::function<void()> whileAnswering;
    // Shared log of names in the order of asking, owned by the fixture. Null means that nothing is
    // recorded.
    std::vector<std::string>* order = nullptr;

    // Registration is explicit here: creating the component does not register it, and destroying
    // it does not remove it.
    void RegisterBackButton() override { Main::BackButtonManager->RegisterBackButton(this); }
    void DeregisterBackButton() override { Main::BackButtonManager->DeRegisterBackButton(this); }
    bool BackButtonPressed() override {
        ++asked;
        if (order) order->push_back(gameObject().name());
        if (whileAnswering) whileAnswering();
        return answer;
    }
};

// Gives each test a manager, a counter on the static event and the log that the listeners share.
class BackKey : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        manager = GameObject::Create("InputManager")->AddComponent<cUIBackButtonManager>();
        // The event is static and the callback captures this fixture, so the token is kept for
        // removal in TearDown.
        m_EventToken = cUIBackButtonManager::OnBackButtonPressed().AddListener([this] { ++events; });
    }
    void TearDown() override {
        // Removed before the world goes down; otherwise the static event would keep a callback
        // into a destroyed fixture.
        cUIBackButtonManager::OnBackButtonPressed().RemoveListener(m_EventToken);
        WorldFixture::TearDown();
    }
    // Registers at once, so the order of the MakeListener calls is the order of registration, and
    // the last one made is the newest.
    Listener* MakeListener(const std::string& name, bool answer) {
        auto* l = GameObject::Create(name)->AddComponent<Listener>();
        l->answer = answer;
        l->order = &order;
        l->RegisterBackButton();
        return l;
    }
    // A back-responding button, enabled (and so registered) now.
    cButton* MakeButton(const std::string& name, cButton::eButton id) {
        GameObject* g = GameObject::Create(name);
        // Kept inactive while it is built: registration happens on enabling, and by then the back
        // flag and the id must be set.
        g->SetActive(false);
        g->AddComponent<engine::ui::Button>();
        auto* b = g->AddComponent<cButton>();
        b->m_Button = id;
        b->m_RespondToBackButton = true;
        g->SetActive(true);
        return b;
    }
    // Goes through the engine's input rather than calling the manager, and runs two frames so that
    // the press is handled before the test looks at the results.
    void PressBack() {
        engine::InputInjector::PressKey(engine::KeyCode::Escape);
        RunFrames(2);
    }

    cUIBackButtonManager* manager = nullptr;
    std::vector<std::string> order;
    int events = 0;
    int m_EventToken = 0;
};

TEST_F(BackKey, TheEventFollowsEveryPressEvenWithoutListeners) {
    EXPECT_EQ(Main::BackButtonManager.get(), manager);
    EXPECT_GE(cUIBackButtonManager::OnBackButtonPressed().GetListenerCount(), 2);  // the empty one and ours
    PressBack();
    EXPECT_EQ(events, 1);
    RunFrames(3);  // held or released: no new press
    EXPECT_EQ(events, 1);
}

// In the first press C says yes, so B and A are not reached. Once C says no the walk goes on to A,
// which is why a and b have been asked once after two presses.
TEST_F(BackKey, TheNewestListenerIsAskedFirstAndTheFirstYesTakesThePress) {
    Listener* a = MakeListener("A", true);
    Listener* b = MakeListener("B", false);
    Listener* c = MakeListener("C", true);
    PressBack();
    EXPECT_EQ(order, (std::vector<std::string>{"C"}));
    EXPECT_EQ(events, 1);

    c->answer = false;
    order.clear();
    PressBack();
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(events, 2);
    EXPECT_EQ(a->asked, 1);
    EXPECT_EQ(b->asked, 1);
}

// C's hook removes A and B and adds Late while the walk is under way. A and B are still asked and
// Late is not, so the manager must not walk the live list.
TEST_F(BackKey, TheWalkRunsOverTheListAsItWasWhenThePressArrived) {
    Listener* a = MakeListener("A", false);
    Listener* b = MakeListener("B", false);
    Listener* c = MakeListener("C", false);
    Listener* late = nullptr;
    c->whileAnswering = [&] {
        b->DeregisterBackButton();
        a->DeregisterBackButton();
        late = MakeListener("Late", true);
    };
    PressBack();
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(late->asked, 0);
    EXPECT_EQ(events, 1);
    // Three listeners, less two, plus one.
    EXPECT_EQ(manager->ListenerCount(), 2);  // C and Late

    c->whileAnswering = nullptr;
    order.clear();
    PressBack();
    // The next press sees the changed list. Late is the newest and says yes, so C is not asked.
    EXPECT_EQ(order, (std::vector<std::string>{"Late"}));
}

// B is destroyed without being deregistered, so the manager has to notice the dead entry itself
// and pass the press on to A.
TEST_F(BackKey, DestroyedListenersAreSkipped) {
    MakeListener("A", true);
    Listener* b = MakeListener("B", true);
    engine::DestroyImmediate(&b->gameObject());
    PressBack();
    EXPECT_EQ(order, (std::vector<std::string>{"A"}));
}

// The list keeps duplicates. Two entries give two calls in the first press; removing one leaves a
// single call in the second, 3 in total. The answer must be false, or the walk would stop at the
// first entry.
TEST_F(BackKey, AListenerRegisteredTwiceIsAskedTwiceAndDeregisteredOnceAtATime) {
    Listener* a = MakeListener("A", false);
    a->RegisterBackButton();
    PressBack();
    EXPECT_EQ(a->asked, 2);
    a->DeregisterBackButton();
    PressBack();
    EXPECT_EQ(a->asked, 3);
}

TEST_F(BackKey, TheButtonEnabledLaterTakesThePress) {
    std::vector<cButton::eButton> pressed;
    // The handler records the button ids and captures a local vector, so the subscription is held
    // in a variable that ends with the test.
    const engine::Subscription watch = cButton::SetPressHandler([&](cButton& b) { pressed.push_back(b.m_Button); });
    MakeButton("Close", cButton::CREDITS_SCREEN_LEAVE);
    cButton* later = MakeButton("No", cButton::QUIT_NO);
    PressBack();
    EXPECT_EQ(pressed, (std::vector<cButton::eButton>{cButton::QUIT_NO}));

    // Not interactable, inactive or disabled: the earlier button is asked.
    later->m_ButtonComponent->setInteractable(false);
    // The later button is still registered but declines the press, which then falls to the earlier
    // one.
    PressBack();
    EXPECT_EQ(pressed.back(), cButton::CREDITS_SCREEN_LEAVE);
    later->m_ButtonComponent->setInteractable(true);
    later->gameObject().SetActive(false);  // deregisters
    EXPECT_EQ(manager->ListenerCount(), 1);
    PressBack();
    // QUIT_NO once and CREDITS_SCREEN_LEAVE twice; the size shows that the last press was
    // delivered once and not to both buttons.
    EXPECT_EQ(pressed.size(), 3u);
    EXPECT_EQ(pressed.back(), cButton::CREDITS_SCREEN_LEAVE);
    // Enabling registers it again as the newest entry, so it comes before the earlier button once
    // more.
    later->gameObject().SetActive(true);
    PressBack();
    EXPECT_EQ(pressed.back(), cButton::QUIT_NO);
}

// The flag keeps its default here. The button stays out of the list, and it also declines when it
// is asked directly.
TEST_F(BackKey, AButtonWithoutTheBackFlagNeverRegisters) {
    GameObject* g = GameObject::Create("Plain");
    g->AddComponent<engine::ui::Button>();
    auto* b = g->AddComponent<cButton>();
    EXPECT_EQ(manager->ListenerCount(), 0);
    EXPECT_FALSE(b->BackButtonPressed());
}

// B is the newer one, so it is asked first and throws. The exception must not leave the manager or
// keep the static event from firing.
TEST_F(BackKey, AThrowingListenerIsLoggedAndTheEventStillComes) {
    MakeListener("A", true);
    Listener* b = MakeListener("B", false);
    b->whileAnswering = [] { throw engine::JavaException("java.lang.IllegalStateException", "no window"); };
    testing_support::LogCapture log;
    PressBack();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(log.Contains("cUIBackButtonManager: a back-button listener failed: java.lang.IllegalStateException"))
        << ::testing::PrintToString(log.Lines());
}

// ---------------------------------------------------------------- the title page's listener

class TitleBackKey : public BackKey {
protected:
    // Points the data folders at a temporary directory and defines the Java class whose static
    // onExit the title listener calls, so opening the dialog becomes a counter.
    void SetUp() override {
        BackKey::SetUp();
        engine::Application::SetDataPath(dir.Path());
        Brakken::BrakkenApp::SetDataFolders(dir.Path() / "files", std::nullopt);
        engine::JavaRuntime::Define(cBackButtonTitlePage::ExitHostClass)
            .AddStaticMethod("onExit", "()V", [this](const engine::JavaObject&, std::span<const engine::JavaValue>) {
                ++exitDialogs;
                // Thrown after the count is raised, so a failed attempt still shows up in
                // exitDialogs.
                if (exitFails) throw engine::JavaException("java.lang.RuntimeException", "exit dialog failed");
                return engine::JavaValue();
            });
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        Brakken::BrakkenApp::ClearDataFolders();
        BackKey::TearDown();
    }
    // The game scene with the record's tutorial done through `last`, and the title's listener.
    void BootAt(eFTUETypes last) {
        // A fatal assertion returns only from this helper, and gtest allows it here because the
        // function returns void.
        ASSERT_TRUE(engine::World::Get().LoadScene("Main"));
        auto prepare = [last] {
            auto* r = Main::SaveDataPlayer();
            r->SetShownIntroScene();
            // Completes the types from 0 up to and including last, which relies on the enum values
            // being consecutive.
            for (int i = 0; i <= static_cast<int>(last); ++i) r->SetFTUETypeComplete(static_cast<eFTUETypes>(i), true);
        };
        prepare();
        RunFrames(2);
        // Applied again after the first two frames, so that the progress holds for the boot that
        // follows even if those frames touched the record.
        prepare();
        RunFrames(60);
        // Created after the boot, so it is newer than the listeners registered while the scene
        // came up.
        title = GameObject::Create("TitleBack")->AddComponent<cBackButtonTitlePage>();
    }

    testing_support::TempDir dir;
    cBackButtonTitlePage* title = nullptr;
    int exitDialogs = 0;
    bool exitFails = false;
};

// With the tutorial done through this step the plain title page is up, and the press reaches the
// Java call once.
TEST_F(TitleBackKey, OpensThePublishersExitDialog) {
    BootAt(eFTUETypes::INFINITE_MODE_INTRODUCTION);
    ASSERT_TRUE(Main::UIManager->IsPageActive(cPage::TITLE_SCREEN));
    const int before = events;
    PressBack();
    EXPECT_EQ(exitDialogs, 1);
    EXPECT_EQ(events, before + 1);
}

TEST_F(TitleBackKey, RefusesWhileTheQuitPageIsUp) {
    BootAt(eFTUETypes::INFINITE_MODE_INTRODUCTION);
    Main::UIManager->ShowPage(cPage::QUIT_SCREEN);
    RunFrames(60);
    // Asked directly rather than through a key press, so that the answer is the title listener's
    // own and no other listener can take the press first.
    EXPECT_FALSE(title->BackButtonPressed());
    EXPECT_EQ(exitDialogs, 0);
}

// The boot stops between two tutorial steps, so the tutorial variant of the title page is showing.
// There the listener must decline and leave the exit dialog closed.
TEST_F(TitleBackKey, RefusesOnTheTutorialTitleBetweenTwoSteps) {
    BootAt(eFTUETypes::COMPETITIVE_RACING_01);  // CHEST is next
    ASSERT_TRUE(Main::UIManager->IsPageActive(cPage::TITLE_FTUE_SCREEN));
    EXPECT_FALSE(title->BackButtonPressed());
    EXPECT_EQ(exitDialogs, 0);
}

// The Java exception is caught and logged by the title listener, under its own name and not the
// manager's.
TEST_F(TitleBackKey, AFailingExitDialogIsLoggedAndThePressStillCounts) {
    BootAt(eFTUETypes::INFINITE_MODE_INTRODUCTION);
    exitFails = true;
    testing_support::LogCapture log;
    const int before = events;
    PressBack();
    EXPECT_EQ(exitDialogs, 1);
    EXPECT_EQ(events, before + 1);
    EXPECT_TRUE(log.Contains("cBackButtonTitlePage: the exit dialog could not be opened: java.lang.RuntimeException"))
        << ::testing::PrintToString(log.Lines());
}

}  // namespace
