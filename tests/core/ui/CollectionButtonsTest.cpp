// The button actions of the jetski, chest, build and character pages, the shop and offer pages,
// and the cloud-save, tutorial-skip, age-gate and edition pages, pressed on the game scene.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/core/GameSceneFixture.h"
#include "tests/platform/adverts/RewardedVideoScript.h"
#include "activities/TessarDlgSchoolOpenAnswerContextManager.h"
#include "core/input/cInputManager.h"
#include "core/flow/cIntroScene.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Transform.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/VmSDK.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/framework/cAgeGateScreen.h"
#include "platform/framework/cIBAProviderConsentAction.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "presentation/hud/cSchoolOpenNoticeScreen.h"
#include "progression/characters/cCharacterSelectScreen.h"
#include "progression/chests/cCelebrationScreen.h"
#include "progression/chests/cChristmasChestScreen.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/store/cFreshmanScreen.h"
#include "progression/islands/cIslandManager.h"
#include "progression/jetskis/cCustomisationScreen3D.h"
#include "progression/jetskis/cJetskiSelectScreen.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/chests/cNewYearJetskiChestScreen.h"
#include "progression/store/cShopScreen.h"
#include "publisher/ui/TessarGameBtnController.h"
#include "publisher/common/TessarGameCommonMain.h"
#include "tests/progression/store/StoreFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace game_scene;
using Enums::eChestSlot;
using Enums::eChestType;
using Reward = cAdvertsManager::VideoRewardItem;
using Settings = cSaveDataComponent_Player;

// Presses the buttons of the collection, shop, offer and edition pages and compares the game
// before and after. BootSettled brings the scene to a settled title; a test then opens the page or
// state it needs, presses by Click or Press, checks state, purchases and analytics at once, and
// checks pages after 60 frames. The fixture counts game saves from SetUp to TearDown, and many
// tests clear the SDK journal just before the press, so that what it holds afterwards came from
// that press. Tables cover buttons that differ just in their target.
class CollectionButtons : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The lambda keeps a pointer to this fixture while the event is static and outlives it, so
        // the token is kept and TearDown has to unsubscribe before the fixture dies.
        m_SavedToken = SaveManager::OnGameDataSaved.Subscribe([this] { ++saves; });
    }
    void TearDown() override {
        SaveManager::OnGameDataSaved.Unsubscribe(m_SavedToken);
        // Static switches outlive a test: the SDK's online state and the carousel's request are
        // put back, so that the next test starts with both off.
        FakeMakerSdk::SetOnline(false);
        cCharacterSelectScreen::moveToShowIronTavi = false;
        GameSceneFixture::TearDown();
    }
    void Click(cPage::ePage page, cButton::eButton id) {
        cButton* b = FindButton(page, id);
        ASSERT_NE(b, nullptr) << cButton::ButtonName(id) << " on " << cPage::PageName(page);
        // A null component means that the page has not been shown yet, so a test has to show the
        // page before it clicks on it.
        ASSERT_TRUE(b->m_ButtonComponent) << cPage::PageName(page) << " was never shown";
        ASSERT_TRUE(b->m_ButtonComponent->Press()) << cButton::ButtonName(id) << " is not interactable";
    }
    // A button with that id that no page carries.
    static cButton* Loose(cButton::eButton id, engine::Transform* parent = nullptr) {
        engine::GameObject* g = engine::GameObject::Create(std::string("Loose_") + cButton::ButtonName(id));
        // With a parent, the loose button sits inside that object, which lets a test reach an
        // action that looks upwards from its button.
        if (parent) g->transform().SetParent(parent, false);
        g->AddComponent<engine::ui::Button>();
        auto* b = g->AddComponent<cButton>();
        b->m_Button = id;
        return b;
    }
    // Skips the page lookup and the interactable check, so it also covers buttons that their page
    // would hide at this moment.
    static void Press(cButton::eButton id) { Loose(id)->ButtonPressed(); }
    void Settle() { RunFrames(60); }
    static bool Active(cPage::ePage page) { return UI().IsPageActive(page); }
    // Shows the pages together and then runs 60 frames, so they come in at the same time and are
    // at rest when the test presses.
    static void ShowSettled(std::initializer_list<cPage::ePage> pages) {
        for (cPage::ePage p : pages) UI().ShowPage(p);
        engine::World::Get().RunFrames(60);
    }
    // The analytics events the SDK stand-in received, and the last one with that id.
    static std::vector<FakeMakerSdk::AnalyticsEvent> analytics() { return FakeMakerSdk::Events(); }
    static std::optional<FakeMakerSdk::AnalyticsEvent> LastEvent(const std::string& eid) {
        std::vector<FakeMakerSdk::AnalyticsEvent> events = FakeMakerSdk::Events(eid);
        // back() on an empty list is undefined, so no match becomes nullopt, which the caller can
        // assert on before it reads a field.
        if (events.empty()) return std::nullopt;
        return events.back();
    }

    // Compared before and after a press and not reset in between, as the boot may save too.
    int saves = 0;

private:
    int m_SavedToken = 0;
};

// ---------------------------------------------------------------- navigation

struct NavigationCase {
    const char* name;
    cButton::eButton id;
    std::function<void()> before;  // runs on the settled title
    // Expected right after the press, before another frame runs; the two page lists are checked 60
    // frames later.
    cGameManager::eState state;
    // May be empty, as for CHARACTER_SELECT_ENTER; such a row claims nothing about which page
    // comes up.
    std::vector<cPage::ePage> shown;
    std::vector<cPage::ePage> hidden;
};
// GoogleTest calls this to name the case when a test fails.
void PrintTo(const NavigationCase& c, std::ostream* os) { *os << c.name; }

class Navigation : public CollectionButtons, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(Navigation, ThePressEndsInTheStateAndPagesOfItsButton) {
    const NavigationCase& c = GetParam();
    BootSettled();
    // Rows with {} hold an empty std::function, and calling one would throw
    // std::bad_function_call, hence the check.
    if (c.before) c.before();
    // Settled a second time, so that pages opened by the preparation have come in before the
    // press.
    Settle();
    Press(c.id);
    EXPECT_EQ(State(), c.state);
    Settle();
    for (cPage::ePage p : c.shown) EXPECT_TRUE(Active(p)) << cPage::PageName(p);
    for (cPage::ePage p : c.hidden) EXPECT_FALSE(Active(p)) << cPage::PageName(p);
}

// Starts the state directly, without the button that leads there, so each row depends on one
// button alone.
void EnterState(cGameManager::eState state) { Main::GameManager->StartState(state); }

