/*
 * Supplies the generated opponents of the infinite leagues, one role per island, and keeps them in
 * a JSON file in the temporary cache folder. The first GetInstance call loads that file, or
 * generates a new table and writes it when the file is absent or does not read. Each role is a
 * member named by its index, holding score_, name_ and opponent_ entries as text, and reading,
 * generating and ToJson must agree on this layout. RecordRun later inserts a player's run into the
 * file alone, and both writers go through ReplaceFile.
 */
#include "social/leagues/cInfiniteLeagueJsonData.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "core/utilities/cShuffleBag.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Log.h"

namespace {
using ojson = nlohmann::ordered_json;

// When scores are generated, min is included and max is not: 2500 to 3500 yields 2500 up to 3499.
struct ScoreRange {
    int min, max;
};
// The score range of each role: RUKO, SELVA, BORUN, PIMLO, TAVI.
constexpr ScoreRange kRanges[] = {{2500, 3500}, {4000, 5500}, {4000, 5500}, {6000, 7500}, {6000, 7500}};
// Role indices and island numbers run in parallel, so a role added without a range must not
// compile.
static_assert(std::size(kRanges) == cInfiniteLeagueJsonData::ROLES);

std::string Key(const char* member, int i) { return member + std::to_string(i); }

// A member's decimal integer text; false for anything else.
bool ReadInt(const ojson& role, const std::string& key, int& out) {
    const auto it = role.find(key);
    if (it == role.end() || !it->is_string()) return false;
    const std::string& text = it->get_ref<const std::string&>();
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed: "12a" and " 12" are refused. A refused text may still have
    // changed out, as "12a" leaves 12 there.
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string OpponentName(int opponent) {
    char digits[16];
    // Integer division spreads the numbers: opponent 0 becomes 002, 1 becomes 005 and 100 becomes
    // 334. As the step is above 1, different opponents never share a name.
    std::snprintf(digits, sizeof digits, "%03d", opponent * 997 / 300 + 2);
    return std::string(cInfiniteLeagueJsonData::PLAYER_NAME) + digits;
}

// A member's text, or `fallback` when it is missing or not a string.
std::string StringOr(const ojson& role, const std::string& key, const char* fallback) {
    const auto it = role.find(key);
    return it != role.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

// The whole file; none when it cannot be read (missing, a folder, a read error).
std::optional<std::string> ReadFile(const std::string& path) {
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        // The extra parentheses keep this a variable definition; without them it would declare a
        // function.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
}  // namespace

// The columns get their full length here, since loading and generating write the rows by index.
cInfiniteLeagueJsonData::cLeagueRole::cLeagueRole(int minScore, int maxScore)
    : m_MinScore(minScore),
      m_MaxScore(maxScore),
      positions(ROWS_PER_LEAGUE, 0),
      scores(ROWS_PER_LEAGUE, 0),
      opponents(ROWS_PER_LEAGUE, 0),
      names(ROWS_PER_LEAGUE) {}

cInfiniteLeagueJsonData& cInfiniteLeagueJsonData::GetInstance() {
    static std::mutex lock;
    static cInfiniteLeagueJsonData* instance = nullptr;
    std::lock_guard<std::mutex> guard(lock);
    if (!instance) {
        // The instance is published only after its table is filled, and it is never deleted, so
        // returned references last until the program ends. The lock covers creation, not later use
        // of the table.
        auto* made = new cInfiniteLeagueJsonData();
        made->InitNameAndScoreData();
        instance = made;
    }
    return *instance;
}

void cInfiniteLeagueJsonData::SetInitData() {
    path = engine::Application::temporaryCachePath().string() + FILE_NAME;
    // Clearing first lets this also serve as the reset after a failed read.
    leagueRoles.clear();
    for (const ScoreRange& r : kRanges) leagueRoles.emplace_back(r.min, r.max);
}

void cInfiniteLeagueJsonData::InitNameAndScoreData() {
    SetInitData();
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as absent.
    if (std::filesystem::exists(path, ec)) {
        std::string why;
        const std::optional<std::string> text = ReadFile(path);
        if (!text) why = "the file cannot be read";
        else if (ReadTable(*text, why)) return;
        engine::Log::Warning(std::string(READ_FAILED) + why + "; the league is generated anew");
        // ReadTable may have overwritten some rows before it failed, so the roles are built
        // afresh.
        SetInitData();
    }
    Generate();
}

void cInfiniteLeagueJsonData::Generate() {
    // Both Init calls below add to dataJ, so it must start empty. Scores go first, which places
    // them before the names in the ordered file.
    dataJ = ojson::object();
    InitScoreData();
    InitNameData();
    try {
        const std::filesystem::path file(path);
        std::error_code ec;
        // The error is ignored because a missing folder shows up as a failed write just below.
        // That failure is only logged, and the generated table stays in use in memory.
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!ReplaceFile(file, dataJ.dump())) throw std::runtime_error("the file " + path + " cannot be written");
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(WRITE_FAILED) + e.what());
    }
}

ojson cInfiniteLeagueJsonData::InitScoreData() {
    cShuffleBag<int> bag;
    for (size_t r = 0; r < leagueRoles.size(); ++r) {
        cLeagueRole& role = leagueRoles[r];
        bag.Clear();
        // The bag holds each score of the range once and is cleared per role, so no score of
        // another island's range gets in.
        for (int s = role.m_MinScore; s < role.m_MaxScore; ++s) bag.Add(s);
        for (int& score : role.scores) score = bag.GetNext();
        // Best first is the order GetNewStanding needs: it stops at the first score reached and
        // takes the last as the lowest.
        std::sort(role.scores.begin(), role.scores.end(), std::greater<>());
        ojson& member = dataJ[std::to_string(r)];
        // Written as text because ReadInt accepts nothing but strings.
        for (int i = 0; i < ROWS_PER_LEAGUE; ++i) member[Key("score_", i)] = std::to_string(role.scores[static_cast<size_t>(i)]);
    }
    return dataJ;
}

ojson cInfiniteLeagueJsonData::InitNameData() {
    cShuffleBag<int> bag;
    for (size_t r = 0; r < leagueRoles.size(); ++r) {
        cLeagueRole& role = leagueRoles[r];
        bag.Clear();
        for (int o = 0; o < OPPONENT_RANGE; ++o)
            if (o != EXCLUDED_OPPONENT) bag.Add(o);
        // Finds the member that InitScoreData made for this role and adds the names beside its
        // scores.
        ojson& member = dataJ[std::to_string(r)];
        for (int i = 0; i < ROWS_PER_LEAGUE; ++i) {
            const auto at = static_cast<size_t>(i);
            role.opponents[at] = bag.GetNext();
            role.names[at] = OpponentName(role.opponents[at]);
            member[Key("name_", i)] = role.names[at];
            member[Key("opponent_", i)] = std::to_string(role.opponents[at]);
        }
    }
    return dataJ;
}

bool cInfiniteLeagueJsonData::ReadTable(const std::string& text, std::string& why) {
    // With exceptions turned off, malformed text gives a discarded value instead of throwing.
    const ojson root = ojson::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        why = "the file is not a JSON object";
        return false;
    }
    for (size_t r = 0; r < leagueRoles.size(); ++r) {
        const auto member = root.find(std::to_string(r));
        if (member == root.end() || !member->is_object()) {
            why = "member " + std::to_string(r) + " is missing";
            return false;
        }
        cLeagueRole& role = leagueRoles[r];
        for (int i = 0; i < ROWS_PER_LEAGUE; ++i) {
            const auto at = static_cast<size_t>(i);
            const auto name = member->find(Key("name_", i));
            // The numbers go straight into the role, so a false return can leave a mix of file and
            // default rows; the caller must reset them.
            if (!ReadInt(*member, Key("score_", i), role.scores[at]) || !ReadInt(*member, Key("opponent_", i), role.opponents[at]) ||
                name == member->end() || !name->is_string()) {
                why = "member " + std::to_string(r) + " has no string score_, name_ and opponent_ " + std::to_string(i);
                return false;
            }
            role.names[at] = name->get<std::string>();
        }
    }
    return true;
}

