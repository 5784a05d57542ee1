#include "social/players/cSocialPlayerManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

namespace Brakken {
namespace BKSocial {

void cSocialPlayerManager::Awake() {
    Main::SocialPlayerManager = this;
    Main::ClassInitialised(this);
}

JETRACE_COMPONENT(cSocialPlayerManager)

}  // namespace BKSocial
}  // namespace Brakken
