#include "social/leagues/cInfiniteLeagueJsonData.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/objects/Application.h"
#include "engine/utilities/Log.h"

namespace {
constexpr int kIslands = static_cast<int>(Enums::eIsland::COUNT);
}

cInfiniteLeagueJsonData& cInfiniteLeagueJsonData::GetInstance() {
    static std::mutex lock;
    static cInfiniteLeagueJsonData* instance = nullptr;
    std::lock_guard<std::mutex> guard(lock);
    if (!instance) instance = new cInfiniteLeagueJsonData();
    return *instance;
}

cInfiniteLeagueJsonData::cInfiniteLeagueJsonData() {
    path = engine::Application::temporaryCachePath().string() + FILE_NAME;
    Regenerate();
}

void cInfiniteLeagueJsonData::Regenerate() {
    // Every island's league: 100 rivals whose distances fall from the best down, longer on the
    // later islands. The same rows every run.
    leagueRoles.assign(static_cast<size_t>(kIslands), League{});
    for (int island = 0; island < kIslands; ++island) {
        League& league = leagueRoles[static_cast<size_t>(island)];
        const int best = 5000 + 1000 * island;
        for (int row = 0; row < ROWS_PER_LEAGUE; ++row) {
            league.scores.push_back(best - row * (best - 100) / ROWS_PER_LEAGUE);
            league.names.push_back("Rival " + std::to_string(row + 1));
        }
    }
}

cInfiniteLeagueJsonData::League* cInfiniteLeagueJsonData::GetLeague(Enums::eIsland island) {
    const int i = static_cast<int>(island);
    return i >= 0 && i < static_cast<int>(leagueRoles.size()) ? &leagueRoles[static_cast<size_t>(i)] : nullptr;
}

const cInfiniteLeagueJsonData::League* cInfiniteLeagueJsonData::GetLeague(Enums::eIsland island) const {
    return const_cast<cInfiniteLeagueJsonData*>(this)->GetLeague(island);
}

std::string cInfiniteLeagueJsonData::ToJsonText() const {
    nlohmann::json root = nlohmann::json::object();
    for (size_t island = 0; island < leagueRoles.size(); ++island) {
        nlohmann::json rows = nlohmann::json::object();
        const League& league = leagueRoles[island];
        for (size_t i = 0; i < league.scores.size(); ++i) {
            rows["score_" + std::to_string(i)] = league.scores[i];
            rows["name_" + std::to_string(i)] = i < league.names.size() ? league.names[i] : std::string();
        }
        root[std::to_string(island)] = std::move(rows);
    }
    return root.dump();
}

bool cInfiniteLeagueJsonData::WriteFileIfMissing() const {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return true;
    const std::filesystem::path file(path);
    std::filesystem::create_directories(file.parent_path(), ec);
    return ReplaceFile(file, ToJsonText());
}

bool cInfiniteLeagueJsonData::ReplaceFile(const std::filesystem::path& target, const std::string& text) {
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            engine::Log::Error("The infinite league file could not be written: " + temporary.string());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        engine::Log::Error("The infinite league file could not be replaced: " + target.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}
