// The save framework with real files: round trips, interrupted saves, damaged files,
// keys, the legacy folder and the save counter.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveWriter.h"
#include "engine/utilities/Base64.h"
#include "engine/utilities/Crypto.h"
#include "engine/objects/GameObject.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/World.h"
#include "engine/nrbf/RecordBinding.h"
#include "platform/framework/BrakkenApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

using Brakken::BrakkenApp;
using Brakken::SaveData::cSaveDataComponent;
using Brakken::SaveData::cSaveDataManager;
namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;

namespace {

// Both record classes are bound under this one library name, so only the class name tells their
// streams apart; that is the part ObjectToSaveData compares.
const char* kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// One number, one text and one list, so a round trip covers three kinds of field. The defaults are
// 0 and empty: a test that reads m_Value as 0 after a start takes it as "nothing was loaded", so
// values saved beforehand must not be 0.
struct cTestRecord : cSaveDataComponent::cSaveData {
    int32_t m_Value = 0;
    std::string m_Name;
    std::vector<int32_t> m_Levels;

    // The binding is built once, at the first call, and then shared by registering, writing and
    // reading. The names given here are the ones stored in the stream;
    // SerialisedStringsAndTheXmlText looks up "m_Value" by that name.
    static const nrbf::RecordBinding<cTestRecord>& Binding() {
        static const auto b = nrbf::RecordBinding<cTestRecord>("cTestSave+cTestRecord", kLibrary)
                                  .Field("m_Value", &cTestRecord::m_Value)
                                  .Field("m_Name", &cTestRecord::m_Name)
                                  .Field("m_Levels", &cTestRecord::m_Levels);
        return b;
    }
    // Lets code that holds only a cSaveData reference serialise the record through its own
    // binding, without knowing its type.
    nrbf::ObjectPtr ToNrbf() const override { return Binding().ToObject(*this); }
};

// Another record class, to stand for "a file that holds another kind of object".
struct cOtherRecord : cSaveDataComponent::cSaveData {
    int32_t m_Other = 5;
    static const nrbf::RecordBinding<cOtherRecord>& Binding() {
        static const auto b = nrbf::RecordBinding<cOtherRecord>("cOther+cOtherRecord", kLibrary).Field("m_Other", &cOtherRecord::m_Other);
        return b;
    }
    nrbf::ObjectPtr ToNrbf() const override { return Binding().ToObject(*this); }
};

// Components are created by AddComponent without arguments and cannot be handed the fixture, so
// they reach its call list through this pointer. It points to m_Calls while a test runs and is
// null otherwise; Note checks for that.
std::vector<std::string>* g_Calls = nullptr;

class cTestSave : public cSaveDataComponent {
public:
    // The record exists from construction on, so Record() works before the load and a component
    // whose file is missing keeps these defaults.
    cTestSave() { SetSaveData(std::make_shared<cTestRecord>()); }
    // The cast holds because the constructor and ObjectToSaveData install nothing but a
    // cTestRecord. Call it again after a load rather than keeping the reference: a successful load
    // installs a new record object.
    cTestRecord& Record() { return *static_cast<cTestRecord*>(SaveData()); }

    // Registering cOtherRecord too lets a file with that record parse completely. The refusal then
    // comes from ObjectToSaveData, which is the path the "another kind of record" case needs.
    void RegisterSaveDataClasses(nrbf::SchemaRegistry& registry) const override {
        cTestRecord::Binding().RegisterIn(registry);
        cOtherRecord::Binding().RegisterIn(registry);  // readable, but not this component's record
    }
    // Fills a new record first and installs it only when every check has passed, so a refused
    // object leaves the component's present record as it was. False means the object is not this
    // component's record or its fields do not fit.
    bool ObjectToSaveData(const nrbf::Value& object) override {
        const nrbf::ClassObject* o = object.AsObject();
        // A value that is no object gives null here, and an object of another class, such as
        // cOther+cOtherRecord, fails the name comparison.
        if (!o || o->schema().name != cTestRecord::Binding().className()) return false;
        auto record = std::make_shared<cTestRecord>();
        std::string error;
        if (!cTestRecord::Binding().FromObject(*o, *record, error)) return false;
        SetSaveData(record);
        return true;
    }
    void BeforeSave() override { Note("BeforeSave"); }
    void AfterSave() override { Note("AfterSave"); }
    void BeforeLoad() override { Note("BeforeLoad"); }
    void AfterLoad() override { Note("AfterLoad"); }
    void BeforeDelete() override { Note("BeforeDelete"); }
    void AfterDelete() override { Note("AfterDelete"); }

private:
    // Adds entries such as "A:BeforeSave" to the shared list, so one list shows the order of hooks
    // within a component and between components.
    void Note(const char* what) {
        if (g_Calls) g_Calls->push_back(m_SaveKey + ":" + what);
    }
};

class cOtherSave : public cSaveDataComponent {
public:
    cOtherSave() { SetSaveData(std::make_shared<cOtherRecord>()); }
};

// What Start hands back. The pointers belong to the scene, and the next Start resets the world, so
// a Boot may be used only until then; tests read what they need from the old one first.
struct Boot {
    cSaveDataManager* manager = nullptr;
    std::vector<cTestSave*> saves;
    // Uses at(), so an index past the started keys throws instead of reading beyond the list.
    cTestSave& operator[](size_t i) { return *saves.at(i); }
};

// While it lives, no file larger than `bytes` can be written (the disk looks full).
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_Old);
        // A write past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with EFBIG instead, the "File too large" that the tests look for. It
        // must be in place before the limit is.
        m_Signal = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit goes first, so there is no moment when the limit is in
    // force and the signal can end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_Old);
        ::signal(SIGXFSZ, m_Signal);
    }
    rlimit m_Old{};
    void (*m_Signal)(int) = nullptr;
};

// While it lives, every file descriptor is taken: opening a file fails with EMFILE.
struct OpenFileLimit {
    OpenFileLimit() {
        ::getrlimit(RLIMIT_NOFILE, &m_Old);
        // dup returns the lowest free descriptor, so every number below it is in use. With 0 to 6
        // open it returns 7.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit limit = m_Old;
        // The limit is one more than the highest number a new descriptor may get. With 0 to 6 open
        // it becomes 7, so only taken numbers are allowed. Descriptors already open keep working,
        // but closing one of them while this object lives would free a number for the next open.
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &m_Old); }
    rlimit m_Old{};
};

