#pragma once
// The generated infinite-mode leagues, one role per island (index = eIsland value), and the local
// file that holds them. One instance for the program (GetInstance, created and made ready under a
// lock): the table is generated once per device, written to the file and read back at every later
// start.
//
// The file "InfiniteLeagueJsonData.json" in the app's temporary cache folder is one UTF-8 JSON
// object with members "0" … "4", one per role; each holds for i = 0 … 98 "score_<i>", "name_<i>"
// and "opponent_<i>", every value a JSON string (scores and indices as decimal integers). As
// generated, the "score_" members come first (highest first), then "name_" and "opponent_"
// pairwise. A file that cannot be read or parsed, lacks a member or holds a value of another
// form is generated anew and rewritten. Every write replaces the file through a temporary file.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"

class cInfiniteLeagueJsonData {
public:
    // One island's league, best first.
    class cLeagueRole {
    public:
        cLeagueRole(int minScore, int maxScore);
        int m_MinScore = 0;  // included
        int m_MaxScore = 0;  // excluded
        std::vector<int> positions;
        std::vector<int> scores;
        std::vector<int> opponents;
        std::vector<std::string> names;
    };

    static constexpr int ROWS_PER_LEAGUE = 99;
    static constexpr int ROLES = static_cast<int>(Enums::eIsland::COUNT);
    // The opponents are drawn from 0 … OPPONENT_RANGE − 1 without EXCLUDED_OPPONENT.
    static constexpr int OPPONENT_RANGE = 300;
    static constexpr int EXCLUDED_OPPONENT = 133;
    static constexpr const char* FILE_NAME = "/InfiniteLeagueJsonData.json";
    static constexpr const char* PLAYER_NAME = "玩家";
    static constexpr const char* READ_FAILED = "InitNameAndScoreData读取失败===";
    static constexpr const char* WRITE_FAILED = "InitNameAndScoreData写入失败===";

    // The instance; the first call creates it and makes it ready (InitNameAndScoreData).
    static cInfiniteLeagueJsonData& GetInstance();

    std::string path;
    std::vector<cLeagueRole> leagueRoles;
    nlohmann::ordered_json dataJ;

    // SetInitData, then the table from the file, or (no file, or one that does not read whole)
    // a new table written to the file.
    void InitNameAndScoreData();
    // The path under the cache folder and five fresh roles with their score ranges.
    void SetInitData();
    // The generation passes: 99 distinct scores per role, highest first; 99 distinct opponents
    // per role and their names; both fill dataJ.
    nlohmann::ordered_json InitScoreData();
    nlohmann::ordered_json InitNameData();

    // The role of an island; null outside RUKO..TAVI.
    cLeagueRole* GetLeague(Enums::eIsland island);
    const cLeagueRole* GetLeague(Enums::eIsland island) const;

    // Writes a run that made the table (standing 1..99) into the file: the island's rows from
    // standing − 1 on move one down (the last drops out), and the run takes row standing − 1
    // under the name "玩家". The opponents stay, and the table in memory is not changed (the row
    // shows from the next start). A file that does not read is rewritten from the table in
    // memory with the run. False (logged) when nothing could be written.
    bool RecordRun(Enums::eIsland island, int standing, int distance) const;

    // Replaces `target` by `text` through a temporary file beside it and a rename, so that a
    // crash leaves either the old or the new whole file. False (logged) on failure.
    static bool ReplaceFile(const std::filesystem::path& target, const std::string& text);
    // The table as the file's JSON (members in the generated order).
    nlohmann::ordered_json ToJson() const;

private:
    cInfiniteLeagueJsonData() = default;
    // The table from the file's text; false (the reason in `why`) when any member is missing or
    // not a string of the right form.
    bool ReadTable(const std::string& text, std::string& why);
    void Generate();
};
