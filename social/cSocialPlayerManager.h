#pragma once
// The hub of the social players: the local player and friends. Registers itself in Main when created;
// the behaviour is built on this.
#include "engine/objects/Component.h"

namespace Brakken {
namespace BKSocial {

class cSocialPlayerManager : public engine::Component {
public:
    void Awake() override;
};

}  // namespace BKSocial
}  // namespace Brakken
