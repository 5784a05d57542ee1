#pragma once
// The generated infinite-mode leagues, one per island, and the local file that holds their rows.
// One instance for the program (GetInstance, created under a lock).
//
// The file is one UTF-8 JSON object whose members are keyed by the island's number as decimal
// text; each holds, for every row i of that island's league (row 0 the best), "score_<i>"
// (integer) and "name_<i>" (text). The race completion inserts the player's run into it.
#include <filesystem>
#include <string>
#include <vector>

#include "core/Enums.h"

class cInfiniteLeagueJsonData {
public:
    // The rows of one island's league, best first.
    struct League {
        std::vector<int> scores;
        std::vector<std::string> names;
    };

    static constexpr int ROWS_PER_LEAGUE = 100;
    static constexpr const char* FILE_NAME = "/InfiniteLeagueJsonData.json";
    static constexpr const char* PLAYER_NAME = "玩家";

    // The singleton; the first call generates the leagues and points `path` at the file under
    // the app's temporary cache folder.
    static cInfiniteLeagueJsonData& GetInstance();

    // Where the league file lives.
    std::string path;
    // Per island (index = eIsland value) the generated league.
    std::vector<League> leagueRoles;

    // The league of an island; null outside RUKO..TAVI.
    League* GetLeague(Enums::eIsland island);
    const League* GetLeague(Enums::eIsland island) const;

    // Writes the file from the generated leagues when there is none yet; true when a file
    // exists afterwards. The text goes to a temporary file first and is renamed into place.
    bool WriteFileIfMissing() const;
    // The leagues as the file's JSON text.
    std::string ToJsonText() const;
    // Replaces `target` by `text` through a temporary file beside it and a rename, so that a
    // crash leaves either the old or the new whole file. False (nothing replaced) on failure.
    static bool ReplaceFile(const std::filesystem::path& target, const std::string& text);

    // The generated leagues again (the path is kept): tests start from a known state.
    void Regenerate();

private:
    cInfiniteLeagueJsonData();
};
