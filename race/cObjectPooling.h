#pragma once
// The pools of track objects, filled at start and grown on demand. Registers itself in Main when
// created.
#include "engine/objects/Component.h"

class cObjectPooling : public engine::Component {
public:
    void Awake() override;

    // The low-quality mode applied to the pools.
    bool m_bLowQuality = false;
    // Applies the low-quality mode to the pools when the quality level changes; the manager holds
    // no pools, so only the mode is kept.
    void RefreshLowQualityObjects(bool lowQuality) { m_bLowQuality = lowQuality; }
    // Rebuilds the pools of the selected island's objects before a race (it holds no pools).
    void ReloadIslandObjects() {}
};