cInfiniteLeagueJsonData::cLeagueRole* cInfiniteLeagueJsonData::GetLeague(Enums::eIsland island) {
    const int i = static_cast<int>(island);
    // The island's number is the role index; a negative or too large one gives null.
    return i >= 0 && i < static_cast<int>(leagueRoles.size()) ? &leagueRoles[static_cast<size_t>(i)] : nullptr;
}

const cInfiniteLeagueJsonData::cLeagueRole* cInfiniteLeagueJsonData::GetLeague(Enums::eIsland island) const {
    // The cast is sound because the other overload only computes a pointer, and the result is
    // const again on return.
    return const_cast<cInfiniteLeagueJsonData*>(this)->GetLeague(island);
}

// Rebuilds the layout that ReadTable expects from the table in memory.
ojson cInfiniteLeagueJsonData::ToJson() const {
    ojson root = ojson::object();
    for (size_t r = 0; r < leagueRoles.size(); ++r) {
        const cLeagueRole& role = leagueRoles[r];
        ojson& member = root[std::to_string(r)];
        for (size_t i = 0; i < role.scores.size(); ++i) member[Key("score_", static_cast<int>(i))] = std::to_string(role.scores[i]);
        for (size_t i = 0; i < role.names.size(); ++i) {
            member[Key("name_", static_cast<int>(i))] = role.names[i];
            member[Key("opponent_", static_cast<int>(i))] = std::to_string(role.opponents[i]);
        }
    }
    return root;
}

