// The button actions of the popups: rate me, notifications, chest preview, not enough coins, gems
// or vitality.
#include "core/ui/buttons/ButtonSteps.h"

namespace {

using namespace ButtonSteps;

// The three getters are handed to CallOn as functions, not as pointers to popups, so the popup is
// looked up when its button is pressed and not when the actions are registered.
cNotEnoughGemsPopup* GemsPopup() { return Need(Main::NotEnoughGemsPopup, "NotEnoughGemsPopup"); }
cNotEnoughCoinsPopup* CoinsPopup() { return Need(Main::NotEnoughCoinsPopup, "NotEnoughCoinsPopup"); }
cNotEnoughVitalitysPopup* VitalitysPopup() { return Need(Main::NotEnoughVitalitysPopup, "NotEnoughVitalitysPopup"); }

// The answer of a rate-me button as the analytics event names it.
const char* RateMeAnswerName(cButton::eButton id) {
    // The never button has no case of its own: it falls to the default and is reported as
    // "dont-like". An id added to RateMeAnswer later would get that name too unless it has a case
    // here.
    switch (id) {
        case cButton::RATE_ME_SCREEN_OK: return "rate-it";
        case cButton::RATE_ME_SCREEN_LATER: return "not-now";
        case cButton::RATE_ME_SCREEN_X_BUTTON: return "x-button";
        default: return "dont-like";
    }
}

// Handles all four answers. The event is sent first and the popup is hidden last, so both happen
// even when the stats or the manager are missing.
void RateMeAnswer(cButton& b) {
    RateMeEvent(RateMeAnswerName(b.m_Button));
    // Only never raises the show count to its maximum. Later and the x button leave the count
    // alone here.
    if (b.m_Button == cButton::RATE_ME_SCREEN_NEVER) {
        if (auto* stats = Main::SaveDataStats())
            stats->MaxRateMeShowCount();
        else
            LiveCheck::ReportMissing(kWho, "SaveDataStats");
    }
    if (Brakken::cRateMeManager* rateMe = Need(Main::RateMeManager, "RateMeManager")) {
        // The manager knows just two answers: OK means rate, while later, x and never all count as
        // not rating.
        if (b.m_Button == cButton::RATE_ME_SCREEN_OK)
            rateMe->PlayerResponse_DoRateMe();
        else
            rateMe->PlayerResponse_DontRateMe();
    }
    HidePopup(cPopupManager::RATE_ME_SCREEN_TITLE);
}

void AllowNotificationsOk(cButton&) {
    // The request is only queued, so this handler does not wait for the player's reply and can
    // close the popup at once.
    if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->QueueRequestNotifications();
    HidePopup(cPopupManager::ALLOW_NOTIFICATIONS);
}

void AllowNotificationsLater(cButton&) {
    // Later is passed on as a denial, not just as a closed popup.
    if (auto* notifications = Need(Main::UserNotificationManager, "UserNotificationManager"))
        notifications->PlayerResponse_DenyNotifications();
    HidePopup(cPopupManager::ALLOW_NOTIFICATIONS);
}

void ChestPreviewPopupClose(cButton&) {
    HidePopup(cPopupManager::CHEST_INFO);
}

void ChestPreviewPopupStart(cButton&) {
    // No chest is named here, so cChestsScreen must already know which one the popup is about. The
    // popup closes even if the page is missing and no timer was started.
    if (cChestsScreen* chests = Need(Main::ChestsScreen, "ChestsScreen")) chests->StartChestTimer();
    HidePopup(cPopupManager::CHEST_INFO);
}

}  // namespace

// The four rate-me ids must share RateMeAnswer, since it tells them apart by m_Button. The close
// and purchase buttons need no handler here, because CallOn calls the popup's own method.
void ButtonActions::AddPopups(cButtonActions& actions) {
    actions.Add(cButton::RATE_ME_SCREEN_OK, RateMeAnswer);
    actions.Add(cButton::RATE_ME_SCREEN_LATER, RateMeAnswer);
    actions.Add(cButton::RATE_ME_SCREEN_X_BUTTON, RateMeAnswer);
    actions.Add(cButton::RATE_ME_SCREEN_NEVER, RateMeAnswer);
    actions.Add(cButton::ALLOW_NOTIFICATIONS_OK, AllowNotificationsOk);
    actions.Add(cButton::ALLOW_NOTIFICATIONS_LATER, AllowNotificationsLater);
    actions.Add(cButton::CHEST_PREVIEW_POPUP_CLOSE, ChestPreviewPopupClose);
    actions.Add(cButton::CHEST_PREVIEW_POPUP_START, ChestPreviewPopupStart);
    actions.Add(cButton::NOT_ENOUGH_GEMS_CLOSE, CallOn<GemsPopup, &cNotEnoughGemsPopup::Close>);
    actions.Add(cButton::NOT_ENOUGH_GEMS_PURCHASE, CallOn<GemsPopup, &cNotEnoughGemsPopup::Purchase>);
    actions.Add(cButton::NOT_ENOUGH_COINS_CLOSE, CallOn<CoinsPopup, &cNotEnoughCoinsPopup::Close>);
    actions.Add(cButton::NOT_ENOUGH_COINS_PURCHASE, CallOn<CoinsPopup, &cNotEnoughCoinsPopup::Purchase>);
    actions.Add(cButton::NOT_ENOUGH_VITALITYS_CLOSE, CallOn<VitalitysPopup, &cNotEnoughVitalitysPopup::Close>);
    actions.Add(cButton::NOT_ENOUGH_VITALITYS_PURCHASE, CallOn<VitalitysPopup, &cNotEnoughVitalitysPopup::Purchase>);
}
