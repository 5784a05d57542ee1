#pragma once
// The shared material time property and the quality variants of swappable materials. Registers
// itself in Main when created.
#include "engine/objects/Component.h"

class cSharedMaterialTimeProperty : public engine::Component {
public:
    void Awake() override;

    // Selects the high- or low-quality variant of each swappable material for the quality
    // manager's level; the component holds no swappable materials, so nothing changes.
    void UpdateMaterialsBasedOnQuality() {}
};
