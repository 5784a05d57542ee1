#pragma once
// Flying pickup icons that travel from the world to the HUD counters. Registers itself in Main when
// created; the behaviour is built on this.
#include "engine/objects/Component.h"

class cPickupManager : public engine::Component {
public:
    void Awake() override;
};
