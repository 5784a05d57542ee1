// The page-specific reactions of the page hooks on the game scene.
#include <gtest/gtest.h>

#include "platform/sdk/FakeStore.h"
#include "tests/core/GameSceneFixture.h"
#include "core/flow/cPageTransitionHooks.h"
#include "progression/cMetagameManager.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/catalogue/cJetskiData.h"
#include "engine/ui/Button.h"
#include "presentation/camera/cCamera.h"
#include "presentation/hud/cGameplayScreen.h"
#include "platform/adverts/cAdvertsManager.h"
#include "progression/chests/cChestPreviewPopup.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/title/cDailyPlayManager.h"
#include "progression/store/cIAPHelper.h"
#include "progression/islands/cIslandManager.h"
#include "progression/islands/cIslandUpgradesScreen.h"
#include "progression/jetskis/cJetskiSelectScreen.h"
#include "progression/settings/cSettingsScreen.h"
#include "progression/title/cTitleFTUEScreen.h"
#include "progression/title/cTitleScreen.h"

namespace {

using Hooks = cPageTransitionHooks;
using game_scene::Record;
using Enums::eJetski;
using Enums::eFTUETypes;

// The tests use two routes: the earlier ones call the hooks directly, so a single phase can be
// checked alone, and the later ones show and hide pages through the UI manager. After a ShowPage
// they run 60 frames before reading state that depends on the page having arrived.
class PageTransitionHooks : public game_scene::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        BootSettled();
    }
    void TearDown() override {
        // The one subscriber captures a local counter of its test by reference. It has to go
        // before the scene is torn down, because a save raised after that would write to a
        // variable that no longer exists.
        Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Unsubscribe(m_SavedToken);
        GameSceneFixture::TearDown();
    }
    // A missing button or component also reads as not interactable. A false result therefore
    // proves something only after a true one has shown that the button exists, which is why the
    // test using it asserts true first.
    static bool TitlePlayInteractable() {
        cButton* play = game_scene::FindButton(cPage::TITLE_SCREEN, cButton::TITLE_SCREEN_PLAY);
        return play && play->m_ButtonComponent && play->m_ButtonComponent->interactable();
    }
    // Kept in the fixture rather than in the test so that TearDown can still unsubscribe when a
    // test ends early on a failed assertion.
    int m_SavedToken = 0;
};

TEST_F(PageTransitionHooks, TheCelebrationHidesTheBuildPageAndSwitchesTheCameraWhenFullyIn) {
    UI().ShowPage(cPage::BUILD_SCREEN);
    RunFrames(60);
    ASSERT_TRUE(UI().IsPageActive(cPage::BUILD_SCREEN));
    cCamera& camera = *Main::Camera;
    // Only the hook runs here; the celebration page itself is not shown. The camera must stay on
    // during this phase, and the build page gets 60 frames to finish leaving.
    Hooks::PageTransitionInStarted(cPage::CELEBRATION_SCREEN);
    EXPECT_TRUE(camera.IsCameraEnabled());
    RunFrames(60);
    EXPECT_FALSE(UI().IsPageActive(cPage::BUILD_SCREEN));
    Hooks::PageTransitionInEnded(cPage::CELEBRATION_SCREEN);
    EXPECT_FALSE(camera.IsCameraEnabled());
    // The camera comes back at the start of the way out, not at its end, so the world is drawn
    // again while the page is still leaving.
    Hooks::PageTransitionOutStarted(cPage::CELEBRATION_SCREEN);
    EXPECT_TRUE(camera.IsCameraEnabled());
}

TEST_F(PageTransitionHooks, LeavingTheGemsConfirmationClearsTheUnconfirmedGemsAndSaves) {
    int saves = 0;
    m_SavedToken = Brakken::SaveData::cSaveDataManager::OnGameDataSaved.Subscribe([&saves] { ++saves; });
    Player().SetUnconfirmedGems(25);
    Hooks::PageTransitionOutStarted(cPage::GEMS_PURCHASE_SCREEN);
    EXPECT_EQ(Player().UnconfirmedGems(), 0);
    // At least one save is required rather than exactly one, so the hook may reach the save by
    // more than one step without breaking the test.
    EXPECT_GE(saves, 1);
}