INSTANTIATE_TEST_SUITE_P(
    Table, Navigation,
    ::testing::Values(
        NavigationCase{"JetskiSelectOpen", cButton::JETSKI_SELECT_OPEN, {}, cGameManager::JETSKI_SELECT,
                       {cPage::JETSKI_SELECT_SCREEN}, {cPage::TITLE_SCREEN, cPage::BOSS_BAR_SCREEN}},
        NavigationCase{"JetskiUpgradesLeave", cButton::JETSKI_UPGRADES_LEAVE,
                       [] { EnterState(cGameManager::JETSKI_SELECT); }, cGameManager::TITLE_SCREEN,
                       {cPage::TITLE_SCREEN}, {cPage::JETSKI_SELECT_SCREEN}},
        NavigationCase{"JetskiSelectClose", cButton::JETSKI_SELECT_CLOSE,
                       [] { EnterState(cGameManager::JETSKI_SELECT); }, cGameManager::TITLE_SCREEN,
                       {cPage::TITLE_SCREEN}, {cPage::JETSKI_SELECT_SCREEN}},
        NavigationCase{"JetskiSelectToChests", cButton::JETSKI_SELECT_TO_CHEST_SCREEN,
                       [] { EnterState(cGameManager::JETSKI_SELECT); }, cGameManager::CHESTS_SCREEN,
                       {cPage::CHESTS_SCREEN}, {cPage::JETSKI_SELECT_SCREEN}},
        NavigationCase{"CustomisationEnter", cButton::CUSTOMISATION_ENTER,
                       [] { EnterState(cGameManager::JETSKI_SELECT); }, cGameManager::JETSKI_CUSTOMISATION,
                       {cPage::JETSKI_CUSTOMIZATION_SCREEN}, {cPage::JETSKI_SELECT_SCREEN}},
        NavigationCase{"CustomisationLeave", cButton::CUSTOMISATION_LEAVE,
                       [] { EnterState(cGameManager::JETSKI_CUSTOMISATION); }, cGameManager::TITLE_SCREEN,
                       {cPage::TITLE_SCREEN}, {cPage::JETSKI_CUSTOMIZATION_SCREEN}},
        NavigationCase{"CustomisationToJetski", cButton::CUSTOMISATION_TO_JETSKI,
                       [] { EnterState(cGameManager::JETSKI_CUSTOMISATION); }, cGameManager::JETSKI_SELECT,
                       {cPage::JETSKI_SELECT_SCREEN}, {cPage::JETSKI_CUSTOMIZATION_SCREEN}},
        NavigationCase{"ChestsEnter", cButton::CHESTS_SCREEN_ENTER, {}, cGameManager::CHESTS_SCREEN,
                       {cPage::CHESTS_SCREEN}, {cPage::TITLE_SCREEN, cPage::BOSS_BAR_SCREEN}},
        // Nothing to open (the free chest taken), so the page lets the player go at once.
        NavigationCase{"ChestsLeave", cButton::CHESTS_SCREEN_LEAVE,
                       [] {
                           Main::SaveDataPlayer()->RemoveChestFromSlot(eChestSlot::SLOT_FREE_1);
                           EnterState(cGameManager::CHESTS_SCREEN);
                       },
                       cGameManager::TITLE_SCREEN, {cPage::TITLE_SCREEN}, {cPage::CHESTS_SCREEN}},
        NavigationCase{"BuildEnter", cButton::TITLE_BUILD_ENTER, {}, cGameManager::BUILD_SCREEN,
                       {cPage::BUILD_SCREEN}, {cPage::TITLE_SCREEN, cPage::TITLE_FTUE_SCREEN}},
        NavigationCase{"BuildEnterFromTheTutorialTitle", cButton::TITLE_BUILD_ENTER,
                       [] {
                           // The tutorial title takes the place of the normal one, so this row
                           // checks that the same button hides whichever is showing.
                           Main::UIManager->HidePage(cPage::TITLE_SCREEN);
                           Main::UIManager->ShowPage(cPage::TITLE_FTUE_SCREEN);
                       },
                       cGameManager::BUILD_SCREEN, {cPage::BUILD_SCREEN}, {cPage::TITLE_SCREEN, cPage::TITLE_FTUE_SCREEN}},
        NavigationCase{"BuildLeave", cButton::BUILD_LEAVE, [] { EnterState(cGameManager::BUILD_SCREEN); },
                       cGameManager::TITLE_SCREEN, {cPage::TITLE_SCREEN}, {cPage::BUILD_SCREEN}},
        NavigationCase{"CharacterSelectEnter", cButton::CHARACTER_SELECT_ENTER, {},
                       cGameManager::CHARACTER_SELECT_DISPLAY, {}, {cPage::TITLE_SCREEN, cPage::BOSS_BAR_SCREEN}},
        NavigationCase{"CharacterSelectLeave", cButton::CHARACTER_SELECT_LEAVE,
                       [] { EnterState(cGameManager::CHARACTER_SELECT_DISPLAY); }, cGameManager::TITLE_SCREEN,
                       {cPage::TITLE_SCREEN}, {cPage::CHARACTER_SELECT_SCREEN}},
        NavigationCase{"CloudSaveStartNew", cButton::CLOUD_SAVE_START_NEW,
                       [] { Main::UIManager->ShowPage(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN); }, cGameManager::TITLE_SCREEN,
                       {cPage::START_NEW_GAME_SCREEN}, {cPage::CREATE_CLOUD_SAVE_DATA_SCREEN}},
        NavigationCase{"CloudSaveNewGameNo", cButton::CLOUD_SAVE_NEW_GAME_NO,
                       [] { Main::UIManager->ShowPage(cPage::START_NEW_GAME_SCREEN); }, cGameManager::TITLE_SCREEN,
                       {cPage::CREATE_CLOUD_SAVE_DATA_SCREEN}, {cPage::START_NEW_GAME_SCREEN}},
        NavigationCase{"GemsPurchaseCloseOutsideTheShop", cButton::GEMS_PURCHASE_CLOSE,
                       [] {
                           Main::UIManager->ShowPage(cPage::GEMS_PURCHASE_SCREEN);
                           // m_State is written directly, without StartState, so that no state
                           // start changes the pages. The close has to go to the title because the
                           // shop is not showing.
                           Main::GameManager->m_State = cGameManager::NEWYEARBORUN;
                       },
                       cGameManager::TITLE_SCREEN, {}, {cPage::GEMS_PURCHASE_SCREEN}},
        NavigationCase{"CoinsPurchaseCloseInTheShop", cButton::COINS_PURCHASE_CLOSE,
                       [] {
                           Main::UIManager->ShowPage(cPage::SHOP_SCREEN);
                           Main::UIManager->ShowPage(cPage::COINS_PURCHASE_SCREEN);
                           // The same state as in the row before, but with the shop open under the
                           // purchase page: the close must keep the state and return to the shop.
                           Main::GameManager->m_State = cGameManager::NEWYEARBORUN;
                       },
                       cGameManager::NEWYEARBORUN, {cPage::SHOP_SCREEN}, {cPage::COINS_PURCHASE_SCREEN}}),
    [](const ::testing::TestParamInfo<NavigationCase>& info) { return std::string(info.param.name); });

TEST_F(CollectionButtons, TheUpgradesButtonBringsUpTheCustomisationSceneAndItsLeaveRemovesIt) {
    BootSettled();
    Click(cPage::TITLE_SCREEN, cButton::TITLE_TO_JETSKI_UPGRADES_ENTER);
    EXPECT_TRUE(Main::IslandManager->m_CustomisationSceneInstance);
    EXPECT_EQ(State(), cGameManager::JETSKI_SELECT);
    // Leaving has to remove the scene that the first button created, even though the state is
    // still JETSKI_SELECT and not JETSKI_CUSTOMISATION.
    Press(cButton::CUSTOMISATION_LEAVE);
    EXPECT_FALSE(Main::IslandManager->m_CustomisationSceneInstance);
}

TEST_F(CollectionButtons, TheJetskiTutorialPopupStartsARaceWithCleanUp) {
    BootSettled();
    EnterState(cGameManager::JETSKI_SELECT);
    // Enabled by hand, so that the check after the press shows its removal.
    Main::IslandManager->SetCustomisationSceneEnabled(true);
    ShowSettled({cPage::JETSKI_FTUE_POPUP_SCREEN});
    Press(cButton::JETSKI_FTUE_POPUP_ACCEPT);
    EXPECT_FALSE(Main::IslandManager->m_CustomisationSceneInstance);
    EXPECT_EQ(State(), cGameManager::TRANSITION);
    // m_TransitionToState holds the goal while State() still reports TRANSITION.
    EXPECT_EQ(Game().m_TransitionToState, cGameManager::PREPARING_RACE);
    EXPECT_TRUE(Game().m_AsyncUnloadResources);
}

TEST_F(CollectionButtons, TheChestsPageHoldsThePlayerOnceWhileAChestIsDue) {
    BootSettled();
    EnterState(cGameManager::CHESTS_SCREEN);
    Settle();
    // A waiting chest can start its countdown: the first press is refused.
    Player().PutChestInSlot(eChestSlot::SLOT_1, eChestType::BRONZE, Enums::eIsland::RUKO);
    Click(cPage::CHESTS_SCREEN, cButton::CHESTS_SCREEN_LEAVE);
    EXPECT_EQ(State(), cGameManager::CHESTS_SCREEN);
    // The refusal is seen as one wobble. The second press leaves the page without another, so the
    // count stays at 1.
    EXPECT_EQ(Main::ChestsScreen->m_nWobbleAnimationsPlayed, 1);
    Settle();
    EXPECT_TRUE(Active(cPage::CHESTS_SCREEN));
    Click(cPage::CHESTS_SCREEN, cButton::CHESTS_SCREEN_LEAVE);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    EXPECT_EQ(Main::ChestsScreen->m_nWobbleAnimationsPlayed, 1);
}

// ---------------------------------------------------------------- screen operations

struct OperationCase {
    cButton::eButton id;
    // Reads a number that one press has to raise by exactly 1; a flag is turned into 0 or 1 for
    // this.
    std::function<int()> count;
};

TEST_F(CollectionButtons, EachScreenButtonCallsItsOperationOnce) {
    BootSettled([](Record& r) {
        Veteran(r);
        // Enough for both build purchases; a refused purchase would leave the level unchanged and
        // fail the row.
        r.SetCoins(100000);
    });
    const std::vector<OperationCase> cases{
        {cButton::JETSKI_SELECT_LEFT, [] { return Main::JetskiSelectScreen->m_bLeftButtonPressed ? 1 : 0; }},
        {cButton::JETSKI_SELECT_RIGHT, [] { return Main::JetskiSelectScreen->m_bRightButtonPressed ? 1 : 0; }},
        // The build page's purchases, with coins enough: one level each (the locked page's island
        // purchase has its own cases).
        {cButton::BUILD_BUY_HOUSE, [] { return Player().GetIslandHouseUpgradeLevel(Player().TitleIslandSelected()); }},
        {cButton::BUILD_BUY_PROPS, [] { return Player().GetIslandPropsUpgradeLevel(Player().TitleIslandSelected()); }},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(cButton::ButtonName(c.id));
        // Taken just before each press, so a level gained in an earlier round does not matter.
        const int before = c.count();
        Press(c.id);
        EXPECT_EQ(c.count(), before + 1);
    }
}

TEST_F(CollectionButtons, TheShopAndOfferBuyButtonsStartTheirPurchase) {
    BootSettled();
    store_fixture::OpenStore();
    // Cleared after the store has opened, so that calls made while opening it do not mix with the
    // purchases.
    FakeMakerSdk::ClearJournal();
    for (cButton::eButton id : {cButton::SHOP_GEMS1, cButton::SHOP_GEMS2, cButton::SHOP_GEMS3, cButton::SHOP_GEMS4,
                                cButton::SHOP_GEMS5, cButton::SHOP_GEMS6, cButton::NEWYEAR_SCREEN_JETSKI_BUY})
        Press(id);
    // The order is checked too: the six packs as listed in kGemPackIDs, then the jetski, as they
    // were pressed above.
    std::vector<std::string> expected(std::begin(store_fixture::kGemPackIDs), std::end(store_fixture::kGemPackIDs));
    expected.push_back(store_fixture::kNewYearJetskiID);
    EXPECT_EQ(FakeStore::Bought(), expected);
}

