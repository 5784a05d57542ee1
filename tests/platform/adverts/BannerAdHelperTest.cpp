// The banner helper in the game scene on the SDK stand-in: page transitions in, the SDK's banner
// calls and the UI manager's banner area out, step by step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/utilities/Log.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/cAdvertisingMonitor.h"
#include "progression/store/cIAPHelper.h"
#include "tests/core/GameSceneFixture.h"

namespace {

using game_scene::GameSceneFixture;
using Helper = cBannerAdHelper;

// Pages the game never shows by itself, so only the steps move them. ITEM is in both tables.
constexpr cPage::ePage TOP = cPage::GENERIC_TITLE_SCREEN, BOTTOM = cPage::GENERIC_RESULTS_SCREEN,
                       BLOCKING = cPage::GENERIC_POPUP_SCREEN, ITEM = cPage::GENERIC_ITEM_SCREEN;

// The arguments of every cUIManager::OnBannerAdvertOpened call, as "(opened, top, height)". The
// call writes its log line before it stores its arguments, so a call is read from the UI
// manager when the next one starts or when the calls are taken.
class BannerAreaCalls {
public:
    // The callback keeps `this`, so the object must stay where it was built until the destructor
    // unsubscribes.
    BannerAreaCalls()
        : m_Token(engine::Log::Subscribe([this](const engine::LogEntry& e) {
              if (e.message != "Banner ad was opened" && e.message != "Banner ad was closed") return;
              // At this moment the UI manager still holds the arguments of the previous call, so
              // that call is recorded before the new one is marked as pending.
              Resolve();
              m_Pending = true;
          })) {}
    ~BannerAreaCalls() { engine::Log::Unsubscribe(m_Token); }
    std::vector<std::string> Take() {
        // The last call has no successor to trigger its reading, so it is picked up here.
        Resolve();
        return std::exchange(m_Calls, {});
    }

private:
    void Resolve() {
        // Clearing the flag while testing it records each call once and makes a repeated Resolve
        // harmless.
        if (!std::exchange(m_Pending, false)) return;
        const cUIManager& ui = *Main::UIManager;
        m_Calls.push_back(std::string("(") + (ui.m_AdBannerOpen ? "true" : "false") + ", " + (ui.m_AdBannerTop ? "true" : "false") +
                          ", " + std::to_string(ui.m_AdBannerHeight) + ")");
    }
    int m_Token;
    bool m_Pending = false;
    std::vector<std::string> m_Calls;
};

// The SDK's banner calls of the journal, in order, then forgotten.
std::vector<std::string> TakeBridgeCalls() {
    std::vector<std::string> out;
    for (const FakeMakerSdk::Call& call : FakeMakerSdk::Journal()) {
        // The name test also lets getBannerAdHeight through, which is why it appears in the
        // expected lists of steps that report a height.
        if (call.method.find("Banner") == std::string::npos) continue;
        // Only the position call shows its argument, as it tells the edge: true is the bottom and
        // false the top.
        out.push_back(call.method == "setBannerBottomPosition"
                          ? call.method + "(" + (call.args.at(0).value.Bool() ? "true" : "false") + ")"
                          : call.method);
    }
    // Drops the whole journal, including the calls that were filtered out, so the next step sees
    // only its own.
    FakeMakerSdk::ClearJournal();
    return out;
}

using Act = std::function<void(Helper&)>;
// The page is captured by value because the returned act runs long after this function's parameter
// is gone.
Act InStarted(cPage::ePage p) { return [p](Helper& h) { h.PageTransitionInStarted(p); }; }
Act InEnded(cPage::ePage p) { return [p](Helper& h) { h.PageTransitionInEnded(p); }; }
Act OutStarted(cPage::ePage p) { return [p](Helper& h) { h.PageTransitionOutStarted(p); }; }
Act OutEnded(cPage::ePage p) { return [p](Helper& h) { h.PageTransitionOutEnded(p); }; }
// The SDK reports a new banner height.
Act Height(int pixels) {
    return [pixels](Helper&) {
        // The new height is set before the event, since the helper's side asks the SDK for it in
        // response.
        FakeMakerSdk::SetAnswer(VmSDKJava::eClass::ADVERTISING, "getBannerAdHeight", engine::JavaValue(static_cast<std::int32_t>(pixels)));
        FakeMakerSdk::Send("AdEvent", "BH");
    };
}
Act BuildDone() {
    // Changes only the save data and tells the helper nothing; in the BUILD case the banner stays
    // away until the page comes in again.
    return [](Helper&) { Main::SaveDataPlayer()->SetFTUETypeComplete(Enums::eFTUETypes::BUILD, true); };
}
Act Purchased(bool purchased) {
    // Sets the flag without the store's event, unlike Purchase below, so it can stand for a state
    // that was already there or was taken back.
    return [purchased](Helper&) { Main::SaveDataPlayer()->SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_PURCHASED, purchased); };
}
// A purchase goes through: the flag, then the store's event.
Act Purchase() {
    return [](Helper& h) {
        // The flag comes first so that listeners of the event already find the purchase in the
        // save data.
        Purchased(true)(h);
        cIAPHelper::OnAnyPurchaseSuccess.Raise();
    };
}

// An empty list in `bridge` or `area` is a check in itself: the step must cause no such call.
struct Step {
    std::vector<Act> acts;  // in one frame
    std::vector<std::string> bridge;
    std::vector<std::string> area;
};
struct Case {
    const char* name;
    bool buildDone = true;
    bool purchased = false;
    std::vector<Step> steps;
};

class BannerAds : public GameSceneFixture {};

