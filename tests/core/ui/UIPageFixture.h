#pragma once
// The game scene's UI as the page tests need it: a "UI" canvas (1920 x 1080 reference on a
// 1920 x 1080 screen), an event system, the game state machine, the screen-event helper and
// the UI and popup managers with every page of the assets' draw order, instantiated by the
// first frame. Analytics events and button presses are recorded.
#include <functional>
#include <memory>
#include <vector>

#include "core/Main.h"
#include "core/ui/cButton.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cPage.h"
#include "core/ui/cPopupManager.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class UIPageFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        engine::Screen::SetResolution(1920, 1080, 60);
        pressWatch = cButton::SetPressHandler([this](cButton& b) { presses.push_back(b.m_Button); });
        Main::ScreenEventHelper = std::make_shared<cScreenEventHelper>();
        engine::GameObject* canvasObject = engine::GameObject::Create("UI");
        canvasObject->AddComponent<engine::ui::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
        scaler->setUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->setReferenceResolution({1920, 1080});
        scaler->setMatchWidthOrHeight(1.0f);
        eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        // The state machine is there for its state field; its first frame (which shows the
        // title) never runs: the tests decide which pages are shown.
        game = engine::GameObject::Create("GameManager")->AddComponent<cGameManager>();
        game->SetEnabled(false);
        engine::GameObject* managers = engine::GameObject::Create("UIManager");
        ui = managers->AddComponent<cUIManager>();
        popups = managers->AddComponent<cPopupManager>();
        RunFrames(1);  // the UI manager instantiates the pages at its first frame
    }
    void TearDown() override {
        cUIManager::SetSafeAreas(0, 0, 0, 0);
        Main::ResetForTests();
        engine::Screen::Reset();
        WorldFixture::TearDown();
    }

    cPage* Page(cPage::ePage id) const { return ui->TryGetPage(id); }
    // Frames until `done` holds, at most `seconds` of real time; false when it never held.
    bool RunUntil(const std::function<bool()>& done, double seconds = 2.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }
    bool ShowAndWait(cPage::ePage id) {
        ui->ShowPage(id);
        return RunUntil([&] { return !Page(id)->IsInTransition(); });
    }
    // The analytics events with that id that the SDK stand-in received.
    static std::vector<FakeMakerSdk::AnalyticsEvent> Events(const std::string& eid) { return FakeMakerSdk::Events(eid); }

    LogCapture log;  // constructed before SetUp: sees the pages being built
    std::vector<cButton::eButton> presses;
    engine::Subscription pressWatch;
    engine::ui::EventSystem* eventSystem = nullptr;
    cGameManager* game = nullptr;
    cUIManager* ui = nullptr;
    cPopupManager* popups = nullptr;
};

}  // namespace testing_support
