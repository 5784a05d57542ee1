#pragma once
// The generated race opponents: before every race the player's record and two opponents, each with
// a name, a country code, a flag, a character and a jetski with its level. Opponents come from the
// authored name list (cMultiplayerNames) through a shuffle bag, so every name is used once before
// any repeats; in a boss race the first opponent is the boss. Registers itself in Main when
// created and registers the three participants as a flag cluster.
#include <array>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/utilities/cShuffleBag.h"
#include "engine/objects/Component.h"
#include "social/leagues/cMultiplayerNames.h"

class cMultiplayerManager : public engine::Component {
public:
    enum class ePlayer : int { HUMAN = 0, AI_1 = 1, AI_2 = 2 };
    // The country code of a boss opponent.
    static constexpr const char* BOSS_COUNTRY_CODE = "SI";
    // The code of an opponent index outside the name list.
    static constexpr const char* UNKNOWN_COUNTRY_CODE = "GB";

    class cPlayerData {
    public:
        std::string name;         // the racing name
        std::string countryCode;  // two letters, for the flag
        std::string flag;         // the flag sprite the flag manager put in; empty: none
        Enums::eJetski jetski = static_cast<Enums::eJetski>(0);
        int level = 0;
        Enums::eCharacter character = Enums::eCharacter::NONE;
    };
    std::array<cPlayerData, 3> m_PlayerData;
    std::vector<Enums::eCharacter> m_RandomCharacter;
    std::vector<Enums::eCharacter> m_RandomPremiumCharacter;
    cMultiplayerNames m_MultiplayerNames;
    cShuffleBag<int> m_MultiplayerNamesBag;
    int m_nRacesSetUp = 0;

    void Awake() override;
    void Start() override;

    const cPlayerData& GetPlayerData(ePlayer player) const { return m_PlayerData[static_cast<size_t>(player)]; }
    // The race data of a racer: AI_1 entry 1, AI_2 entry 2, the human (NOT_SET, AI_3) entry 0.
    const cPlayerData& GetPlayerData(Enums::eAIPlayers player) const {
        const int entry = player == Enums::eAIPlayers::AI_1 ? 1 : player == Enums::eAIPlayers::AI_2 ? 2 : 0;
        return m_PlayerData[static_cast<size_t>(entry)];
    }
    // Fills the three records before a race (see the class comment), synchronises the flags and
    // sends the "started" race event.
    void SetupPlayerData();

    // The name of an opponent index: the list's name where preset names may be shown, else the
    // numbered name.
    std::string GetMultiplayerName(int playerIndex) const;
    // The localised default name followed by a five-digit number derived from the index's record.
    std::string GetNumericalMultiplayerName(int playerIndex) const;
    // The record's country code; "GB" for an index outside the list (logged).
    std::string GetMultiplayerCountryCode(int playerIndex) const;

    // The number 1..99999 of a numbered name: the 32-bit string hash (h = h × 31 + c over the
    // UTF-16 units, wrapping) of name + "@" + index, reduced with the sign of the dividend.
    static int NameNumber(const std::string& name, int playerIndex);

private:
    // The record of an index; the first record (logged) for one outside the list; null for an
    // empty list.
    const cMultiplayerNames::sMultiplayerName* Record(int playerIndex) const;
    void FillOpponent(cPlayerData& data);
    void RegisterFlagCluster();
    bool m_bFlagClusterRegistered = false;
};