TEST_F(PageTransitionHooks, TheTitleButtonsAreDeadWhileTheIslandTransitionRuns) {
    UI().ShowPage(cPage::TITLE_SCREEN);
    RunFrames(60);
    ASSERT_TRUE(TitlePlayInteractable());
    for (cPage::ePage transition : {cPage::TITLE_TRANSITION_SCREEN, cPage::TITLE_TRANSITION_REVERSE_SCREEN}) {
        // The pair of hooks spans the whole transition: the buttons go dead at the start of the
        // way in and revive only at the end of the way out. The second pass relies on the first
        // having revived them.
        Hooks::PageTransitionInStarted(transition);
        EXPECT_FALSE(TitlePlayInteractable());
        Hooks::PageTransitionOutEnded(Game(), transition);
        EXPECT_TRUE(TitlePlayInteractable());
    }
}

TEST_F(PageTransitionHooks, TheResultsPageBringsAPendingConflictPage) {
    // 409 is the HTTP status for a conflict. Leaving it on the manager is enough to mark a
    // conflict as pending, and the page is expected to be active straight after the hook, with no
    // frames run.
    Main::CloudSaveDataManager->m_nResponseCode = cCloudSaveDataManager::RESPONSE_CODE_409;
    Hooks::PageTransitionInEnded(cPage::RESULTS_SCREEN);
    EXPECT_TRUE(UI().IsPageActive(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN));
    // Puts the manager back to success so that the conflict does not stay pending after the check.
    Main::CloudSaveDataManager->m_nResponseCode = cCloudSaveDataManager::RESPONSE_CODE_200;
}

TEST_F(PageTransitionHooks, TheNotificationRequestEndsWhenItsPageHasGone) {
    Game().QueueRequestNotifications();
    Hooks::PageTransitionOutStarted(cPage::ALLOW_NOTIFICATIONS_SCREEN);
    // The request has to outlast the start of the way out; it is dropped only by the end hook.
    EXPECT_TRUE(Game().m_RequesrNotifications);
    Hooks::PageTransitionOutEnded(Game(), cPage::ALLOW_NOTIFICATIONS_SCREEN);
    EXPECT_FALSE(Game().m_RequesrNotifications);
}

TEST_F(PageTransitionHooks, TheLowestUpgradeableJetskiIsFound) {
    // The catalogue held by the metagame manager.
    ASSERT_NE(Main::MetagameManager.get(), nullptr);
    // Fixes the card thresholds to the built-in table, so the card counts below can be worked out
    // from the same catalogue the search reads.
    Main::MetagameManager->m_JetskiData = cJetskiData::BuiltIn();
    const cJetskiData* catalogue = cMetagameManager::RegisteredJetskiData();
    ASSERT_NE(catalogue, nullptr);
    Record& r = Player();
    // Level -1 marks a jetski as not owned, as the next loop confirms. Clearing every id first
    // means that only the jetskis set up below can be found.
    for (int id = 0; id < Hooks::kJetskiIds; ++id) r.SetJetskiLevel(static_cast<eJetski>(id), -1);
    for (int id = 0; id < Hooks::kJetskiIds; ++id) ASSERT_FALSE(r.IsJetskiOwned(static_cast<eJetski>(id)));
    EXPECT_EQ(static_cast<int>(Hooks::FindJetskiReadyToUpgrade()), -1);

    auto own = [&](int id, int level, int cards) {
        const auto j = static_cast<eJetski>(id);
        r.SetJetskiLevel(j, level);
        // Cards are added to what is already held, so the old ones are removed first to make the
        // count exact. Without this the later own(5, 2, 0) would leave jetski 5 ready.
        r.RemoveJetskiCards(j, r.GetJetskiCards(j));
        r.AddJetskiCard(j, cards);
    };
    own(1, Hooks::kTopJetskiLevel, 100000);                          // top level: never
    own(2, 0, catalogue->GetJetskiCardsToNextLevel(0) - 1);           // one card short
    own(5, 2, catalogue->GetJetskiCardsToNextLevel(2));               // ready
    own(9, 1, catalogue->GetJetskiCardsToNextLevel(1) + 3);           // ready
    // Id 1 is passed over despite its 100000 cards because it has no next level, and id 2 lacks
    // one card. Of the two that qualify, 5 and 9, the lower id wins.
    EXPECT_EQ(static_cast<int>(Hooks::FindJetskiReadyToUpgrade()), 5);
    // Same level but no cards, so 5 drops out and the search goes on to 9, whose 3 spare cards do
    // no harm.
    own(5, 2, 0);
    EXPECT_EQ(static_cast<int>(Hooks::FindJetskiReadyToUpgrade()), 9);
}

