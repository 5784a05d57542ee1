// The reader and writer against the runtime's own binary formatter (mono).
#include <gtest/gtest.h>

#include "tests/engine/nrbf/NrbfTestSupport.h"
#include "tests/support/TempDir.h"

using namespace engine::nrbf;
using namespace nrbf_test;

namespace {

// Each name is also a file stem: the peer's "write" run leaves name.net.bin and name.net.txt, and
// the last test adds name.ours.bin. A name added here needs a matching case in the peer.
const char* const kCases[] = {"record", "player", "empty", "strings", "nulls", "shared", "idgap", "rootstring"};

// The peer runs once for the whole suite and its folder is shared by the tests. They stay
// independent of order because the peer's .net files are only read, and our own output goes to
// .ours names.
class NrbfPeer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_Peer.Start("write"); }
    static void TearDownTestSuite() { s_Peer.Stop(); }
    void SetUp() override {
        // A peer that failed is an error, while one that is not available only skips the tests.
        // Either way the test body does not run, so the bodies can dereference the peer's folder
        // and exe.
        if (s_Peer.failed) FAIL() << s_Peer.whyNot;
        if (!s_Peer.exe) GTEST_SKIP() << "MS-NRBF peer unavailable: " << s_Peer.whyNot;
    }
    static std::filesystem::path Dir() { return *s_Peer.folder; }

    static inline testing_support::PeerRun s_Peer;
};

// The initial values are part of the expected data: together with the changes in PeerPlayer they
// must equal the record in player.net.bin, or the byte comparison fails. Array sizes count too, as
// each length is written to the stream.
struct PlayerLike {
    std::vector<bool> m_PlayerSettings = std::vector<bool>(20, false);
    int32_t m_Coins = 1500, m_Gems = 25, m_JetskiPopupType = -1;
    std::string m_ResultCode;
    float m_originVelocity = 1.0f;
    int32_t m_Vitalitys = 30;
    std::vector<int32_t> m_ChestSlotTypes = std::vector<int32_t>(32, 0);
    int64_t m_MainChestDateBinary = 637000000000000000LL;
    Grid<int32_t> m_JetskiCustomisationLevel{64, 3};
    Grid<int32_t> m_JetskiCustomisationEquipped{64, 3};
    std::string m_PlayerName;
    uint32_t m_GameTimeSeconds = 3600;
    std::vector<int32_t> m_JetskiLevel;
    std::vector<std::string> m_PurchasedPacks = std::vector<std::string>(32);
    std::string m_WhatsNewVersion;
    float CoinMultiple = 1.5f;
    int32_t PreviousCoins = 77;
    std::vector<int32_t> new_m_ChestSlotIslands = std::vector<int32_t>(32, 0);
};

// The order of the Field calls is the member order in the stream, so moving one breaks the byte
// comparison even when names and types still agree. The names must be the runtime's own: "+" joins
// a nested class to its outer class, and "<CoinMultiple>k__BackingField" is the hidden field of a
// C# auto-property.
const RecordBinding<PlayerLike>& PlayerBinding() {
    static const auto b = RecordBinding<PlayerLike>("Peer.cOuter+cInner", kPeerLibrary)
                              .Field("m_PlayerSettings", &PlayerLike::m_PlayerSettings)
                              .Field("m_Coins", &PlayerLike::m_Coins)
                              .Field("m_Gems", &PlayerLike::m_Gems)
                              .Field("m_JetskiPopupType", &PlayerLike::m_JetskiPopupType)
                              .Field("m_ResultCode", &PlayerLike::m_ResultCode)
                              .Field("m_originVelocity", &PlayerLike::m_originVelocity)
                              .Field("m_Vitalitys", &PlayerLike::m_Vitalitys)
                              .Field("m_ChestSlotTypes", &PlayerLike::m_ChestSlotTypes)
                              .Field("m_MainChestDateBinary", &PlayerLike::m_MainChestDateBinary)
                              .Field("m_JetskiCustomisationLevel", &PlayerLike::m_JetskiCustomisationLevel)
                              .Field("m_JetskiCustomisationEquipped", &PlayerLike::m_JetskiCustomisationEquipped)
                              .Field("m_PlayerName", &PlayerLike::m_PlayerName)
                              .Field("m_GameTimeSeconds", &PlayerLike::m_GameTimeSeconds)
                              .Field("m_JetskiLevel", &PlayerLike::m_JetskiLevel)
                              .Field("m_PurchasedPacks", &PlayerLike::m_PurchasedPacks)
                              .Field("m_WhatsNewVersion", &PlayerLike::m_WhatsNewVersion)
                              .Field("<CoinMultiple>k__BackingField", &PlayerLike::CoinMultiple)
                              .Field("<PreviousCoins>k__BackingField", &PlayerLike::PreviousCoins)
                              .Field("new_m_ChestSlotIslands", &PlayerLike::new_m_ChestSlotIslands);
    return b;
}

// Adds what differs from the initial values: one grid cell, and 64 levels of which the first is 0
// and the others are -1.
PlayerLike PeerPlayer() {
    PlayerLike p;
    p.m_JetskiCustomisationEquipped.at(2, 1) = 3;
    p.m_JetskiLevel.assign(64, -1);
    p.m_JetskiLevel[0] = 0;
    return p;
}

}  // namespace

