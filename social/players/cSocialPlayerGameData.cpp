/*
 * Carries the player's highest level to and from JSON under one key. Incoming data can only raise
 * the level, while UpdateHighestLevel lets the caller choose the rule.
 */
#include "social/players/cSocialPlayerGameData.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/utilities/NumberText.h"

namespace Brakken::BKSocial {

namespace {

// Gives no value for anything that does not fit an int. Fractions are rounded first, halves away
// from zero: 2.5 becomes 3.
std::optional<int> WholeNumber(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const auto n = value.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(n);
    }
    if (value.is_number_float()) {
        const double d = std::round(value.get<double>());
        // NaN would pass both range comparisons, and casting it to int is undefined.
        if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(d);
    }
    if (value.is_string()) return engine::NumberText::ParseInt(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

nlohmann::json cSocialPlayerGameData::GetDataForSync() const { return {{m_HighestLevelKey, m_HighestLevel}}; }

void cSocialPlayerGameData::UpdateDataFromSync(const nlohmann::json& data) {
    if (!data.is_object()) return;
    const auto it = data.find(m_HighestLevelKey);
    if (it == data.end()) return;
    // With level 7 stored, 9 is taken and 6 is ignored; an unreadable value changes nothing.
    if (const std::optional<int> level = WholeNumber(*it); level && *level > m_HighestLevel) m_HighestLevel = *level;
}

void cSocialPlayerGameData::UpdateHighestLevel(int value, eUpdateDataRules rule) {
    switch (rule) {
        // The one rule that can move the level either way.
        case eUpdateDataRules::ALWAYS: m_HighestLevel = value; break;
        case eUpdateDataRules::ONLY_IF_LARGER:
            if (value > m_HighestLevel) m_HighestLevel = value;
            break;
        case eUpdateDataRules::ONLY_IF_SMALLER:
            if (value < m_HighestLevel) m_HighestLevel = value;
            break;
    }
}

}  // namespace Brakken::BKSocial
