#include "engine/device/PlayerPrefs.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <variant>

#include "engine/utilities/Log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// Type codes stored in the `type` column.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelectSql = "SELECT key, type, value FROM prefs";
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";

using ValueMap = std::map<std::string, Value, std::less<>>;

struct Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    void Close() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        sqlite3_close(db);
        *this = Database{};
    }
};

struct Store {
    ValueMap values;
    std::set<std::string, std::less<>> dirty;  // keys written or deleted since the last save
    bool clearAll = false;                     // DeleteAll since the last save
    bool wrote = false;                        // a save of this opening changed the file
    Database file;
    std::filesystem::path path;

    ~Store() { file.Close(); }  // no save and no logging during static destruction
};

Store& S() {
    static Store store;
    return store;
}

enum class OpenResult { Ok, Unusable, Failed };

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Codes that say the file is not a preference database we can use.
bool IsUnusable(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT || primary == SQLITE_ERROR;
}

bool ReadRow(sqlite3_stmt* st, ValueMap& out) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!keyText) return false;
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    const int type = sqlite3_column_int(st, 1);
    const int column = sqlite3_column_type(st, 2);
    switch (type) {
        case kTypeInt: {
            if (column != SQLITE_INTEGER) return false;
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
            out[std::move(key)] = static_cast<int>(v);
            return true;
        }
        case kTypeFloat: {
            // SQLite keeps a NaN as NULL.
            if (column == SQLITE_NULL) {
                out[std::move(key)] = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            if (column != SQLITE_FLOAT && column != SQLITE_INTEGER) return false;
            out[std::move(key)] = static_cast<float>(sqlite3_column_double(st, 2));
            return true;
        }
        case kTypeString: {
            if (column != SQLITE_TEXT) return false;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            out[std::move(key)] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
            return true;
        }
        default:
            return false;
    }
}

