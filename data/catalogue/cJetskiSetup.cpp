/*
 * Gives the per-level values, prices and customisation options of one jetski, reads them from JSON
 * and checks them. The getters funnel into a few lookups that tolerate a bad level by logging it
 * and falling back to the nearest entry, or for prices to an amount too large to pay. Validate()
 * enforces the list lengths and ranges on authored data, but the getters do not depend on it,
 * since lists can be replaced later.
 */
#include "data/catalogue/cJetskiSetup.h"

#include <climits>

#include "engine/utilities/Log.h"

// Clamps to the nearest end: with 8 entries, level 9 reads entry 7 and level -1 reads entry 0.
// Only an empty list gives T{}, that is 0. Each of these cases logs an error, so a caller that
// probes levels past the end fills the log.
template <class T>
T cJetskiSetup::LevelValue(const std::vector<T>& values, int level, const char* field) const {
    const int count = static_cast<int>(values.size());
    if (level >= 0 && level < count) return values[static_cast<size_t>(level)];
    if (count == 0) {
        engine::Log::Error("Jetski " + m_EditorOnlyName + ": " + field + " is empty, level " + std::to_string(level) +
                           " reads 0");
        return T{};
    }
    const int used = level < 0 ? 0 : count - 1;
    engine::Log::Error("Jetski " + m_EditorOnlyName + ": level " + std::to_string(level) + " is outside " + field +
                       " (" + std::to_string(count) + " entries), level " + std::to_string(used) + " is used");
    return values[static_cast<size_t>(used)];
}

// Same clamping as LevelValue(), but the caller supplies the result for an empty list, because T{}
// need not be a usable colour.
template <class T>
T cJetskiSetup::Option(const std::vector<T>& options, int level, const char* field, T none) const {
    const int count = static_cast<int>(options.size());
    if (level >= 0 && level < count) return options[static_cast<size_t>(level)];
    engine::Log::Error("Jetski " + m_EditorOnlyName + ": " + field + " has no option " + std::to_string(level) + " (" +
                       std::to_string(count) + " options)");
    if (count == 0) return none;
    return options[static_cast<size_t>(level < 0 ? 0 : count - 1)];
}

float cJetskiSetup::GetNormalisedMaximumSpeed(int level) const {
    return LevelValue(m_fNormalisedMaximumSpeedLevels, level, "m_fNormalisedMaximumSpeedLevels");
}
float cJetskiSetup::GetNormalisedAcceleration(int level) const {
    return LevelValue(m_fNormalisedAccelerationLevels, level, "m_fNormalisedAccelerationLevels");
}
float cJetskiSetup::GetNormalisedMaximumSpeedDisplay(int level) const {
    return LevelValue(m_fNormalisedMaximumSpeedDisplayLevels, level, "m_fNormalisedMaximumSpeedDisplayLevels");
}
float cJetskiSetup::GetNormalisedAccelerationDisplay(int level) const {
    return LevelValue(m_fNormalisedDisplayAccelerationLevels, level, "m_fNormalisedDisplayAccelerationLevels");
}
int cJetskiSetup::GetPointValue(int level) const { return LevelValue(m_PointValue, level, "m_PointValue"); }

// A level outside the price list is not clamped: the nearest price could sell an option that does
// not exist, whereas INT_MAX keeps it out of reach.
int cJetskiSetup::GetUnlockCost(Enums::eCustomisationType type, int level) const {
    const std::vector<int>* costs = nullptr;
    const char* field = "";
    switch (type) {
        case Enums::eCustomisationType::MAIN_COLOR: costs = &m_MainColorUnlockCost; field = "m_MainColorUnlockCost"; break;
        case Enums::eCustomisationType::SADDLE_COLOR: costs = &m_SaddleColorUnlockCost; field = "m_SaddleColorUnlockCost"; break;
        case Enums::eCustomisationType::WAKE_TRAIL: costs = &m_WakeTrailUnlockCost; field = "m_WakeTrailUnlockCost"; break;
        default:
            engine::Log::Error("That didn't happen... O_o -> " + engine::EnumToString(type));
            return 0;
    }
    // `costs` cannot be null here, because the default case has already returned.
    if (level >= 0 && level < static_cast<int>(costs->size())) return (*costs)[static_cast<size_t>(level)];
    engine::Log::Error("Jetski " + m_EditorOnlyName + ": " + field + " has no price for level " + std::to_string(level) +
                       " (" + std::to_string(costs->size()) + " prices)");
    return INT_MAX;
}

// Counts the options, not their prices, and returns the last valid index: 6 options give 5. One
// option and no options both give 0, so 0 does not prove that an option exists.
int cJetskiSetup::GetMaxLevel(Enums::eCustomisationType type) const {
    size_t options = 0;
    switch (type) {
        case Enums::eCustomisationType::MAIN_COLOR: options = m_MainColor.size(); break;
        case Enums::eCustomisationType::SADDLE_COLOR: options = m_SaddleColor.size(); break;
        case Enums::eCustomisationType::WAKE_TRAIL: options = m_WakeTrailSprite.size(); break;
        default:
            engine::Log::Error("That didn't happen... O_o -> " + engine::EnumToString(type));
            return 0;
    }
    // The empty case is handled apart because subtracting 1 would give -1, which is no level.
    return options == 0 ? 0 : static_cast<int>(options) - 1;
}

