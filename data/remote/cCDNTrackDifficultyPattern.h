#pragma once
// Remote table AQUA2_TRACK_DIFFICULTY_PATTERN: the set ratings of the track difficulty
// patterns, one row per pattern number ("n") with up to eight ratings "s1" .. "s8". The
// tuning table takes them (cTweakablesRemoteConfig::UpdateTrackDifficultyData); patterns
// never grow.
#include <array>
#include <cstdint>
#include <vector>

#include "data/remote/cCDNData.h"
#include "data/remote/cCDNDataConverter.h"
#include "data/remote/sTrackDifficultyPattern.h"

class cCDNTrackDifficultyPattern : public cCDNData {
public:
    class cData : public cCDNDataConverter {
    public:
        explicit cData(const engine::JsonReader& row);
        intValue number;  // "n"
        intValue set1, set2, set3, set4, set5, set6, set7, set8;  // "s1" .. "s8"

        // "s1" .. "s8" into the pattern's first eight ratings, as far as the pattern has them.
        // A rating outside sTrackDifficultyPattern::MIN_RATING .. MAX_RATING is refused and logged.
        void UpdateData(sTrackDifficultyPattern& pattern) const;
        const intValue& Set(int k) const;  // k = 1 .. 8
    };

    cCDNTrackDifficultyPattern() : cCDNData(eType::AQUA2_TRACK_DIFFICULTY_PATTERN) {}

    std::vector<cData> m_Data;

    // Rebuilds the rows, then updates the registered tuning table's patterns.
    void OnDataChanged(const engine::JsonReader& array) override;
    // The first row whose "n" was read and equals the number; null when none (a row whose "n"
    // is missing or unreadable never stands for pattern 0).
    const cData* GetData(std::int32_t number) const;

    static void DeclareFields(engine::FieldTable<cCDNTrackDifficultyPattern>& f) { DeclareTypeField(f); }
};
