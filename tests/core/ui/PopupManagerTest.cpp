// The popup manager: one current popup, a queue, the game state while a popup is up, and
// the popups that push in front of the current one.
#include <gtest/gtest.h>

#include "tests/core/ui/UIPageFixture.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"

using testing_support::UIPageFixture;

namespace {

// Starts each test at TITLE_SCREEN with no popup up, so a state that returns to TITLE_SCREEN shows
// that the manager gave back what it had saved.
class Popups : public UIPageFixture {
protected:
    void SetUp() override {
        UIPageFixture::SetUp();
        engine::GameObject::Create("SaveData")->AddComponent<cSaveDataComponent_Player>();
        // Written straight into the field because the fixture disables the game manager, which
        // therefore never shows the title or sets the state itself.
        game->m_State = cGameManager::TITLE_SCREEN;
    }
    // A page that is fading out still reports itself active, so the transition is ruled out too.
    // This lets a test check a page right after HidePopup without running frames.
    bool PageActive(cPage::ePage p) { return Page(p)->IsPageActive() && !Page(p)->IsInTransitionOUT(); }
};

}  // namespace

TEST_F(Popups, AQueuedPopupWaitsForTheCurrentOneAndTheStateComesBack) {
    EXPECT_TRUE(popups->TryShowPopup(cPopupManager::JETSKI_INFO));
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::JETSKI_INFO));
    EXPECT_EQ(game->m_State, cGameManager::SHOWING_POPUP);
    EXPECT_TRUE(PageActive(cPage::JETSKI_POPUP_SCREEN));

    // False has two meanings here: the popup already current is dropped, while a different one is
    // queued. The size of 1 after both calls shows that only the second was stored.
    EXPECT_FALSE(popups->TryShowPopup(cPopupManager::JETSKI_INFO));  // already current: not queued
    EXPECT_FALSE(popups->TryShowPopup(cPopupManager::RATE_ME_SCREEN_TITLE));
    EXPECT_EQ(popups->m_PopupQueue.size(), 1u);
    EXPECT_FALSE(PageActive(cPage::RATE_ME_SCREEN));

    // Hiding the current popup shows the next queued one within the same call, as no frame runs
    // before the checks.
    popups->HidePopup(cPopupManager::JETSKI_INFO);
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::RATE_ME_SCREEN_TITLE));
    EXPECT_EQ(game->m_State, cGameManager::SHOWING_POPUP);
    // The saved state must stay TITLE_SCREEN across the handover. If the second popup had saved
    // SHOWING_POPUP, the last hide would leave the game stuck in the popup state.
    EXPECT_EQ(popups->m_PreviousState, cGameManager::TITLE_SCREEN);
    EXPECT_FALSE(PageActive(cPage::JETSKI_POPUP_SCREEN));
    EXPECT_TRUE(PageActive(cPage::RATE_ME_SCREEN));

    popups->HidePopup(cPopupManager::RATE_ME_SCREEN_TITLE);
    EXPECT_FALSE(popups->IsAnyPopupShown());
    EXPECT_EQ(game->m_State, cGameManager::TITLE_SCREEN);
    // The page needs frames to finish its way out; after half a second IsPageActive alone is
    // false.
    RunSeconds(0.5);
    EXPECT_FALSE(Page(cPage::RATE_ME_SCREEN)->IsPageActive());
}

// Duplicates are refused only against the current popup, not against the queue, so both REBIRTH
// requests are kept behind CHEST_INFO.
TEST_F(Popups, TheSamePopupQueuedTwiceIsShownTwiceInARow) {
    popups->TryShowPopup(cPopupManager::CHEST_INFO);
    popups->TryShowPopup(cPopupManager::REBIRTH);
    popups->TryShowPopup(cPopupManager::REBIRTH);
    popups->HidePopup(cPopupManager::CHEST_INFO);
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::REBIRTH));
    // This hide ends the first REBIRTH and starts the second in one call, so IsPopupShown stays
    // true and one more hide is needed.
    popups->HidePopup(cPopupManager::REBIRTH);
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::REBIRTH));
    popups->HidePopup(cPopupManager::REBIRTH);
    EXPECT_FALSE(popups->IsAnyPopupShown());
    EXPECT_EQ(game->m_State, cGameManager::TITLE_SCREEN);
}