TEST_F(CollectionButtons, TheVideoButtonsAskForTheirReward) {
    BootSettled();
    struct Case {
        cButton::eButton id;
        Reward reward;
    };
    for (const Case& c : {Case{cButton::UPGRADE_CHEST, Reward::CHEST_UPGRADE},
                          Case{cButton::BUILD_HOUSE_WITH_VIDEO, Reward::VIDEO_BUILD_HOUSE},
                          Case{cButton::BUILD_PROPS_WITH_VIDEO, Reward::VIDEO_BUILD_PROPS},
                          Case{cButton::TESSAR_VIDEO_MAIN_DIRECTWATCH, Reward::VIDEO_MAIN_OPEN},
                          Case{cButton::TESSAR_VIDEO_SHOP_WATCH, Reward::VIDEO_SHOP_OPEN}}) {
        SCOPED_TRACE(cButton::ButtonName(c.id));
        // Reset to a value that no row expects, so a button that asks for nothing cannot pass on
        // the previous row's item.
        Main::AdvertsManager->m_VideoRewardItem = Reward::CHANGE_RACE_TYPE;
        Press(c.id);
        EXPECT_EQ(Main::AdvertsManager->m_VideoRewardItem, c.reward);
    }
}

TEST_F(CollectionButtons, TheWatchVideoPageOpensAndItsWatchButtonClosesIt) {
    BootSettled();
    // The title shows its gift box only while a video is offered: the press is the dispatcher's.
    Press(cButton::TESSAR_VIDEO_AD_WATCH);
    Settle();
    ASSERT_TRUE(Active(cPage::WATCH_VIDEO_AD_SCREEN));
    Click(cPage::WATCH_VIDEO_AD_SCREEN, cButton::TESSAR_VIDEO_MAIN_DIRECTWATCH);
    Settle();
    EXPECT_FALSE(Active(cPage::WATCH_VIDEO_AD_SCREEN));
    EXPECT_EQ(Main::AdvertsManager->m_VideoRewardItem, Reward::VIDEO_MAIN_OPEN);
    // One call in the whole test: opening the page must not yet ask for a video.
    EXPECT_EQ(FakeMakerSdk::Count("showRewardedVideoAd"), 1);
}

TEST_F(CollectionButtons, AVideoTheSDKNeverAnswersReleasesTheGameAfterThreeSeconds) {
    BootSettled();
    Press(cButton::UPGRADE_CHEST);
    // Stands in for the end of the loading page's transition; from here on the manager is busy and
    // input is blocked.
    Main::AdvertsManager->OnVideoLoadingTransitionInComplete();
    EXPECT_TRUE(Main::AdvertsManager->IsBusy());
    // m_InputBlockers is a bit mask: the AdFramework bit must be set during the wait and be gone
    // after it.
    EXPECT_TRUE(Main::InputManager->m_InputBlockers & cInputManager::AdFramework);
    // Half a second past the limit, so the release does not hang on the exact frame.
    RunSeconds(3.5);
    EXPECT_FALSE(Main::AdvertsManager->IsBusy());
    EXPECT_FALSE(Main::InputManager->m_InputBlockers & cInputManager::AdFramework);
    EXPECT_FALSE(Main::AdvertsManager->m_VideoRewardActionSet);
}

