#pragma once
// The generated race opponents. Registers itself in Main when created.
#include <array>

#include "core/Enums.h"
#include "engine/objects/Component.h"

class cMultiplayerManager : public engine::Component {
public:
    // One racer's race data: entry 0 the player, 1 and 2 the two opponents.
    class cPlayerData {
    public:
        Enums::eCharacter character = Enums::eCharacter::NONE;
        Enums::eJetski jetski = static_cast<Enums::eJetski>(0);
        int level = 0;
    };
    std::array<cPlayerData, 3> m_PlayerData;
    int m_nRacesSetUp = 0;

    void Awake() override;
    // Fills the race data of the player (the equipped character and jetski) and of the
    // opponents before a race.
    void SetupPlayerData();
};
