#include "social/players/cGameCenterManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

namespace Brakken {
namespace BKSocial {

void cGameCenterManager::Awake() {
    Main::GameCenterManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cGameCenterManager)

}  // namespace BKSocial
}  // namespace Brakken
