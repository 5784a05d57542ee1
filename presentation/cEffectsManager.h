#pragma once
// The pools of particle effects, one per effect type: Pop lends an effect, Push takes it back.
// An empty pool makes a new effect under the manager's object. Registers itself in Main when
// created.
#include <map>
#include <vector>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "presentation/eEffectsType.h"

class cEffect;

class cEffectsManager : public engine::Component {
public:
    // The island whose effect pools are loaded (NONE: none yet).
    Enums::eIsland m_LoadedIsland = Enums::eIsland::NONE;

    void Awake() override;
    // When the selected island changed, rebuilds the island's effect pools ("Effects/Island_All"
    // and "Effects/Island_" + island name) and re-initialises the racers' jetski effects.
    void ReloadIslandEffects();

    // A pooled effect of that type, active; "Missing effect: TYPE" and null for a type without
    // a pool (NONE, COUNT and the unused values).
    cEffect* Pop(eEffectsType type);
    // Gives an effect back to the pool of its type (stopped, under the manager, inactive).
    void Push(cEffect* effect);
    // Effects lent and not yet given back.
    int LentCount() const { return m_nLent; }

private:
    std::map<int, std::vector<engine::ObjectRef<cEffect>>> m_Idle;
    int m_nLent = 0;
};