TEST_F(CollectionButtons, AVideoButtonLeavesTheGameUsableOnceTheVideoHasEnded) {
    BootSettled();
    rewarded_video::Loaded();  // the build page offers its video (props: both tracks cost the same)
    EnterState(cGameManager::BUILD_SCREEN);
    Settle();
    Click(cPage::BUILD_SCREEN, cButton::BUILD_PROPS_WITH_VIDEO);
    Settle();
    // The offline SDK shows nothing: after 3 s the loading page goes and nothing is paid.
    RunSeconds(3.5);
    EXPECT_EQ(FakeMakerSdk::Count("showRewardedVideoAd"), 1);
    EXPECT_EQ(Main::AdvertsManager->m_VideoRewardItem, Reward::VIDEO_BUILD_PROPS);
    EXPECT_FALSE(Active(cPage::VIDEO_LOADING_SCREEN));
    EXPECT_FALSE(Main::AdvertsManager->IsBusy());
    EXPECT_FALSE(Main::InputManager->m_InputBlockers & cInputManager::AdFramework);
    // Leaving by a real click proves that the game is usable again: the button is interactable and
    // its action runs.
    Click(cPage::BUILD_SCREEN, cButton::BUILD_LEAVE);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

TEST_F(CollectionButtons, TheAgeGateButtonsPassTheirAnswers) {
    BootSettled();
    using eClass = VmSDKJava::eClass;
    FakeMakerSdk::ClearJournal();
    Press(cButton::GENDER_SELECT_FEMALE);
    Press(cButton::GENDER_SELECT_NONE);
    Press(cButton::GENDER_SELECT_MALE);
    std::vector<int> genders;
    // The journal keeps the calls in order, which is how the answers are told apart: 2, 0 and 1
    // for female, none and male.
    for (const FakeMakerSdk::Call& call : FakeMakerSdk::Calls("VmSDK_setUserGender")) genders.push_back(call.args[0].value.Int());
    EXPECT_EQ(genders, (std::vector<int>{2, 0, 1}));
    // From the gate the consent closes it.
    FakeMakerSdk::SetAnswer(eClass::SDK, "mustShowGdprConsent", engine::JavaValue(std::int32_t{1}));
    FakeMakerSdk::SetAnswer(eClass::SDK, "getGdprConsentProviders", engine::JavaValue(R"([{"id": "p1"}])"));
    // The SDK's answers have to be in place before the gate is shown, so that it comes up with the
    // consent question.
    ShowSettled({cPage::AGE_GATE_SCREEN});
    ASSERT_TRUE(Active(cPage::AGE_GATE_SCREEN));
    Click(cPage::AGE_GATE_SCREEN, cButton::GDPR_CONSENT_YES);
    ASSERT_EQ(FakeMakerSdk::Events("consent-decision").size(), 1u);
    EXPECT_EQ(FakeMakerSdk::Events("consent-decision")[0].p5, std::optional<std::string>("accept"));
    Settle();
    EXPECT_FALSE(Active(cPage::AGE_GATE_SCREEN));
}

TEST_F(CollectionButtons, TheConsentProviderButtonRunsItsOwnAction) {
    BootSettled();
    cButton* button = Loose(cButton::GDPR_CONSENT_PROVIDER);
    engine::GameObject* child = engine::GameObject::Create("Provider");
    // The action sits on a child, so the button has to search below itself and not just on its own
    // object.
    child->transform().SetParent(&button->transform(), false);
    auto* action = child->AddComponent<cIBAProviderConsentAction>();
    action->m_ProviderId = "provider-7";
    std::vector<std::string> seen;
    // The listener takes the id from its argument, which proves that the button ran the action
    // found below it.
    action->m_Action.AddListener([&seen](cIBAProviderConsentAction& a) { seen.push_back(a.m_ProviderId); });
    button->ButtonPressed();
    EXPECT_EQ(seen, std::vector<std::string>{"provider-7"});
}

// ---------------------------------------------------------------- shop and store pages

TEST_F(CollectionButtons, TheShopReplacesTheTitleAreaAndReportsItsEntryAndExit) {
    BootSettled();
    // Makes the title the current page, since its name is expected as p2 of the enter event.
    Main::ScreenEventHelper->BeginPage(cPage::TITLE_SCREEN);
    FakeMakerSdk::ClearJournal();
    Click(cPage::TITLE_SCREEN, cButton::SHOP_SCREEN_ENTER);
    // Asserted so that index 0 is valid below; exactly one event also rules out a double report.
    ASSERT_EQ(analytics().size(), 1u);
    EXPECT_EQ(analytics()[0].eid, "screen-enter");
    EXPECT_EQ(analytics()[0].gid, "screen-iap");
    EXPECT_FALSE(analytics()[0].p1);
    EXPECT_EQ(analytics()[0].p2, std::optional<std::string>("TITLE_SCREEN"));
    EXPECT_EQ(analytics()[0].p5, std::optional<std::string>("SHOP_SCREEN_ENTER"));
    Settle();
    EXPECT_TRUE(Active(cPage::SHOP_SCREEN));
    for (cPage::ePage p : {cPage::TITLE_SCREEN, cPage::BOSS_BAR_SCREEN, cPage::CHESTS_SCREEN,
                           cPage::CHARACTER_SELECT_SCREEN, cPage::JETSKI_SELECT_SCREEN})
        EXPECT_FALSE(Active(p)) << cPage::PageName(p);

    FakeMakerSdk::ClearJournal();
    Click(cPage::SHOP_SCREEN, cButton::SHOP_SCREEN_LEAVE);
    ASSERT_EQ(analytics().size(), 1u);
    EXPECT_EQ(analytics()[0].eid, "screen-exit");
    EXPECT_EQ(analytics()[0].gid, "screen-iap");
    // The exit event carries neither the previous page nor the button, unlike the enter event.
    EXPECT_FALSE(analytics()[0].p2);
    EXPECT_FALSE(analytics()[0].p5);
    Settle();
    EXPECT_FALSE(Active(cPage::SHOP_SCREEN));
    EXPECT_TRUE(Active(cPage::TITLE_SCREEN));
    EXPECT_TRUE(Active(cPage::BOSS_BAR_SCREEN));
}

struct ReturnCase {
    const char* name;
    // Written into the game manager before the shop is left; it decides which page comes back.
    cGameManager::eState state;
    std::vector<cPage::ePage> shown;
    std::vector<cPage::ePage> hidden;
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class LeavingTheShop : public CollectionButtons, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(LeavingTheShop, ShowsThePageOfTheCurrentState) {
    const ReturnCase& c = GetParam();
    BootSettled();
    Press(cButton::SHOP_SCREEN_ENTER);
    // The boss bar is shown beside the shop, so the Build row, which wants it hidden, really tests
    // the hiding.
    ShowSettled({cPage::BOSS_BAR_SCREEN});
    // Written directly: StartState could show the state's own pages, and the check would no longer
    // prove that leaving the shop did it.
    Main::GameManager->m_State = c.state;
    Press(cButton::SHOP_SCREEN_LEAVE);
    Settle();
    EXPECT_FALSE(Active(cPage::SHOP_SCREEN));
    for (cPage::ePage p : c.shown) EXPECT_TRUE(Active(p)) << cPage::PageName(p);
    for (cPage::ePage p : c.hidden) EXPECT_FALSE(Active(p)) << cPage::PageName(p);
}

// AnyOther stands for the states without a return page of their own in this table, which fall back
// to the title and boss bar.
INSTANTIATE_TEST_SUITE_P(
    Table, LeavingTheShop,
    ::testing::Values(ReturnCase{"Chests", cGameManager::CHESTS_SCREEN, {cPage::CHESTS_SCREEN}, {cPage::TITLE_SCREEN}},
                      ReturnCase{"Build", cGameManager::BUILD_SCREEN, {cPage::BUILD_SCREEN},
                                 {cPage::BOSS_BAR_SCREEN, cPage::TITLE_SCREEN}},
                      ReturnCase{"Characters", cGameManager::CHARACTER_SELECT_DISPLAY, {cPage::CHARACTER_SELECT_SCREEN},
                                 {cPage::TITLE_SCREEN}},
                      ReturnCase{"Jetskis", cGameManager::JETSKI_SELECT, {cPage::JETSKI_SELECT_SCREEN},
                                 {cPage::TITLE_SCREEN}},
                      ReturnCase{"AnyOther", cGameManager::NEWYEARJETSKI, {cPage::TITLE_SCREEN, cPage::BOSS_BAR_SCREEN},
                                 {}}),
    [](const ::testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

struct PackCase {
    const char* name;
    bool starterReceived;
    bool nationaldayReceived;
    // The expected number of purchases of each pack by one press, 0 or 1.
    int starterPurchases;
    int nationaldayPurchases;
    // Empty when both packs were received and no offer page may open.
    std::optional<cPage::ePage> offerPage;
};
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class StarterOffers : public CollectionButtons, public ::testing::WithParamInterface<PackCase> {
protected:
    // Both flags go into the record during the boot, so the scene comes up with the packs already
    // received or not.
    void BootWithPacks(const PackCase& c) {
        BootSettled([c](Record& r) {
            Veteran(r);
            r.SetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_STARTER_PACK, c.starterReceived);
            r.SetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK, c.nationaldayReceived);
        });
    }
};

TEST_P(StarterOffers, TheBundleButtonBuysTheFirstPackNotYetReceived) {
    const PackCase& c = GetParam();
    BootWithPacks(c);
    store_fixture::OpenStore();
    FakeMakerSdk::ClearJournal();
    Press(cButton::SHOP_BUNDLE);
    std::vector<std::string> bought;
    // At most one of these two conditions holds in each row, as one press buys a single pack or
    // nothing.
    if (c.starterPurchases) bought.push_back(store_fixture::kStarterID);
    if (c.nationaldayPurchases) bought.push_back(store_fixture::kNationaldayID);
    EXPECT_EQ(FakeStore::Bought(), bought);
}

TEST_P(StarterOffers, TheOfferButtonShowsTheFirstPackNotYetReceived) {
    const PackCase& c = GetParam();
    BootWithPacks(c);
    // Shown so that the press has a notice to hide.
    UI().ShowPage(cPage::SCHOOL_OPEN_NOTICE_SCREEN);
    Settle();
    FakeMakerSdk::ClearJournal();
    Press(cButton::FRESHMAN_SCREEN_ENTER);
    // The event is sent even if no offer page opens, as in the BothReceived row.
    ASSERT_TRUE(LastEvent("screen-enter"));
    EXPECT_EQ(LastEvent("screen-enter")->p5, std::optional<std::string>("FRESHMAN_SCREEN_ENTER"));
    Settle();
    // Comparing an empty optional with a page gives false, so BothReceived expects both offer
    // pages to stay hidden.
    EXPECT_EQ(Active(cPage::FRESHMAN_SCREEN), c.offerPage == cPage::FRESHMAN_SCREEN);
    EXPECT_EQ(Active(cPage::NATIONALDAY_CHEST_SCREEN), c.offerPage == cPage::NATIONALDAY_CHEST_SCREEN);
    for (cPage::ePage p : {cPage::TITLE_SCREEN, cPage::BOSS_BAR_SCREEN, cPage::SCHOOL_OPEN_NOTICE_SCREEN})
        EXPECT_FALSE(Active(p)) << cPage::PageName(p);
}

// NationaldayReceived gives the same result as NoneReceived: the starter pack is looked at first,
// whatever the other flag says.
INSTANTIATE_TEST_SUITE_P(
    Table, StarterOffers,
    ::testing::Values(PackCase{"NoneReceived", false, false, 1, 0, cPage::FRESHMAN_SCREEN},
                      PackCase{"StarterReceived", true, false, 0, 1, cPage::NATIONALDAY_CHEST_SCREEN},
                      PackCase{"NationaldayReceived", false, true, 1, 0, cPage::FRESHMAN_SCREEN},
                      PackCase{"BothReceived", true, true, 0, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return std::string(info.param.name); });

TEST_F(CollectionButtons, LeavingTheStarterOfferBeforeTheSecondCompetitiveRaceShowsNoPage) {
    BootSettled([](Record& r) {
        r.SetShownIntroScene();
        // Leaves COMPETITIVE_RACING_02 open. Once the player is past it, as in the next test, the
        // same button leads back to the title.
        CompleteTutorialThrough(r, eFTUETypes::UPGRADE_JETSKI);
    });
    Press(cButton::FRESHMAN_SCREEN_ENTER);
    Settle();
    ASSERT_TRUE(Active(cPage::FRESHMAN_SCREEN));
    // Kept to show that the press changes no state, without naming the state that this early point
    // of the tutorial is in.
    const cGameManager::eState state = State();
    const int savesBefore = saves;
    FakeMakerSdk::ClearJournal();
    Click(cPage::FRESHMAN_SCREEN, cButton::FRESHMAN_SCREEN_LEAVE);
    // Greater than, not one more, because the number of saves per press is not what this test
    // fixes.
    EXPECT_GT(saves, savesBefore);
    ASSERT_FALSE(analytics().empty());
    EXPECT_EQ(analytics().back().eid, "screen-exit");
    EXPECT_EQ(State(), state);
    Settle();
    EXPECT_FALSE(Active(cPage::FRESHMAN_SCREEN));
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
}

TEST_F(CollectionButtons, LeavingTheStarterOfferLaterGoesBackToTheTitle) {
    BootSettled();
    Press(cButton::FRESHMAN_SCREEN_ENTER);
    Settle();
    // A state other than the title, so that the return has to be made by the button.
    Main::GameManager->m_State = cGameManager::CHESTS_SCREEN;
    FakeMakerSdk::ClearJournal();
    Click(cPage::FRESHMAN_SCREEN, cButton::FRESHMAN_SCREEN_LEAVE);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    ASSERT_FALSE(analytics().empty());
    EXPECT_EQ(analytics().back().eid, "screen-exit");  // the exit event comes last
    Settle();
    EXPECT_FALSE(Active(cPage::FRESHMAN_SCREEN));
    EXPECT_TRUE(Active(cPage::TITLE_SCREEN));
    EXPECT_TRUE(Active(cPage::BOSS_BAR_SCREEN));
}

// ---------------------------------------------------------------- seasonal and character offers

TEST_F(CollectionButtons, EachChristmasGiftStoresItsOwnKeyAndOpensItsChest) {
    BootSettled();
    std::vector<cCelebrationScreen::sOpenedChest> opened;
    // The subscription object keeps the listener in place until the test ends. It is declared
    // after opened, which the listener writes to, so it is destroyed first.
    const engine::Subscription watch =
        cCelebrationScreen::OnChestOpened.Scoped([&](const cCelebrationScreen::sOpenedChest& c) { opened.push_back(c); });
    // All four of the day's pieces: every chest can be taken.
    for (int i = 0; i < 4; ++i) engine::PlayerPrefs::SetInt(cChristmasChestScreen::kPieceKeys[static_cast<size_t>(i)], i + 1);
    struct Case {
        cButton::eButton id;
        const char* key;
        int value;
        eChestType chest;
    };
    for (const Case& c : {Case{cButton::CHRISTMAS_SCREEN_A, "saveGotRewardAKey", 1, eChestType::CHRISTMAS_A},
                          Case{cButton::CHRISTMAS_SCREEN_B, "saveGotRewardBKey", 2, eChestType::CHRISTMAS_B},
                          Case{cButton::CHRISTMAS_SCREEN_C, "saveGotRewardCKey", 3, eChestType::CHRISTMAS_C},
                          Case{cButton::CHRISTMAS_SCREEN_D, "saveGotRewardDKey", 4, eChestType::CHRISTMAS_D}}) {
        SCOPED_TRACE(c.key);
        // Shown again in each round, as the press before hid it.
        ShowSettled({cPage::CHRISTMAS_CHEST_SCREEN});
        Click(cPage::CHRISTMAS_CHEST_SCREEN, c.id);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), c.value);
        // No pending changes means that the key was flushed within the press, so the gift stays
        // taken if the game ends here.
        EXPECT_FALSE(engine::PlayerPrefs::HasPendingChanges());
        EXPECT_EQ(State(), cGameManager::CHRISTMAS_SCREEN);
        // The celebration page opened the gift's chest as it was shown: no cards, the slot consumed.
        ASSERT_FALSE(opened.empty());
        // back() is this round's chest, as each press adds one; the total of 4 is checked after
        // the loop.
        EXPECT_EQ(opened.back().type, c.chest);
        EXPECT_EQ(opened.back().slot, eChestSlot::SLOT_CHRISTMAS);
        EXPECT_EQ(opened.back().source, Enums::eChestSource::BUY);
        EXPECT_TRUE(opened.back().cards.empty());
        // NOT_SET means that the opening emptied the slot, which leaves it free for the next gift.
        EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_CHRISTMAS), eChestType::NOT_SET);
        Settle();
        EXPECT_FALSE(Active(cPage::CHRISTMAS_CHEST_SCREEN));
        EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN));
        // Put away so that the next round's check cannot be met by the page left over from this
        // one.
        UI().ForceHidePage(cPage::CELEBRATION_SCREEN);
    }
    EXPECT_EQ(opened.size(), 4u);
    // Every gift pressed keeps its own key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("saveGotRewardAKey"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("saveGotRewardDKey"), 4);
}

