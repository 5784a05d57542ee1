#pragma once
// The hub of the social players: the local player's record. Registers itself in Main when created.
#include "engine/objects/Component.h"
#include "social/players/cSocialPlayer.h"

namespace Brakken {
namespace BKSocial {

class cSocialPlayerManager : public engine::Component {
public:
    cSocialPlayer m_Me;

    void Awake() override;

    // The local player's social record.
    cSocialPlayer& GetMe() { return m_Me; }
};

}  // namespace BKSocial
}  // namespace Brakken
