#pragma once
// One jetski of the catalogue (cJetskiData::cJetskiSetup): identity, rarity, ability, chest
// deck, per-level speed, acceleration and loadout points, and the customisation options.
//
// The per-level lists hold eight entries (levels 0..7) as authored; the remote jetski-stats
// table may replace them with lists of another length, so every level getter stays inside the
// list it reads: a level past the end reads the last entry, a negative level the first, an
// empty list 0, and each of these is logged.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/cContentReader.h"
#include "engine/utilities/Math.h"

class cJetskiSetup {
public:
    static constexpr int LEVEL_COUNT = 8;               // levels 0..7
    static constexpr int MAX_CUSTOMISATION_LEVEL = 4;   // five options per customisation type at most

    std::string m_EditorOnlyName;
    int m_DropRateDeck = 0;             // unlock group of chest draws; negative: never drawn as a new jetski
    std::string m_Name;                 // localisation term of the name
    Enums::eJetski m_Type = Enums::eJetski::JETSKI_1;
    std::string m_PurchaseIDStem;       // store product stem; not empty: a premium jetski
    Enums::eJetskiRarity m_Rarity = Enums::eJetskiRarity::COMMON;
    Enums::eJetskiAbilities m_Ability = Enums::eJetskiAbilities::NONE;
    std::string m_JetskiPrefab;         // resource path of the jetski model template
    std::vector<float> m_fNormalisedMaximumSpeedLevels = std::vector<float>(LEVEL_COUNT, 0.0f);
    std::vector<float> m_fNormalisedMaximumSpeedDisplayLevels = std::vector<float>(LEVEL_COUNT, 0.0f);  // 0: show the real value
    std::vector<float> m_fNormalisedAccelerationLevels = std::vector<float>(LEVEL_COUNT, 0.0f);
    std::vector<float> m_fNormalisedDisplayAccelerationLevels = std::vector<float>(LEVEL_COUNT, 0.0f);  // 0: show the real value
    std::vector<int> m_MainColorUnlockCost;
    std::vector<engine::Color> m_MainColor;
    std::vector<int> m_SaddleColorUnlockCost;
    std::vector<engine::Color> m_SaddleColor;
    std::vector<int> m_WakeTrailUnlockCost;
    std::vector<std::string> m_WakeTrailSprite;  // resource paths of the trail pictures
    std::vector<int> m_PointValue = std::vector<int>(LEVEL_COUNT, 0);  // loadout points per level
    engine::Vector3 m_JetskiIslandRotation{0, 0, 0};
    engine::Vector3 m_JetskiIslandPosition{-4.84f, 0.28f, -7.79f};

    float GetNormalisedMaximumSpeed(int level) const;
    float GetNormalisedAcceleration(int level) const;
    float GetNormalisedMaximumSpeedDisplay(int level) const;
    float GetNormalisedAccelerationDisplay(int level) const;
    int GetPointValue(int level) const;

    // Spray-can price of option `level` of a type; a level without a price logs and costs the
    // largest int (it cannot be bought). Another type logs "That didn't happen... O_o -> " and gives 0.
    int GetUnlockCost(Enums::eCustomisationType type, int level) const;
    // Highest option of a type (options − 1, never below 0); another type logs and gives 0.
    int GetMaxLevel(Enums::eCustomisationType type) const;
    // Options by level, clamped to the options there are (white or no picture when there is none).
    engine::Color GetMainColor(int level) const;
    engine::Color GetSaddleColor(int level) const;
    std::string GetWakeTrailSprite(int level) const;
    const std::string& GetJetskiPrefab() const { return m_JetskiPrefab; }

    // The name's localisation term (the text shown is looked up by the UI's localisation).
    const std::string& GetName() const { return m_Name; }
    bool IsPremium() const { return !m_PurchaseIDStem.empty(); }

    // Content checks of an authored setup that should have the id `expectedType`.
    void Validate(cContentReader& reader, Enums::eJetski expectedType) const;

private:
    template <class T>
    T LevelValue(const std::vector<T>& values, int level, const char* field) const;
    template <class T>
    T Option(const std::vector<T>& options, int level, const char* field, T none) const;
};

template <>
struct cContentField<cJetskiSetup> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cJetskiSetup& out);
};
