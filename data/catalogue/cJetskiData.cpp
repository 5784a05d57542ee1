/*
 * Loads and checks the jetski catalogue and answers lookups on it: setups, movement models, level
 * costs and the contents of a deck. Load() hands the built-in copy to the asset loader as the
 * fallback, Read() fills the members from JSON and Validate() reports values that break the rules.
 * The movement and display getters first fetch a setup, then use its normalised values to
 * interpolate inside the ranges of a movement model. Because the public fields can be overwritten
 * after validation, the lookups check their indexes themselves.
 */
#include "data/catalogue/cJetskiData.h"

#include <climits>

#include "engine/utilities/Log.h"
#include "engine/utilities/Math.h"

cJetskiData cJetskiData::Load(const std::string& path) {
    return LoadContentAsset(path, BuiltIn(), "jetski catalogue");
}

const cJetskiData& cJetskiData::BuiltIn() { return BuiltInContentAsset<cJetskiData>(RESOURCE_PATH); }

void cJetskiData::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("m_JetskiMovement_Standard", m_JetskiMovement_Standard);
    o.Field("m_JetskiMovement_AI_FTUE", m_JetskiMovement_AI_FTUE);
    o.Field("m_JetskiToNextLevel", m_JetskiToNextLevel);
    o.Field("m_UpgradeCost", m_UpgradeCost);
    o.Field("m_UnlockGroupNewJetskiCards", m_UnlockGroupNewJetskiCards);
    o.Field("m_SuperSlowJetski", m_SuperSlowJetski);
    o.Field("m_JetskiSetup", m_JetskiSetup);
    o.Field("m_AbilityModifiers", m_AbilityModifiers);
    o.Finish();
}

namespace {

// A list of the wrong length gets one message and its entries are not examined; with the right
// length, every entry that is 0 or less is reported under its own index.
void CheckCosts(cContentReader& reader, const char* field, const std::vector<int>& values) {
    cContentReader::Scope scope(reader, field);
    if (values.size() != static_cast<size_t>(cJetskiData::MAX_JETSKI_LEVEL)) {
        reader.Fail("needs " + std::to_string(cJetskiData::MAX_JETSKI_LEVEL) + " entries (levels 0 to 6), has " +
                    std::to_string(values.size()));
        return;
    }
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] <= 0) {
            cContentReader::Scope index(reader, i);
            reader.Fail("must be above 0");
        }
}

}  // namespace

// The braces end each scope before the next begins; without them a later field would be reported
// as nested inside an earlier one. Checking goes on after a failure, so one pass can report
// several fields.
void cJetskiData::Validate(cContentReader& reader) const {
    {
        cContentReader::Scope scope(reader, "m_JetskiMovement_Standard");
        m_JetskiMovement_Standard.Validate(reader);
    }
    {
        cContentReader::Scope scope(reader, "m_JetskiMovement_AI_FTUE");
        m_JetskiMovement_AI_FTUE.Validate(reader);
    }
    CheckCosts(reader, "m_JetskiToNextLevel", m_JetskiToNextLevel);
    CheckCosts(reader, "m_UpgradeCost", m_UpgradeCost);
    {
        cContentReader::Scope scope(reader, "m_UnlockGroupNewJetskiCards");
        if (m_UnlockGroupNewJetskiCards.empty()) reader.Fail("needs at least one unlock group");
        for (size_t i = 0; i < m_UnlockGroupNewJetskiCards.size(); ++i)
            if (m_UnlockGroupNewJetskiCards[i] <= 0) {
                cContentReader::Scope index(reader, i);
                reader.Fail("must be above 0");
            }
    }
    {
        cContentReader::Scope scope(reader, "m_SuperSlowJetski");
        m_SuperSlowJetski.Validate(reader, Enums::eJetski::JETSKI_1_SUPER_SLOW);
    }
    // Slot i must hold the jetski whose enum value is i, because GetJetskiSetup() indexes the
    // array by that value without comparing m_Type.
    for (int i = 0; i < JETSKI_COUNT; ++i) {
        cContentReader::Scope scope(reader, "m_JetskiSetup");
        cContentReader::Scope index(reader, static_cast<size_t>(i));
        m_JetskiSetup[static_cast<size_t>(i)].Validate(reader, static_cast<Enums::eJetski>(i));
    }
    cContentReader::Scope scope(reader, "m_AbilityModifiers");
    m_AbilityModifiers.Validate(reader);
}

const cJetskiSetup& cJetskiData::GetJetskiSetup(Enums::eJetski type) const {
    // The super-slow jetski lives in its own member, not in the array, so it is picked out before
    // the index is computed.
    if (type == Enums::eJetski::JETSKI_1_SUPER_SLOW) return m_SuperSlowJetski;
    const int index = static_cast<int>(type);
    if (index >= 0 && index < JETSKI_COUNT) return m_JetskiSetup[static_cast<size_t>(index)];
    engine::Log::Error("Trying to get the setup of jetski " + engine::EnumToString(type) +
                       ", which is not in the catalogue; JETSKI_1 is used");
    return m_JetskiSetup[0];
}

// Casting const away is valid here because this overload runs on a non-const catalogue. Writes
// through the result change the catalogue itself, including jetski 0 when the type was not found.
cJetskiSetup& cJetskiData::GetJetskiSetup(Enums::eJetski type) {
    return const_cast<cJetskiSetup&>(static_cast<const cJetskiData&>(*this).GetJetskiSetup(type));
}

