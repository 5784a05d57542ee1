#pragma once
// One difficulty pattern of the track generator: the ratings (1 easiest .. 5 hardest) of the
// sets drawn in turn. The tuning table holds the list of patterns in order of difficulty; the
// track manager names the type cTrackManager::sTrackDifficultyPattern.
//
// JSON form: {"m_Pattern": [1, 1, 2, 1]} (a bare array [1, 1, 2, 1] is read the same).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/objects/FieldTable.h"

struct sTrackDifficultyPattern {
    static constexpr int MIN_RATING = 1;
    static constexpr int MAX_RATING = 5;

    std::vector<int> m_Pattern;

    bool operator==(const sTrackDifficultyPattern&) const = default;
};

template <>
struct engine::JsonField<sTrackDifficultyPattern> {
    static bool Read(const nlohmann::json& j, sTrackDifficultyPattern& out, std::string& err) {
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it)
                if (it.key() != "m_Pattern") {
                    err = "unknown member '" + it.key() + "'";
                    return false;
                }
            if (!j.contains("m_Pattern")) {
                err = "missing m_Pattern";
                return false;
            }
            if (!JsonField<std::vector<int>>::Read(j["m_Pattern"], out.m_Pattern, err)) {
                err = "m_Pattern" + (err.starts_with("[") ? err : ": " + err);
                return false;
            }
            return true;
        }
        if (j.is_array()) return JsonField<std::vector<int>>::Read(j, out.m_Pattern, err);
        err = "expected {\"m_Pattern\": [ratings]}";
        return false;
    }
};