// Reads the raw bytes, white space included. A file that is missing or cannot be opened gives an
// empty vector, the same as an empty file, so tests that care about the difference also ask
// fs::exists.
std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// Replaces the whole content or creates the file. The folder must exist already; a failed write is
// not reported here.
void Put(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test its own pair of data folders in a temporary directory. Start plays one launch of
// the game; calling it again within a test plays a restart over the same files and preferences.
class SaveFramework : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
        // The events are static and outlive a test. Their handlers capture local variables of the
        // test that subscribed them, so they are dropped before each test and again after it.
        cSaveDataManager::OnGameDataStart = {};
        cSaveDataManager::OnGameDataLoaded = {};
        cSaveDataManager::OnGameDataSaved = {};
        cSaveDataManager::OnGameDataSaveFailed = {};
        // The identifier takes part in the encryption key. It is set for each test because
        // FileOfAnotherAppIdentifierDoesNotDecrypt changes it.
        BrakkenApp::SetApplicationIdentifier("com.brakken.aqua2");
        fs::create_directories(Reliable());
        fs::create_directories(Legacy());
        BrakkenApp::SetDataFolders(Reliable(), Legacy());
        g_Calls = &m_Calls;
    }
    void TearDown() override {
        // Hooks that run while the scene is torn down are no longer recorded.
        g_Calls = nullptr;
        // The scene goes while the data folders are still set: a background save may be on its
        // way, and the reset waits for it. Clearing the folders first would take them away under
        // that save.
        engine::World::Get().Reset();
        Main::ResetForTests();
        BrakkenApp::ClearDataFolders();
        cSaveDataManager::OnGameDataStart = {};
        cSaveDataManager::OnGameDataLoaded = {};
        cSaveDataManager::OnGameDataSaved = {};
        cSaveDataManager::OnGameDataSaveFailed = {};
        WorldFixture::TearDown();
    }

    fs::path Reliable() const { return m_Dir.Path() / "files"; }
    fs::path Legacy() const { return m_Dir.Path() / "legacy"; }
    // Key "A" gives bksvg01_A.bkg, and an empty key gives bksvg01_.bkg. Suffixes such as .update
    // and .bad are added after this name.
    static std::string Name(const std::string& key) { return "bksvg01_" + key + ".bkg"; }

    // A fresh game start: a new scene object with the manager and one component per key,
    // then the first frame (which loads).
    Boot Start(const std::vector<std::string>& keys, const std::vector<bool>& encrypted = {}, bool runFrame = true) {
        // Ends the previous launch before the new one is built. Save on its way finishes here, so
        // the load that follows sees its files; component pointers from an earlier Boot are
        // invalid from now on.
        engine::World::Get().Reset();
        Main::ResetForTests();
        Boot b;
        auto* go = engine::GameObject::Create("SaveData");
        b.manager = go->AddComponent<cSaveDataManager>();
        // Set before the first frame and any save, so the whole launch writes in one mode.
        b.manager->m_WriteInBackground = m_Background;
        for (size_t i = 0; i < keys.size(); ++i) {
            cTestSave* s = go->AddComponent<cTestSave>();
            s->m_SaveKey = keys[i];
            // The list may be shorter than the keys, and the rest are plain: {"A", "B"} with
            // {true} encrypts A alone, and leaving the list out encrypts nothing.
            s->m_UseEncryption = i < encrypted.size() && encrypted[i];
            b.saves.push_back(s);
        }
        // The start-up load happens in this frame. With runFrame false the caller gets the
        // components before the load and runs the frame itself.
        if (runFrame) engine::World::Get().RunFrames(1);
        return b;
    }

    testing_support::TempDir m_Dir;
    std::vector<std::string> m_Calls;
    // Most cases look at the files as SaveGame returns: each save goes to the disk at once.
    bool m_Background = false;
};

}  // namespace

TEST_F(SaveFramework, RecordsRoundTripThroughTheirFiles) {
    Boot first = Start({"Player", "Stats"}, {false, true});
    first[0].Record().m_Value = 1500;
    first[0].Record().m_Name = "Rider";
    first[0].Record().m_Levels = {0, -1, -1};
    first[1].Record().m_Value = 42;
    first[1].Record().m_Name = "encrypted name";
    first.manager->SaveGame();

    EXPECT_TRUE(fs::exists(Reliable() / "bksvg01_Player.bkg"));
    EXPECT_TRUE(fs::exists(Reliable() / "bksvg01_Stats.bkg"));
    EXPECT_FALSE(fs::exists(Reliable() / "bksvg01_Player.bkg.update"));
    EXPECT_FALSE(fs::exists(Reliable() / "bksvg01_Stats.bkg.update"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("savedata_ver"), 1);

    // The plain file is the record's stream; the encrypted one starts with 16 non-zero IV bytes
    // and shows nothing of the record.
    auto plain = Bytes(Reliable() / "bksvg01_Player.bkg");
    // Holds only if serialising the same record twice gives the same bytes and the file has no
    // header or trailer of its own.
    EXPECT_EQ(plain, cTestRecord::Binding().Serialize(first[0].Record()).bytes);
    auto secret = Bytes(Reliable() / "bksvg01_Stats.bkg");
    // More than the 16 IV bytes and one 16-byte block. The next check then requires the rest to be
    // whole blocks, for example 16 + 160 bytes.
    ASSERT_GT(secret.size(), 32u);
    EXPECT_EQ((secret.size() - 16) % 16, 0u);
    for (int i = 0; i < 16; ++i) EXPECT_NE(secret[static_cast<size_t>(i)], 0) << "IV byte " << i;
    EXPECT_EQ(std::string(secret.begin(), secret.end()).find("encrypted name"), std::string::npos);

    // The second start builds new components with default records, so the values below can only
    // have come from the files.
    Boot second = Start({"Player", "Stats"}, {false, true});
    EXPECT_EQ(second[0].Record().m_Value, 1500);
    EXPECT_EQ(second[0].Record().m_Name, "Rider");
    EXPECT_EQ(second[0].Record().m_Levels, (std::vector<int32_t>{0, -1, -1}));
    EXPECT_EQ(second[1].Record().m_Value, 42);
    EXPECT_EQ(second[1].Record().m_Name, "encrypted name");
    EXPECT_EQ(second.manager->GetSaveDataVersion(), 1);
}

TEST_F(SaveFramework, StartUpLoadsInComponentOrderThenRaisesTheEvents) {
    std::vector<std::string> events;
    // Subscribed before Start, because both start-up events are raised during its first frame.
    cSaveDataManager::OnGameDataLoaded.Subscribe([&] { events.push_back("loaded"); });
    cSaveDataManager::OnGameDataStart.Subscribe([&] { events.push_back("start"); });
    cSaveDataManager::OnGameDataSaved.Subscribe([&] { events.push_back("saved"); });
    Boot b = Start({"A", "B"});
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "start"}));
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"A:AfterLoad", "B:AfterLoad"})) << "missing files: defaults, AfterLoad runs";
    EXPECT_EQ(Main::SaveDataManager.get(), b.manager);

    m_Calls.clear();
    b.manager->SaveGame();
    // Every record is stamped and serialised before the files are written.
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"A:BeforeSave", "B:BeforeSave", "A:AfterSave", "B:AfterSave"}));
    EXPECT_EQ(events.back(), "saved");

    m_Calls.clear();
    Start({"A", "B"});
    // BeforeLoad shows up now that the files exist; the first start, without files, ran AfterLoad
    // alone. Each component also finishes its load before the next one begins, unlike saving,
    // where all BeforeSave hooks come first.
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"A:BeforeLoad", "A:AfterLoad", "B:BeforeLoad", "B:AfterLoad"}));
}

