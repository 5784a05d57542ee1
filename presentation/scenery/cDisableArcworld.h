#pragma once
// Switches the world bending off: DeactivateArcworld hides the race camera's arc-world
// controller. Nothing in the code calls it; scene content binds it to a control or an animation
// event.
#include "engine/objects/Component.h"

class cDisableArcworld : public engine::Component {
public:
    void DeactivateArcworld();
};
