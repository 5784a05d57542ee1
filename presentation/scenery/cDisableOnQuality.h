#pragma once
// Adapts scene content to a low-end device once, when it is created: hides the object, swaps the
// renderer's shared material to a cheaper shader (switching off its time property) or drops its
// shadows, as its switches say; then it disables itself.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

class cDisableOnQuality : public engine::Component {
public:
    bool m_bDisableOnLow = false;
    bool m_bDisableOnMedium = false;
    std::string m_ShaderToSwap;  // shader name; empty: none
    bool m_bDisableShadowsOnLowEnd = false;

    void Awake() override;
    static void DeclareFields(engine::FieldTable<cDisableOnQuality>& f);
};