TEST_F(CollectionButtons, TheCloseButtonsHideOnlyAnActivePage) {
    BootSettled();
    struct Case {
        cButton::eButton id;
        cPage::ePage page;
    };
    // AGE_REMINDER_SCREEN comes twice, as its close and its confirm button both have to hide it.
    const std::vector<Case> cases{{cButton::CHRISTMAS_SCREEN_CLOSE, cPage::CHRISTMAS_CHEST_SCREEN},
                                  {cButton::NEWROLES_SCREEN_CLOSE, cPage::SELVA_PRINCESS_CHEST_SCREEN},
                                  {cButton::NEWROLES_IRENTAVI_SCREEN_CLOSE, cPage::TAVI_IRON_CHEST_SCREEN},
                                  {cButton::TESSAR_VIDEO_MAIN_CLOSE, cPage::WATCH_VIDEO_AD_SCREEN},
                                  {cButton::TESSAR_AGE_REMINDER_CLOSE, cPage::AGE_REMINDER_SCREEN},
                                  {cButton::TESSAR_AGE_REMINDER_CONFIRM, cPage::AGE_REMINDER_SCREEN},
                                  {cButton::TESSAR_LOGIN_SUMMER_GIFT_LEAVE, cPage::LOGIN_SUMMER_GIFT_SCREEN},
                                  {cButton::JETSKI_UPGRADES_INFO_POPUP_LEAVE, cPage::JETSKI_POPUP_SCREEN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(cButton::ButtonName(c.id));
        ShowSettled({c.page});
        ASSERT_TRUE(Active(c.page));
        Press(c.id);
        Settle();
        EXPECT_FALSE(Active(c.page));
        // A new capture in each round, started after the first press has settled, so it holds just
        // what the second press logs.
        testing_support::LogCapture log;
        Press(c.id);  // again, with the page gone
        Settle();
        EXPECT_FALSE(Active(c.page));
        EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
    }
    Click(cPage::TITLE_SCREEN, cButton::TESSAR_AGE_REMINDER_OPEN);
    Settle();
    EXPECT_TRUE(Active(cPage::AGE_REMINDER_SCREEN));
}

TEST_F(CollectionButtons, TheNewYearClosesEndOnTheTitleWhateverWasBefore) {
    BootSettled();
    for (cButton::eButton id : {cButton::NEWYEAR_SCREEN_BORUN_CLOSE, cButton::NEWYEAR_SCREEN_JETSKI_CLOSE}) {
        SCOPED_TRACE(cButton::ButtonName(id));
        EnterState(cGameManager::CHESTS_SCREEN);
        // The carousel and both offer pages are open in each round, so the same preparation serves
        // both buttons and each has something to hide.
        ShowSettled({cPage::CHARACTER_SELECT_SCREEN, cPage::NEW_YEAR_BORUN_CHEST_SCREEN, cPage::NEW_YEAR_JETSKI_CHEST_SCREEN});
        const int savesBefore = saves;
        Press(id);
        EXPECT_GT(saves, savesBefore);
        EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
        Settle();
        EXPECT_TRUE(Active(cPage::TITLE_SCREEN));
        EXPECT_TRUE(Active(cPage::BOSS_BAR_SCREEN));
        // The BORUN offer opens from the character page, so its close has to take that page away
        // as well; the jetski close is held to its own page.
        if (id == cButton::NEWYEAR_SCREEN_BORUN_CLOSE) {
            EXPECT_FALSE(Active(cPage::NEW_YEAR_BORUN_CHEST_SCREEN));
            EXPECT_FALSE(Active(cPage::CHARACTER_SELECT_SCREEN));
        } else {
            EXPECT_FALSE(Active(cPage::NEW_YEAR_JETSKI_CHEST_SCREEN));
        }
    }
}

TEST_F(CollectionButtons, TheNewYearCharacterOfferNeedsTheCharacterPage) {
    BootSettled();
    // On the title the character page is not active, so the press must not start a purchase.
    Press(cButton::NEWYEAR_SCREEN_BORUN_BUY);
    EXPECT_FALSE(Main::CharacterSelectScreen->m_bPurchaseInitiated);
    EnterState(cGameManager::CHARACTER_SELECT_DISPLAY);
    Settle();
    // The store's rider in the spotlight offers its pack.
    cCharacterSelectScreen& select = *Main::CharacterSelectScreen;
    // MoveTo takes an index, so the character is first looked up in the carousel's own order.
    select.MoveTo(select.GetCharacterIndex(Enums::eCharacter::BORUN_KUNG_FU));
    Settle();
    Click(cPage::CHARACTER_SELECT_SCREEN, cButton::CHARACTER_SELECT_PURCHASE);
    Settle();
    ASSERT_TRUE(Active(cPage::NEW_YEAR_BORUN_CHEST_SCREEN));
    // This button brings the character page in while the offer's buttons can still be clicked; the
    // buy button below needs that page to be active.
    Click(cPage::NEW_YEAR_BORUN_CHEST_SCREEN, cButton::NEWYEAR_SCREEN_BORUN);
    Settle();
    ASSERT_TRUE(Active(cPage::CHARACTER_SELECT_SCREEN));
    Click(cPage::NEW_YEAR_BORUN_CHEST_SCREEN, cButton::NEWYEAR_SCREEN_BORUN_BUY);
    EXPECT_TRUE(Main::CharacterSelectScreen->m_bPurchaseInitiated);
    EXPECT_EQ(Main::CharacterSelectScreen->GetSelectedCharacter(), Enums::eCharacter::BORUN_KUNG_FU);
}

TEST_F(CollectionButtons, TheNewYearJetskiOfferIsGoneOnceItsPackWasReceived) {
    BootSettled();
    ShowSettled({cPage::SCHOOL_OPEN_NOTICE_SCREEN});
    // The title shows one new-year button at a time, after the races of the offers: the press
    // is the dispatcher's.
    Press(cButton::NEWYEAR_SCREEN_JETSKI);
    Settle();
    EXPECT_TRUE(Active(cPage::NEW_YEAR_JETSKI_CHEST_SCREEN));
    EXPECT_FALSE(Active(cPage::TITLE_SCREEN));
    EXPECT_FALSE(Active(cPage::SCHOOL_OPEN_NOTICE_SCREEN));
    // Closing returns to the title, so the second press starts from where the first did.
    Press(cButton::NEWYEAR_SCREEN_JETSKI_CLOSE);
    Settle();

    Player().SetPlayerSetting(Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK, true);
    Press(cButton::NEWYEAR_SCREEN_JETSKI);
    Settle();
    EXPECT_FALSE(Active(cPage::NEW_YEAR_JETSKI_CHEST_SCREEN));
    // With the pack received, the press must not even hide the title.
    EXPECT_TRUE(Active(cPage::TITLE_SCREEN));
}

TEST_F(CollectionButtons, TheNewCharacterOffersLeadToTheCarousel) {
    BootSettled();
    // The starter offer is opened as well, to show that going to the carousel hides it too.
    ShowSettled({cPage::FRESHMAN_SCREEN, cPage::SELVA_PRINCESS_CHEST_SCREEN});
    Click(cPage::SELVA_PRINCESS_CHEST_SCREEN, cButton::NEWROLES_SCREEN_GOTOBUY);
    // Checked before another frame runs: the press itself spawns the characters, so the selection
    // below can already name the princess.
    EXPECT_TRUE(Main::CharacterSelectScreen->m_bCharactersSpawned);
    EXPECT_EQ(Main::CharacterSelectScreen->GetSelectedCharacter(), Enums::eCharacter::SELVA_PRINCESS);
    Settle();
    EXPECT_FALSE(Active(cPage::FRESHMAN_SCREEN));
    EXPECT_FALSE(Active(cPage::SELVA_PRINCESS_CHEST_SCREEN));
    EXPECT_TRUE(Active(cPage::CHARACTER_SELECT_SCREEN));

    // The carousel is put away, so that the second offer has to bring it in again.
    UI().HidePage(cPage::CHARACTER_SELECT_SCREEN);
    ShowSettled({cPage::TAVI_IRON_CHEST_SCREEN});
    EXPECT_FALSE(cCharacterSelectScreen::moveToShowIronTavi);
    Click(cPage::TAVI_IRON_CHEST_SCREEN, cButton::NEWROLES_IRENTAVI_SCREEN_GOTOBUY);
    // Here the move is put off: the press sets the flag and it is cleared once the page has come
    // in, unlike the princess, who is selected at once.
    EXPECT_TRUE(cCharacterSelectScreen::moveToShowIronTavi);
    Settle();
    EXPECT_FALSE(Active(cPage::TAVI_IRON_CHEST_SCREEN));
    EXPECT_TRUE(Active(cPage::CHARACTER_SELECT_SCREEN));
    // Once the carousel has come in, it moves to the iron rider.
    EXPECT_FALSE(cCharacterSelectScreen::moveToShowIronTavi);
    EXPECT_EQ(Main::CharacterSelectScreen->GetSelectedCharacter(), Enums::eCharacter::TAVI_IRON);
}

// ---------------------------------------------------------------- the login summer gift

TEST_F(CollectionButtons, TheSummerGiftNeedsItsPage) {
    BootSettled();
    // The gift page has not been shown, so the press has to end before it touches the key, the
    // chest slot or the state.
    Press(cButton::TESSAR_LOGIN_SUMMER_GIFT_BUTTON);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(cButton::kLoginSummerGiftPrefsKey));
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_LOGIN_SUMMER_GIFT), eChestType::NOT_SET);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

