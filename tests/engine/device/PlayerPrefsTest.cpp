/*
 * Drives the static PlayerPrefs store against real SQLite files in a temporary folder and checks
 * what memory, the file and the log output hold after each step. The usual path is Open, Set, Save
 * or Close, then Open again, because a reopened store can answer only from its file. Some tests go
 * round the store: they open the same database through the sqlite3 API, overwrite its bytes, or
 * copy its files while it is open. The store outlives a test, so the fixture empties it on both
 * sides, and a LogCapture has to exist before the call whose messages it counts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/device/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Empty(); }
    // Runs before the fixture's destructor, so the database is closed before m_Dir is destroyed.
    void TearDown() override { Empty(); }
    // An empty, closed store with nothing pending, whatever an earlier test left.
    void Empty() {
        // Close has to come first. On an open store the DeleteAll would be pending for that file,
        // and the Save below would write the deletion into it.
        PlayerPrefs::Close();
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(PlayerPrefs::Save());  // memory only: clears what is pending
        ASSERT_FALSE(PlayerPrefs::HasPendingChanges());
    }
    std::filesystem::path File() const { return m_Dir.Path() / "prefs.sqlite"; }

    testing_support::TempDir m_Dir;
};

// An ofstream opened this way truncates, so the file holds exactly these bytes and nothing of a
// former database.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Appends to the whole name and adds no folder level: prefs.sqlite with "-wal" becomes
// prefs.sqlite-wal, the name SQLite gives the log.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path out = path;
    out += suffix;
    return out;
}

// The files a process that stops now leaves on the disk: the database, its log and the log's index.
void CopyAsLeft(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Each name is tested first, since copy_file throws on a missing source and the log and its
    // index need not exist. It also throws when the target exists, so the destination has to be a
    // fresh name.
    for (const char* suffix : {"", "-wal", "-shm"})
        if (std::filesystem::exists(WithSuffix(from, suffix)))
            std::filesystem::copy_file(WithSuffix(from, suffix), WithSuffix(to, suffix));
}

// Returns the first column of the first row as text. A failed open or prepare, no row and a NULL
// value all give an empty string, so a broken query shows up as a mismatch in the caller. SQLite
// converts numbers, so a stored 43 comes back as "43".
std::string QueryText(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // The text belongs to the statement, so it is copied into out before the finalize below
        // frees it.
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* text = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(text);
        sqlite3_finalize(st);
    }
    // Stands outside the if because sqlite3_open usually hands back a handle even when it fails,
    // and that handle must be closed too.
    sqlite3_close(db);
    return out;
}

}  // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_TRUE(std::filesystem::exists(File()));
    PlayerPrefs::SetInt("saveVitalitysKey", 17);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("reduceVitalityTimeKey", "1577836800.5");
    // Pasted into SQL text, this key would end the string early. It has to come back as plain
    // data.
    PlayerPrefs::SetString("key with 'quotes'; DROP TABLE prefs; --", "v\"al");
    // The lengths are explicit because a string_view made from the literal alone stops at the
    // first NUL. The key is 7 bytes with the NUL as the fourth, the value 3 with the NUL in the
    // middle.
    PlayerPrefs::SetString(std::string_view("nul\0key", 7), std::string_view("a\0b", 3));
    // SQLite stores a NaN bound as a number as NULL, so this value shows whether the store brings
    // it back. The default of 1.0 at the read makes a lost one visible.
    PlayerPrefs::SetFloat("nan", std::nanf(""));
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    PlayerPrefs::Close();

    // Closing forgets the values: everything must come from the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("saveVitalitysKey"));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    // The defaults here differ from the stored values, so a lost value cannot pass: it would read
    // 20 instead of 17.
    EXPECT_EQ(PlayerPrefs::GetInt("saveVitalitysKey", 20), 17);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 1.0f), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("reduceVitalityTimeKey", "0"), "1577836800.5");
    EXPECT_EQ(PlayerPrefs::GetString("key with 'quotes'; DROP TABLE prefs; --"), "v\"al");
    EXPECT_EQ(PlayerPrefs::GetString(std::string_view("nul\0key", 7)), std::string("a\0b", 3));
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.0f)));
}

TEST_F(PlayerPrefsTest, WrongTypeAndMissingKeysGiveTheDefault) {
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "text");
    struct Case { const char* key; int i; float f; const char* s; };
    // Each row lists what the three getters return for one key. For "f" that is -1, 2.5 and "def":
    // GetFloat finds the value and the other two fall back, since a stored number is not converted
    // to another type.
    const Case cases[] = {{"i", 5, -1.0f, "def"}, {"f", -1, 2.5f, "def"}, {"s", -1, -1.0f, "text"}, {"missing", -1, -1.0f, "def"}};
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.i) << c.key;
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.f) << c.key;
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "def"), c.s) << c.key;
    }
    PlayerPrefs::SetFloat("i", 1.5f);  // a new type replaces the old value
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("i"), 1.5f);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("a");
    // No entry has this key. The call is accepted, and the deletion of "a" still reaches the file
    // with the Close below.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::Close();  // saves
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // The order inside one save matters: "b" and "c", already in the file, must go, while "d", set
    // afterwards, must stay.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("d", 4);  // set after DeleteAll: kept
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreNotOnDisk) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("pending", 2);

    // A second connection sees what was committed and nothing more, so it counts 1 row for "kept"
    // while "pending" exists in memory alone.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    // Has to precede the close, as sqlite3_close refuses with SQLITE_BUSY while a statement is
    // alive.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, OpenReplacesWhatMemoryHeld) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::SetInt("y", 1);
    PlayerPrefs::Close();

    PlayerPrefs::SetInt("x", 2);  // memory only
    // With no file open, Save succeeds and just clears the pending mark. The "z" and the DeleteAll
    // after it make changes pending again, which is what Open warns about below.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    PlayerPrefs::SetInt("z", 3);
    PlayerPrefs::DeleteAll();  // unsaved

    testing_support::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_EQ(log.Lines(engine::LogType::Warning).size(), 1u);  // the unsaved changes were dropped
    // The file wins: 1, not the 2 set in memory. The unsaved DeleteAll did not reach it either, so
    // "y" is still there.
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("y"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("z"));
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
}

// An unreadable file does not make Open fail. It is renamed to prefs.sqlite.bad with its bytes
// unchanged, one error is logged, and a new database takes its place.
TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::string garbage = "this is not a database at all, just some bytes that were left behind......";
    WriteBytes(File(), garbage);
    testing_support::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains(".bad"));
    std::filesystem::path bad = File();
    bad += ".bad";
    ASSERT_TRUE(std::filesystem::exists(bad));
    std::ifstream in(bad, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));

    // The replacement has to be a working store, so a value goes out and back through a close and
    // a second open.
    PlayerPrefs::SetInt("fresh", 9);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 9);
}

TEST_F(PlayerPrefsTest, DamagedDatabaseIsMovedAside) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    // 200 values of 100 characters make at least 20000 bytes, so the noise below, which ends at
    // 4196 + 8192 = 12388, falls inside the file.
    for (int k = 0; k < 200; ++k) PlayerPrefs::SetString("key" + std::to_string(k), std::string(100, 'x'));
    PlayerPrefs::Close();
    // Overwrite the middle of the file (keeping the header) with noise.
    {
        // The in flag together with out opens the file without truncating it. With out alone the
        // header would be lost as well.
        std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
        // Leaves the first 4096 bytes alone, so the file still starts like a database and the
        // damage shows further in.
        f.seekp(4096 + 100);
        // The cast keeps the low byte: 7, 138, 13 and so on. As 131 is odd, the sequence runs
        // through 256 different values before it repeats.
        for (int k = 0; k < 8192; ++k) f.put(static_cast<char>(k * 131 + 7));
    }
    testing_support::LogCapture log;
    EXPECT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_GE(log.Lines(engine::LogType::Error).size(), 1u);
    std::filesystem::path bad = File();
    bad += ".bad";
    EXPECT_TRUE(std::filesystem::exists(bad));
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedAndKeepsTheChanges) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("a", 1);
    // Another connection holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write, so the Save below
    // finds the database busy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        testing_support::LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
        EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
    }
    // Ending the transaction frees the lock. The next Save then writes the same pending change
    // without a new SetInt.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, WithoutAFileTheStoreWorksInMemory) {
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("m", 3);
    EXPECT_TRUE(PlayerPrefs::HasPendingChanges());
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasPendingChanges());
    EXPECT_EQ(PlayerPrefs::GetInt("m"), 3);

    testing_support::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(m_Dir.Path()));  // a folder is not a file
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
    // The folder stays where it is, unlike a damaged file, which is moved aside. The failed Open
    // also leaves "m" in memory, where a successful one would have replaced it.
    EXPECT_TRUE(std::filesystem::is_directory(m_Dir.Path()));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::GetInt("m"), 3);
}

// SQLite creates a database file but not the folders above it, so Open has to make both "a" and
// "b" first.
TEST_F(PlayerPrefsTest, OpenCreatesMissingFolders) {
    const auto nested = m_Dir.Path() / "a" / "b" / "prefs.sqlite";
    ASSERT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_EQ(PlayerPrefs::FilePath(), nested);
    EXPECT_TRUE(std::filesystem::exists(nested));
}

TEST_F(PlayerPrefsTest, ClosedFileBytesDependOnTheValuesAloneNotOnHowTheyWereSaved) {
    auto bytes = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto stepwise = m_Dir.Path() / "stepwise.sqlite";
    const auto atOnce = m_Dir.Path() / "at-once.sqlite";
    // One key replaced over several saves, a key deleted, keys first written in another order.
    ASSERT_TRUE(PlayerPrefs::Open(stepwise));
    // The version is written as 1, 2 and 3 over two saves and the one in Close, and "gone" comes
    // and goes. In SQLite such a history can leave freed space and another row order behind, which
    // must not show in the closed file.
    PlayerPrefs::SetInt("savedata_ver", 1);
    PlayerPrefs::SetString("gone", "soon");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetString("reduceVitalityTimeKey", "1704067218.650457");
    PlayerPrefs::SetInt("savedata_ver", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::SetInt("savedata_ver", 3);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(atOnce));
    // The same three final values in another order, written by the single save in Close.
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("reduceVitalityTimeKey", "1704067218.650457");
    PlayerPrefs::SetInt("savedata_ver", 3);
    PlayerPrefs::Close();

    EXPECT_EQ(bytes(stepwise), bytes(atOnce));
    EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() / "stepwise.sqlite.new"));
    // Equal bytes would also come from two files that are wrong in the same way, so the values are
    // read back too.
    ASSERT_TRUE(PlayerPrefs::Open(stepwise));
    EXPECT_EQ(PlayerPrefs::GetInt("savedata_ver"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
}

TEST_F(PlayerPrefsTest, CommitsSurviveAProcessThatStoppedWithoutClosing) {
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("savedata_ver", 41);
    PlayerPrefs::SetString("reduceVitalityTimeKey", "1704067218.650457");
    ASSERT_TRUE(PlayerPrefs::Save());
    // A second commit of the same key: the recovered value has to be 42, the last one, not 41.
    PlayerPrefs::SetInt("savedata_ver", 42);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("uncommitted", 1);
    // The commits are in the log beside the file, not yet in the file itself.
    ASSERT_GT(std::filesystem::file_size(WithSuffix(File(), "-wal")), 0u);
    // A folder of its own lets the copy keep the file name, with its log and index beside it under
    // the names SQLite looks for.
    const auto left = m_Dir.Path() / "left" / "prefs.sqlite";
    std::filesystem::create_directories(left.parent_path());
    // Has to happen before the Close, which saves "uncommitted" and moves the log's contents into
    // the file. After that no interrupted state would be left to copy.
    CopyAsLeft(File(), left);
    PlayerPrefs::Close();

    // SQLite recovers the commits from the copied log. "uncommitted" existed in memory alone, so
    // none of the copied files holds it.
    ASSERT_TRUE(PlayerPrefs::Open(left));
    EXPECT_EQ(PlayerPrefs::GetInt("savedata_ver"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("reduceVitalityTimeKey"), "1704067218.650457");
    EXPECT_FALSE(PlayerPrefs::HasKey("uncommitted"));
    PlayerPrefs::SetInt("savedata_ver", 43);
    PlayerPrefs::Close();
    // A closed file holds everything itself: nothing is left beside it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(std::filesystem::exists(WithSuffix(left, suffix))) << suffix;
    // Read through a plain connection after the side files are gone, so the 43 must stand in the
    // database itself.
    EXPECT_EQ(QueryText(left, "SELECT value FROM prefs WHERE key = 'savedata_ver'"), "43");
}

TEST_F(PlayerPrefsTest, AFileInRollbackJournalModeOpensWithItsRowsAndMovesToTheLog) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        // Builds the store's table by hand. The type column is 1 for an int, 2 for a float and 3
        // for a text, as the three getters below read them.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode=DELETE;"
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                               "INSERT INTO prefs VALUES ('savedata_ver', 1, 7), ('volume', 2, 0.25), ('name', 3, 'Ana');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Log mode is recorded in the database file, so a fresh connection can tell it. Checking
    // "delete" here shows that the later "wal" is the work of the store.
    ASSERT_EQ(QueryText(File(), "PRAGMA journal_mode"), "delete");
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("savedata_ver"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ana");
    PlayerPrefs::SetInt("savedata_ver", 8);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    EXPECT_EQ(QueryText(File(), "PRAGMA journal_mode"), "wal");
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    EXPECT_EQ(PlayerPrefs::GetInt("savedata_ver"), 8);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ana");
}

TEST_F(PlayerPrefsTest, ADamagedFileIsMovedAsideAndItsLogIsNotReplayedIntoTheNewOne) {
    const auto left = m_Dir.Path() / "left" / "prefs.sqlite";
    std::filesystem::create_directories(left.parent_path());
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("savedata_ver", 5);
    PlayerPrefs::Close();
    // The Close above put 5 into the file. The 6 is now committed to the log alone, so the copy
    // has an older file with a newer log.
    ASSERT_TRUE(PlayerPrefs::Open(File()));
    PlayerPrefs::SetInt("savedata_ver", 6);
    ASSERT_TRUE(PlayerPrefs::Save());
    CopyAsLeft(File(), left);
    PlayerPrefs::Close();
    // The file is lost; its log, with the last commit, is not.
    WriteBytes(left, std::string(8192, 'x'));

    testing_support::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(left));
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
    // The new file starts empty: nothing of the old log is replayed into it.
    EXPECT_FALSE(PlayerPrefs::HasKey("savedata_ver"));
    EXPECT_TRUE(std::filesystem::exists(WithSuffix(left, ".bad")));
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(std::filesystem::exists(WithSuffix(left, "-wal")));
    // A second open shows that the old commit does not come back after the new file has been
    // closed either.
    ASSERT_TRUE(PlayerPrefs::Open(left));
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("savedata_ver"));
}
