#pragma once
// The race: its fields that the game flow and the pages read and write (boss race, awarded chest,
// the player's racer, the race's coins) and the operations they call to start, pause, quit and
// revive a race. Registers itself in Main when created. It runs no race states, so those
// operations leave every field as it is.
#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class cPlayerController;

class cRaceManager : public engine::Component {
public:
    // The island whose boss is raced; NONE (-1): no boss race.
    Enums::eIsland m_ActiveBossRace = Enums::eIsland::NONE;
    // The chest won in the race just run; NOT_SET: none.
    Enums::eChestType m_AwardedChestType = Enums::eChestType::NOT_SET;
    // The player's racer (it stores itself here when it is created).
    engine::ObjectRef<cPlayerController> m_PlayerController;
    // The coins earned in the race just run.
    int m_nCoins = 0;

    void Awake() override;

    int Coins() const { return m_nCoins; }
    bool IsBossRaceActive() const { return m_ActiveBossRace != Enums::eIsland::NONE; }

    // The state machine's race preparation and countdown.
    void RaceStarting() {}
    void CountdownComplete() {}
    // The pause, give-up and revive pages.
    void RaceQuit() {}
    void PauseGame() {}
    void ResumeGame() {}
    void Rebirth_Close() {}
    void Rebirth_Confirm() {}
    // Tears the race down once the results page covers the screen.
    void ClearRace() {}
};
