#pragma once
// Flying pickup icons that travel from the world to the HUD counters. Registers itself in Main when
// created. It launches no icons, so nothing is ever in the air.
#include "engine/objects/Component.h"

class cPickupManager : public engine::Component {
public:
    enum class ePickupType : int { NOT_SET = -1, COINS = 0, BUILD_BAR = 1, COUNT = 2 };

    void Awake() override;

    // The amount of that type still flying toward the HUD.
    int GetPickupAmount(ePickupType type) const { return 0; }
};
