// The game's save records against the runtime's own binary formatter (the mono peer,
// tests/peers/nrbf/SaveRecords.cs): its streams of every record read into ours and are written
// back byte for byte, and player files of an older and a newer build of the class load through
// the save manager.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Achievements.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataComponent_RemoteData.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "platform/framework/BrakkenApp.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MonoPeer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"
#include "tests/data/save/SaveFolderTest.h"

using Brakken::BrakkenApp;
using Brakken::SaveData::cSaveDataManager;
using Player = cSaveDataComponent_Player::cSaveDataPlayer;
namespace fs = std::filesystem;
namespace nrbf = engine::nrbf;

namespace {

// The peer writes its streams into a folder once, and the tests use them in two ways. They pass a
// stream through a record and compare the bytes, or put it in place of a save file and call
// Start() to load it through the manager, with a log capture showing what the load reported.
class SaveRecordsPeer : public save_test::SaveFolderTest {
protected:
    // The peer is started once for the suite, since its output is the same for every test. Tests
    // read its files or copy them into their own save folder and leave the originals unchanged.
    static void SetUpTestSuite() { s_Peer.Start("records"); }
    static void TearDownTestSuite() { s_Peer.Stop(); }
    void SetUp() override {
        SaveFolderTest::SetUp();
        // A peer that ran and failed is an error, while one that is not installed is a skip.
        // Failure is tested first so that it cannot pass as a skip.
        if (s_Peer.failed) FAIL() << s_Peer.whyNot;
        if (!s_Peer.exe) GTEST_SKIP() << "MS-NRBF peer unavailable: " << s_Peer.whyNot;
    }

    static std::vector<std::uint8_t> PeerFile(const std::string& name) {
        // The folder is dereferenced without a check, which relies on SetUp having ended the test
        // when no peer was available. PeerFile("player") reads player.net.bin.
        return testing_support::ReadBytes(*s_Peer.folder / (name + ".net.bin"));
    }

    // A start of the game's save object: the manager and the player component (and the
    // statistics component), then the first frame.
    cSaveDataManager* Start(bool withStats = false) {
        engine::World::Get().Reset();
        Main::ResetForTests();
        engine::GameObject* go = engine::GameObject::Create("SaveData");
        auto* manager = go->AddComponent<cSaveDataManager>();
        go->AddComponent<cSaveDataComponent_Player>()->m_SaveKey = "player";
        // The statistics are added on request. Encryption stays at its default here, because the
        // peer's streams are copied in as they are.
        if (withStats) go->AddComponent<cSaveDataComponent_Stats>()->m_SaveKey = "stats";
        // Files have to be in the save folder before Start() is called, as the load is over once
        // this frame has run.
        engine::World::Get().RunFrames(1);
        return manager;
    }

    // Reads a stream with the record's classes, takes it into a record and writes it again.
    template <class R>
    static std::vector<std::uint8_t> ThroughOurRecord(const std::vector<std::uint8_t>& bytes) {
        nrbf::SchemaRegistry registry;
        // The reader needs the record's classes in its registry before it meets them in the
        // stream, so registration comes before Read.
        R::RegisterNrbfClasses(registry);
        nrbf::ReadResult read = nrbf::NrbfReader(registry).Read(bytes);
        EXPECT_TRUE(read.ok()) << read.error;
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded above and an empty result is returned. It cannot match the peer's file, so the
        // caller's comparison fails too.
        if (!read.ok()) return {};
        R record;
        std::string error;
        EXPECT_TRUE(R::FromNrbf(*read.root.AsObject(), record, error)) << error;
        // The bytes come from the record's own fields and not from the object that was read. A
        // member lost or altered on the way in would therefore change the output.
        nrbf::WriteResult written = nrbf::NrbfWriter().Write(nrbf::Value(record.ToNrbf()));
        EXPECT_TRUE(written.ok()) << written.error;
        return written.bytes;
    }

    static inline testing_support::PeerRun s_Peer;
};

}  // namespace

TEST_F(SaveRecordsPeer, EveryRecordOfTheRuntimeReadsIntoOursAndIsWrittenBackByteForByte) {
    // Null texts (a pack entry, a gift-code result, remote configuration slots) stay null.
    EXPECT_EQ(ThroughOurRecord<Player>(PeerFile("player")), PeerFile("player"));
    EXPECT_EQ(ThroughOurRecord<cSaveDataComponent_Stats::cSaveDataStats>(PeerFile("stats")), PeerFile("stats"));
    EXPECT_EQ(ThroughOurRecord<cSaveDataComponent_RemoteData::cSaveDataRemoteData>(PeerFile("remotedata")),
              PeerFile("remotedata"));
    EXPECT_EQ(ThroughOurRecord<Brakken::SaveData::cSaveDataComponent_Achievements::cSaveDataAchievements>(
                  PeerFile("achievements")),
              PeerFile("achievements"));
}

