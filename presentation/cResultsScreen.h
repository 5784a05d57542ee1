#pragma once
// The race results page. Registers itself in Main when created.
#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/cRaceTypeButton.h"

class cResultsScreen : public engine::Component {
public:
    // The racing tutorial step the race just completed (RACING_INTRODUCTION after the first
    // race); written by the race completion.
    Enums::eFTUETypes m_LastCompletedRaceFTUE = Enums::eFTUETypes::AGEGATE;
    // The race-chest flags stored before this race; written by the race completion.
    int m_nPreviousFlags = 0;
    // The race-type button of the results page.
    engine::ObjectRef<cRaceTypeButton> m_RaceTypeButton;

    void Awake() override;
    // The page starts to appear: after a race, the race's analytics (success = the human
    // finished), then the automatic cloud save check.
    void Shown();

    // The chest and build tutorial pointers of the results page, once it has arrived.
    void ShowChestFTUE() { m_bChestFTUEShown = true; }
    void ShowBuildFTUE() { m_bBuildFTUEShown = true; }
    bool m_bChestFTUEShown = false;
    bool m_bBuildFTUEShown = false;

    // A race-chest flag of the finish page leaves its banner (flag 1 … n) to fly here; the flags
    // that left are counted.
    void OnFlagExit(int flag) { ++m_nFlagsArrived; }
    int m_nFlagsArrived = 0;
};