TEST_F(SaveFramework, SaveInterruptedBeforeTheRenameLosesNothing) {
    Boot b = Start({"A", "B"}, {false, true});
    b[0].Record().m_Value = 1;
    b[1].Record().m_Value = 10;
    b.manager->SaveGame();
    auto savedA = Bytes(Reliable() / Name("A"));

    // The next save writes both copies and stops before replacing anything.
    b[0].Record().m_Value = 2;
    b[1].Record().m_Value = 20;
    // Writing a record under the .update name gives the state of a save that stopped after its
    // copies and before its renames. Both copies are complete and hold 2 and 20.
    b[0].SaveFile(Name("A") + ".update");
    b[1].SaveFile(Name("B") + ".update");

    // A save file that is present wins over a newer, complete copy beside it. The values are
    // therefore 1 and 10, both from the same save, and not 2 and 20.
    Boot after = Start({"A", "B"}, {false, true});
    EXPECT_EQ(after[0].Record().m_Value, 1) << "the last complete save";
    EXPECT_EQ(after[1].Record().m_Value, 10);
    EXPECT_EQ(Bytes(Reliable() / Name("A")), savedA);
    after.manager->SaveGame();
    EXPECT_FALSE(fs::exists(Reliable() / (Name("A") + ".update")));
    // Only A is checked: B was saved encrypted, and this start has no encryption list.
    EXPECT_EQ(Start({"A", "B"})[0].Record().m_Value, 1);
}

TEST_F(SaveFramework, CompleteUpdateCopyIsUsedWhenTheSaveFileIsMissing) {
    // An earlier build deleted the old file before moving the copy: a stop in between leaves
    // only the ".update" copy.
    Boot b = Start({"A", "B"}, {false, true});
    b[0].Record().m_Value = 7;
    b[1].Record().m_Value = 70;
    b.manager->SaveGame();
    // Renaming the finished files leaves complete copies and no save file, for a plain record and
    // for an encrypted one.
    fs::rename(Reliable() / Name("A"), Reliable() / (Name("A") + ".update"));
    fs::rename(Reliable() / Name("B"), Reliable() / (Name("B") + ".update"));
    testing_support::LogCapture log;
    Boot after = Start({"A", "B"}, {false, true});
    EXPECT_EQ(after[0].Record().m_Value, 7);
    EXPECT_EQ(after[1].Record().m_Value, 70);
    EXPECT_EQ(log.Count("read from the unfinished copy"), 2);

    // A copy cut short is not complete: ignored (and left for the next save to overwrite).
    auto copy = Bytes(Reliable() / (Name("A") + ".update"));
    // Half a stream cannot be parsed to its end. The load must then fall back to the defaults and
    // not take over the part that can be read.
    copy.resize(copy.size() / 2);
    Put(Reliable() / (Name("A") + ".update"), copy);
    Boot cut = Start({"A"});
    EXPECT_EQ(cut[0].Record().m_Value, 0);
    EXPECT_TRUE(fs::exists(Reliable() / (Name("A") + ".update")));
}