TEST_F(BannerAds, TheSdkCallsAndTheBannerAreaFollowThePages) {
    BootSettled();
    // With TOP and BOTTOM both present, BOTTOM is later in the table, so the banner goes to the
    // bottom; once BOTTOM leaves, it moves to the top. The area reads "(false, ...)" even for a
    // visible banner while the height is 0. With a height of 120 at the bottom it reads "(true,
    // false, 120)".
    const std::vector<Case> cases = {
        {.name = "the last present page in table order gives the edge",
         .steps = {{{InStarted(TOP), InStarted(BOTTOM)}, {"resumeBanner", "setBannerBottomPosition(true)", "showBannerAd"}, {"(false, false, 0)"}},
                   {{InEnded(TOP), InEnded(BOTTOM)}, {}, {}},
                   {{OutStarted(BOTTOM), OutEnded(BOTTOM)}, {"setBannerBottomPosition(false)"}, {"(false, true, 0)"}},
                   {{OutStarted(TOP), OutEnded(TOP)}, {"pauseBanner", "hideBannerAd"}, {"(false, false, 0)"}}}},
        {.name = "before the BUILD step the banner waits for a page without one",
         .buildDone = false,
         .steps = {{{InStarted(TOP)}, {}, {}},
                   {{BuildDone(), InEnded(TOP)}, {}, {}},
                   {{OutStarted(TOP), OutEnded(TOP)}, {}, {}},
                   {{InStarted(TOP)}, {"resumeBanner", "setBannerBottomPosition(false)", "showBannerAd"}, {"(false, true, 0)"}}}},
        {.name = "a blocking page hides the banner, which comes back at its edge",
         .steps = {{{Height(120)}, {"getBannerAdHeight"}, {}},
                   {{InStarted(BOTTOM)}, {"resumeBanner", "setBannerBottomPosition(true)", "showBannerAd"}, {"(true, false, 120)"}},
                   {{InStarted(BLOCKING)}, {"pauseBanner", "hideBannerAd"}, {"(false, false, 0)"}},
                   {{InEnded(BLOCKING), OutStarted(BLOCKING)}, {}, {}},
                   {{OutEnded(BLOCKING)}, {"resumeBanner", "showBannerAd"}, {"(true, false, 120)"}}}},
        {.name = "the transitions of one frame make one update",
         .steps = {{{InStarted(TOP), InEnded(TOP), InStarted(BLOCKING), OutEnded(BLOCKING), InStarted(BOTTOM)},
                    {"resumeBanner", "setBannerBottomPosition(true)", "showBannerAd"},
                    {"(false, false, 0)"}}}},
        {.name = "a height of 0 is no banner area, also while shown",
         .steps = {{{InStarted(TOP)}, {"resumeBanner", "setBannerBottomPosition(false)", "showBannerAd"}, {"(false, true, 0)"}},
                   {{Height(90)}, {"getBannerAdHeight"}, {"(true, true, 90)"}},
                   {{Height(0)}, {"getBannerAdHeight"}, {"(false, true, 0)"}}}},
        {.name = "a purchase keeps a page that blocks",
         .purchased = true,
         .steps = {{{InStarted(ITEM)}, {}, {}},
                   {{Purchased(false), InStarted(TOP)}, {}, {}},
                   {{OutStarted(ITEM), OutEnded(ITEM)}, {"resumeBanner", "setBannerBottomPosition(false)", "showBannerAd"}, {"(false, true, 0)"}},
                   {{InStarted(BOTTOM), Purchase()}, {"pauseBanner", "hideBannerAd"}, {"(false, false, 0)"}}}},
    };

    auto* monitor = Main::AdvertsManager->GetComponent<VmSDKResponse::cAdvertisingMonitor>();
    // The monitor is handed to every helper built below, so the test stops here if the scene has
    // none.
    ASSERT_NE(monitor, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The save data is set before the helper is built, so it starts out with the case's state.
        Player().SetFTUETypeComplete(Enums::eFTUETypes::BUILD, c.buildDone);
        Player().SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_PURCHASED, c.purchased);
        FakeMakerSdk::SetAnswer(VmSDKJava::eClass::ADVERTISING, "getBannerAdHeight", engine::JavaValue(std::int32_t{0}));
        // Lets calls posted by these changes, or by the previous case, run before the journal is
        // cleared.
        RunFrames(2);
        FakeMakerSdk::ClearJournal();
        // Lives for one case; its destructor unsubscribes before the next case subscribes.
        BannerAreaCalls area;
        // A helper of its own over the scene's tables, driven by the steps alone.
        auto& slot = Main::AdvertsManager->Banners.m_BannerAds;
        // The order of the first table matters, because the last present page decides the edge;
        // each flag there is true for the bottom. The new helper is built before the assignment
        // destroys the old one.
        slot = std::make_unique<Helper>(std::vector<Helper::sBannerPage>{{TOP, false}, {BOTTOM, true}, {ITEM, false}},
                                        std::vector<Helper::sBlockingPage>{{BLOCKING}, {ITEM}}, monitor, *Main::AdvertsManager);
        RunFrames(2);
        // Starting a helper pauses the banner and does nothing else. Taking the call here also
        // keeps it out of the first step.
        EXPECT_EQ(TakeBridgeCalls(), std::vector<std::string>{"pauseBanner"});
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            const Step& step = c.steps[i];
            // No frame runs between the acts, so their combined effect has to show up as a single
            // update.
            for (const Act& act : step.acts) act(*slot);
            RunFrames(2);  // the update at the frame's end, then the posted calls
            EXPECT_EQ(TakeBridgeCalls(), step.bridge);
            EXPECT_EQ(area.Take(), step.area);
        }
        // Tells the helper that its game is ending before the next case replaces it; the frames
        // after that let posted calls drain.
        slot->GameWillBeWiped();
        RunFrames(2);
    }
}

}  // namespace
