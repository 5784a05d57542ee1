#pragma once
// The jetski catalogue: the 28 jetskis (and the AI's super-slow loadout), the movement model of
// every racer and of the tutorial AI, the card and coin costs of the levels, the cards between
// new jetskis per unlock group and the 36 ability values.
//
// A data asset: the authored copy is the file "Data/JetskiData" (assets/Data/JetskiData.json),
// read and checked by Load(). A missing or invalid file is logged field by field and the game
// runs on the copy built into it (BuiltIn()). At run time the remote configuration tables and
// the race's speed mode overwrite fields in place; the lists they replace may change length,
// and every lookup here stays inside the lists it reads.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/cContentReader.h"
#include "data/catalogue/cJetskiSetup.h"
#include "data/catalogue/sAbilityModifier.h"
#include "data/catalogue/sAbilityModifiers.h"
#include "data/catalogue/sJetskiMovement.h"

class cJetskiData {
public:
    using sJetskiMovement = ::sJetskiMovement;
    using cJetskiSetup = ::cJetskiSetup;
    using sAbilityModifier = ::sAbilityModifier;
    using sAbilityModifiers = ::sAbilityModifiers;

    static constexpr int MAX_JETSKI_LEVEL = 7;
    static constexpr int MAX_CUSTOMISATION_LEVEL = cJetskiSetup::MAX_CUSTOMISATION_LEVEL;
    static constexpr int JETSKI_COUNT = static_cast<int>(Enums::eJetski::COUNT);
    static constexpr const char* RESOURCE_PATH = "Data/JetskiData";

    sJetskiMovement m_JetskiMovement_Standard;
    sJetskiMovement m_JetskiMovement_AI_FTUE;
    std::vector<int> m_JetskiToNextLevel = std::vector<int>(MAX_JETSKI_LEVEL, 0);  // cards from level i to i + 1
    std::vector<int> m_UpgradeCost = std::vector<int>(MAX_JETSKI_LEVEL, 0);        // coins from level i to i + 1
    std::vector<int> m_UnlockGroupNewJetskiCards;  // cards between new jetskis, per unlock group
    cJetskiSetup m_SuperSlowJetski;                // JETSKI_1_SUPER_SLOW
    std::array<cJetskiSetup, JETSKI_COUNT> m_JetskiSetup;  // jetski i at index i
    sAbilityModifiers m_AbilityModifiers;

    // --- content ---
    // The catalogue from `path`; when the file is missing or invalid, the built-in copy.
    static cJetskiData Load(const std::string& path = RESOURCE_PATH);
    static const cJetskiData& BuiltIn();
    void Read(cContentReader& reader, const nlohmann::json& doc);
    void Validate(cContentReader& reader) const;

    // --- lookups ---
    // The setup of a jetski (the super-slow one for JETSKI_1_SUPER_SLOW). NOT_SET or any value
    // outside the catalogue logs an error and gives jetski 0's setup.
    const cJetskiSetup& GetJetskiSetup(Enums::eJetski type) const;
    cJetskiSetup& GetJetskiSetup(Enums::eJetski type);
    // A copy of the standard (or tutorial AI) model with the maximum speed and acceleration of
    // the jetski at the level: lerp over the model's ranges by the normalised values.
    sJetskiMovement GetJetskiMovement(Enums::eJetski jetski, int nJetskiLevel, bool bAI_FTUE) const;
    // The values shown on screens: the display value of the level over the standard ranges, or
    // the real one where the display value is 0.
    float GetMaximumSpeedDisplay(Enums::eJetski jetski, int nJetskiLevel) const;
    float GetMaximumAccelerationDisplay(Enums::eJetski jetski, int nJetskiLevel) const;
    // Cards (coins) from `currentLevel` to the next; a negative level reads level 0; a level
    // above 6 or past the list logs an error and gives the largest int, which nobody can pay.
    int GetJetskiCardsToNextLevel(int currentLevel) const;
    int GetUpgradeCostToNextLevel(int currentLevel) const;
    // Fills `result` (emptied first) with the jetskis of the deck and rarity, in catalogue
    // order, for which `isOwned` is false.
    void GetJetskiFromDeck(int deck, Enums::eJetskiRarity rarity, std::vector<Enums::eJetski>& result,
                           const std::function<bool(Enums::eJetski)>& isOwned) const;
    // The debug listing of the movement ranges and every jetski's per-level values.
    std::vector<std::string> JetskiDataToString() const;
};

template <>
struct cContentField<cJetskiData> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cJetskiData& out) { out.Read(reader, j); }
};