TEST_F(SaveFramework, UnreadableFileIsKeptAsideAndTheGameStartsWithDefaults) {
    struct Case {
        const char* name;
        bool encrypted;
        // Takes the bytes of a good save file and returns what is put on the disk in their place.
        // The reason beside it is a piece of text that the logged error must contain.
        std::function<std::vector<uint8_t>(const std::vector<uint8_t>& good)> spoil;
        const char* reason;
    };
    // Each row fails at a different point of reading: the stream's end, its header, no data at
    // all, the IV, the decryption, the kind of record. "encrypted, cut" drops exactly 16 bytes, so
    // the file is still an IV and whole blocks, and its length alone does not give it away.
    const Case cases[] = {
        {"truncated", false, [](auto g) { g.resize(g.size() - 7); return g; }, "stream ends inside"},
        {"garbage", false, [](auto) { return std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}; },
         "not a binary object stream"},
        {"empty", false, [](auto) { return std::vector<uint8_t>{}; }, "empty stream"},
        {"encrypted, shorter than the IV", true, [](auto g) { g.resize(10); return g; }, "Failed to read IV from stream."},
        {"encrypted, damaged", true, [](auto g) { g[g.size() - 3] ^= 0x40; return g; }, "wrong key or damaged data"},
        {"encrypted, cut", true, [](auto g) { g.resize(g.size() - 16); return g; }, ""},
        {"another kind of record", false,
         [](auto) { return cOtherRecord::Binding().Serialize(cOtherRecord()).bytes; }, "it holds a cOther+cOtherRecord"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with an empty folder. A .bad file left by the case before would push
        // this one to the name .bad.1, and the checks below look for .bad.
        fs::remove_all(Reliable());
        fs::create_directories(Reliable());
        Boot b = Start({"A"}, {c.encrypted});
        b[0].Record().m_Value = 99;
        b.manager->SaveGame();
        auto spoiled = c.spoil(Bytes(Reliable() / Name("A")));
        Put(Reliable() / Name("A"), spoiled);

        testing_support::LogCapture log;
        // Drops the calls of the first start and its save, so the last entry belongs to the start
        // that meets the damaged file.
        m_Calls.clear();
        Boot after = Start({"A"}, {c.encrypted});
        EXPECT_EQ(after[0].Record().m_Value, 0) << "defaults";
        EXPECT_EQ(m_Calls.back(), "A:AfterLoad");
        ASSERT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
        const std::string line = log.Lines(engine::LogType::Error)[0];
        EXPECT_NE(line.find("cannot be read"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_NE(line.find(Name("A") + ".bad"), std::string::npos) << line;
        EXPECT_FALSE(fs::exists(Reliable() / Name("A")));
        EXPECT_EQ(Bytes(Reliable() / (Name("A") + ".bad")), spoiled);

        // The next save writes a new file and leaves the damaged one alone.
        after[0].Record().m_Value = 5;
        after.manager->SaveGame();
        EXPECT_EQ(Bytes(Reliable() / (Name("A") + ".bad")), spoiled);
        EXPECT_EQ(Start({"A"}, {c.encrypted})[0].Record().m_Value, 5);
    }
}

TEST_F(SaveFramework, FileOfAnotherAppIdentifierDoesNotDecrypt) {
    Boot b = Start({"A"}, {true});
    b[0].Record().m_Value = 3;
    b.manager->SaveGame();
    // The same bytes are now read under another identifier. The key no longer fits, so the file is
    // treated like a damaged one: defaults in memory and the file kept as .bad.
    BrakkenApp::SetApplicationIdentifier("com.example.other");
    testing_support::LogCapture log;
    Boot after = Start({"A"}, {true});
    EXPECT_EQ(after[0].Record().m_Value, 0);
    EXPECT_TRUE(fs::exists(Reliable() / (Name("A") + ".bad")));
}

TEST_F(SaveFramework, DuplicateOrEmptyKeysLoadNothingAndWriteNothing) {
    struct Case {
        std::vector<std::string> keys;
        const char* error;
    };
    // One wrong key is enough, in either place. Two empty keys are reported as a missing key and
    // not as a duplicate, and each row logs exactly one error.
    const Case cases[] = {
        {{"A", "A"}, "A duplicate save game component with game key A has been found"},
        {{"A", ""}, "Save Data must have a key set"},
        {{"", ""}, "Save Data must have a key set"},
        {{"", "A"}, "Save Data must have a key set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fs::remove_all(Reliable());
        fs::create_directories(Reliable());
        Boot good = Start({"A"});
        good[0].Record().m_Value = 11;
        good.manager->SaveGame();
        auto before = Bytes(Reliable() / Name("A"));

        int started = 0, loaded = 0, saved = 0;
        // Subscribed after the good launch has started and saved, so the counts cover the bad
        // launch alone.
        int t1 = cSaveDataManager::OnGameDataStart.Subscribe([&] { ++started; });
        int t2 = cSaveDataManager::OnGameDataLoaded.Subscribe([&] { ++loaded; });
        int t3 = cSaveDataManager::OnGameDataSaved.Subscribe([&] { ++saved; });
        int failed = 0;
        cSaveDataManager::OnGameDataSaveFailed.Subscribe([&] { ++failed; });
        testing_support::LogCapture log;
        Boot bad = Start(c.keys);
        EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{c.error});
        // Holds even for a component whose own key is fine: with keys "A" and "" the file of A
        // holds 11, yet A stays at 0, because the load is refused for the whole set.
        EXPECT_EQ(bad[0].Record().m_Value, 0);
        EXPECT_EQ(bad[1].Record().m_Value, 0);
        EXPECT_EQ(started + loaded, 0);

        bad[0].Record().m_Value = 666;
        bad[1].Record().m_Value = 777;
        // The counter lives in the preferences, which only SetUp clears, so it carries over from
        // one case to the next. It is compared with the value read here and not with a fixed
        // number.
        int counter = bad.manager->GetSaveDataVersion();
        bad.manager->SaveGame();
        // Saving one component is refused as well, which makes two refusals with the line above.
        bad.manager->SaveGame(bad.saves[1]);
        EXPECT_EQ(Bytes(Reliable() / Name("A")), before) << "the good file is not overwritten";
        EXPECT_FALSE(fs::exists(Reliable() / Name("")));
        EXPECT_EQ(bad.manager->GetSaveDataVersion(), counter);
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(log.Count("Save data not written"), 2);
        EXPECT_EQ(failed, 2) << "both refusals are reported as failed saves";
        // The handlers capture counters of this round, so they must be gone before the next one.
        // No token was kept for this event, so it is emptied as a whole.
        cSaveDataManager::OnGameDataSaveFailed = {};
        cSaveDataManager::OnGameDataStart.Unsubscribe(t1);
        cSaveDataManager::OnGameDataLoaded.Unsubscribe(t2);
        cSaveDataManager::OnGameDataSaved.Unsubscribe(t3);
    }
}

TEST_F(SaveFramework, LegacyFolderIsReadAndMigratedByTheNextSave) {
    Boot b = Start({"A", "B"});
    b[0].Record().m_Value = 31;
    b[1].Record().m_Value = 32;
    b.manager->SaveGame();
    // Only A moves, so the next start has to read one record from each folder.
    fs::rename(Reliable() / Name("A"), Legacy() / Name("A"));

    Boot after = Start({"A", "B"});
    EXPECT_EQ(after[0].Record().m_Value, 31) << "read from the legacy folder";
    EXPECT_EQ(after[1].Record().m_Value, 32);
    // The save writes A to the regular folder and then removes the legacy copy, which a later
    // start could otherwise read as an outdated state.
    after.manager->SaveGame();
    EXPECT_TRUE(fs::exists(Reliable() / Name("A")));
    EXPECT_FALSE(fs::exists(Legacy() / Name("A"))) << "the legacy copy is deleted";
    EXPECT_EQ(Start({"A", "B"})[0].Record().m_Value, 31);
}

TEST_F(SaveFramework, SaveCounterAndSingleComponentSaves) {
    int saved = 0;
    cSaveDataManager::OnGameDataSaved.Subscribe([&] { ++saved; });

    // Before the components were gathered nothing happens at all.
    Boot early = Start({"A"}, {}, /*runFrame=*/false);
    early.manager->SaveGame();
    EXPECT_EQ(early.manager->GetSaveDataVersion(), 0);
    EXPECT_EQ(saved, 0);
    {
        // A single record is not written before the start-up load either: it holds defaults.
        testing_support::LogCapture log;
        early.manager->SaveGame(early.saves[0]);
        EXPECT_TRUE(log.Contains("Save data not written: the save files have not been loaded yet"));
    }
    EXPECT_FALSE(fs::exists(Reliable() / Name("A")));
    engine::World::Get().RunFrames(1);

    // Each full save raises the counter by one, in the manager and in the stored preference alike.
    for (int i = 1; i <= 3; ++i) {
        early.manager->SaveGame();
        EXPECT_EQ(early.manager->GetSaveDataVersion(), i);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("savedata_ver"), i);
    }
    EXPECT_EQ(saved, 3);

    early[0].Record().m_Value = 8;
    early.manager->SaveGame(early.saves[0]);
    EXPECT_EQ(early.manager->GetSaveDataVersion(), 3) << "a single component's save raises no counter";
    EXPECT_EQ(saved, 3);
    EXPECT_FALSE(fs::exists(Reliable() / (Name("A") + ".update")));
    early[0].Record().m_Value = 9;
    early.manager->SaveGame(std::string("A"));
    // A key that no component has changes nothing: A's value and the counter are as expected after
    // it.
    early.manager->SaveGame(std::string("nobody"));

    Boot again = Start({"A"});
    EXPECT_EQ(again[0].Record().m_Value, 9);
    // Three full saves and two single ones were made since the load, and only the full ones count.
    EXPECT_EQ(again.manager->GetSaveDataVersion(), 3) << "read back from the preference";
    EXPECT_EQ(again.manager->GetSaveDataComponent("A"), again.saves[0]);
    EXPECT_EQ(again.manager->GetSaveDataComponent("B"), nullptr);
}

TEST_F(SaveFramework, AFailedWriteChangesNoSaveFileLeavesNoCopyAndIsReported) {
    int saved = 0;
    cSaveDataManager::OnGameDataSaved.Subscribe([&] { ++saved; });
    Boot b = Start({"A", "B", "C"});
    for (int i = 0; i < 3; ++i) b[static_cast<size_t>(i)].Record().m_Value = i + 1;
    b.manager->SaveGame();
    ASSERT_EQ(saved, 1);
    // Kept to prove that the failed save left the three files unchanged byte for byte.
    auto a = Bytes(Reliable() / Name("A")), bb = Bytes(Reliable() / Name("B")), cc = Bytes(Reliable() / Name("C"));

    // The disk takes no file larger than 1 KiB: B's copy, which is larger, cannot be written.
    for (int i = 0; i < 3; ++i) b[static_cast<size_t>(i)].Record().m_Value = 100 + i;
    // Only B outgrows the limit: its text alone is 4096 bytes against 1024, while A and C stay
    // small. B stands in the middle, so the failure has small records on both sides of it, and
    // none of the three may be replaced.
    b[1].Record().m_Name.assign(4096, 'x');
    {
        FileSizeLimit limit(1024);
        testing_support::LogCapture log;
        int failed = 0;
        cSaveDataManager::OnGameDataSaveFailed.Subscribe([&] { ++failed; });
        b.manager->SaveGame();
        EXPECT_EQ(failed, 1);
        ASSERT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
        const std::string line = log.Lines(engine::LogType::Error)[0];
        EXPECT_NE(line.find(Name("B") + ".update"), std::string::npos) << line;
        EXPECT_NE(line.find("File too large"), std::string::npos) << "the OS reason: " << line;
    }
    for (const char* key : {"A", "B", "C"})
        EXPECT_FALSE(fs::exists(Reliable() / (Name(key) + ".update"))) << key << ": no copy is left behind";
    EXPECT_EQ(Bytes(Reliable() / Name("A")), a);
    EXPECT_EQ(Bytes(Reliable() / Name("B")), bb);
    EXPECT_EQ(Bytes(Reliable() / Name("C")), cc);
    EXPECT_EQ(b.manager->GetSaveDataVersion(), 1) << "the counter does not rise";
    EXPECT_EQ(saved, 1) << "no saved event";
    EXPECT_EQ(b.manager->FailedSaves(), 1);
    EXPECT_NE(b.manager->LastSaveError().find(Name("B") + ".update"), std::string::npos);

    // Once the disk takes the file again, the next save writes everything.
    b.manager->SaveGame();
    EXPECT_EQ(b.manager->GetSaveDataVersion(), 2);
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(Start({"A", "B", "C"})[1].Record().m_Name.size(), 4096u);
}

TEST_F(SaveFramework, EveryUnreadableFileIsKeptInACopyOfItsOwn) {
    // Six starts, each on another damaged file: the first five are kept side by side, the sixth
    // takes the place of the newest, so the earliest copies (which may hold the progress) stay.
    std::vector<std::vector<uint8_t>> damaged;
    for (int start = 0; start < 6; ++start) {
        Boot b = Start({"A"});
        b[0].Record().m_Value = 1000 + start;
        b.manager->SaveGame();
        auto bytes = Bytes(Reliable() / Name("A"));
        // Cuts 3 bytes in the first round and 8 in the last, and each round saves another value,
        // so the six damaged files all differ and can be told apart in their slots.
        bytes.resize(bytes.size() - 3 - static_cast<size_t>(start));
        damaged.push_back(bytes);
        Put(Reliable() / Name("A"), bytes);
        testing_support::LogCapture log;
        Start({"A"});
        ASSERT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
        const std::string line = log.Lines(engine::LogType::Error)[0];
        EXPECT_NE(line.find("offset "), std::string::npos) << "names where the stream failed: " << line;
    }
    const char* slots[] = {".bad", ".bad.1", ".bad.2", ".bad.3", ".bad.4"};
    // Rounds 0 to 3 keep the slots they were first given. The fifth name is checked separately,
    // because it is used twice.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Bytes(Reliable() / (Name("A") + slots[i])), damaged[static_cast<size_t>(i)]) << slots[i];
    // Round 4 filled this slot and round 5 replaced it, so damaged[4] is the one that is gone.
    EXPECT_EQ(Bytes(Reliable() / (Name("A") + ".bad.4")), damaged[5]);
    EXPECT_FALSE(fs::exists(Reliable() / (Name("A") + ".bad.5")));
}

TEST_F(SaveFramework, AFileThatCannotBeOpenedStaysAndItsRecordWaitsForIt) {
    Boot good = Start({"A"});
    good[0].Record().m_Value = 7;
    good.manager->SaveGame();
    const auto saved = Bytes(Reliable() / Name("A"));

    // A start that finds every file descriptor in use: the file cannot be opened, so it is
    // neither moved aside nor overwritten. (Only the load runs without descriptors: the
    // sanitizers need some for their own checks of new objects.)
    Boot b = Start({"A"}, {}, /*runFrame=*/false);
    {
        testing_support::LogCapture log;
        {
            // Covers the load alone. The descriptors are free again before the log is examined and
            // before the test reads files itself.
            OpenFileLimit busy;
            engine::World::Get().RunFrames(1);
        }
        ASSERT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
        const std::string line = log.Lines(engine::LogType::Error)[0];
        EXPECT_NE(line.find("Too many open files"), std::string::npos) << line;
        EXPECT_NE(line.find("stays in place"), std::string::npos) << line;
    }
    EXPECT_EQ(b[0].Record().m_Value, 0);
    // Unlike a damaged file, this one may be perfectly good. The component is marked as waiting,
    // and the mark stops later saves from writing its defaults over the file.
    EXPECT_TRUE(b.manager->IsWaitingForUnreadFile(b.saves[0]));
    EXPECT_FALSE(fs::exists(Reliable() / (Name("A") + ".bad")));

    // While it still cannot be read, the record's defaults are not written over it.
    b[0].Record().m_Value = 99;
    {
        OpenFileLimit busy;
        testing_support::LogCapture log;
        // The save first tries to read the waiting file again. That fails while the descriptors
        // are taken, so the save is refused: the file keeps 7, the counter stays at 1 and one
        // failed save is counted.
        b.manager->SaveGame();
        EXPECT_TRUE(log.Contains("Save data of A not written: its save file could not be read"));
    }
    EXPECT_EQ(Bytes(Reliable() / Name("A")), saved);
    EXPECT_EQ(b.manager->GetSaveDataVersion(), 1);
    EXPECT_EQ(b.manager->FailedSaves(), 1);

    // The next save reads it first: the record holds the file's progress again and is saved.
    testing_support::LogCapture log;
    b.manager->SaveGame();
    EXPECT_TRUE(log.Contains("Save data of A read at a later attempt"));
    // The file wins over what was set in the meantime: the 99 from above is replaced by the 7 read
    // from the disk, and that 7 is what gets saved.
    EXPECT_EQ(b[0].Record().m_Value, 7);
    EXPECT_FALSE(b.manager->IsWaitingForUnreadFile(b.saves[0]));
    EXPECT_EQ(b.manager->GetSaveDataVersion(), 2);
    EXPECT_EQ(Start({"A"})[0].Record().m_Value, 7);
}

TEST_F(SaveFramework, SomethingOtherThanAFileInTheWayIsMovedAsideOnce) {
    Boot b = Start({"A", "B", "C"});
    for (int i = 0; i < 3; ++i) b[static_cast<size_t>(i)].Record().m_Value = i + 1;
    b.manager->SaveGame();

    // At the next start A is a folder (with a file in it) and B a named pipe.
    fs::remove(Reliable() / Name("A"));
    fs::create_directories(Reliable() / Name("A"));
    // A file inside shows later that the folder was moved with its content and not emptied or
    // replaced.
    Put(Reliable() / Name("A") / "inside", {1, 2, 3});
    fs::remove(Reliable() / Name("B"));
    // A plain open of a pipe for reading blocks until someone opens it for writing. The start has
    // to find out what stands there without waiting on it, or this test would hang.
    ASSERT_EQ(::mkfifo((Reliable() / Name("B")).c_str(), 0600), 0);
    Boot after;
    {
        testing_support::LogCapture log;
        after = Start({"A", "B", "C"});
        EXPECT_TRUE(log.Contains(Name("A") + " is a directory, not a save file; moved aside as"));
        EXPECT_TRUE(log.Contains(Name("B") + " is a named pipe (FIFO), not a save file; moved aside as"));
        // Something that is not a save file is reported, but not as an error, unlike a damaged
        // save file.
        EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
    }
    EXPECT_EQ(after[0].Record().m_Value, 0);
    EXPECT_EQ(after[2].Record().m_Value, 3);
    EXPECT_TRUE(fs::is_directory(Reliable() / (Name("A") + ".bad")));
    EXPECT_EQ(Bytes(Reliable() / (Name("A") + ".bad") / "inside"), (std::vector<uint8_t>{1, 2, 3}));

    // A folder that appears in the way of C during the run, and one in the way of B's copy: the
    // save moves them aside too, and every record is written.
    fs::remove(Reliable() / Name("C"));
    fs::create_directories(Reliable() / Name("C"));
    // This one stands in the way of the temporary copy and not of the save file. With the folder
    // at C that makes the two moves counted below.
    fs::create_directories(Reliable() / (Name("B") + ".update"));
    for (int i = 0; i < 3; ++i) after[static_cast<size_t>(i)].Record().m_Value = 10 + i;
    {
        testing_support::LogCapture log;
        after.manager->SaveGame();
        EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
        EXPECT_EQ(log.Count("moved aside as"), 2);
    }
    EXPECT_EQ(after.manager->FailedSaves(), 0);
    Boot third = Start({"A", "B", "C"});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(third[static_cast<size_t>(i)].Record().m_Value, 10 + i);
}

TEST_F(SaveFramework, DeleteSaveRemovesEveryCopySoNothingComesBack) {
    Boot b = Start({"A", "B"});
    b[0].Record().m_Value = 1;
    b[1].Record().m_Value = 2;
    b.manager->SaveGame();
    // B now also lies in the legacy folder, and the next line gives A an .update copy. Both are
    // places a start reads from when the save file is missing, so a delete that left them would
    // bring the old records back.
    Put(Legacy() / Name("B"), Bytes(Reliable() / Name("B")));
    b[0].SaveFile(Name("A") + ".update");
    m_Calls.clear();
    b.manager->DeleteSave();
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"A:BeforeDelete", "A:AfterDelete", "B:BeforeDelete", "B:AfterDelete"}));
    EXPECT_FALSE(fs::exists(Reliable() / Name("A")));
    EXPECT_FALSE(fs::exists(Reliable() / Name("B")));
    EXPECT_FALSE(fs::exists(Legacy() / Name("B")));
    EXPECT_FALSE(fs::exists(Reliable() / (Name("A") + ".update")));
    Boot after = Start({"A", "B"});
    EXPECT_EQ(after[0].Record().m_Value, 0);
    EXPECT_EQ(after[1].Record().m_Value, 0);
}