engine::Color cJetskiSetup::GetMainColor(int level) const {
    return Option(m_MainColor, level, "m_MainColor", engine::Color::white());
}
engine::Color cJetskiSetup::GetSaddleColor(int level) const {
    return Option(m_SaddleColor, level, "m_SaddleColor", engine::Color::white());
}
std::string cJetskiSetup::GetWakeTrailSprite(int level) const {
    // The fallback has to be a std::string: T is deduced from both the list and this argument, and
    // a plain "" would make the two disagree and fail to compile.
    return Option(m_WakeTrailSprite, level, "m_WakeTrailSprite", std::string());
}

// The keys are the member names spelled out, so renaming a key here breaks existing asset files.
// Ranges and list lengths are left to Validate().
void cContentField<cJetskiSetup>::Read(cContentReader& reader, const nlohmann::json& j, cJetskiSetup& out) {
    cContentObject o(reader, j);
    o.Field("m_EditorOnlyName", out.m_EditorOnlyName);
    o.Field("m_DropRateDeck", out.m_DropRateDeck);
    o.Field("m_Name", out.m_Name);
    o.Field("m_Type", out.m_Type);
    o.Field("m_PurchaseIDStem", out.m_PurchaseIDStem);
    o.Field("m_Rarity", out.m_Rarity);
    o.Field("m_Ability", out.m_Ability);
    o.Field("m_JetskiPrefab", out.m_JetskiPrefab);
    o.Field("m_fNormalisedMaximumSpeedLevels", out.m_fNormalisedMaximumSpeedLevels);
    o.Field("m_fNormalisedMaximumSpeedDisplayLevels", out.m_fNormalisedMaximumSpeedDisplayLevels);
    o.Field("m_fNormalisedAccelerationLevels", out.m_fNormalisedAccelerationLevels);
    o.Field("m_fNormalisedDisplayAccelerationLevels", out.m_fNormalisedDisplayAccelerationLevels);
    o.Field("m_MainColorUnlockCost", out.m_MainColorUnlockCost);
    o.Field("m_MainColor", out.m_MainColor);
    o.Field("m_SaddleColorUnlockCost", out.m_SaddleColorUnlockCost);
    o.Field("m_SaddleColor", out.m_SaddleColor);
    o.Field("m_WakeTrailUnlockCost", out.m_WakeTrailUnlockCost);
    o.Field("m_WakeTrailSprite", out.m_WakeTrailSprite);
    o.Field("m_PointValue", out.m_PointValue);
    o.Field("m_JetskiIslandRotation", out.m_JetskiIslandRotation);
    o.Field("m_JetskiIslandPosition", out.m_JetskiIslandPosition);
    o.Finish();
}

namespace {

// Both ends of the range are allowed. After a length failure the entries are skipped, so the
// report holds the one cause.
void CheckLevels(cContentReader& reader, const char* field, const std::vector<float>& values) {
    cContentReader::Scope scope(reader, field);
    if (values.size() != cJetskiSetup::LEVEL_COUNT) {
        reader.Fail("needs " + std::to_string(cJetskiSetup::LEVEL_COUNT) + " entries (levels 0 to 7), has " +
                    std::to_string(values.size()));
        return;
    }
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] < 0 || values[i] > 1) {
            cContentReader::Scope index(reader, i);
            reader.Fail("must lie in [0, 1]");
        }
}

// Equal neighbours pass; only a drop is reported. Each entry is compared with the one just before
// it: 0.2, 0.5, 0.4 fails at index 2, while 0.5, 0.3, 0.4 fails at index 1 alone. Lists with fewer
// than two entries pass.
template <class T>
void CheckRising(cContentReader& reader, const char* field, const std::vector<T>& values) {
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] < values[i - 1]) {
            cContentReader::Scope scope(reader, field);
            cContentReader::Scope index(reader, i);
            reader.Fail("is below the level before it (a level-up must not make a jetski worse)");
        }
}

