#pragma once
// The new-characters chest offer page. Registers itself in Main when created; the behaviour is built
// on this.
#include "engine/objects/Component.h"

class cNewRolesChestScreen : public engine::Component {
public:
    void Awake() override;
};