TEST_F(CollectionButtons, TheSummerGiftIsAChestOfFixedCoinsAndGemsOpenedOnTheCelebrationPage) {
    BootSettled();
    ShowSettled({cPage::LOGIN_SUMMER_GIFT_SCREEN});
    const int savesBefore = saves;
    const int coins = Player().Coins(), gems = Player().Gems();
    Press(cButton::TESSAR_LOGIN_SUMMER_GIFT_BUTTON);
    const cChestData* chest = Main::MetagameManager->GetChestData(eChestType::LOGIN_SUMMER_GIFT);
    ASSERT_NE(chest, nullptr);
    // Minimum and maximum are equal, so the amounts have one possible value and the grant can be
    // checked exactly: 800 coins and 50 gems.
    EXPECT_EQ(chest->m_CoinsMinAmount, 800);
    EXPECT_EQ(chest->m_CoinsMaxAmount, 800);
    EXPECT_EQ(chest->m_GemsMinAmount, 50);
    EXPECT_EQ(chest->m_GemsMaxAmount, 50);
    // Opened as the celebration page was shown: granted, and the slot consumed.
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_LOGIN_SUMMER_GIFT), eChestType::NOT_SET);
    EXPECT_EQ(Player().Coins(), coins + 800);
    EXPECT_EQ(Player().Gems(), gems + 50);
    EXPECT_GT(saves, savesBefore);
    // Written and flushed within the press, so the claim is on record before the celebration page
    // has finished coming in.
    EXPECT_EQ(engine::PlayerPrefs::GetString(cButton::kLoginSummerGiftPrefsKey), "true");
    EXPECT_FALSE(engine::PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(State(), cGameManager::LEVEL_COMPLETE);
    Settle();
    EXPECT_FALSE(Active(cPage::LOGIN_SUMMER_GIFT_SCREEN));
    EXPECT_TRUE(Active(cPage::CELEBRATION_SCREEN));
}

TEST_F(CollectionButtons, WithoutItsChestDefinitionTheSummerGiftStaysUnclaimed) {
    BootSettled();
    // A reference to the live list: the erase below changes what the game can find, and the later
    // emplace_back puts a definition back.
    auto& definitions = Main::MetagameManager->m_AllChestData;
    std::erase_if(definitions, [](const cChestData& d) { return d.m_Type == eChestType::LOGIN_SUMMER_GIFT; });
    ShowSettled({cPage::LOGIN_SUMMER_GIFT_SCREEN});
    {
        // The capture lives just for this press, since its scope ends right after the check.
        testing_support::LogCapture log;
        Press(cButton::TESSAR_LOGIN_SUMMER_GIFT_BUTTON);
        EXPECT_TRUE(log.Contains("the login summer gift could not be handed out"));
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(cButton::kLoginSummerGiftPrefsKey));
    EXPECT_EQ(Player().GetChestTypeFromSlot(eChestSlot::SLOT_LOGIN_SUMMER_GIFT), eChestType::NOT_SET);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    // The slot to be opened next must not name the gift either, as no chest was put there for the
    // celebration page to open.
    EXPECT_NE(Main::MetagameManager->m_OpenChestFromSlot, eChestSlot::SLOT_LOGIN_SUMMER_GIFT);
    Settle();
    // Still open, so the player can try again; the second half of the test does just that.
    EXPECT_TRUE(Active(cPage::LOGIN_SUMMER_GIFT_SCREEN));
    EXPECT_FALSE(Active(cPage::CELEBRATION_SCREEN));

    // Once the definition exists the same page hands the gift out.
    definitions.emplace_back(eChestType::LOGIN_SUMMER_GIFT);
    const int coins = Player().Coins();
    Press(cButton::TESSAR_LOGIN_SUMMER_GIFT_BUTTON);
    EXPECT_EQ(engine::PlayerPrefs::GetString(cButton::kLoginSummerGiftPrefsKey), "true");
    // A definition built from the type alone is enough for the gift to pay its 800 coins.
    EXPECT_EQ(Player().Coins(), coins + 800);
}

// ---------------------------------------------------------------- school opening and interstitial

TEST_F(CollectionButtons, TheSchoolOpeningNoticeKeepsTheControllerOfItsButton) {
    BootSettled();
    cButton* button = Loose(cButton::SCHOOLOPEN_OPENDIALOG);
    engine::GameObject* child = engine::GameObject::Create("SchoolOpen");
    child->transform().SetParent(&button->transform(), false);
    auto* controller = child->AddComponent<TessarGameBtnController>();
    button->ButtonPressed();
    // Compares the object itself: the notice has to remember the very controller found below the
    // pressed button.
    EXPECT_EQ(Main::SchoolOpenNoticeScreen->TessarGameBtnCtl.get(), controller);
    Settle();
    EXPECT_TRUE(Active(cPage::SCHOOL_OPEN_NOTICE_SCREEN));

    Press(cButton::SCHOOLOPEN_OPENDIALOG);  // a button without the controller
    // The earlier controller must be dropped, not kept, so the notice does not go on acting for a
    // button pressed before.
    EXPECT_EQ(Main::SchoolOpenNoticeScreen->TessarGameBtnCtl.get(), nullptr);
}

TEST_F(CollectionButtons, ClosingTheNoticeAsksTheOpenQuizFirst) {
    BootSettled();
    ShowSettled({cPage::SCHOOL_OPEN_NOTICE_SCREEN});
    engine::GameObject* dialog = engine::GameObject::Create("Quiz");
    auto* quiz = dialog->AddComponent<TessarDlgSchoolOpenAnswerContextManager>();
    engine::GameObject* cancel = engine::GameObject::Create("CancelGO");
    cancel->transform().SetParent(&dialog->transform(), false);
    // Hidden at first, so that finding it active shows that the quiz reacted to the close.
    cancel->SetActive(false);
    quiz->CancelGO = cancel;

    // The open quiz takes the close for itself: its click count rises to 1, it shows CancelGO, and
    // the notice stays.
    Click(cPage::SCHOOL_OPEN_NOTICE_SCREEN, cButton::SCHOOLOPEN_CLOSEDIALOG);
    EXPECT_EQ(quiz->m_nCloseClicks, 1);
    EXPECT_TRUE(cancel->activeSelf());
    Settle();
    EXPECT_TRUE(Active(cPage::SCHOOL_OPEN_NOTICE_SCREEN));

    // The answer button inside the quiz asks it too; one outside any quiz does nothing.
    Loose(cButton::SCHOOLOPEN_ANSWER_CLOSEDIALOG, &dialog->transform())->ButtonPressed();
    EXPECT_EQ(quiz->m_nCloseClicks, 2);
    Press(cButton::SCHOOLOPEN_ANSWER_CLOSEDIALOG);
    EXPECT_EQ(quiz->m_nCloseClicks, 2);

    // A quiz that is not shown is passed over: the notice closes.
    dialog->SetActive(false);
    Click(cPage::SCHOOL_OPEN_NOTICE_SCREEN, cButton::SCHOOLOPEN_CLOSEDIALOG);
    EXPECT_EQ(quiz->m_nCloseClicks, 2);
    Settle();
    EXPECT_FALSE(Active(cPage::SCHOOL_OPEN_NOTICE_SCREEN));
}

