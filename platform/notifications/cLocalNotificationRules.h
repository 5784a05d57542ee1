#pragma once
// The game's rules for the notification question: it is asked once a chest other than the
// tutorial's has been opened, and never again.
#include "platform/notifications/cLocalNotificationManagerRules.h"

class cLocalNotificationRules : public Brakken::cLocalNotificationManagerRules {
public:
    void SetupRules() override {}
    // The chest-opening page has opened a chest outside the chest tutorial in this run.
    bool PassRulesForFirstRequest() const override;
    bool PassRulesForReRequest() const override { return false; }
};
