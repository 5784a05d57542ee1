#pragma once
// A pinball bumper of a pinball object: grabs a racer, swings it along a path and throws it out
// with a boost, one ride per racer slot. Sits on a child of the object and is driven by the root's cSpawnableObject;
// the rides are built on these operations.
#include "engine/objects/Component.h"

class cPinballBumper : public engine::Component {
public:
    // The object was placed: every ride stopped.
    void Spawn() {}
    // The object is taken away: every racer still riding is released.
    void Despawn() {}
};
