#pragma once
// When the game may ask the player to allow notifications: the rules component that
// cUserNotificationManager finds on its object. The game's rules are cLocalNotificationRules.
#include "engine/objects/Component.h"

namespace Brakken {

class cLocalNotificationManagerRules : public engine::Component {
public:
    virtual void SetupRules() = 0;
    // The first question.
    virtual bool PassRulesForFirstRequest() const = 0;
    // A question after the first.
    virtual bool PassRulesForReRequest() const = 0;
};

}  // namespace Brakken