// Works on a copy, so the shared model keeps its own speed and acceleration. With a speed range of
// 10 to 20 and a normalised value of 0.5, the copy gets a maximum speed of 15.
sJetskiMovement cJetskiData::GetJetskiMovement(Enums::eJetski jetski, int nJetskiLevel, bool bAI_FTUE) const {
    sJetskiMovement movement = bAI_FTUE ? m_JetskiMovement_AI_FTUE : m_JetskiMovement_Standard;
    const cJetskiSetup& setup = GetJetskiSetup(jetski);
    movement.m_fMaximumSpeed = engine::Mathf::Lerp(movement.m_MaximumSpeedRange.x, movement.m_MaximumSpeedRange.y,
                                                   setup.GetNormalisedMaximumSpeed(nJetskiLevel));
    movement.m_fAcceleration = engine::Mathf::Lerp(movement.m_AccelerationRange.x, movement.m_AccelerationRange.y,
                                                   setup.GetNormalisedAcceleration(nJetskiLevel));
    return movement;
}

float cJetskiData::GetMaximumSpeedDisplay(Enums::eJetski jetski, int nJetskiLevel) const {
    const cJetskiSetup& setup = GetJetskiSetup(jetski);
    float t = setup.GetNormalisedMaximumSpeedDisplay(nJetskiLevel);
    // An exact 0 means "no display value", so the real one is used. An empty display list also
    // reads as 0 and ends up here, after logging an error.
    if (t == 0) t = setup.GetNormalisedMaximumSpeed(nJetskiLevel);
    const engine::Vector2 range = m_JetskiMovement_Standard.m_MaximumSpeedRange;
    return engine::Mathf::Lerp(range.x, range.y, t);
}

float cJetskiData::GetMaximumAccelerationDisplay(Enums::eJetski jetski, int nJetskiLevel) const {
    const cJetskiSetup& setup = GetJetskiSetup(jetski);
    float t = setup.GetNormalisedAccelerationDisplay(nJetskiLevel);
    if (t == 0) t = setup.GetNormalisedAcceleration(nJetskiLevel);
    const engine::Vector2 range = m_JetskiMovement_Standard.m_AccelerationRange;
    return engine::Mathf::Lerp(range.x, range.y, t);
}

namespace {

// Level 6 reads the last of seven costs and level 7 gives INT_MAX; -1 reads entry 0. The list size
// is tested as well as the level limit because the list may have become shorter. Callers should
// compare the result, not add to it, since INT_MAX plus anything positive overflows.
int CostToNextLevel(const std::vector<int>& costs, int currentLevel, const char* error) {
    const int level = currentLevel < 0 ? 0 : currentLevel;
    if (level < cJetskiData::MAX_JETSKI_LEVEL && level < static_cast<int>(costs.size()))
        return costs[static_cast<size_t>(level)];
    engine::Log::Error(error + std::to_string(currentLevel));
    return INT_MAX;
}

}  // namespace

int cJetskiData::GetJetskiCardsToNextLevel(int currentLevel) const {
    return CostToNextLevel(m_JetskiToNextLevel, currentLevel, "Trying to get jetski cards to next level, for level: ");
}

int cJetskiData::GetUpgradeCostToNextLevel(int currentLevel) const {
    return CostToNextLevel(m_UpgradeCost, currentLevel, "Trying to get upgrade cost to next level, for level: ");
}

// Only the array is searched, so the super-slow jetski is never offered. An empty `isOwned`
// filters nothing out, and a set one is called just for jetskis that already match deck and
// rarity.
void cJetskiData::GetJetskiFromDeck(int deck, Enums::eJetskiRarity rarity, std::vector<Enums::eJetski>& result,
                                    const std::function<bool(Enums::eJetski)>& isOwned) const {
    result.clear();
    for (const cJetskiSetup& setup : m_JetskiSetup)
        if (setup.m_DropRateDeck == deck && setup.m_Rarity == rarity && !(isOwned && isOwned(setup.m_Type)))
            result.push_back(setup.m_Type);
}

std::vector<std::string> cJetskiData::JetskiDataToString() const {
    using N = cContentReader;
    const sJetskiMovement& m = m_JetskiMovement_Standard;
    std::vector<std::string> lines;
    lines.push_back("Minimum Speed: " + N::Number(m.m_fMinimumSpeed));
    lines.push_back("Maximum Speed: " + N::Number(m.m_MaximumSpeedRange.x) + " - " + N::Number(m.m_MaximumSpeedRange.y));
    lines.push_back("Acceleration: " + N::Number(m.m_AccelerationRange.x) + " - " + N::Number(m.m_AccelerationRange.y));
    lines.emplace_back();
    // The header has eight columns per group, but the rows below print as many values as each list
    // holds, so a list of another length shifts the columns after it.
    lines.push_back("Jetski Name,Speed [0],[1],[2],[3],[4],[5],[6],[7],Accel [0],[1],[2],[3],[4],[5],[6],[7]");
    for (const cJetskiSetup& setup : m_JetskiSetup) {
        std::string line = setup.m_EditorOnlyName + " (" + engine::EnumToString(setup.m_Ability) + ")";
        for (float v : setup.m_fNormalisedMaximumSpeedLevels) line += "," + N::Number(v);
        for (float v : setup.m_fNormalisedAccelerationLevels) line += "," + N::Number(v);
        lines.push_back(std::move(line));
    }
    return lines;
}
