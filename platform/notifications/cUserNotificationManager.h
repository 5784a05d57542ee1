#pragma once
// Local notifications: cancelled in the foreground, scheduled for the background. Registers itself in
// Main when created.
//
// It answers whether the player may be asked to allow notifications now. It has no rules
// component and no push registration: their answers are public fields that tools can set.
#include <cstdint>

#include "engine/objects/Component.h"

namespace Brakken {

class cUserNotificationManager : public engine::Component {
public:
    // The preference holding the Unix seconds (UTC) of the last permission question.
    static constexpr const char* m_TimeLastAskedKey = "LocalNotificationLastAsked";

    // Ask for permission before notifications are scheduled.
    bool m_RequestPermissionsBeforeShowing = true;
    // The rules of when to ask: whether there are any, and their answers for the first
    // question and for a later one.
    bool m_bHasRules = false;
    bool m_bPassRulesForFirstRequest = false;
    bool m_bPassRulesForReRequest = false;
    // The device is registered (subscribed) for push notifications.
    bool m_bRegisteredForPush = false;
    // Unix seconds (UTC) of the last permission question; 0 = never.
    std::int32_t m_TimeLastAsked = 0;

    void Awake() override;

    // True (after stamping the time asked) when there are rules, asking for permission is
    // switched on, the device is not registered for push and the rules pass.
    bool ShowLocalNotificationRequestPopup();
    // The rules' answer: never while registered for push; the re-request rule once the player
    // was asked, else the first-request rule.
    bool CheckRules() const;
    // Stamps the current time as the time asked (also in the preference).
    void UpdateTimeAsked();

    // The player declined notifications: a denial changes nothing.
    void PlayerResponse_DenyNotifications() {}
};

}  // namespace Brakken
