/*
 * Holds remote ratings for the track difficulty patterns and writes them over the local ones. New
 * data rebuilds the rows and then asks the tuning table to update itself, if one is registered.
 * UpdateData merges a single row into a single pattern, rating by rating, so a bad or missing cell
 * costs only its own position.
 */
#include "data/remote/cCDNTrackDifficultyPattern.h"

#include <string>

#include "core/Main.h"
#include "data/tuning/cTweakablesManager.h"
#include "data/tuning/cTweakablesRemoteConfig.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"

cCDNTrackDifficultyPattern::cData::cData(const engine::JsonReader& row) {
    ReadValue(number, row, "n");
    ReadValue(set1, row, "s1");
    ReadValue(set2, row, "s2");
    ReadValue(set3, row, "s3");
    ReadValue(set4, row, "s4");
    ReadValue(set5, row, "s5");
    ReadValue(set6, row, "s6");
    ReadValue(set7, row, "s7");
    ReadValue(set8, row, "s8");
}

// Any k outside 1 to 7 yields set8, so callers must keep to 1 to 8.
const cCDNDataConverter::intValue& cCDNTrackDifficultyPattern::cData::Set(int k) const {
    switch (k) {
        case 1: return set1;
        case 2: return set2;
        case 3: return set3;
        case 4: return set4;
        case 5: return set5;
        case 6: return set6;
        case 7: return set7;
        default: return set8;
    }
}

void cCDNTrackDifficultyPattern::cData::UpdateData(sTrackDifficultyPattern& pattern) const {
    for (int k = 1; k <= 8; ++k) {
        // Positions the pattern lacks are skipped, so its length stays the same. For [1, 1, 2, 1]
        // with s3 = 4 and s5 = 3, index 2 becomes 4, while s5 is dropped because size 4 <= index
        // 4.
        if (pattern.m_Pattern.size() <= static_cast<std::size_t>(k - 1)) continue;
        const std::int32_t local = pattern.m_Pattern[static_cast<std::size_t>(k - 1)];
        std::int32_t rating = local;
        Set(k).GetValue(rating);
        // Covers both a cell that wrote nothing and one that equals the local rating. The range
        // check below therefore judges only ratings that would change something.
        if (rating == local) continue;
        if (rating < sTrackDifficultyPattern::MIN_RATING || rating > sTrackDifficultyPattern::MAX_RATING) {
            engine::Log::Error("Refused remote rating " + std::to_string(rating) + " for s" + std::to_string(k) +
                               " of track difficulty pattern " + std::to_string(number.value) +
                               ": ratings run from 1 to 5; the local value stays");
            continue;
        }
        pattern.m_Pattern[static_cast<std::size_t>(k - 1)] = rating;
    }
}

void cCDNTrackDifficultyPattern::OnDataChanged(const engine::JsonReader& array) {
    RebuildRows(m_Data, array);
    if (cTweakablesManager* tweakables = Main::TweakablesManager.get())
        cTweakablesRemoteConfig::UpdateTrackDifficultyData(*tweakables);
}

const cCDNTrackDifficultyPattern::cData* cCDNTrackDifficultyPattern::GetData(std::int32_t number) const {
    // Reads the cell directly and not through GetValue, so a row is found even while the
    // local-only switch is on.
    for (const cData& row : m_Data)
        if (row.number.initialised && row.number.value == number) return &row;
    return nullptr;
}

JETRACE_COMPONENT(cCDNTrackDifficultyPattern)