// The edition's Java bridge class with the static methods the buttons reach, recording the calls.
struct EditionHost {
    // The name of each call with its arguments joined on by colons, such as
    // showWebView:probabilities, in call order.
    std::vector<std::string> calls;
    // When true, clearApplicationData throws before it records itself, so the call list stays as
    // it was.
    bool failClear = false;

    void Install() {
        // Makes one recorder per method: the outer lambda fixes the name by value, the inner one
        // runs when the method is called. Both keep a pointer to this host, so it must outlive the
        // calls.
        auto record = [this](const std::string& name) {
            return [this, name](const engine::JavaObject&, std::span<const engine::JavaValue> args) {
                std::string call = name;
                for (const engine::JavaValue& a : args) call += ":" + a.String();
                calls.push_back(call);
                return engine::JavaValue();
            };
        };
        // The strings are JNI signatures: (Ljava/lang/String;)V takes one string and returns
        // nothing, ()V takes no argument. Each handler returns an empty JavaValue to match.
        engine::JavaRuntime::Define(VmSDK::EditionBridgeClassName())
            .AddStaticMethod("NativeInterstitial", "(Ljava/lang/String;)V", record("NativeInterstitial"))
            .AddStaticMethod("setUpPermissions", "()V", record("setUpPermissions"))
            .AddStaticMethod("showWebView", "(Ljava/lang/String;)V", record("showWebView"))
            .AddStaticMethod("clearApplicationData", "()V",
                             [this](const engine::JavaObject&, std::span<const engine::JavaValue>) {
                                 if (failClear) throw engine::JavaException("java.lang.SecurityException", "denied");
                                 calls.push_back("clearApplicationData");
                                 return engine::JavaValue();
                             });
    }
};

TEST_F(CollectionButtons, TheInterstitialCloseTellsTheHostAndHidesItsPage) {
    BootSettled();
    EditionHost host;
    host.Install();
    ShowSettled({cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN});
    Click(cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN, cButton::INTERSTITIAL_AD_CLOSE);
    EXPECT_EQ(host.calls, std::vector<std::string>{"NativeInterstitial:IC"});
    Settle();
    EXPECT_FALSE(Active(cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN));

    // Without the host class the failure is logged and the page still closes.
    engine::JavaRuntime::Remove(VmSDK::EditionBridgeClassName());
    ShowSettled({cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN});
    testing_support::LogCapture log;
    Click(cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN, cButton::INTERSTITIAL_AD_CLOSE);
    EXPECT_TRUE(log.Contains("AndroidCallStatic错误==="));
    Settle();
    EXPECT_FALSE(Active(cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN));
}

// ---------------------------------------------------------------- edition pages

TEST_F(CollectionButtons, ThePermissionAndInformationButtonsOpenTheHostsPages) {
    BootSettled();
    EditionHost host;
    host.Install();
    Press(cButton::TESSAR_PERMISSION_CONFIRM);
    const std::optional<FakeMakerSdk::AnalyticsEvent> e = LastEvent("permission");
    // Asserted before the arrow operators below, which need a value.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->gid, "tsr-check");
    EXPECT_EQ(e->p1, std::optional<std::string>("modify-permissions"));
    EXPECT_FALSE(e->p2);
    EXPECT_TRUE(e->sentAtOnce);
    // The next three buttons share one host method and differ in its argument.
    Press(cButton::TESSAR_PROBABILITIES);
    Press(cButton::TESSAR_INFO_LIST);
    Press(cButton::TESSAR_THIRD_SHARE_LIST);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"setUpPermissions", "showWebView:probabilities",
                                                    "showWebView:person_info", "showWebView:info_shared"}));

    // From here on the Java call itself fails, and the two presses below differ in how they report
    // it.
    engine::JavaRuntime::Remove(VmSDK::EditionBridgeClassName());
    testing_support::LogCapture log;
    Press(cButton::TESSAR_PERMISSION_CONFIRM);
    Press(cButton::TESSAR_PROBABILITIES);
    // The permission call fails on the edition's silent debug line, the web view on its visible one.
    EXPECT_FALSE(log.Contains("调用GotoPermissionSetting出错==="));
    EXPECT_TRUE(log.Contains("调用probabilities出错==="));
}

TEST_F(CollectionButtons, TheClearUserDataPagesReportEveryStepAfterThePageChange) {
    BootSettled();
    struct Case {
        cButton::eButton id;
        const char* p1;
        std::vector<cPage::ePage> shown;
        std::vector<cPage::ePage> hidden;
    };
    // The rows build on each other: the first page is opened, closed and opened again, then the
    // second comes over it, and closing the second takes both away.
    const std::vector<Case> cases{
        {cButton::TESSAR_GOTO_CLEAR_USERDATA_1, "data-delete-open", {cPage::CLEAR_USER_DATA_FIRST_SCREEN}, {}},
        {cButton::TESSAR_CLOSE_CLEAR_USERDATA_1, "data-delete-close", {}, {cPage::CLEAR_USER_DATA_FIRST_SCREEN}},
        {cButton::TESSAR_GOTO_CLEAR_USERDATA_1, "data-delete-open", {cPage::CLEAR_USER_DATA_FIRST_SCREEN}, {}},
        {cButton::TESSAR_GOTO_CLEAR_USERDATA_2, "double-check-open",
         {cPage::CLEAR_USER_DATA_FIRST_SCREEN, cPage::CLEAR_USER_DATA_SECOND_SCREEN}, {}},
        {cButton::TESSAR_CLOSE_CLEAR_USERDATA_2, "double-check-close", {},
         {cPage::CLEAR_USER_DATA_FIRST_SCREEN, cPage::CLEAR_USER_DATA_SECOND_SCREEN}},
    };
    // Set by the observer below, which runs while the SDK call is being made and so can tell
    // whether the second page was already active when its event went out. After the press it would
    // be too late to see that order.
    bool openWhenReported = false;
    const engine::Subscription watch = FakeMakerSdk::Observe([&](const FakeMakerSdk::Call& call) {
        const std::optional<FakeMakerSdk::AnalyticsEvent> e = FakeMakerSdk::DecodeEvent(call);
        if (e && e->p1 == std::optional<std::string>("double-check-open"))
            openWhenReported = UI().IsPageActive(cPage::CLEAR_USER_DATA_SECOND_SCREEN);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p1);
        // Cleared in each row, so index 0 is this row's event.
        FakeMakerSdk::ClearJournal();
        Press(c.id);
        ASSERT_EQ(analytics().size(), 1u);
        EXPECT_EQ(analytics()[0].eid, "data-delete");
        EXPECT_EQ(analytics()[0].gid, "tsr-check");
        EXPECT_EQ(analytics()[0].p1, std::optional<std::string>(c.p1));
        EXPECT_FALSE(analytics()[0].p2);
        EXPECT_FALSE(analytics()[0].p5);
        EXPECT_EQ(analytics()[0].mask, 0);
        EXPECT_TRUE(analytics()[0].sentAtOnce);
        Settle();
        for (cPage::ePage p : c.shown) EXPECT_TRUE(Active(p)) << cPage::PageName(p);
        for (cPage::ePage p : c.hidden) EXPECT_FALSE(Active(p)) << cPage::PageName(p);
    }
    EXPECT_TRUE(openWhenReported);

    // Confirming offline asks for the connection first (the page's own rule).
    Press(cButton::TESSAR_CONFIRM_CLEAR_USERDATA_2);
    Settle();
    EXPECT_TRUE(Active(cPage::INTERNET_CONNECTION_SCREEN));
    // The page's own flag stays false, as the press went no further than the connection page.
    EXPECT_FALSE(Main::ClearUserDataSecondScreen->isReotoreByTessar);
}

