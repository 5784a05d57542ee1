#pragma once
// A speed mode: the movement values, two ability values, the submarine speed and the power-up
// spacing that are put in force before a race (the metagame manager holds the list and copies one
// in: mode 0 normally, mode 1 for a super-speed race).
//
// A data asset: the list is the file "Data/SpeedModes" (assets/Data/SpeedModes.json), read and
// checked by LoadList(); a missing or invalid file is logged and the list built into the game is
// used.
#include <string>
#include <vector>

#include "data/cContentReader.h"
#include "engine/utilities/Math.h"

class cJetskiData;
class cRaceManager;
class cTweakablesManager;

class cSpeedMode {
public:
    static constexpr const char* RESOURCE_PATH = "Data/SpeedModes";

    struct sJetskiMovement {
        float m_fMaxHorizontalSpeed = 0;
        float m_fMinimumSpeed = 0;
        engine::Vector2 m_MaximumSpeedRange;
        engine::Vector2 m_AccelerationRange;
        float m_fMaxSteeringSpeedLoss = 0;
    };
    struct sAbilityModifier {
        float m_fModifier = 0;
        float m_fDefault = 0;
    };

    sJetskiMovement m_JetskiMovement;
    sAbilityModifier m_Dragster_MaxSteeringSpeedLoss;
    sAbilityModifier m_Balloon_Multiplier;
    int m_fSubmarineSpeed = 0;
    int m_nMinimumPowerupStartingUnits = 0;
    int m_nMaximumPowerupUnitsFromFinish = 0;
    int m_nMinimumUnitsBetweenPowerups = 0;

    // Copies the mode into both movement models and the two ability values of the catalogue,
    // the tuning table's submarine speed and the race manager's power-up spacing (each that is
    // given).
    void Apply(cJetskiData* catalogue, cTweakablesManager* tuning, cRaceManager* race) const;

    // --- content: the list of modes ---
    struct sList {
        std::vector<cSpeedMode> m_SpeedModes;
        void Read(cContentReader& reader, const nlohmann::json& doc);
        // At least one mode; ranges in order, speeds above 0, spacing not negative.
        void Validate(cContentReader& reader) const;
    };
    static std::vector<cSpeedMode> LoadList(const std::string& path = RESOURCE_PATH);
};
