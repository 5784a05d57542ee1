#pragma once
// The race results page. Registers itself in Main when created.
#include "core/Enums.h"
#include "engine/objects/Component.h"

class cResultsScreen : public engine::Component {
public:
    // The racing tutorial step the race just completed (RACING_INTRODUCTION after the first
    // race); written by the race completion.
    Enums::eFTUETypes m_LastCompletedRaceFTUE = Enums::eFTUETypes::AGEGATE;

    void Awake() override;

    // The chest and build tutorial pointers of the results page, once it has arrived.
    void ShowChestFTUE() { m_bChestFTUEShown = true; }
    void ShowBuildFTUE() { m_bBuildFTUEShown = true; }
    bool m_bChestFTUEShown = false;
    bool m_bBuildFTUEShown = false;
};
