#pragma once
// The boss progress bar of the island view. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cBossBarScreen : public engine::Component {
public:
    // The bar's fill: 0.125 per house and per props upgrade level of the selected island.
    float m_fProgress = 0.0f;
    int m_nRefreshCount = 0;

    void Awake() override;
    // Fills the bar from the title island's house and props upgrade levels.
    void Refresh();
};