TEST_F(CollectionButtons, TheClearUserDataErrorButtonQuitsTheApplication) {
    BootSettled();
    Press(cButton::TESSAR_ERROR_CLEAR_USERDATA);
    // The quit is read as a request, so the test process itself goes on running.
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(CollectionButtons, TheHostClearsTheDataUnlessThePageSwitchesItOff) {
    BootSettled();
    EditionHost host;
    host.Install();
    cClearUserDataSecondScreen& page = *Main::ClearUserDataSecondScreen;
    // The switch is tested on both paths, the bridge's call and the page's final step; neither may
    // reach the host while it is true.
    page.cantDeleteData = true;
    VmSDK::GotoDeleteUserDataByAndroid();
    page.DelayDeleteUserData();
    EXPECT_TRUE(host.calls.empty());

    page.cantDeleteData = false;
    VmSDK::GotoDeleteUserDataByAndroid();
    EXPECT_EQ(host.calls, std::vector<std::string>{"clearApplicationData"});
    // The page's own final step reaches the host through the bridge.
    page.DelayDeleteUserData();
    // Two calls now, one made through the bridge directly and one by the page.
    EXPECT_EQ(host.calls.size(), 2u);

    // A Java failure goes to the edition's silent debug line and the game goes on.
    host.failClear = true;
    testing_support::LogCapture log;
    VmSDK::GotoDeleteUserDataByAndroid();
    // Still 2, because the host throws before it records the call.
    EXPECT_EQ(host.calls.size(), 2u);
    EXPECT_FALSE(log.Contains("调用clearApplicationData出错==="));
}

// ---------------------------------------------------------------- cloud save and tutorial skip

TEST_F(CollectionButtons, KeepingTheLocalGameSavesAndClosesTheQuestion) {
    BootSettled();
    ShowSettled({cPage::START_NEW_GAME_SCREEN});
    // Set to the opposite of what the press has to leave, so the check cannot pass by default.
    Main::CloudSaveDataManager->m_bUseBackEndData = true;
    const int savesBefore = saves;
    Click(cPage::START_NEW_GAME_SCREEN, cButton::CLOUD_SAVE_NEW_GAME_YES);
    EXPECT_FALSE(Main::CloudSaveDataManager->ShouldUseBackEndData());
    EXPECT_TRUE(Main::CloudSaveDataManager->IsUserChoiceConfirmed());
    EXPECT_GT(saves, savesBefore);
    Settle();
    EXPECT_FALSE(Active(cPage::START_NEW_GAME_SCREEN));
}

TEST_F(CollectionButtons, KeepingTheLocalGameDuringTheIntroPlaysIt) {
    // Boot and not BootSettled, because the game has to be still in the intro.
    Boot();
    ASSERT_EQ(State(), cGameManager::INTRO_SCENE);
    ASSERT_TRUE(Main::IntroScene->HasIntro());
    // Stopped by hand, so that playing again is the work of the press.
    Main::IntroScene->m_bPlaying = false;
    Press(cButton::CLOUD_SAVE_NEW_GAME_YES);
    EXPECT_TRUE(Main::IntroScene->m_bPlaying);
}

TEST_F(CollectionButtons, AdoptingTheBackEndCopyReloadsTheGameSceneAfterThePress) {
    BootSettled();
    engine::GameObject* root = engine::GameObject::Create("PublisherRoot");
    auto* publisher = root->AddComponent<TessarGameCommonMain>();
    // The press is expected to reach the publisher through this instance, so the test first makes
    // sure that it is the one just added.
    ASSERT_EQ(TessarGameCommonMain::Instance.get(), publisher);
    // An ObjectRef turns false once its object is destroyed. That is how the test sees the old
    // scene go, since Main::GameManager comes to name the new manager.
    const engine::ObjectRef<cGameManager> oldGame = Main::GameManager;
    bool pressCompleted = false;
    // The handler reads m_Button from the button it is given, so a set flag shows that the button
    // could still be used.
    const engine::Subscription watch =
        cButton::SetPressHandler([&](cButton& b) { pressCompleted = b.m_Button == cButton::CLOUD_SAVE_CONTINUE; });
    ShowSettled({cPage::CREATE_CLOUD_SAVE_DATA_SCREEN});

    Click(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN, cButton::CLOUD_SAVE_CONTINUE);
    EXPECT_TRUE(pressCompleted);  // the button outlived its own action
    EXPECT_TRUE(Main::CloudSaveDataManager->ShouldUseBackEndData());
    EXPECT_EQ(publisher->m_nRemoveBtnCalls, 1);
    // The manager's entry is taken out within the press, ahead of the new scene; it is back, with
    // count 1, after the next frame.
    EXPECT_EQ(Main::m_InitialisedClasses.count(std::type_index(typeid(cGameManager))), 0u);
    EXPECT_TRUE(oldGame);  // the scene is still the old one until the end of the next frame

    RunFrames(1);
    EXPECT_FALSE(oldGame);
    ASSERT_TRUE(Main::GameManager);
    EXPECT_EQ(Main::m_InitialisedClasses.count(std::type_index(typeid(cGameManager))), 1u);
    RunFrames(60);
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
}

TEST_F(CollectionButtons, APressInsideAFrameReloadsTheSceneAtTheEndOfThatFrame) {
    BootSettled();
    const engine::ObjectRef<cGameManager> oldGame = Main::GameManager;
    ShowSettled({cPage::CREATE_CLOUD_SAVE_DATA_SCREEN});
    // An ObjectRef and not a raw pointer, because the hook below may run again after the button
    // has gone with its scene.
    engine::ObjectRef<cButton> button = FindButton(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN, cButton::CLOUD_SAVE_CONTINUE);
    ASSERT_TRUE(button);
    bool pressCompleted = false;
    const engine::Subscription watch = cButton::SetPressHandler([&](cButton&) { pressCompleted = true; });
    bool pressed = false;
    // The hook is called at the start of a frame. The pressed flag limits it to a single press,
    // and the check on button covers a frame after the reload.
    engine::World::Get().AddHook(engine::FramePhase::FrameStart, [&] {
        if (pressed || !button) return;
        pressed = true;
        button->ButtonPressed();
        EXPECT_TRUE(button);  // still there for the rest of the frame
    });
    RunFrames(1);
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(pressCompleted);
    // One frame was enough: with the press at its start, the old manager is gone at its end and a
    // new one is there.
    EXPECT_FALSE(oldGame);
    EXPECT_TRUE(Main::GameManager);
}

TEST_F(CollectionButtons, TheTutorialSkipCompletesEveryStepAndLeavesTheIntro) {
    Boot();
    ASSERT_EQ(State(), cGameManager::INTRO_SCENE);
    cButton* button = Loose(cButton::SKIP_FTUE_AND_INTRO);
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->transform().SetParent(&button->transform(), false);
    // The action writes its result into a text found below the button, so the label has to exist
    // before the press.
    auto* text = label->AddComponent<engine::ui::Text>();
    button->ButtonPressed();
    // Goes over the enum by number, from 0 up to COUNT, so a step added later is checked too.
    for (int step = 0; step < static_cast<int>(eFTUETypes::COUNT); ++step)
        EXPECT_TRUE(Player().IsFTUETypeComplete(static_cast<eFTUETypes>(step))) << step;
    EXPECT_FALSE(cIntroScene::ShouldShow());
    EXPECT_EQ(State(), cGameManager::TITLE_SCREEN);
    EXPECT_FALSE(Main::IntroScene->HasIntro());
    EXPECT_EQ(text->text(), "SKIPPED");
}

TEST_F(CollectionButtons, NoPageCarriesTheTutorialSkip) {
    BootSettled();
    int pages = 0;
    for (int id = 1; id < cPage::PAGE_COUNT; ++id) {
        const auto page = static_cast<cPage::ePage>(id);
        // Ids without a page in this scene are skipped. The others are counted, so the test cannot
        // pass by searching next to nothing: more than 100 must have been looked at.
        if (!UI().TryGetPage(page)) continue;
        ++pages;
        EXPECT_EQ(FindButton(page, cButton::SKIP_FTUE_AND_INTRO), nullptr) << cPage::PageName(page);
    }
    EXPECT_GT(pages, 100);
}

// ---------------------------------------------------------------- the chest tutorial of the chests page

TEST_F(CollectionButtons, TheChestTutorialPlacesItsChestOnceAndRunsUntilItsStepIsDone) {
    BootSettled([](Record& r) {
        r.SetShownIntroScene();
        // Complete up to COMPETITIVE_RACING_01, so the CHEST step is still open and its tutorial
        // can run.
        CompleteTutorialThrough(r, eFTUETypes::COMPETITIVE_RACING_01);
    });
    cChestsScreen& chests = *Main::ChestsScreen;
    // The tutorial is active until its CHEST step is complete.
    EXPECT_TRUE(chests.HasActiveFTUE());
    ASSERT_TRUE(chests.CheckForFTUE());
    // Called twice on purpose: the second call meets the chest placed by the first, and the slots
    // must still hold just one tutorial chest.
    ASSERT_TRUE(chests.CheckForFTUE());
    int tutorialChests = 0;
    // Added up over the three slots, so the test does not depend on which one gets the chest.
    for (eChestSlot slot : {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3})
        tutorialChests += Player().GetChestTypeFromSlot(slot) == eChestType::FTUE ? 1 : 0;
    EXPECT_EQ(tutorialChests, 1);
    chests.ShowFTUE();
    EXPECT_TRUE(chests.HasActiveFTUE());
    EXPECT_EQ(chests.m_ShownFTUEStep, cChestsScreen::eFTUEStep::OPEN_SLOT_1);

    // Once CHEST is complete the prompt waits for the chests button's calls for attention.
    Player().SetFTUETypeComplete(eFTUETypes::CHEST, true);
    EXPECT_FALSE(chests.HasActiveFTUE());
    EXPECT_FALSE(chests.CheckForFTUE());
    // Three calls are enough to bring the prompt up; just before them both checks gave false.
    for (int i = 0; i < 3; ++i) chests.DisplayChestButtonCTA();
    EXPECT_TRUE(chests.HasActiveFTUE());
    EXPECT_TRUE(chests.CheckForFTUE());
    Player().SetFTUETypeComplete(eFTUETypes::CHEST_PROMPT, true);
    // With CHEST and CHEST_PROMPT both complete, nothing is left to show.
    EXPECT_FALSE(chests.CheckForFTUE());
}

}  // namespace