TEST_F(SaveRecordsPeer, APlayerFileOfAnOlderBuildLoadsAndIsMigrated) {
    testing_support::WriteBytes(Reliable() / "bksvg01_player.bkg", PeerFile("player-older"));
    testing_support::LogCapture log;
    Start();
    const Player& p = *Main::SaveDataPlayer();
    EXPECT_EQ(p.Coins(), 18250) << "the members the file has are taken";
    // The name mixes quotes with a two-byte and a three-byte UTF-8 character, so text that is cut
    // or re-encoded would show.
    EXPECT_EQ(p.EnteredPlayerName(), "Kai \"the fast\" \xc3\xa9\xe4\xb8\xad");
    // The array keeps the length found in the file and is not resized at load.
    EXPECT_EQ(p.m_ChestSlotTypes.size(), 16u) << "the older build's 16 chest slots";
    // One line per member the file lacks.
    for (const char* member : {"m_LeagueStandings", "m_UsedRaceTypes", "m_ViewedRaceTypes", "m_PurchasedPacks",
                               "m_FinishesInARow", "m_DNFInARow", "m_WhatsNewVersion", "m_bCharacterOwned",
                               "<CoinMultiple>k__BackingField", "<PreviousCoins>k__BackingField",
                               "new_m_ChestSlotIslands", "new_m_ChestSlotTypes"})
        EXPECT_EQ(log.Count(std::string("member ") + member + " is not in the file"), 1) << member;
    // Missing members are reported, but they do not count as errors, since an older file is an
    // expected input.
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
    // The migration ran on the record as usual: the arrays it builds when absent are there, and
    // the characters follow the islands owned (0, 2, 4, ...).
    EXPECT_EQ(p.m_LeagueStandings, std::vector<std::int32_t>(16, -1));
    EXPECT_EQ(p.m_UsedRaceTypes, std::vector<std::int32_t>(32, -1));
    EXPECT_EQ(p.m_PurchasedPacks.size(), 32u);
    ASSERT_EQ(p.m_bCharacterOwned.size(), 16u);
    // Even indexes are owned and odd ones are not, which makes 8 of the 16.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p.m_bCharacterOwned[static_cast<size_t>(i)], i % 2 == 0) << i;
    // One line is logged for each of the 16 characters, owned or not, so this count is not the
    // number owned.
    EXPECT_EQ(log.Count("CHARACTER UNLOCKED "), 16);
    EXPECT_EQ(p.m_FinishesInARow, 0) << "a scalar the file lacks keeps its default";
}

TEST_F(SaveRecordsPeer, APlayerFileOfANewerBuildLoadsAndTheNextSaveWritesOurClass) {
    testing_support::WriteBytes(Reliable() / "bksvg01_player.bkg", PeerFile("player-newer"));
    cSaveDataManager* manager = nullptr;
    {
        // This capture ends with the block, before the save and the second start, so the two loads
        // are counted separately.
        testing_support::LogCapture log;
        manager = Start();
        for (const char* member : {"m_SeasonPassLevel", "m_SeasonPassName", "m_SeasonPassRewards"})
            EXPECT_EQ(log.Count(std::string("member ") + member + " of the file is not in the class; skipped"), 1) << member;
        EXPECT_EQ(log.Lines(engine::LogType::Warning).size(), 3u) << "what the record does not take is a warning";
        // Three lines in total match the three skipped members, so nothing was reported as missing
        // from the newer file.
        EXPECT_EQ(log.Count("member "), 3);
    }
    const Player& p = *Main::SaveDataPlayer();
    EXPECT_EQ(p.Coins(), 18250);
    EXPECT_EQ(p.m_nNumberOfRaces, 412);
    EXPECT_EQ(p.m_FinishesInARow, 4);
    // A null text in the file stays an absent value and does not become an empty string.
    EXPECT_FALSE(p.m_PurchasedPacks[1].has_value());

    // Saving writes only the members our class has, so the three skipped ones are gone from the
    // file afterwards.
    manager->SaveGame();
    testing_support::LogCapture log;
    Start();
    // No line at all means that the file has neither extra nor missing members. The coins below
    // show that the progress survived the rewrite.
    EXPECT_EQ(log.Count("member "), 0) << "the file now holds the class as the game has it";
    EXPECT_EQ(Main::SaveDataPlayer()->Coins(), 18250);
}