TEST_F(SaveFramework, TheKeyNeverReachesTheLog) {
    // Captures from the first start on, so the encrypting save and the failed decryption are both
    // covered.
    testing_support::LogCapture log;
    Boot b = Start({"A"}, {true});
    b[0].Record().m_Value = 1;
    b.manager->SaveGame();
    auto bytes = Bytes(Reliable() / Name("A"));
    // The IV takes bytes 0 to 15, so byte 20 lies in the encrypted data.
    bytes[20] ^= 1;
    Put(Reliable() / Name("A"), bytes);
    Start({"A"}, {true});
    // Without a logged line the loop below would pass and prove nothing.
    ASSERT_FALSE(log.Lines().empty());
    const std::string id = BrakkenApp::GetUniqueGameID();
    // The identifier is Base64 text. Its decoded bytes in hex are the other form in which the key
    // could show up in a log line, so both are searched for.
    const std::string hex = engine::Crypto::ToHex(*engine::Base64::Decode(id));
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(id), std::string::npos) << line;
        EXPECT_EQ(line.find(hex), std::string::npos) << line;
    }
}

TEST_F(SaveFramework, SerialisedStringsAndTheXmlText) {
    Boot b = Start({"A"});
    b[0].Record().m_Value = 12;
    auto text = b[0].SerializeObjectToString(b[0].Record());
    ASSERT_TRUE(text);
    // Comes back as a general value and not as a cTestRecord, so the field is looked up by its
    // stored name.
    nrbf::Value back = b[0].DeserializeObjectFromString(*text);
    ASSERT_NE(back.AsObject(), nullptr);
    EXPECT_EQ(*(*back.AsObject())["m_Value"].Get<int32_t>(), 12);
    // Text that cannot be decoded gives a null value instead of an exception. On the way out, a
    // bare cSaveData gives no text at all.
    EXPECT_TRUE(b[0].DeserializeObjectFromString("not base64!").IsNull());
    EXPECT_FALSE(b[0].SerializeObjectToString(cSaveDataComponent::cSaveData()));
    EXPECT_EQ(b[0].GetXMLSerialisationString(), "Can't get xml serialsation in non editor builds");
}

