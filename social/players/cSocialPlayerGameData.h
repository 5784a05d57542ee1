#pragma once
// The game data a social player carries: the highest level reached.
#include <nlohmann/json.hpp>

namespace Brakken::BKSocial {

class cSocialPlayerGameData {
public:
    enum class eUpdateDataRules : int { ALWAYS = 0, ONLY_IF_LARGER = 1, ONLY_IF_SMALLER = 2 };

    static constexpr const char* m_HighestLevelKey = "HighestLevel";

    void ClearData() { m_HighestLevel = 0; }
    // Takes the copy's level; nothing for null.
    void CopyData(const cSocialPlayerGameData* copy) {
        if (copy) m_HighestLevel = copy->m_HighestLevel;
    }
    // {"HighestLevel": level}.
    nlohmann::json GetDataForSync() const;
    // Keeps the larger of the stored level and the object's "HighestLevel" (a number or a
    // number's text); a value that is not a whole number in range is ignored.
    void UpdateDataFromSync(const nlohmann::json& data);
    void UpdateHighestLevel(int value, eUpdateDataRules rule);
    int GetHighestLevel() const { return m_HighestLevel; }

private:
    int m_HighestLevel = 0;
};

}  // namespace Brakken::BKSocial
