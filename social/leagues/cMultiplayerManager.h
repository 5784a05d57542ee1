#pragma once
// The generated race opponents. Registers itself in Main when created.
#include <array>
#include <string>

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
        std::string name;  // the racing name
        std::string flag;  // the country flag's sprite
    };
    std::array<cPlayerData, 3> m_PlayerData;
    int m_nRacesSetUp = 0;

    void Awake() override;
    // The race data of a racer: AI_1 entry 1, AI_2 entry 2, the human (NOT_SET, AI_3) entry 0.
    const cPlayerData& GetPlayerData(Enums::eAIPlayers player) const {
        const int entry = player == Enums::eAIPlayers::AI_1 ? 1 : player == Enums::eAIPlayers::AI_2 ? 2 : 0;
        return m_PlayerData[static_cast<size_t>(entry)];
    }
    // Fills the race data of the player (the equipped character and jetski) and of the
    // opponents before a race: they ride the base characters other than the player's (the boss
    // of a boss race first), and their jetskis and levels are the AI difficulty's choice.
    void SetupPlayerData();
};