// ---- the background writer ----

namespace {

// Holds the background writer at its first step until released.
class WriterGate {
public:
    // The observer runs on the writer's thread and blocks it there. It first notes that the writer
    // has arrived and wakes WaitUntilReached, then sleeps until Open. Once the gate is open, later
    // steps pass through without waiting.
    WriterGate() {
        m_Watch = Brakken::SaveData::cSaveWriter::SetStepObserver([this](Brakken::SaveData::cSaveWriter::eStep, const std::string&) {
            std::unique_lock lock(m_Mutex);
            m_Reached = true;
            m_Changed.notify_all();
            m_Changed.wait(lock, [this] { return m_Open; });
        });
    }
    // Opens the gate even when a test leaves early, so the writer is not left asleep in the
    // observer while the gate is destroyed.
    ~WriterGate() { Open(); }
    // Returns at once if the writer has already arrived, because the flag is checked under the
    // lock before waiting; no wake-up can be missed.
    void WaitUntilReached() {
        std::unique_lock lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Reached; });
    }
    void Open() {
        std::lock_guard lock(m_Mutex);
        m_Open = true;
        m_Changed.notify_all();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Reached = false, m_Open = false;
    engine::Subscription m_Watch;  // last: it ends first
};

class BackgroundSaves : public SaveFramework {
protected:
    // Set in the constructor, which runs before SetUp and the test body, so each Start of these
    // tests writes in the background.
    BackgroundSaves() { m_Background = true; }
};

}  // namespace

