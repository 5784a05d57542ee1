/*
 * Reads the list of speed modes from JSON, checks it, and copies a chosen mode into the live game
 * data. LoadList goes through the content loader and sList: Read fills the modes by way of the
 * cContentField specialisations, and Validate judges the values. Apply is separate from loading
 * and overwrites the catalogue, the tuning table and the race manager, so a loaded mode has no
 * effect until it is called.
 */
#include "race/track/cSpeedMode.h"

#include "data/catalogue/cJetskiData.h"
#include "data/tuning/cTweakablesManager.h"
#include "race/cRaceManager.h"

// The specialisations stand ahead of the code that reads these types, innermost first, because C++
// requires an explicit specialisation to be declared before a use that would instantiate the
// general template.
template <>
struct cContentField<cSpeedMode::sJetskiMovement> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cSpeedMode::sJetskiMovement& out) {
        cContentObject o(reader, j);
        o.Field("m_fMaxHorizontalSpeed", out.m_fMaxHorizontalSpeed);
        o.Field("m_fMinimumSpeed", out.m_fMinimumSpeed);
        o.Field("m_MaximumSpeedRange", out.m_MaximumSpeedRange);
        o.Field("m_AccelerationRange", out.m_AccelerationRange);
        o.Field("m_fMaxSteeringSpeedLoss", out.m_fMaxSteeringSpeedLoss);
        o.Finish();
    }
};

template <>
struct cContentField<cSpeedMode::sAbilityModifier> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cSpeedMode::sAbilityModifier& out) {
        cContentObject o(reader, j);
        o.Field("m_fModifier", out.m_fModifier);
        o.Field("m_fDefault", out.m_fDefault);
        o.Finish();
    }
};

template <>
struct cContentField<cSpeedMode> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cSpeedMode& out) {
        cContentObject o(reader, j);
        o.Field("m_JetskiMovement", out.m_JetskiMovement);
        o.Field("m_Dragster_MaxSteeringSpeedLoss", out.m_Dragster_MaxSteeringSpeedLoss);
        o.Field("m_Balloon_Multiplier", out.m_Balloon_Multiplier);
        // An int in spite of its prefix; Apply converts it to float.
        o.Field("m_fSubmarineSpeed", out.m_fSubmarineSpeed);
        o.Field("m_nMinimumPowerupStartingUnits", out.m_nMinimumPowerupStartingUnits);
        o.Field("m_nMaximumPowerupUnitsFromFinish", out.m_nMaximumPowerupUnitsFromFinish);
        o.Field("m_nMinimumUnitsBetweenPowerups", out.m_nMinimumUnitsBetweenPowerups);
        o.Finish();
    }
};

// Every value of the mode is written to the targets given, so applying another mode to the same
// targets leaves nothing of the earlier one. The old values are not kept: going back means
// applying the former mode again.
void cSpeedMode::Apply(cJetskiData* catalogue, cTweakablesManager* tuning, cRaceManager* race) const {
    if (catalogue) {
        // The leading :: picks the global struct, since inside this class the bare name means the
        // nested one. They are separate types, so the fields are copied one by one, and a value
        // added to the mode needs a line here as well as in Read.
        for (::sJetskiMovement* model : {&catalogue->m_JetskiMovement_Standard, &catalogue->m_JetskiMovement_AI_FTUE}) {
            model->m_fMaxHorizontalSpeed = m_JetskiMovement.m_fMaxHorizontalSpeed;
            model->m_fMinimumSpeed = m_JetskiMovement.m_fMinimumSpeed;
            model->m_MaximumSpeedRange = m_JetskiMovement.m_MaximumSpeedRange;
            model->m_AccelerationRange = m_JetskiMovement.m_AccelerationRange;
            model->m_fMaxSteeringSpeedLoss = m_JetskiMovement.m_fMaxSteeringSpeedLoss;
        }
        catalogue->m_AbilityModifiers.m_Dragster_MaxSteeringSpeedLoss.m_fModifier = m_Dragster_MaxSteeringSpeedLoss.m_fModifier;
        catalogue->m_AbilityModifiers.m_Dragster_MaxSteeringSpeedLoss.m_fDefault = m_Dragster_MaxSteeringSpeedLoss.m_fDefault;
        catalogue->m_AbilityModifiers.m_Balloon_Multiplier.m_fModifier = m_Balloon_Multiplier.m_fModifier;
        catalogue->m_AbilityModifiers.m_Balloon_Multiplier.m_fDefault = m_Balloon_Multiplier.m_fDefault;
    }
    if (tuning) tuning->m_fSubmarineSpeed = static_cast<float>(m_fSubmarineSpeed);
    if (race) {
        race->m_nMinimumPowerupStartingUnits = m_nMinimumPowerupStartingUnits;
        race->m_nMaximumPowerupUnitsFromFinish = m_nMaximumPowerupUnitsFromFinish;
        race->m_nMinimumUnitsBetweenPowerups = m_nMinimumUnitsBetweenPowerups;
    }
}

void cSpeedMode::sList::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("m_SpeedModes", m_SpeedModes);
    o.Finish();
}

void cSpeedMode::sList::Validate(cContentReader& reader) const {
    cContentReader::Scope list(reader, "m_SpeedModes");
    if (m_SpeedModes.empty()) reader.Fail("needs at least one speed mode");
    for (size_t i = 0; i < m_SpeedModes.size(); ++i) {
        const cSpeedMode& m = m_SpeedModes[i];
        // Lives for one turn of the loop, which ties the failures reported in it to this mode's
        // index.
        cContentReader::Scope at(reader, i);
        const sJetskiMovement& v = m.m_JetskiMovement;
        // The form !(x > 0) also fails a NaN, which x <= 0 would let through.
        if (!(v.m_fMinimumSpeed > 0) || !(v.m_fMaxHorizontalSpeed > 0)) reader.Fail("m_JetskiMovement: speeds must be above 0");
        // Equal ends pass, so 30 to 30 is accepted; 30 to 25 fails on order, and 0 to 25 fails
        // because the lower end must be above 0.
        if (!(v.m_MaximumSpeedRange.x > 0 && v.m_MaximumSpeedRange.x <= v.m_MaximumSpeedRange.y))
            reader.Fail("m_JetskiMovement.m_MaximumSpeedRange: must be above 0 and in order");
        if (!(v.m_AccelerationRange.x > 0 && v.m_AccelerationRange.x <= v.m_AccelerationRange.y))
            reader.Fail("m_JetskiMovement.m_AccelerationRange: must be above 0 and in order");
        if (m.m_fSubmarineSpeed <= 0) reader.Fail("m_fSubmarineSpeed: must be above 0");
        // Distances along the track: none beyond the longest track a race may target.
        reader.InRange("m_nMinimumPowerupStartingUnits", m.m_nMinimumPowerupStartingUnits, 0, cContentBounds::MAX_TRACK_LENGTH);
        reader.InRange("m_nMaximumPowerupUnitsFromFinish", m.m_nMaximumPowerupUnitsFromFinish, 0, cContentBounds::MAX_TRACK_LENGTH);
        reader.InRange("m_nMinimumUnitsBetweenPowerups", m.m_nMinimumUnitsBetweenPowerups, 0, cContentBounds::MAX_TRACK_LENGTH);
    }
}

std::vector<cSpeedMode> cSpeedMode::LoadList(const std::string& path) {
    // The built-in list is an argument, so it is fetched before the loader runs, and it comes from
    // RESOURCE_PATH even when the caller names another path.
    return LoadContentAsset(path, BuiltInContentAsset<sList>(RESOURCE_PATH), "speed modes").m_SpeedModes;
}
