#pragma once
// A waterslide of a waterslide object: carries a racer up and along the slide at its own speed,
// one ride per racer slot. Sits on a child of the object and is driven by the root's cSpawnableObject;
// the rides are built on these operations.
#include "engine/objects/Component.h"

class cWaterslide : public engine::Component {
public:
    // The object was placed: every ride stopped.
    void Spawn() {}
    // The object is taken away: every racer still riding is released.
    void Despawn() {}
};