TEST_F(SaveRecordsPeer, ANewerBuildsMembersOfAClassOfItsOwnAreSkippedAndTheRecordsKeepTheirProgress) {
    testing_support::WriteBytes(Reliable() / "bksvg01_player.bkg", PeerFile("player-seasonpass"));
    testing_support::WriteBytes(Reliable() / "bksvg01_stats.bkg", PeerFile("stats-seasonpass"));
    testing_support::LogCapture log;
    // The statistics component is needed here, or the second file would not be read and half of
    // the expected warnings would be missing.
    Start(/*withStats=*/true);
    const Player& p = *Main::SaveDataPlayer();
    EXPECT_EQ(p.Coins(), 18250);
    EXPECT_EQ(p.m_nNumberOfRaces, 412);
    EXPECT_EQ(p.EnteredPlayerName(), "Kai \"the fast\" \xc3\xa9\xe4\xb8\xad");
    const auto& stats = *Main::SaveDataStats();
    EXPECT_EQ(stats.GetRateMeShowCount(), 2);
    ASSERT_EQ(stats.m_SaveStats.size(), 40u);
    // 4.5 has an exact float value, so equality is a fair test.
    EXPECT_EQ(stats.m_SaveStats[3], 4.5f);
    // Each record says at warning level which members it skipped, the single one and the array.
    for (const char* file : {"bksvg01_player.bkg", "bksvg01_stats.bkg"}) {
        // The full path ties each line to its file. Without it, the same member skipped in both
        // files would be counted twice.
        const std::string prefix = "Save file " + (Reliable() / file).string() + ": member ";
        // The space after the name matters: it keeps this from also matching the line about
        // m_SeasonPasses.
        EXPECT_EQ(log.Count(prefix + "m_SeasonPass of the file is not in the class; skipped (class cSeasonPass)"), 1) << file;
        EXPECT_EQ(log.Count(prefix + "m_SeasonPasses of the file is not in the class; skipped (class cSeasonPass[])"), 1) << file;
    }
    // Two files with two skipped members each make four, so nothing else was worth a warning.
    EXPECT_EQ(log.Lines(engine::LogType::Warning).size(), 4u) << testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << testing::PrintToString(log.Lines());
    EXPECT_TRUE(fs::exists(Reliable() / "bksvg01_player.bkg")) << "the file is taken, not moved aside";
}

TEST_F(SaveRecordsPeer, CoinsKeptAsAnotherTypeConvertWhenTheyAreAnIntegerAndWarnOtherwise) {
    // Taken from a fresh record, so the expected value follows the class if its default changes.
    const std::int32_t defaults = Player().m_Coins;
    struct Case {
        const char* file;
        std::int32_t coins;
        engine::LogType level;
        const char* line;
    };
    // The 64-bit 18250 fits the 32-bit member, so it is converted and noted at ordinary log level.
    // The double and the string are not converted, whatever they hold: the coins keep their
    // default, and a warning says so.
    const Case cases[] = {
        {"player-coins-long", 18250, engine::LogType::Log,
         "member m_Coins is Int64 in the file, Int32 in the class; its value was converted"},
        {"player-coins-double", defaults, engine::LogType::Warning,
         "member m_Coins is Double in the file, Int32 in the class; it keeps its default"},
        {"player-coins-string", defaults, engine::LogType::Warning,
         "member m_Coins is String in the file, Int32 in the class; it keeps its default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case overwrites the same file and starts again, so no value is left from the case
        // before.
        testing_support::WriteBytes(Reliable() / "bksvg01_player.bkg", PeerFile(c.file));
        testing_support::LogCapture log;
        Start();
        const Player& p = *Main::SaveDataPlayer();
        EXPECT_EQ(p.Coins(), c.coins);
        // The number of races is an intact member of the same file. It shows that a type mismatch
        // costs that one member and not the record.
        EXPECT_EQ(p.m_nNumberOfRaces, 412) << "the rest of the record loads";
        EXPECT_EQ(log.Count(c.line), 1) << testing::PrintToString(log.Lines());
        // A conversion must give no warning, and a refused value exactly one.
        EXPECT_EQ(log.Lines(engine::LogType::Warning).size(), c.level == engine::LogType::Warning ? 1u : 0u);
    }
}
