#pragma once
// The pools of particle effects. Registers itself in Main when created.
#include "core/Enums.h"
#include "engine/objects/Component.h"

class cEffectsManager : public engine::Component {
public:
    // The island whose effect pools are loaded (NONE: none yet).
    Enums::eIsland m_LoadedIsland = Enums::eIsland::NONE;

    void Awake() override;
    // When the selected island changed, rebuilds the island's effect pools ("Effects/Island_All"
    // and "Effects/Island_" + island name) and re-initialises the racers' jetski effects.
    void ReloadIslandEffects();
};