// ---------------------------------------------------------------- through the UI manager

TEST_F(PageTransitionHooks, ShowingAndHidingPagesRunsTheirReactions) {
    // In ended: the settings page's moving-in flag and the tutorial title's pointer.
    Main::SettingsScreen->m_bTransitioningIn = true;
    UI().ShowPage(cPage::SETTINGS_SCREEN);
    // Showing the page only begins its move in. The flag set by hand must survive the call and
    // fall once the page has arrived.
    EXPECT_TRUE(Main::SettingsScreen->m_bTransitioningIn);
    RunFrames(60);
    EXPECT_FALSE(Main::SettingsScreen->m_bTransitioningIn);

    ASSERT_FALSE(Main::TitleFTUEScreen->m_bPointerShown);
    Player().SetFTUETypeComplete(eFTUETypes::RACING_INTRODUCTION, false);  // the play pointer's step
    UI().ShowPage(cPage::TITLE_FTUE_SCREEN);
    RunFrames(60);
    EXPECT_TRUE(Main::TitleFTUEScreen->m_bPointerShown);
    // Completes the step again so the race page below is shown without this tutorial pending.
    Player().SetFTUETypeComplete(eFTUETypes::RACING_INTRODUCTION, true);

    // Out started: the race HUD's speedometer resets as soon as the page starts to leave.
    UI().ShowPage(cPage::GAMEPLAY_SCREEN);
    RunFrames(60);
    cSpeedometer& speedometer = Main::GameplayScreen->m_Speedometer;
    speedometer.m_bNegativeWigglePlaying = speedometer.m_bFireFXActive = true;
    UI().HidePage(cPage::GAMEPLAY_SCREEN);
    // No frame is run after HidePage, so the reset has to happen inside that call.
    EXPECT_FALSE(speedometer.m_bNegativeWigglePlaying);
    EXPECT_FALSE(speedometer.m_bFireFXActive);
}

TEST_F(PageTransitionHooks, ForceHidingTheGemsConfirmationStillClearsTheGems) {
    Player().SetUnconfirmedGems(40);
    UI().ShowPage(cPage::GEMS_PURCHASE_SCREEN);
    RunFrames(60);
    UI().ForceHidePage(cPage::GEMS_PURCHASE_SCREEN);
    // Read straight after the forced hide: the clean-up must run within the call even though the
    // page skips its normal way out.
    EXPECT_EQ(Player().UnconfirmedGems(), 0);
}

TEST_F(PageTransitionHooks, HidingTheTitleWhileItIsOffScreenStillClearsItsTutorial) {
    UI().HidePage(cPage::TITLE_SCREEN);
    RunFrames(60);
    ASSERT_FALSE(UI().IsPageActive(cPage::TITLE_SCREEN));
    cTitleScreen& title = *Main::TitleScreen;
    title.m_ActiveFTUE = eFTUETypes::INFINITE_MODE_INTRODUCTION;
    title.m_bWorldCTAsShown = true;
    // The page is already inactive, so this second hide has nothing to move out. The title's
    // tutorial state must be cleared all the same, with COUNT standing for no active tutorial.
    UI().HidePage(cPage::TITLE_SCREEN);
    EXPECT_EQ(title.m_ActiveFTUE, eFTUETypes::COUNT);
    EXPECT_FALSE(title.m_bWorldCTAsShown);
}