TEST_F(NrbfPeer, ReaderLoadsEveryFormatterStream) {
    NrbfReader reader(PeerRegistry());
    for (const char* name : kCases) {
        SCOPED_TRACE(name);
        auto bytes = ReadFile(Dir() / (std::string(name) + ".net.bin"));
        ASSERT_FALSE(bytes.empty());
        ReadResult r = reader.Read(bytes);
        ASSERT_TRUE(r.ok()) << r.error;
        // A successful read must also have used up the whole file. Dump then puts the graph into
        // text that is compared with the text the peer wrote for the same case.
        EXPECT_EQ(r.bytesRead, bytes.size());
        EXPECT_EQ(Dump(r.root), ReadText(Dir() / (std::string(name) + ".net.txt")));
    }
}

TEST_F(NrbfPeer, WriterReproducesTheFormatterByteForByte) {
    NrbfReader reader(PeerRegistry());
    WriterOptions identity;
    identity.shareEqualStrings = false;  // the graphs read keep the formatter's string identities
    for (const char* name : kCases) {
        SCOPED_TRACE(name);
        auto bytes = ReadFile(Dir() / (std::string(name) + ".net.bin"));
        ReadResult r = reader.Read(bytes);
        ASSERT_TRUE(r.ok()) << r.error;
        WriteResult w = NrbfWriter(identity).Write(r.root);
        ASSERT_TRUE(w.ok()) << w.error;
        // Comparing sizes first keeps the index valid in both vectors. The loop then stops at the
        // first differing byte, which says more than a failed comparison of whole vectors.
        ASSERT_EQ(w.bytes.size(), bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(w.bytes[i], bytes[i]) << "first difference at offset " << i;
    }
}

TEST_F(NrbfPeer, RecordBuiltInCppMatchesTheFormatterStream) {
    // Every empty text of the C# record is the one interned literal; the writer's default
    // (equal texts shared) reproduces that from plain std::string members.
    WriteResult w = PlayerBinding().Serialize(PeerPlayer());
    ASSERT_TRUE(w.ok()) << w.error;
    EXPECT_EQ(w.bytes, ReadFile(Dir() / "player.net.bin"));

    PlayerLike back;
    // The initial value is already 1500, so it is cleared first; otherwise the check below would
    // pass even if the member was never loaded.
    back.m_Coins = 0;
    std::string error;
    ASSERT_TRUE(PlayerBinding().Deserialize(ReadFile(Dir() / "player.net.bin"), back, error)) << error;
    EXPECT_EQ(back.m_Coins, 1500);
    EXPECT_EQ(back.m_JetskiCustomisationEquipped.at(2, 1), 3);
    EXPECT_EQ(back.m_JetskiLevel, PeerPlayer().m_JetskiLevel);
    EXPECT_EQ(back.m_PurchasedPacks, std::vector<std::string>(32));
    EXPECT_EQ(back.CoinMultiple, 1.5f);
}

TEST_F(NrbfPeer, FormatterReadsOurStreams) {
    NrbfReader reader(PeerRegistry());
    WriterOptions identity;
    identity.shareEqualStrings = false;
    // Maps a file stem to the text the peer should produce for it. It is filled while the streams
    // are written and checked only after the peer has run.
    std::map<std::string, std::string> expected;
    for (const char* name : kCases) {
        auto r = reader.Read(ReadFile(Dir() / (std::string(name) + ".net.bin")));
        ASSERT_TRUE(r.ok()) << name << ": " << r.error;
        // Written both ways: with the formatter's identities and with equal texts shared.
        WriteResult same = NrbfWriter(identity).Write(r.root);
        WriteResult shared = NrbfWriter().Write(r.root);
        ASSERT_TRUE(same.ok() && shared.ok());
        WriteFile(Dir() / (std::string(name) + ".ours.bin"), same.bytes);
        WriteFile(Dir() / (std::string(name) + "-shared.ours.bin"), shared.bytes);
        expected[name] = Dump(r.root);
        // Sharing equal texts changes which strings are one object, so these streams are compared
        // with the dump made with true as its second argument. The built graph, also written with
        // the default options, does the same.
        expected[std::string(name) + "-shared"] = Dump(r.root, true);
    }
    // A graph built here: a record with changed values.
    PlayerLike p = PeerPlayer();
    // Text outside ASCII makes the byte length differ from the character count: these 10
    // characters take 16 bytes in UTF-8. The changes below also cover an array of length 0 and the
    // last cell of a 64 by 3 grid.
    p.m_PlayerName = "Ünïcode 名字";
    p.m_PurchasedPacks[3] = "com.example.upgrade.starter.pack";
    p.m_JetskiCustomisationLevel.at(63, 2) = 4;
    p.m_ChestSlotTypes.clear();
    Value built(PlayerBinding().ToObject(p));
    WriteFile(Dir() / "built.ours.bin", NrbfWriter().Write(built).bytes);
    expected["built"] = Dump(built, true);

    std::string log;
    // One run handles the whole folder, so it must come after the last WriteFile: 8 cases written
    // two ways plus the built graph, 17 streams. A nonzero exit code stops the test before missing
    // text files could blur the cause.
    ASSERT_EQ(RunPeer(*s_Peer.exe, "read", Dir(), log), 0) << log;
    for (const auto& [name, text] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadText(Dir() / (name + ".ours.txt")), text);
    }
}
