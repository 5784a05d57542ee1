#pragma once
// The chest preview popup. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cChestPreviewPopup : public engine::Component {
public:
    // The chest-popup tutorial is showing (every button off except Start, pointer shown).
    bool m_bFTUEShown = false;

    void Awake() override;
    void ShowFTUE() { m_bFTUEShown = true; }
};
