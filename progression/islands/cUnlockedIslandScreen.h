#pragma once
// The island-unlocked page. Registers itself in Main when created.
#include "core/Enums.h"
#include "engine/objects/Component.h"

class cUnlockedIslandScreen : public engine::Component {
public:
    // The island the page shows.
    Enums::eIsland m_Island = Enums::eIsland::NONE;

    void Awake() override;
    // Fills the page for the title island and plays the reveal sound.
    void Refresh();
};
