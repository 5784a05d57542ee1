#pragma once
// Local notifications: cancelled in the foreground, scheduled for the background. Registers itself in
// Main when created; the behaviour is built on this.
#include "engine/Component.h"

namespace Brakken {

class cUserNotificationManager : public engine::Component {
public:
    void Awake() override;

    // The player declined notifications: a denial changes nothing.
    void PlayerResponse_DenyNotifications() {}
};

}  // namespace Brakken