// Changes the file and not the table in memory, so the run appears among the rows only after a
// later load. A standing beyond the last row, meaning the run missed the table, is refused.
bool cInfiniteLeagueJsonData::RecordRun(Enums::eIsland island, int standing, int distance) const {
    if (!GetLeague(island) || standing < 1 || standing > ROWS_PER_LEAGUE) {
        engine::Log::Warning("The infinite league of island " + std::to_string(static_cast<int>(island)) + " has no row " +
                             std::to_string(standing) + "; the league file is left as it is");
        return false;
    }
    const std::optional<std::string> text = ReadFile(path);
    // An unreadable file becomes a discarded value, so it takes the same repair path as malformed
    // text.
    ojson root = text ? ojson::parse(*text, nullptr, false) : ojson(ojson::value_t::discarded);
    const std::string key = std::to_string(static_cast<int>(island));
    // The order matters: contains guards root[key], which would otherwise insert an empty member.
    if (root.is_discarded() || !root.is_object() || !root.contains(key) || !root[key].is_object()) {
        engine::Log::Warning("The infinite league file " + path + " does not read; it is written anew from the league in memory");
        root = ToJson();
    }
    ojson& rows = root[key];
    // Moves from the bottom up, so each row is read before it is overwritten. For standing 3, row
    // 3 takes row 2 and so on down, the last row drops out, and row 2 receives the run.
    for (int i = ROWS_PER_LEAGUE - 1; i >= standing; --i) {
        rows[Key("score_", i)] = StringOr(rows, Key("score_", i - 1), "0");
        rows[Key("name_", i)] = StringOr(rows, Key("name_", i - 1), "");
    }
    rows[Key("score_", standing - 1)] = std::to_string(distance);
    rows[Key("name_", standing - 1)] = PLAYER_NAME;
    return ReplaceFile(path, root.dump());
}

bool cInfiniteLeagueJsonData::ReplaceFile(const std::filesystem::path& target, const std::string& text) {
    // The text goes to a neighbouring file first, so a failed write leaves the target's old
    // content intact.
    const std::filesystem::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out buffered write errors before the stream is tested. The enclosing
        // block then closes the file, which Windows needs before a rename.
        out.flush();
        if (!out) {
            engine::Log::Error("The infinite league file could not be written: " + temporary.string());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    // rename replaces an existing target; when it fails, the temporary file is removed and the old
    // target remains.
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        engine::Log::Error("The infinite league file could not be replaced: " + target.string() + ": " + ec.message());
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}