// A popup pushed aside is kept apart from the queue and comes back before it: vitality is current,
// rate-me waits, gems goes in front, and the order of return is vitality, then rate-me.
TEST_F(Popups, APopupPushedAsideIsCurrentAgainWhenThePushingOneGoes) {
    popups->TryShowPopup(cPopupManager::NOT_ENOUGH_VITALITYS);
    popups->TryShowPopup(cPopupManager::RATE_ME_SCREEN_TITLE);  // waits
    // Raised from inside the vitality popup's purchase: shown at once, in front.
    EXPECT_TRUE(popups->TryShowPopup(cPopupManager::NOT_ENOUGH_GEMS));
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::NOT_ENOUGH_GEMS));
    // The push saves the state it finds, which is already SHOWING_POPUP. TITLE_SCREEN must
    // therefore survive elsewhere until the last popup closes, as the end of this sequence checks.
    EXPECT_EQ(popups->m_PreviousState, cGameManager::SHOWING_POPUP);
    EXPECT_FALSE(popups->IsPopupShown(cPopupManager::NOT_ENOUGH_VITALITYS));
    EXPECT_TRUE(PageActive(cPage::NOT_ENOUGH_VITALITYS_SCREEN));  // still on screen underneath
    EXPECT_TRUE(PageActive(cPage::NOT_ENOUGH_GEMS_SCREEN));

    popups->HidePopup(cPopupManager::NOT_ENOUGH_GEMS);
    // The vitality popup can be closed again by its own close action.
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::NOT_ENOUGH_VITALITYS));
    // The state stays SHOWING_POPUP because the popup underneath has become current again.
    EXPECT_EQ(game->m_State, cGameManager::SHOWING_POPUP);
    EXPECT_FALSE(PageActive(cPage::NOT_ENOUGH_GEMS_SCREEN));
    EXPECT_FALSE(PageActive(cPage::RATE_ME_SCREEN));  // the queue waits for it

    popups->HidePopup(cPopupManager::NOT_ENOUGH_VITALITYS);
    EXPECT_FALSE(PageActive(cPage::NOT_ENOUGH_VITALITYS_SCREEN));
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::RATE_ME_SCREEN_TITLE));
    popups->HidePopup(cPopupManager::RATE_ME_SCREEN_TITLE);
    EXPECT_EQ(game->m_State, cGameManager::TITLE_SCREEN);  // the state before the first popup

    // Pushing two deep unwinds in order.
    popups->TryShowPopup(cPopupManager::JETSKI_INFO);
    // The vitality popup also pushes in front instead of queuing, so the order from the bottom is
    // jetski, vitality, gems, and each hide uncovers the one below.
    popups->TryShowPopup(cPopupManager::NOT_ENOUGH_VITALITYS);
    popups->TryShowPopup(cPopupManager::NOT_ENOUGH_GEMS);
    popups->HidePopup(cPopupManager::NOT_ENOUGH_GEMS);
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::NOT_ENOUGH_VITALITYS));
    popups->HidePopup(cPopupManager::NOT_ENOUGH_VITALITYS);
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::JETSKI_INFO));
    popups->HidePopup(cPopupManager::JETSKI_INFO);
    EXPECT_FALSE(popups->IsAnyPopupShown());
    EXPECT_EQ(game->m_State, cGameManager::TITLE_SCREEN);
}

TEST_F(Popups, HidingAPopupThatIsNotCurrentIsAnErrorAndStillRestoresTheState) {
    popups->TryShowPopup(cPopupManager::CHEST_INFO);
    // CHESTS_SCREEN differs from both the popup state and the saved one, so finding TITLE_SCREEN
    // afterwards proves that the failed hide wrote the state.
    game->m_State = cGameManager::CHESTS_SCREEN;
    popups->HidePopup(cPopupManager::REBIRTH);
    EXPECT_TRUE(log.Contains("Trying to hide popup REBIRTH, but it's not being shown!"));
    EXPECT_EQ(game->m_State, cGameManager::TITLE_SCREEN);
    // The current popup survives the failed hide, so a popup can be up while the state is no
    // longer SHOWING_POPUP.
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::CHEST_INFO));
}