TEST_F(PageTransitionHooks, PagesThatHaveMovedInStartTheirTutorialsAndSteps) {
    Record& r = Player();
    auto showAndSettle = [this](cPage::ePage page) {
        UI().ShowPage(page);
        RunFrames(60);
    };

    // The chest tutorial: its chest is placed when the chests page is in, and the preview
    // popup shows its own prompt while that tutorial runs.
    r.SetFTUETypeComplete(eFTUETypes::CHEST, false);
    showAndSettle(cPage::CHESTS_SCREEN);
    EXPECT_EQ(Main::ChestsScreen->m_ShownFTUEStep, cChestsScreen::eFTUEStep::OPEN_SLOT_1);
    EXPECT_TRUE(Main::ChestsScreen->HasActiveFTUE());
    EXPECT_EQ(r.GetChestTypeFromSlot(Enums::eChestSlot::SLOT_1), Enums::eChestType::FTUE);
    // Depends on the step above: the chest tutorial is still running, and that is what makes the
    // popup show its prompt.
    showAndSettle(cPage::CHEST_POPUP_SCREEN);
    EXPECT_TRUE(Main::ChestPreviewPopupScreen->m_bFTUEShown);

    // The build tutorial, only while BUILD is not complete.
    const auto buildPointer = [] {
        const engine::GameObject* pointer = Main::IslandManager->m_IslandsUpgradeScreen.m_FTUEPointer.get();
        // A pointer that was not created and one that is switched off both count as not shown.
        return pointer && pointer->activeSelf();
    };
    showAndSettle(cPage::BUILD_SCREEN);
    EXPECT_FALSE(buildPointer());
    // The tutorial is started by the page's arrival, so the page has to leave and come in again
    // after BUILD is reopened.
    UI().ForceHidePage(cPage::BUILD_SCREEN);
    RunFrames(60);
    r.SetFTUETypeComplete(eFTUETypes::BUILD, false);
    showAndSettle(cPage::BUILD_SCREEN);
    EXPECT_TRUE(buildPointer());

    // The jetski upgrade tutorial when a jetski can be upgraded.
    Main::MetagameManager->m_JetskiData = cJetskiData::BuiltIn();
    const cJetskiData& builtIn = Main::MetagameManager->m_JetskiData;
    r.SetFTUETypeComplete(eFTUETypes::UPGRADE_JETSKI, false);
    r.SetJetskiLevel(eJetski::JETSKI_1, 0);
    // Level 0 with the cards for the next level makes this jetski upgradeable, the condition for
    // the tutorial to start.
    r.AddJetskiCard(eJetski::JETSKI_1, builtIn.GetJetskiCardsToNextLevel(0));
    showAndSettle(cPage::JETSKI_SELECT_SCREEN);
    EXPECT_EQ(Main::JetskiSelectScreen->m_FTUEType, eFTUETypes::UPGRADE_JETSKI);

    // The daily reward is collected once its page is in; the pending purchase starts once the
    // purchase page is in.
    r.SetDailyPlayDay(0);
    const int coins = r.Coins();
    showAndSettle(cPage::DAILY_BONUS_SCREEN);
    // Day 0 pays 50 coins and moves the record on to day 1. Checking both shows the reward was
    // collected once, not just displayed.
    EXPECT_EQ(r.Coins(), coins + 50);
    EXPECT_EQ(r.GetDailyPlayDay(), 1);
    Main::IAPHelper->m_ProductToPurchase = "com.brakken.aqua2.gems.pack_1";
    showAndSettle(cPage::PURCHASE_STARTING_SCREEN);
    // Comparing the whole list also rules out a second purchase of the same product.
    EXPECT_EQ(FakeStore::Bought(), std::vector<std::string>{"com.brakken.aqua2.gems.pack_1"});
}

}  // namespace
