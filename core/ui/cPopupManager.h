#pragma once
// The modal popups: one is current at a time, further requests wait in a queue, the game
// state machine is in SHOWING_POPUP while a popup is up and returns to the state before
// when it goes. The not-enough-gems and not-enough-vitality popups push themselves in
// front of the current popup (they are raised from inside other popups' purchase flows);
// the popup they push aside, with the state saved for it, is current again once they
// are hidden, so its own close action works again.
#include <cstdint>
#include <deque>
#include <vector>

#include "core/flow/cGameManager.h"
#include "core/ui/cPage.h"
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"

class cPopupManager : public engine::Component {
public:
    enum ePopup : std::int32_t {
        NOT_SHOWN = 0,
        RATE_ME_SCREEN_TITLE = 1,
        ALLOW_NOTIFICATIONS = 2,
        OFFER_WALL_GEMS = 3,
        NOT_ENOUGH_CURRENCY = 4,
        JETSKI_INFO = 5,
        CHEST_INFO = 6,
        NOT_ENOUGH_GEMS = 7,
        NOT_ENOUGH_VITALITYS = 8,
        REBIRTH = 9,
        INFINITEMODE_INTRODUCTION = 10,
    };

    ePopup m_CurrentPopup = NOT_SHOWN;
    cGameManager::eState m_PreviousState = cGameManager::NONE;
    std::deque<ePopup> m_PopupQueue;
    // Popups pushed aside by a popup that shows in front, each with its saved previous state.
    struct sPushedPopup {
        ePopup popup;
        cGameManager::eState previousState;
    };
    std::vector<sPushedPopup> m_PushedPopups;

    // False when it is already current; shown at once (true) when no popup is current or it is
    // one of the two that push in front; otherwise queued (false).
    bool TryShowPopup(ePopup popup);
    void ShowPopup(ePopup popup);
    void HidePopup(ePopup popup);
    bool IsPopupShown(ePopup popup) const { return m_CurrentPopup == popup; }
    bool IsAnyPopupShown() const { return m_CurrentPopup != NOT_SHOWN; }

    // The pages behind a popup (NOT_SET: none).
    static cPage::ePage PageShownBy(ePopup popup);
    static cPage::ePage PageHiddenBy(ePopup popup);

    void Awake() override;
};

template <>
struct engine::EnumNames<cPopupManager::ePopup> {
    using E = cPopupManager::ePopup;
    static constexpr engine::EnumEntry<E> entries[] = {{E::NOT_SHOWN, "NOT_SHOWN"},
                                                       {E::RATE_ME_SCREEN_TITLE, "RATE_ME_SCREEN_TITLE"},
                                                       {E::ALLOW_NOTIFICATIONS, "ALLOW_NOTIFICATIONS"},
                                                       {E::OFFER_WALL_GEMS, "OFFER_WALL_GEMS"},
                                                       {E::NOT_ENOUGH_CURRENCY, "NOT_ENOUGH_CURRENCY"},
                                                       {E::JETSKI_INFO, "JETSKI_INFO"},
                                                       {E::CHEST_INFO, "CHEST_INFO"},
                                                       {E::NOT_ENOUGH_GEMS, "NOT_ENOUGH_GEMS"},
                                                       {E::NOT_ENOUGH_VITALITYS, "NOT_ENOUGH_VITALITYS"},
                                                       {E::REBIRTH, "REBIRTH"},
                                                       {E::INFINITEMODE_INTRODUCTION, "INFINITEMODE_INTRODUCTION"}};
};
