#pragma once
// Flying pickup icons that travel from the world to the HUD counters. Registers itself in Main when
// created. No icon flies on this platform: every launch asked for is kept (the newest last), and
// nothing is ever in the air.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/utilities/Math.h"

class cPickupManager : public engine::Component {
public:
    enum class ePickupType : int { NOT_SET = -1, COINS = 0, BUILD_BAR = 1, COUNT = 2 };

    struct sLaunch {
        ePickupType type = ePickupType::NOT_SET;
        engine::Vector3 sourcePosition;
        int nAmount = 0;
        bool bWorld = false;
        float fExtraDelay = 0;
    };
    std::vector<sLaunch> m_Launches;

    void Awake() override;

    // World position to canvas coordinates (headless: the position itself).
    engine::Vector3 CalculateSourcePosition(engine::Vector3 source) const { return source; }
    // Flies nAmount icons of the type from the source to the HUD counter.
    void SpawnPickup(ePickupType type, engine::Vector3 sourcePosition, int nAmount, bool bWorld, float fExtraDelay) {
        m_Launches.push_back({type, sourcePosition, nAmount, bWorld, fExtraDelay});
    }

    // The amount of that type still flying toward the HUD.
    int GetPickupAmount(ePickupType type) const { return 0; }
};
