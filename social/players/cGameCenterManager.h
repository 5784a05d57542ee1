#pragma once
// The agent for the platform's native game service. Registers itself in Main when created.
#include "engine/objects/Component.h"

namespace Brakken {
namespace BKSocial {

class cGameCenterManager : public engine::Component {
public:
    void Awake() override;
};

}  // namespace BKSocial
}  // namespace Brakken
