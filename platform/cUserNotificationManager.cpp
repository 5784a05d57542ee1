/*
 * Stores the new component in Main first, so it is already there when ClassInitialised runs.
 */
#include "platform/cUserNotificationManager.h"

#include "core/Main.h"
#include "engine/ComponentType.h"

namespace Brakken {

void cUserNotificationManager::Awake() {
    Main::UserNotificationManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cUserNotificationManager)

}  // namespace Brakken