OpenResult OpenDatabase(const std::filesystem::path& path, Database& out, ValueMap& loaded, std::string& error) {
    Database d;
    int rc = sqlite3_open_v2(path.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = Message(d.db);
        d.Close();
        return OpenResult::Failed;
    }
    auto fail = [&](int code) {
        error = Message(d.db);
        d.Close();
        return IsUnusable(code) ? OpenResult::Unusable : OpenResult::Failed;
    };
    // A damaged file only shows when its pages are read.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(d.db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    const bool healthy = rc == SQLITE_ROW && sqlite3_column_text(check, 0) &&
                         std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (!healthy) {
        d.Close();
        error = "the integrity check failed";
        return OpenResult::Unusable;
    }
    // Commits go to a write-ahead log, synced once a commit (a rollback journal takes three
    // syncs); a file kept in the rollback-journal mode is switched over, rows and all. Where the
    // log cannot be used, the file keeps its mode. Either way a commit that returned is on disk.
    sqlite3_exec(d.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    rc = sqlite3_exec(d.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_exec(d.db, kCreateSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(d.db, kSelectSql, -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    ValueMap rows;
    int skipped = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (!ReadRow(select, rows)) ++skipped;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);
    if (skipped > 0)
        Log::Warning("PlayerPrefs: skipped " + std::to_string(skipped) + " unreadable entries in " + path.string());

    if ((rc = sqlite3_prepare_v2(d.db, kUpsertSql, -1, &d.upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(d.db, kDeleteSql, -1, &d.remove, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(d.db, kDeleteAllSql, -1, &d.removeAll, nullptr)) != SQLITE_OK)
        return fail(rc);
    out = d;
    loaded = std::move(rows);
    return OpenResult::Ok;
}

// The files SQLite keeps beside a database: its rollback journal, or its write-ahead log and the
// log's index.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path out = path;
    out += suffix;
    return out;
}

// Moves a file, and the files beside it, to file + ".bad" (keeping the pair's naming, so that the
// copy opens with its journal or log). A log left beside the path would otherwise be replayed
// into the new file.
void MoveAside(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path bad = WithSuffix(path, ".bad");
    std::filesystem::rename(path, bad, ec);
    if (ec) {
        Log::Error("PlayerPrefs: could not move " + path.string() + " aside: " + ec.message());
        std::filesystem::remove(path, ec);
    }
    for (const char* suffix : kCompanions) {
        const std::filesystem::path companion = WithSuffix(path, suffix);
        if (!std::filesystem::exists(companion, ec)) continue;
        std::filesystem::rename(companion, WithSuffix(bad, suffix), ec);
        if (ec) std::filesystem::remove(companion, ec);
    }
}

bool Step(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

bool WriteEntry(Database& d, const std::string& key, const Value* value) {
    if (!value) {
        sqlite3_bind_text(d.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return Step(d.remove);
    }
    sqlite3_stmt* st = d.upsert;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(value)) {
        sqlite3_bind_int(st, 2, kTypeInt);
        sqlite3_bind_int64(st, 3, *i);
    } else if (const float* f = std::get_if<float>(value)) {
        sqlite3_bind_int(st, 2, kTypeFloat);
        sqlite3_bind_double(st, 3, *f);
    } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_int(st, 2, kTypeString);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Step(st);
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes the file anew from the values, in key order, through a copy beside it that then
// replaces it. The bytes of a file that saves have changed follow the history of those saves
// (which keys each one wrote, hence the row ids and the pages' layout); the new file's bytes
// depend on the values alone. When this fails, the file as it stands keeps the same values.
void Rewrite(const std::filesystem::path& path, const ValueMap& values) {
    const std::filesystem::path copy = WithSuffix(path, ".new");
    auto removeCopy = [&copy] {
        std::error_code ec;
        std::filesystem::remove(copy, ec);
        for (const char* suffix : kCompanions) std::filesystem::remove(WithSuffix(copy, suffix), ec);
    };
    // A log still beside either file holds commits that are not in it yet (its close could not
    // take them in): the log would be lost, or replayed into the wrong file.
    auto logLeftBeside = [](const std::filesystem::path& file) {
        std::error_code ec;
        return std::filesystem::exists(WithSuffix(file, "-wal"), ec) || ec;
    };
    std::error_code ec;
    removeCopy();
    Database d;
    ValueMap none;
    std::string error;
    bool ok = !logLeftBeside(path);
    if (!ok) error = "its log was not taken in";
    if (ok) ok = OpenDatabase(copy, d, none, error) == OpenResult::Ok;
    if (ok) {
        ok = sqlite3_exec(d.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (auto it = values.begin(); ok && it != values.end(); ++it) ok = WriteEntry(d, it->first, &it->second);
        if (ok) ok = sqlite3_exec(d.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) error = Message(d.db);
    }
    d.Close();
    if (ok && logLeftBeside(copy)) {
        ok = false;
        error = "the copy's log was not taken in";
    }
    if (ok) {
        std::filesystem::rename(copy, path, ec);
        if (ec) {
            ok = false;
            error = ec.message();
        }
    }
    if (!ok) {
        Log::Warning("PlayerPrefs: could not write " + path.string() + " anew (" + error + "); it stays as saved");
        removeCopy();
        return;
    }
    SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

const Value* Find(std::string_view key) {
    const auto& values = S().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

void Put(std::string_view key, Value value) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    if (s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(key);
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file) {
    Close();
    Store& s = S();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    Database d;
    ValueMap loaded;
    std::string error;
    OpenResult result = OpenDatabase(file, d, loaded, error);
    if (result == OpenResult::Unusable) {
        Log::Error("PlayerPrefs: " + file.string() + " is not a usable preference file (" + error +
                   "); moved aside as " + file.string() + ".bad, starting empty");
        MoveAside(file);
        result = OpenDatabase(file, d, loaded, error);
    }
    if (result != OpenResult::Ok) {
        Log::Error("PlayerPrefs: cannot open " + file.string() + " (" + error + "); preferences stay in memory only");
        return false;
    }

    // The file's entries replace what was kept in memory.
    if (HasPendingChanges())
        Log::Warning("PlayerPrefs: unsaved changes made before opening " + file.string() + " are dropped");
    s.values = std::move(loaded);
    s.dirty.clear();
    s.clearAll = false;
    s.wrote = false;
    s.file = d;
    s.path = file;
    return true;
}

void PlayerPrefs::Close() {
    Store& s = S();
    if (!s.file.db) return;
    const bool saved = Save();
    s.file.Close();
    if (saved && s.wrote) Rewrite(s.path, s.values);
    s.wrote = false;
    s.path.clear();
    // What could not be written stays readable in memory (and pending) until the next Open.
    if (saved) s.values.clear();
}

bool PlayerPrefs::IsOpen() { return S().file.db != nullptr; }
const std::filesystem::path& PlayerPrefs::FilePath() { return S().path; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const Value* v = Find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* v = Find(key);
    const std::string* t = v ? std::get_if<std::string>(v) : nullptr;
    return t ? *t : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    if (s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = true;
}

bool PlayerPrefs::HasPendingChanges() {
    const Store& s = S();
    return s.clearAll || !s.dirty.empty();
}

bool PlayerPrefs::Save() {
    Store& s = S();
    if (!s.file.db) {
        // Memory only: nothing to write to; the values stay readable.
        s.dirty.clear();
        s.clearAll = false;
        return true;
    }
    if (!HasPendingChanges()) return true;
    Database& d = s.file;
    if (sqlite3_exec(d.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("PlayerPrefs: cannot save to " + s.path.string() + " (" + Message(d.db) + ")");
        return false;
    }
    bool ok = !s.clearAll || Step(d.removeAll);
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        auto v = s.values.find(*it);
        ok = WriteEntry(d, *it, v == s.values.end() ? nullptr : &v->second);
    }
    if (ok) ok = sqlite3_exec(d.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        const std::string error = Message(d.db);
        sqlite3_exec(d.db, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("PlayerPrefs: saving to " + s.path.string() + " failed (" + error + "); the changes stay pending");
        return false;
    }
    s.dirty.clear();
    s.clearAll = false;
    s.wrote = true;
    return true;
}

}  // namespace engine