TEST_F(BackgroundSaves, SaveGameReturnsBeforeTheDiskAndTheNextFramesReportIt) {
    int saved = 0;
    cSaveDataManager::OnGameDataSaved.Subscribe([&] { ++saved; });
    Boot b = Start({"A", "B"}, {false, true});
    b[0].Record().m_Value = 5;
    b[1].Record().m_Value = 50;
    {
        WriterGate gate;
        b.manager->SaveGame();
        gate.WaitUntilReached();
        // The records are serialised, the writer holds at its first copy: nothing replaced yet.
        EXPECT_EQ(m_Calls.back(), "B:BeforeSave");
        EXPECT_FALSE(fs::exists(Reliable() / Name("A")));
        EXPECT_TRUE(b.manager->SaveInFlight());
        // Frames are where finished saves are reported. Running two while the writer is held shows
        // that they neither wait for it nor report too early.
        engine::World::Get().RunFrames(2);
        EXPECT_EQ(saved, 0) << "not reported before it is on the disk";
        EXPECT_EQ(b.manager->GetSaveDataVersion(), 0);
        // A change after SaveGame returned is not in this save.
        b[0].Record().m_Value = 6;
        // From here the writer runs on. The loop below gives the manager frames until it has taken
        // in the result, and the events and AfterSave come with that. The file holds 5, since the
        // 6 was set after the record had been serialised.
        gate.Open();
    }
    while (b.manager->SaveInFlight()) engine::World::Get().RunFrames(1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(b.manager->GetSaveDataVersion(), 1);
    EXPECT_EQ(m_Calls.back(), "B:AfterSave");
    Boot after = Start({"A", "B"}, {false, true});
    EXPECT_EQ(after[0].Record().m_Value, 5);
    EXPECT_EQ(after[1].Record().m_Value, 50);
}

TEST_F(BackgroundSaves, SavesReachTheDiskInOrderAndPauseQuitAndLoadsWaitForThem) {
    int saved = 0;
    cSaveDataManager::OnGameDataSaved.Subscribe([&] { ++saved; });
    Boot b = Start({"A"});
    // Odd rounds save the one record, even rounds save everything. Of the 20 saves, 10 are full
    // ones and raise the saved event, and the last round, 20, is one of them.
    for (int i = 1; i <= 20; ++i) {
        b[0].Record().m_Value = i;
        if (i % 2)
            b.manager->SaveGame(b.saves[0]);  // one record alone
        else
            b.manager->SaveGame();
    }
    engine::World::Get().SetApplicationPaused(true);  // the system may stop a paused app
    EXPECT_FALSE(b.manager->SaveInFlight());
    EXPECT_EQ(saved, 10);
    engine::World::Get().SetApplicationPaused(false);
    EXPECT_EQ(Start({"A"})[0].Record().m_Value, 20) << "the last save is the one on the disk";

    // Quitting (the scene goes) and loading again wait for the save on its way.
    Boot c = Start({"A"});
    c[0].Record().m_Value = 77;
    c.manager->SaveGame();
    // The save is still on its way when the scene goes. The reset waits for it and reports it too,
    // which takes the count from 10 to 11.
    engine::World::Get().Reset();
    EXPECT_EQ(saved, 11);
    EXPECT_EQ(Start({"A"})[0].Record().m_Value, 77);

    Boot d = Start({"A"});
    d[0].Record().m_Value = 78;
    d.manager->SaveGame();
    // Loads straight after the save was handed over. If the load did not wait, it could read the
    // file from before and bring back 77.
    d.manager->LoadSaveGame();
    EXPECT_EQ(d[0].Record().m_Value, 78);
}

TEST_F(BackgroundSaves, AFailedBackgroundSaveIsReportedAtTheNextFrame) {
    Boot b = Start({"A"});
    b[0].Record().m_Value = 1;
    b.manager->SaveGame();
    // Waits until the first save is on the disk, so the bytes read next are that save's.
    b.manager->Flush();
    const auto before = Bytes(Reliable() / Name("A"));
    b[0].Record().m_Name.assign(4096, 'x');
    int failed = 0, saved = 0;
    cSaveDataManager::OnGameDataSaveFailed.Subscribe([&] { ++failed; });
    cSaveDataManager::OnGameDataSaved.Subscribe([&] { ++saved; });
    testing_support::LogCapture log;
    {
        // The limit holds for the whole process and so for the writer's thread too. Flush has to
        // come before the limit is lifted, or the writer might write without it. Flush also raises
        // the event: no frame runs before failed is checked.
        FileSizeLimit limit(1024);
        b.manager->SaveGame();
        b.manager->Flush();
    }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(b.manager->FailedSaves(), 1);
    EXPECT_TRUE(log.Contains("File too large"));
    EXPECT_EQ(Bytes(Reliable() / Name("A")), before);
    EXPECT_FALSE(fs::exists(Reliable() / (Name("A") + ".update")));
}

// A writer killed at each point between its steps (a child process that ends there): the next
// start finds every record as the last complete save or the one in flight left it, never older
// and never defaults.
TEST_F(BackgroundSaves, AWriterKilledBetweenAnyTwoStepsLosesAtMostTheSaveInFlight) {
    // The observer is told of a step once it is done, so killAt 1 stops after the first copy and
    // killAt 5 after the folder sync. There is no sixth step, so the child finishes in that round
    // and serves as the check on the number of steps.
    for (int killAt = 1; killAt <= 6; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        {
            Boot b = Start({"A", "B"}, {false, true});
            b[0].Record().m_Value = 1;
            b[1].Record().m_Value = 10;
            // fork copies only the calling thread. A writer started here would have no thread in
            // the child, so the parent saves without one and the child starts its own.
            b.manager->m_WriteInBackground = false;  // the child starts the writer of its own
            b.manager->SaveGame();
            b.manager->m_WriteInBackground = true;
            b[0].Record().m_Value = 2;
            b[1].Record().m_Value = 20;
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                int steps = 0;
                const engine::Subscription watch =
                    Brakken::SaveData::cSaveWriter::SetStepObserver([&](Brakken::SaveData::cSaveWriter::eStep, const std::string&) {
                    // _exit ends the whole process from the writer's thread at once, without
                    // destructors or clean-up, much as a kill would. Code 3 tells this end from a
                    // normal one, which gives 0.
                    if (++steps == killAt) ::_exit(3);
                });
                b.manager->SaveGame();
                // Keeps the child alive until the writer is through; otherwise the exit below
                // could come before the chosen step.
                b.manager->Flush();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // The child must have ended by one of its two _exit calls. A crash by a signal would
            // otherwise pass for a planned stop.
            ASSERT_TRUE(WIFEXITED(status));
            const bool finished = WEXITSTATUS(status) == 0;
            EXPECT_EQ(finished, killAt == 6) << "five steps: two copies, two renames, the folder sync";
        }
        Boot after = Start({"A", "B"}, {false, true});
        const int a = after[0].Record().m_Value, bb = after[1].Record().m_Value;
        EXPECT_TRUE(a == 1 || a == 2) << a;
        EXPECT_TRUE(bb == 10 || bb == 20) << bb;
        // Steps 1 and 2 write the copies, so A is still 1. Step 3 renames A's copy, and from there
        // on it is 2.
        EXPECT_EQ(a, killAt <= 2 ? 1 : 2) << "nothing is replaced before every copy is written";
        // Step 4 renames B's copy. Stopping at step 3 therefore leaves A at 2 and B at 10: each
        // record is whole, but the two come from different saves.
        EXPECT_EQ(bb, killAt <= 3 ? 10 : 20);
        // The save after it goes through as usual.
        after[0].Record().m_Value = 3;
        // Copies left by the killed writer may still lie there, and this save has to get past
        // them.
        after.manager->SaveGame();
        after.manager->Flush();
        EXPECT_EQ(Start({"A", "B"}, {false, true})[0].Record().m_Value, 3);
        // The next round starts without save files, so it cannot pass on values left by this one.
        for (const char* key : {"A", "B"}) fs::remove(Reliable() / Name(key));
    }
}