// Checks an option list and its price list as a pair, since a level indexes both. A bad option
// count does not stop the price check, so both can be reported. A price of 0 is allowed.
template <class T>
void CheckOptions(cContentReader& reader, const char* costField, const std::vector<int>& costs, const char* optionField,
                  const std::vector<T>& options) {
    // The largest level is itself an option, hence the + 1 on the limit.
    if (options.empty() || options.size() > cJetskiSetup::MAX_CUSTOMISATION_LEVEL + 1) {
        cContentReader::Scope scope(reader, optionField);
        reader.Fail("needs 1 to " + std::to_string(cJetskiSetup::MAX_CUSTOMISATION_LEVEL + 1) + " options, has " +
                    std::to_string(options.size()));
    }
    cContentReader::Scope scope(reader, costField);
    if (costs.size() != options.size()) {
        // The std::string conversion is required: a literal and a `const char*` cannot be joined
        // with +.
        reader.Fail("needs one price per option of " + std::string(optionField) + " (" + std::to_string(options.size()) +
                    "), has " + std::to_string(costs.size()));
        return;
    }
    for (size_t i = 0; i < costs.size(); ++i)
        if (costs[i] < 0) {
            cContentReader::Scope index(reader, i);
            reader.Fail("must not be negative");
        }
}

void CheckColors(cContentReader& reader, const char* field, const std::vector<engine::Color>& colors) {
    for (size_t i = 0; i < colors.size(); ++i) {
        const engine::Color& c = colors[i];
        for (float x : {c.r, c.g, c.b, c.a})
            if (x < 0 || x > 1) {
                cContentReader::Scope scope(reader, field);
                cContentReader::Scope index(reader, i);
                reader.Fail("colour components must lie in [0, 1]");
                // Leaves only the component loop, so a colour with several bad components is
                // reported once and the next colour is still checked.
                break;
            }
    }
}

}  // namespace

// `expectedType` comes from the slot being checked, which catches entries placed in the wrong
// order. No check returns early, so one call can report every faulty field of the setup.
void cJetskiSetup::Validate(cContentReader& reader, Enums::eJetski expectedType) const {
    if (m_Type != expectedType) {
        cContentReader::Scope scope(reader, "m_Type");
        reader.Fail("is " + engine::EnumToString(m_Type) + ", the slot needs " + engine::EnumToString(expectedType));
    }
    if (m_Name.empty()) {
        cContentReader::Scope scope(reader, "m_Name");
        reader.Fail("must not be empty");
    }
    if (m_JetskiPrefab.empty()) {
        cContentReader::Scope scope(reader, "m_JetskiPrefab");
        reader.Fail("must not be empty");
    }
    // The cast to int catches negative values, which the upper limit alone would let through.
    if (static_cast<int>(m_Rarity) < 0 || m_Rarity >= Enums::eJetskiRarity::COUNT) {
        cContentReader::Scope scope(reader, "m_Rarity");
        reader.Fail("is not a rarity");
    }
    if (static_cast<int>(m_Ability) < 0 || m_Ability > Enums::eJetskiAbilities::SCHOOLBUS) {
        cContentReader::Scope scope(reader, "m_Ability");
        reader.Fail("is not an ability");
    }
    CheckLevels(reader, "m_fNormalisedMaximumSpeedLevels", m_fNormalisedMaximumSpeedLevels);
    CheckLevels(reader, "m_fNormalisedMaximumSpeedDisplayLevels", m_fNormalisedMaximumSpeedDisplayLevels);
    CheckLevels(reader, "m_fNormalisedAccelerationLevels", m_fNormalisedAccelerationLevels);
    CheckLevels(reader, "m_fNormalisedDisplayAccelerationLevels", m_fNormalisedDisplayAccelerationLevels);
    // The display lists are left out of this check: a 0 in them tells cJetskiData to show the real
    // value, so a 0 after a higher entry is legitimate.
    CheckRising(reader, "m_fNormalisedMaximumSpeedLevels", m_fNormalisedMaximumSpeedLevels);
    CheckRising(reader, "m_fNormalisedAccelerationLevels", m_fNormalisedAccelerationLevels);
    if (m_PointValue.size() != LEVEL_COUNT) {
        cContentReader::Scope scope(reader, "m_PointValue");
        reader.Fail("needs " + std::to_string(LEVEL_COUNT) + " entries (levels 0 to 7), has " +
                    std::to_string(m_PointValue.size()));
    }
    // Runs even when the length is wrong, as it compares neighbours only and needs no fixed size.
    CheckRising(reader, "m_PointValue", m_PointValue);
    CheckOptions(reader, "m_MainColorUnlockCost", m_MainColorUnlockCost, "m_MainColor", m_MainColor);
    CheckOptions(reader, "m_SaddleColorUnlockCost", m_SaddleColorUnlockCost, "m_SaddleColor", m_SaddleColor);
    CheckOptions(reader, "m_WakeTrailUnlockCost", m_WakeTrailUnlockCost, "m_WakeTrailSprite", m_WakeTrailSprite);
    CheckColors(reader, "m_MainColor", m_MainColor);
    CheckColors(reader, "m_SaddleColor", m_SaddleColor);
    // CheckOptions() counts the sprites without looking at them, so blank names are caught here,
    // each under its own index.
    for (size_t i = 0; i < m_WakeTrailSprite.size(); ++i)
        if (m_WakeTrailSprite[i].empty()) {
            cContentReader::Scope scope(reader, "m_WakeTrailSprite");
            cContentReader::Scope index(reader, i);
            reader.Fail("must not be empty");
        }
}