TEST_F(Popups, HidingAPopupThatIsNotCurrentStillAdvancesTheQueue) {
    popups->TryShowPopup(cPopupManager::JETSKI_INFO);
    popups->TryShowPopup(cPopupManager::CHEST_INFO);
    popups->TryShowPopup(cPopupManager::RATE_ME_SCREEN_TITLE);
    popups->HidePopup(cPopupManager::REBIRTH);
    EXPECT_TRUE(log.Contains("Trying to hide popup REBIRTH, but it's not being shown!"));
    // The first queued popup was offered again: the jetski information is still current, so it
    // waits again, now behind the rate-me popup.
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::JETSKI_INFO));
    // The size is 2 before and after the failed hide, so only the order shows that the front entry
    // was taken out and put back at the end.
    EXPECT_EQ(popups->m_PopupQueue,
              (std::deque<cPopupManager::ePopup>{cPopupManager::RATE_ME_SCREEN_TITLE, cPopupManager::CHEST_INFO}));
    // From here the popups follow the changed order: rate-me comes before the chest information
    // although it was requested later.
    popups->HidePopup(cPopupManager::JETSKI_INFO);
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::RATE_ME_SCREEN_TITLE));
    popups->HidePopup(cPopupManager::RATE_ME_SCREEN_TITLE);
    EXPECT_TRUE(popups->IsPopupShown(cPopupManager::CHEST_INFO));
    EXPECT_TRUE(popups->m_PopupQueue.empty());
}

TEST_F(Popups, TheGemsAndVitalityPopupsSendTheirEvents) {
    Main::SaveDataPlayer()->SetVitalitys(17);
    // Set by hand because no shop page is opened; the first exit event below reports this page in
    // p2.
    Main::ScreenEventHelper->LastPage = cPage::SHOP_SCREEN;
    popups->TryShowPopup(cPopupManager::NOT_ENOUGH_VITALITYS);
    // Read before the gems popup is raised, so the single event belongs to the vitality popup. Its
    // p3 and p4 carry the current 17 and the maximum 20.
    auto vitality = Events("popup-add-vitality-page");
    ASSERT_EQ(vitality.size(), 1u);
    EXPECT_EQ(vitality[0].gid, "current-vitalitys");
    EXPECT_EQ(vitality[0].p1, "max-vitalitys");
    EXPECT_FALSE(vitality[0].p2.has_value());
    EXPECT_EQ(vitality[0].p3, 17);
    EXPECT_EQ(vitality[0].p4, 20);
    EXPECT_EQ(vitality[0].mask, 3);
    EXPECT_FALSE(vitality[0].isOnDemand);

    popups->TryShowPopup(cPopupManager::NOT_ENOUGH_GEMS);
    popups->HidePopup(cPopupManager::NOT_ENOUGH_GEMS);
    auto exits = Events("screen-exit");
    // The three popup calls give two exit events in total; the first names the shop page and the
    // second has no p2. The assertion stops the test before a missing element is indexed.
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_EQ(exits[0].gid, "screen-iap");
    EXPECT_FALSE(exits[0].p1.has_value());
    EXPECT_EQ(exits[0].p2, "SHOP_SCREEN");
    EXPECT_FALSE(exits[1].p2.has_value());
    EXPECT_EQ(exits[1].mask, 0);
}

TEST_F(Popups, PopupsWithoutAPageChangeOnlyTheState) {
    EXPECT_TRUE(popups->TryShowPopup(cPopupManager::OFFER_WALL_GEMS));
    // No page opens, yet the state changes and is restored as for other popups.
    EXPECT_EQ(ui->GetActivePageCount(), 0);
    EXPECT_EQ(game->m_State, cGameManager::SHOWING_POPUP);
    popups->HidePopup(cPopupManager::OFFER_WALL_GEMS);
    EXPECT_EQ(game->m_State, cGameManager::TITLE_SCREEN);
    // The notification popup shows no page but hides its page.
    ASSERT_TRUE(ShowAndWait(cPage::ALLOW_NOTIFICATIONS_SCREEN));
    // The page was brought up beforehand because this popup does not open it; otherwise the hide
    // would have nothing to close.
    popups->TryShowPopup(cPopupManager::ALLOW_NOTIFICATIONS);
    popups->HidePopup(cPopupManager::ALLOW_NOTIFICATIONS);
    // No frame has run since the hide, so the transition was started by the call itself.
    EXPECT_TRUE(Page(cPage::ALLOW_NOTIFICATIONS_SCREEN)->IsInTransitionOUT());
}
