#pragma once
// The authored list of race opponents: a name and a two-letter country code per record. A
// record's position in the list is its opponent index, by which the island leagues, the
// infinite-mode league and the race participants name their opponents (the infinite league draws
// from 0..299, so the list holds at least MIN_COUNT records).
//
// A data asset: the file "Data/MultiplayerNames" (assets/Data/MultiplayerNames.json), read and
// checked by Load(); a missing or invalid file is logged and the copy built into the game is used.
#include <string>
#include <vector>

#include "data/cContentReader.h"

class cMultiplayerNames {
public:
    static constexpr const char* RESOURCE_PATH = "Data/MultiplayerNames";
    static constexpr int MIN_COUNT = 300;

    struct sMultiplayerName {
        std::string name;
        std::string countryCode;
    };
    std::vector<sMultiplayerName> m_MultiplayerNames;

    static cMultiplayerNames Load(const std::string& path = RESOURCE_PATH);
    static const cMultiplayerNames& BuiltIn();
    void Read(cContentReader& reader, const nlohmann::json& doc);
    // At least MIN_COUNT records; every name non-empty and unique; every code two capital
    // ASCII letters.
    void Validate(cContentReader& reader) const;
};
