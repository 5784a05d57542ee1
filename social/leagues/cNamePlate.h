#pragma once
// The name plate above a racer: name and flag from the race opponent data, shown at the start
// line and faded out over 1 s once the race starts. Nothing is drawn on this platform: what the
// plate shows is kept in its fields.
#include <string>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "social/leagues/cMultiplayerManager.h"

class cNamePlate : public engine::Component {
public:
    Enums::eAIPlayers m_Player = Enums::eAIPlayers::NOT_SET;
    Enums::eCharacter m_Character = Enums::eCharacter::NONE;
    float m_fAlpha = 0;
    bool m_bFadingOut = false;
    int m_nSetups = 0;

    // Fills the plate for the racer at full alpha.
    void Setup(const cMultiplayerManager::cPlayerData& playerData, Enums::eAIPlayers player);
    // Starts the 1 s fade-out.
    void FadeOut() { m_bFadingOut = true; }
    void Update() override;
};
