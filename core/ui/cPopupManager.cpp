/*
 * Runs popup requests through one current popup, a stack of popups pushed aside and a queue.
 * TryShowPopup decides whether a request is shown, pushed in front or queued. ShowPopup saves the
 * game state, shows the page and sets SHOWING_POPUP; HidePopup hides the page, puts the saved
 * state back and then makes the last pushed popup current or offers the front of the queue again.
 * The saved state belongs to the current popup, so the two must change together.
 */
#include "core/ui/cPopupManager.h"

#include <algorithm>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/VmSDK.h"
#include "platform/sdk/cScreenEventHelper.h"

JETRACE_COMPONENT(cPopupManager)

void cPopupManager::Awake() {
    Main::PopupManager = this;
    Main::ClassInitialised(this);
}

cPage::ePage cPopupManager::PageShownBy(ePopup popup) {
    switch (popup) {
        case RATE_ME_SCREEN_TITLE: return cPage::RATE_ME_SCREEN;
        case NOT_ENOUGH_CURRENCY: return cPage::NOT_ENOUGH_COINS_SCREEN;
        case JETSKI_INFO: return cPage::JETSKI_POPUP_SCREEN;
        case CHEST_INFO: return cPage::CHEST_POPUP_SCREEN;
        case NOT_ENOUGH_GEMS: return cPage::NOT_ENOUGH_GEMS_SCREEN;
        case NOT_ENOUGH_VITALITYS: return cPage::NOT_ENOUGH_VITALITYS_SCREEN;
        case REBIRTH: return cPage::REBIRTH_SCREEN;
        case INFINITEMODE_INTRODUCTION: return cPage::INFINITE_MODE_INTRODUCTION_SCREEN;
        default: return cPage::NOT_SET;  // NOT_SHOWN, ALLOW_NOTIFICATIONS, OFFER_WALL_GEMS
    }
}

cPage::ePage cPopupManager::PageHiddenBy(ePopup popup) {
    // ShowPopup puts up no page for ALLOW_NOTIFICATIONS, yet hiding it takes its page down; the
    // two mappings differ just here.
    if (popup == ALLOW_NOTIFICATIONS) return cPage::ALLOW_NOTIFICATIONS_SCREEN;
    return PageShownBy(popup);
}

bool cPopupManager::TryShowPopup(ePopup popup) {
    // A request for NOT_SHOWN while nothing is up also ends here.
    if (popup == m_CurrentPopup) return false;
    if (m_CurrentPopup == NOT_SHOWN) {
        ShowPopup(popup);
        return true;
    }
    // Example: REBIRTH is up with saved state S. The push stores {REBIRTH, S}, and ShowPopup then
    // saves SHOWING_POPUP as the state for the gems popup.
    if (popup == NOT_ENOUGH_GEMS || popup == NOT_ENOUGH_VITALITYS) {
        // The current popup stays on screen underneath; it comes back when this one goes.
        m_PushedPopups.push_back({m_CurrentPopup, m_PreviousState});
        ShowPopup(popup);
        return true;
    }
    m_PopupQueue.push_back(popup);
    return false;
}

void cPopupManager::ShowPopup(ePopup popup) {
    m_CurrentPopup = popup;
    cGameManager* game = Main::GameManager.get();
    // Must be read before SHOWING_POPUP is written below, or hiding would have no earlier state to
    // return to.
    m_PreviousState = game ? game->m_State : cGameManager::NONE;
    if (popup == NOT_ENOUGH_GEMS) {
        const cScreenEventHelper* helper = Main::ScreenEventHelper.get();
        VmSDK::addEvent("screen-exit", "screen-iap", std::nullopt, cPage::PageName(helper ? helper->LastPage : cPage::NOT_SET),
                        std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
    } else if (popup == NOT_ENOUGH_VITALITYS) {
        // Both stay empty without a player record; the event is sent all the same.
        std::optional<std::int64_t> vitality, maxVitality;
        if (auto* record = Main::SaveDataPlayer()) {
            vitality = record->Vitalitys();
            maxVitality = record->MaxVitalitys();
        }
        VmSDK::addEvent("popup-add-vitality-page", "current-vitalitys", std::string("max-vitalitys"), std::nullopt, vitality,
                        maxVitality, std::nullopt, std::nullopt, std::nullopt, false);
    }
    // A popup without a page still becomes current and still puts the game into SHOWING_POPUP.
    const cPage::ePage page = PageShownBy(popup);
    if (page != cPage::NOT_SET)
        if (cUIManager* ui = Main::UIManager.get()) ui->ShowPage(page);
    // The state field alone: the state's entry actions do not run.
    if (cGameManager* shown = Main::GameManager.get()) shown->m_State = cGameManager::SHOWING_POPUP;
}

void cPopupManager::HidePopup(ePopup popup) {
    if (popup == m_CurrentPopup) {
        m_CurrentPopup = NOT_SHOWN;
        if (popup == NOT_ENOUGH_GEMS)
            VmSDK::addEvent("screen-exit", "screen-iap", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt, false);
        const cPage::ePage page = PageHiddenBy(popup);
        if (page != cPage::NOT_SET)
            if (cUIManager* ui = Main::UIManager.get()) ui->HidePage(page);
    } else {
        engine::Log::Error("Trying to hide popup " + engine::EnumToString(popup) + ", but it's not being shown!");
    }
    // Has to come before the pushed entry overwrites m_PreviousState. For a popup that was pushed
    // in front, the saved state is SHOWING_POPUP, so the game stays in it for the popup
    // underneath.
    if (cGameManager* game = Main::GameManager.get()) game->m_State = m_PreviousState;
    // A popup that was pushed aside is current again, with the state saved for it.
    if (m_CurrentPopup == NOT_SHOWN && !m_PushedPopups.empty()) {
        const sPushedPopup back = m_PushedPopups.back();
        m_PushedPopups.pop_back();
        // No page is shown here, because pushing the popup aside did not hide its page.
        m_CurrentPopup = back.popup;
        m_PreviousState = back.previousState;
        return;  // the queue waits for it
    }
    // The queue advances after every hide, also one of a popup that was not current: its first
    // entry is offered again (shown when no popup is current, else queued at the back).
    if (!m_PopupQueue.empty()) {
        const ePopup next = m_PopupQueue.front();
        m_PopupQueue.pop_front();
        TryShowPopup(next);
    }
}
