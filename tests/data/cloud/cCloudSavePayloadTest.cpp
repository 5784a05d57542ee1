// The cloud payload of the player record: its exact text form, the JSON form that travels, the
// fresh-start payload, and the reading of a back-end JSON save (round trips, failures, repairs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/cloud/cCloudIncrementHelper.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "data/cloud/cCloudSavePayload.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "publisher/channel/ChannelInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using Player = cSaveDataComponent_Player::cSaveDataPlayer;
using testing_support::LogCapture;

namespace {

// "e,e,...,e" (n times).
std::string Rep(const std::string& element, int n) {
    // The comma goes in front of each element but the first, so the list has no trailing comma:
    // Rep("-1", 3) gives "-1,-1,-1". A count of zero gives an empty string.
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + element;
    return out;
}

// The records of a payload as (key, value) pairs.
std::vector<std::pair<std::string, std::string>> Records(const std::string& payload) {
    // Splits at RS and keeps the payload's order. The last record has no RS after it, so a failed
    // search marks the end of the loop. An empty payload still gives one pair, with an empty key
    // and value.
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = payload.find('\x1e', start);
        const std::string record = payload.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::size_t us = record.find('\x1f');
        // A record without US, the undefined form, has its whole text as key and an empty value,
        // so callers cannot tell it from a record whose value is empty.
        out.emplace_back(record.substr(0, us), us == std::string::npos ? std::string() : record.substr(us + 1));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

std::string Value(const std::string& payload, const std::string& key) {
    // The first record with the key wins. A missing key is reported as a non-fatal failure and
    // gives an empty string, so the calling test runs on and reports its other mismatches too.
    for (const auto& [k, v] : Records(payload))
        if (k == key) return v;
    ADD_FAILURE() << "no record " << key;
    return {};
}

// A record with a value other than its default in every field of the payload.
void FillEverything(Player& p) {
    // The values have to lie within the ranges the reader accepts: the round-trip test expects the
    // same payload back and no error line, and a repaired value would break both.
    p.m_Coins = 123456, p.m_Gems = 789, p.m_SprayCans = 12;
    p.m_MainChestDateBinary = engine::DateTime::FromParts(2024, 5, 1, 8, 30, 0, 250, engine::DateTimeKind::Utc)->ToBinary();
    p.m_FreeChestDateBinary = engine::DateTime::FromParts(2024, 5, 2, 9, 0, 0, 0, engine::DateTimeKind::Local)->ToBinary();
    // The trailing 1 guards the precision of 64-bit values. At this size neighbouring doubles are
    // 128 apart, so a detour through a double would turn it into 637000000000000000.
    p.m_RaceChestDateBinary = 637'000'000'000'000'001;
    p.m_nIslandSelected = 2, p.m_nFlags = 7, p.m_nCharacterEquipped = 3, p.m_nRecentDefeatedBoss = 1;
    p.m_bCTA_CharacterSelect = true, p.m_nFTUEFlags = 0x2FFF, p.m_bShownIntroScene = true;
    p.m_AIJetskiLoadoutOffset = -40, p.m_CurrentCardIndex = 17, p.m_NewJetskiCardIndex = 4, p.m_nNumberOfRaceSuccess = 33;
    // Gives -1 at 0, 3, 6 and so on, and the index elsewhere, so that shifted or swapped elements
    // show up in a comparison.
    for (int i = 0; i < 16; ++i) p.m_LeagueStandings[i] = i % 3 == 0 ? -1 : i;
    for (int i = 0; i < 20; ++i) p.m_PlayerSettings[i] = i % 3 == 1;
    for (int i = 0; i < 16; ++i) p.m_nIslandHouseUpgrades[i] = i % 5, p.m_nIslandPropsUpgrades[i] = (i + 2) % 5;
    for (int i = 0; i < 16; ++i) p.m_bIslandOwned[i] = i < 4;
    for (int i = 0; i < 32; ++i) {
        // Each fourth slot is empty and the others hold types 1 to 22: slot 21 gets 22, slot 22
        // starts again at 1. Empty slots take island -1 and filled ones 0 to 4, because a chest
        // without an island would be repaired on reading.
        p.m_ChestSlotTypes[i] = i % 4 == 0 ? 0 : (i % 22) + 1;
        p.m_ChestSlotIslands[i] = p.m_ChestSlotTypes[i] == 0 ? -1 : i % 5;
    }
    for (int j = 0; j < 64; ++j)
        for (int c = 0; c < 3; ++c) {
            // The two grids use different formulas, so mixing them up, or swapping rows and
            // columns, changes the result. Values stay within 0 to 3, below the maximum of 4 to
            // which the reader clamps levels.
            p.m_JetskiCustomisationLevel.at(j, c) = (j + c) % 4;
            p.m_JetskiCustomisationEquipped.at(j, c) = (j * c) % 4;
        }
    for (int j = 0; j < 64; ++j) {
        // Runs through the whole accepted range, -1 (not owned) to 7: jetski 0 gets -1, jetski 8
        // gets 7, jetski 9 gets -1 again. From 28 on the entries stay at -1.
        p.m_JetskiLevel[j] = j < 28 ? (j % 9) - 1 : -1;
        p.m_JetskiCardsOwned[j] = j * 11;
        p.m_JetskiViewed[j] = j % 2 == 0;
        p.m_bIslandUnlockShown[j] = j % 7 == 0;
    }
    // The equipped jetski has to be an owned one, since the reader replaces one that is not owned
    // by jetski 0. Here 5 % 9 - 1 = 4.
    p.m_nJetskiEquipped = 5;  // level 4, owned
    p.m_RaceResults = {1, 0, 3};
    p.m_nDefeatedBossesFlags = 0b10110, p.m_LastUnlockedCharacter = 4;
    p.m_nBronzeChestLeft = 3, p.m_nSilverChestLeft = -2, p.m_nGoldenChestLeft = 1;
    // Mixes quotes, a backslash, a two-byte character, one that needs a surrogate pair, and a raw
    // RS. Unescaped, that RS would split the name into two records.
    p.m_PlayerName = "Ana \"Zé\" \\ 😀 \x1e";
    // 12.75 has an exact binary form, so the tests can compare it without a tolerance.
    p.m_nNumberOfRaces = 99, p.m_MainChestSecondsReduction = 12.75f;
    p.m_NextRaceType = 4, p.m_RacesSinceNonNormalRaceType = 2;
    for (int i = 0; i < 32; ++i) p.m_UsedRaceTypes[i] = i < 3 ? i * 2 - 1 : -1;
    for (int i = 0; i < 32; ++i) p.m_ViewedRaceTypes[i] = i % 5 == 0;
    p.m_PurchasedPacks[0] = "com.brakken.aqua2.upgrade.starter.pack";
    p.m_PurchasedPacks[5] = "pack\twith\nbreaks";
    p.m_FinishesInARow = 5, p.m_DNFInARow = 1;
    p.m_WhatsNewVersion = "1.2.3";
    for (int i = 0; i < 16; ++i) p.m_bCharacterOwned[i] = i % 2 == 0;
    // Larger than 2147483647, so it survives only if the play time is handled as an unsigned or
    // wider number on the whole way.
    p.m_GameTimeSeconds = 4'000'000'000u;
    p.m_TimeStamp = -8'586'009'098'956'061'388;
}

class CloudPayload : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ChannelInfo::INSTANCE().SetRemoveVitalitys(false);
        // 2024-03-10 12:00 UTC, local zone UTC+8.
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 3, 10, 12, 0, 0)->Ticks(), 8 * 60);
    }
    void TearDown() override {
        // The fixed time is global state; without this call it would leak into tests that run
        // later in the same process.
        engine::Clock::UseSystem();
        WorldFixture::TearDown();
    }
    // The record's payload in the JSON form of a first request, parsed.
    static nlohmann::json Json(Player& p) {
        // The whole payload is passed as the increment, so each record becomes a member of the
        // object. Text that is not valid JSON makes parse throw, which fails the calling test.
        return nlohmann::json::parse(p.PreparePayloadForTransmission(p.BuildPayloadWithSeparators()));
    }
};

// The payload of a new record, written out by hand.
std::string DefaultPayload() {
    // Written without the payload builder, so that a mistake there cannot hide in the expected
    // text. The order of the rec calls is the order of the records and is part of what is
    // compared.
    const char RS = '\x1e', US = '\x1f';
    std::string s;
    auto rec = [&](const char* key, const std::string& value) {
        // RS is written before a record, and only once there is text, so neither end of the
        // payload carries a separator.
        if (!s.empty()) s += RS;
        s += key;
        s += US;
        s += value;
    };
    // The comma operator evaluates from left to right, so several calls on one line still append
    // in reading order.
    rec("cs", "0"), rec("gs", "0"), rec("sCs", "0"), rec("jE", "0"), rec("mCD", "0"), rec("fCD", "0"), rec("rCD", "0");
    rec("iS", "0"), rec("fs", "0"), rec("cE", "0"), rec("dB", "-1"), rec("CTACS", "false"), rec("FTUEFs", "0");
    rec("sIS", "false"), rec("AIJLO", "0"), rec("cCI", "0"), rec("nJCI", "0"), rec("nORSs", "0");
    rec("lSs", "[" + Rep("-1", 16) + "]");
    rec("pSs", "[" + Rep("false", 20) + "]");
    rec("iHUs", "[" + Rep("0", 16) + "]");
    rec("iPUs", "[" + Rep("0", 16) + "]");
    // A new record owns the first island only. The same pattern of a first entry that differs
    // returns for the jetski levels, the shown island unlocks and the characters.
    rec("iO", "[true," + Rep("false", 15) + "]");
    rec("cSIs", "[" + Rep("-1", 32) + "]");
    rec("cST", "[" + Rep("0", 32) + "]");
    rec("jCL", "[" + Rep("[0,0,0]", 64) + "]");
    rec("jCE", "[" + Rep("[0,0,0]", 64) + "]");
    rec("jL", "[0," + Rep("-1", 63) + "]");
    rec("jCO", "[" + Rep("0", 64) + "]");
    rec("jV", "[" + Rep("false", 64) + "]");
    rec("iUS", "[true," + Rep("false", 63) + "]");
    rec("rRs", "[-1,-1,-1]");
    rec("dBF", "0"), rec("lUC", "-1"), rec("bCL", "0"), rec("sCL", "0"), rec("gCL", "0");
    rec("pN", "\"\""), rec("nORs", "0"), rec("mCSR", "0"), rec("nRT", "-1"), rec("rSNNRT", "0");
    rec("uRTs", "[" + Rep("-1", 32) + "]");
    rec("vRTs", "[" + Rep("false", 32) + "]");
    rec("pPs", "[" + Rep("\"\"", 32) + "]");
    rec("fIAR", "0"), rec("dnfIAR", "0"), rec("wNV", "\"\"");
    rec("cO", "[true," + Rep("false", 15) + "]");
    return s;
}

}  // namespace

// ------------------------------------------------------------------ the text form

TEST_F(CloudPayload, DefaultRecordGivesTheHandWrittenPayload) {
    Player p;
    const std::string payload = p.BuildPayloadWithSeparators();
    EXPECT_EQ(payload, DefaultPayload());
    // The literal is cut in two because a hex escape takes in all hex digits that follow it:
    // "\x1f0" would be read as one escape. Searching backwards from position 0 can only match at
    // the start, which makes this a prefix test.
    EXPECT_EQ(payload.rfind("cs\x1f" "0\x1egs", 0), 0u);
    EXPECT_EQ(Records(payload).size(), 49u);
    EXPECT_EQ(payload.back(), ']');  // no separator after the last record
}

TEST_F(CloudPayload, TextsAreJsonStringLiteralsWithLowerCaseEscapes) {
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"t\tn\nr\rb\bf\f", "\"t\\tn\\nr\\rb\\bf\\f\""},
        {std::string("\x01\x1e\x1f\x7f", 4), "\"\\u0001\\u001e\\u001f\\u007f\""},
        {"Zé", "\"Z\\u00e9\""},
        {"中", "\"\\u4e2d\""},
        {"😀", "\"\\ud83d\\ude00\""},
        {"bad\xff\xc3", "\"bad\\ufffd\\ufffd\""},
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // an encoded surrogate is not valid UTF-8
    };
    for (const Case& c : cases) {
        std::string out;
        cCloudSavePayload::AppendText(out, c.name);
        EXPECT_EQ(out, c.expected) << c.name;
        // Every text is valid JSON and reads back (invalid bytes as U+FFFD).
        EXPECT_FALSE(nlohmann::json::parse(out, nullptr, false).is_discarded()) << c.name;
    }
    // The same escaping seen through the builder, to show that the name record goes through it and
    // keeps its quotes.
    Player p;
    p.m_PlayerName = "Zé \"the\" rider";
    EXPECT_EQ(Value(p.BuildPayloadWithSeparators(), "pN"), "\"Z\\u00e9 \\\"the\\\" rider\"");
}

TEST_F(CloudPayload, OtherValueForms) {
    Player p;
    p.m_MainChestSecondsReduction = 1.5f;
    p.m_Coins = -7;
    p.m_RaceChestDateBinary = -8'586'009'026'956'047'638;
    p.m_bCTA_CharacterSelect = true;
    // Row 1, column 2: the grid is written row by row, so the 3 has to appear as the last number
    // of the second triple.
    p.m_JetskiCustomisationLevel.at(1, 2) = 3;
    const std::string payload = p.BuildPayloadWithSeparators();
    EXPECT_EQ(Value(payload, "mCSR"), "1.5");
    EXPECT_EQ(Value(payload, "cs"), "-7");
    EXPECT_EQ(Value(payload, "rCD"), "-8586009026956047638");
    EXPECT_EQ(Value(payload, "CTACS"), "true");
    EXPECT_EQ(Value(payload, "jCL"), "[[0,0,0],[0,0,3]," + Rep("[0,0,0]", 62) + "]");

    // A value JSON cannot carry is sent as 0.
    p.m_MainChestSecondsReduction = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Value(p.BuildPayloadWithSeparators(), "mCSR"), "0");
}

TEST_F(CloudPayload, ShortChestArraysGrowWithZerosAndOtherShortArraysAreFilled) {
    Player p;
    // Two kinds of short array are set up here. The chest arrays are lengthened in the record
    // itself, while the other short ones are only filled up in the text that is written.
    p.m_ChestSlotTypes.assign(16, 1);
    p.m_ChestSlotIslands.assign(16, 2);
    p.m_JetskiLevel.resize(28);
    p.m_bCharacterOwned.clear();
    p.m_JetskiCustomisationLevel = Player::CustomisationGrid(28, 3, 1);
    const std::string payload = p.BuildPayloadWithSeparators();

    EXPECT_EQ(p.m_ChestSlotTypes, [] { std::vector<int> v(32, 0); std::fill_n(v.begin(), 16, 1); return v; }());
    // The added islands are 0 and not the -1 of a new record, in step with the zeros added to the
    // chest types.
    EXPECT_EQ(p.m_ChestSlotIslands, [] { std::vector<int> v(32, 0); std::fill_n(v.begin(), 16, 2); return v; }());
    EXPECT_EQ(p.new_m_ChestSlotTypes, p.m_ChestSlotTypes);
    EXPECT_EQ(p.new_m_ChestSlotIslands, p.m_ChestSlotIslands);
    EXPECT_EQ(Value(payload, "cST"), "[" + Rep("1", 16) + "," + Rep("0", 16) + "]");
    EXPECT_EQ(Value(payload, "cSIs"), "[" + Rep("2", 16) + "," + Rep("0", 16) + "]");
    // Entries missing from other arrays are written as the field's neutral value, the count stays.
    EXPECT_EQ(Value(payload, "jL"), "[0," + Rep("-1", 63) + "]");
    // The filler is the field's neutral value and not the new record's default: the first
    // character is true in a new record, but an emptied array gives sixteen times false.
    EXPECT_EQ(Value(payload, "cO"), "[" + Rep("false", 16) + "]");
    // The 28 existing rows keep their ones and 36 zero rows follow, which makes the 64 rows of the
    // format.
    EXPECT_EQ(Value(payload, "jCL"), "[" + Rep("[1,1,1]", 28) + "," + Rep("[0,0,0]", 36) + "]");
}

// ------------------------------------------------------------------ the JSON form

TEST_F(CloudPayload, JsonFormOfAnIncrementAgainstHandWrittenExamples) {
    Player p;
    p.m_GameTimeSeconds = 120;
    p.m_TimeStamp = 637'000'000'000'000'000;
    // Again split after the escapes, because both "5" and the "f" of "fs" are hex digits and would
    // be drawn into them.
    const std::string increment = "cs\x1f" "5\x1e" "fs\x1f" "3";

    // Nothing acknowledged yet: "pU" is sent (false without a purchase).
    EXPECT_EQ(p.PreparePayloadForTransmission(increment),
              "{\n\"cs\": 5,\n\"fs\": 3,\n\"gTSs\": 120,\n\"pU\": false,\n\"ts\":637000000000000000}");

    // After an acknowledged save and without a purchase: no "pU".
    p.m_AcknowledgedPayload = DefaultPayload();
    EXPECT_EQ(p.PreparePayloadForTransmission(increment), "{\n\"cs\": 5,\n\"fs\": 3,\n\"gTSs\": 120,\n\"ts\":637000000000000000}");

    // With the purchase setting on, always "pU": true.
    p.m_PlayerSettings[cSaveDataComponent_Player::PLAYER_HAS_PURCHASED] = true;
    EXPECT_EQ(p.PreparePayloadForTransmission(increment),
              "{\n\"cs\": 5,\n\"fs\": 3,\n\"gTSs\": 120,\n\"pU\": true,\n\"ts\":637000000000000000}");

    // While the fresh-start flag is set the play time goes out as 0.
    engine::GameObject::Create("ClearUserData")->AddComponent<cClearUserDataSecondScreen>()->isReotoreByTessar = true;
    // The record still holds 120 seconds and only the text sent says 0. The flag sits on a
    // component in the world, not in the record, so it has to be created before the call. "pU"
    // stays true, as the setting is still on.
    EXPECT_EQ(p.PreparePayloadForTransmission("gs\x1f" "1"), "{\n\"gs\": 1,\n\"gTSs\": 0,\n\"pU\": true,\n\"ts\":637000000000000000}");
}

TEST_F(CloudPayload, JsonFormOfAWholePayloadIsValidJson) {
    Player p;
    FillEverything(p);
    const nlohmann::json j = Json(p);
    // "pU" is present whatever the purchase setting says, because this record has no acknowledged
    // payload yet.
    EXPECT_EQ(j.size(), 49u + 3u);  // the records, "gTSs", "pU" and "ts"
    EXPECT_EQ(j["pN"], "Ana \"Zé\" \\ 😀 \x1e");
    EXPECT_EQ(j["gTSs"], 4'000'000'000u);
    EXPECT_EQ(j["jCL"].size(), 64u);
    EXPECT_EQ(j["mCSR"], 12.75);
}

// ------------------------------------------------------------------ round trips

TEST_F(CloudPayload, FullRecordRoundTripsThroughThePayload) {
    Player source;
    FillEverything(source);
    // Kept as a copy, because preparing the JSON form and building the target's payload reuse the
    // shared builder.
    const std::string payload = source.BuildPayloadWithSeparators();
    const std::string json = source.PreparePayloadForTransmission(payload);

    // Capturing starts after the source has been built, so only lines logged from the reading on
    // are counted.
    LogCapture log;
    Player target;
    target.OverwriteSaveData(json);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty()) << log.Lines(engine::LogType::Error).front();
    // Comparing the two payloads covers the 49 records at once. Play time and time stamp are not
    // among them, which is why they are checked separately below.
    EXPECT_EQ(target.BuildPayloadWithSeparators(), payload);
    EXPECT_EQ(target.m_GameTimeSeconds, 4'000'000'000u);
    EXPECT_EQ(target.m_TimeStamp, source.m_TimeStamp);
    EXPECT_EQ(target.m_PlayerName, source.m_PlayerName);
    EXPECT_EQ(target.m_MainChestSecondsReduction, 12.75f);
    EXPECT_EQ(target.m_JetskiCustomisationEquipped, source.m_JetskiCustomisationEquipped);
    EXPECT_EQ(target.m_PurchasedPacks, source.m_PurchasedPacks);
    EXPECT_EQ(target.m_nJetskiEquipped, 5);
}

TEST_F(CloudPayload, FloatsWithAFractionReadBackToTheSameValue) {
    // Compared exactly, so the text has to carry enough digits to find the same float again:
    // 123456.789f, for example, is really stored as 123456.7890625. The last two values bring in a
    // very small and a very large exponent.
    for (float v : {0.1f, 1.0f / 3.0f, 123456.789f, -2.5e-7f, 3.0e20f}) {
        Player source;
        source.m_MainChestSecondsReduction = v;
        Player target;
        target.OverwriteSaveData(source.PreparePayloadForTransmission(source.BuildPayloadWithSeparators()));
        EXPECT_EQ(target.m_MainChestSecondsReduction, v);
    }
}

// ------------------------------------------------------------------ the fresh-start payload

TEST_F(CloudPayload, FreshStartPayloadKeepsOnlyTheNameAndWhatsNewVersion) {
    Player p;
    // Starts from a record full of other values, so that a field carried over by mistake shows up
    // below.
    FillEverything(p);
    p.m_PlayerName = "Rider";
    p.m_ChestSlotTypes.assign(16, 0);  // an old save: the builder grows the record's arrays too
    const std::string fresh = p.TsrBuildPayloadWithSeparators();
    EXPECT_EQ(p.m_ChestSlotTypes.size(), 32u);

    const auto records = Records(fresh);
    // Fatal on purpose: the loop below uses the same index for both lists, and the default list
    // has 49 entries.
    ASSERT_EQ(records.size(), 49u);
    const auto defaults = Records(DefaultPayload());
    // Same keys in the same order as the ordinary payload. The increment helper depends on this,
    // as it does not find keys that are out of payload order.
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].first, defaults[i].first);

    for (const char* zero : {"cs", "gs", "sCs", "jE", "iS", "fs", "cE", "FTUEFs", "AIJLO", "cCI", "nJCI", "nORSs", "dBF",
                             "bCL", "sCL", "gCL", "nORs", "mCSR", "rSNNRT", "fIAR", "dnfIAR"})
        EXPECT_EQ(Value(fresh, zero), "0") << zero;
    EXPECT_EQ(Value(fresh, "dB"), "-1");
    EXPECT_EQ(Value(fresh, "lUC"), "-1");
    // Not the value of a new record, which has -1 here. The intro flag below differs too: true
    // here, false in a new record.
    EXPECT_EQ(Value(fresh, "nRT"), "3");
    EXPECT_EQ(Value(fresh, "CTACS"), "false");
    EXPECT_EQ(Value(fresh, "sIS"), "true");
    EXPECT_EQ(Value(fresh, "mCD"), "-8586009098956061388");
    EXPECT_EQ(Value(fresh, "fCD"), "-8586009026956047638");
    EXPECT_EQ(Value(fresh, "rCD"), "-8586008378956047518");
    EXPECT_EQ(Value(fresh, "lSs"), "[" + Rep("-1", 16) + "]");
    EXPECT_EQ(Value(fresh, "pSs"), "[" + Rep("false", 20) + "]");
    EXPECT_EQ(Value(fresh, "iHUs"), "[" + Rep("0", 16) + "]");
    EXPECT_EQ(Value(fresh, "iPUs"), "[" + Rep("0", 16) + "]");
    EXPECT_EQ(Value(fresh, "iO"), "[true," + Rep("false", 15) + "]");
    // This array and the chest types below belong together slot by slot: slots 4, 6 and 7 hold
    // chests of type 6, 7 and 7 on island 0, and the empty slots have island -1.
    EXPECT_EQ(Value(fresh, "cSIs"), "[-1,-1,-1,-1,0,-1,0,0," + Rep("-1", 24) + "]");
    EXPECT_EQ(Value(fresh, "cST"), "[0,0,0,0,6,0,7,7," + Rep("0", 24) + "]");
    EXPECT_EQ(Value(fresh, "jCL"), "[" + Rep("[0,0,0]", 64) + "]");
    EXPECT_EQ(Value(fresh, "jCE"), "[" + Rep("[0,0,0]", 64) + "]");
    EXPECT_EQ(Value(fresh, "jL"), "[0," + Rep("-1", 63) + "]");
    EXPECT_EQ(Value(fresh, "jCO"), "[" + Rep("0", 64) + "]");
    EXPECT_EQ(Value(fresh, "jV"), "[" + Rep("false", 64) + "]");
    EXPECT_EQ(Value(fresh, "iUS"), "[true," + Rep("false", 63) + "]");
    EXPECT_EQ(Value(fresh, "rRs"), "[-1,-1,-1]");
    EXPECT_EQ(Value(fresh, "uRTs"), "[" + Rep("-1", 32) + "]");
    EXPECT_EQ(Value(fresh, "vRTs"), "[" + Rep("false", 32) + "]");
    EXPECT_EQ(Value(fresh, "pPs"), "[" + Rep("\"\"", 32) + "]");
    EXPECT_EQ(Value(fresh, "cO"), "[true," + Rep("false", 15) + "]");
    EXPECT_EQ(Value(fresh, "pN"), "\"Rider\"");
    EXPECT_EQ(Value(fresh, "wNV"), "\"1.2.3\"");
    // The record itself is untouched apart from the grown chest array.
    EXPECT_EQ(p.m_Coins, 123456);
}

TEST_F(CloudPayload, FreshStartChestDatesHaveRunOut) {
    struct Case {
        const char* key;
        int day, hour, minute, second, millisecond;
    };
    const Case cases[] = {{"mCD", 21, 14, 3, 9, 871}, {"fCD", 21, 16, 3, 9, 872}, {"rCD", 22, 10, 3, 9, 872}};
    Player p;
    const std::string fresh = p.TsrBuildPayloadWithSeparators();
    for (const Case& c : cases) {
        const std::int64_t binary = std::stoll(Value(fresh, c.key));
        // Negative means that the top bit is set, which marks a local time. The remaining bits
        // count ticks in UTC: for "mCD" adding 2^63 leaves 637362937898714420, which is 50589.871
        // seconds into its day, or 14:03:09.871.
        EXPECT_LT(binary, 0) << c.key;
        std::optional<engine::DateTime> date = engine::DateTime::FromBinary(binary);
        // Fatal, because the result is dereferenced right after and may be empty.
        ASSERT_TRUE(date) << c.key;
        EXPECT_EQ(date->Kind(), engine::DateTimeKind::Local) << c.key;
        // Converted first, so that the expected parts do not depend on the time zone the fixture
        // sets.
        const engine::DateTime utc = date->ToUniversalTime();
        EXPECT_EQ(utc.Year(), 2020) << c.key;
        EXPECT_EQ(utc.Month(), 9) << c.key;
        EXPECT_EQ(utc.Day(), c.day) << c.key;
        EXPECT_EQ(utc.Hour(), c.hour) << c.key;
        EXPECT_EQ(utc.Minute(), c.minute) << c.key;
        EXPECT_EQ(utc.Second(), c.second) << c.key;
        EXPECT_EQ(utc.Millisecond(), c.millisecond) << c.key;
        EXPECT_LT(*date, engine::Clock::Now()) << c.key;
    }
}

// ------------------------------------------------------------------ reading a back-end save

TEST_F(CloudPayload, MissingOrUnreadableTextChangesNothing) {
    Player p;
    // Values other than the defaults make a silent reset to defaults visible in the final
    // comparison.
    FillEverything(p);
    const std::string before = p.BuildPayloadWithSeparators();
    {
        LogCapture log;
        p.OverwriteSaveData("");
        EXPECT_TRUE(log.Lines().empty());
    }
    {
        LogCapture log;
        p.OverwriteSaveData("{not json");
        EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
    }
    {
        // Every key missing: one line per field or per missing element, nothing changed.
        LogCapture log;
        p.OverwriteSaveData("{}");
        EXPECT_TRUE(log.Contains("Unable to read -pN- from jSON save data file, value read: "));
        EXPECT_TRUE(log.Contains("Failed to read jCL [63] from jSON save data file -> wrong array size, is 0 should be 64"));
        // A missing array is reported once per element, so 64 lines here; the grid above is
        // reported per row, with a single index.
        EXPECT_EQ(log.Count("Failed to read jL ["), 64);
    }
    // Checked once after the three reads, so it covers the empty text, the malformed text and the
    // empty object together.
    EXPECT_EQ(p.BuildPayloadWithSeparators(), before);
}

TEST_F(CloudPayload, ShortArrayAndUnreadableValuesAreLoggedAndKept) {
    // Starts from a valid save and then damages single entries, so that each log line can be
    // traced to one change.
    Player source;
    nlohmann::json j = Json(source);
    j["jL"] = nlohmann::json::array();
    // Leaves out elements 28 to 63, which accounts for the 36 lines expected below.
    for (int i = 0; i < 28; ++i) j["jL"].push_back(i % 8);
    j["sIS"] = "yes";
    j["jCE"][10] = nlohmann::json::array({1, 2});
    // Text that only begins with a number is refused as a whole and not read as 12.
    j["cs"] = "12abc";
    j["gs"] = "77";  // a number as text reads

    Player p;
    // The target gets values that neither the save nor a new record has, so a kept value can be
    // told from one that was read or reset.
    for (int i = 28; i < 64; ++i) p.m_JetskiLevel[i] = 2;
    p.m_JetskiCustomisationEquipped.at(10, 2) = 3;
    p.m_Coins = 50;
    LogCapture log;
    p.OverwriteSaveData(j.dump());

    EXPECT_EQ(log.Count("Failed to read jL ["), 36);
    EXPECT_TRUE(log.Contains("Failed to read jL [28] from jSON save data file -> wrong array size, is 28 should be 64"));
    for (int i = 0; i < 28; ++i) EXPECT_EQ(p.m_JetskiLevel[i], i % 8);
    for (int i = 28; i < 64; ++i) EXPECT_EQ(p.m_JetskiLevel[i], 2);
    EXPECT_TRUE(log.Contains("Unable to read -sIS- from jSON save data file, value read: yes"));
    EXPECT_FALSE(p.m_bShownIntroScene);
    EXPECT_TRUE(log.Contains("Failed to read jCE [10,2] from jSON save data file -> wrong array size, is 2 should be 3"));
    // The row is short by one element; the two that are present are still read, and only the third
    // keeps its old value.
    EXPECT_EQ(p.m_JetskiCustomisationEquipped.at(10, 1), 2);
    EXPECT_EQ(p.m_JetskiCustomisationEquipped.at(10, 2), 3);
    EXPECT_TRUE(log.Contains("Unable to read -cs- from jSON save data file, value read: 12abc"));
    EXPECT_EQ(p.m_Coins, 50);
    EXPECT_EQ(p.m_Gems, 77);
}

TEST_F(CloudPayload, ValuesThatIndexArraysAreRepairedEverythingElseIsKept) {
    Player source;
    source.m_JetskiLevel[3] = 2;
    nlohmann::json j = Json(source);
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    // Out of range values and where they end up.
    j["jE"] = 99;        // -> 0
    j["iS"] = 7;         // -> 0
    j["cE"] = -3;        // -> 0
    j["dB"] = 9;         // -> -1
    j["lUC"] = 8;        // -> -1
    j["nRT"] = 6;        // -> -1
    j["jL"][3] = 12;     // -> 7 (clamped)
    j["jL"][4] = -5;     // -> -1
    j["cST"][2] = 40;    // -> 0
    j["cST"][3] = 2;     // a chest ...
    j["cSIs"][3] = -1;   // ... without an island -> island 0
    // Slot 5 is empty, so its bad island becomes -1; only a slot that holds a chest falls back to
    // island 0.
    j["cSIs"][5] = 11;   // -> -1
    j["jCL"][0][1] = 9;  // -> 4 (clamped to the catalogue's maximum)
    j["iHUs"][1] = 5;    // -> 4 (clamped)
    j["iPUs"][2] = -1;   // -> 0 (clamped)
    j["uRTs"][0] = 6;    // -> -1
    // Values that index nothing are kept as read.
    j["cs"] = -5;
    j["FTUEFs"] = 99999;
    j["lSs"][0] = 250;
    j["rRs"][0] = 42;

    Player p;
    LogCapture log;
    p.OverwriteSaveData(j.dump());
    EXPECT_EQ(p.m_nJetskiEquipped, 0);
    EXPECT_EQ(p.m_nIslandSelected, 0);
    EXPECT_EQ(p.m_nCharacterEquipped, 0);
    EXPECT_EQ(p.m_nRecentDefeatedBoss, -1);
    EXPECT_EQ(p.m_LastUnlockedCharacter, -1);
    EXPECT_EQ(p.m_NextRaceType, -1);
    EXPECT_EQ(p.m_JetskiLevel[3], 7);
    EXPECT_EQ(p.m_JetskiLevel[4], -1);
    EXPECT_EQ(p.m_ChestSlotTypes[2], 0);
    EXPECT_EQ(p.m_ChestSlotTypes[3], 2);
    EXPECT_EQ(p.m_ChestSlotIslands[3], 0);
    EXPECT_EQ(p.m_ChestSlotIslands[5], -1);
    EXPECT_EQ(p.m_JetskiCustomisationLevel.at(0, 1), 4);
    EXPECT_EQ(p.m_nIslandHouseUpgrades[1], 4);
    EXPECT_EQ(p.m_nIslandPropsUpgrades[2], 0);
    EXPECT_EQ(p.m_UsedRaceTypes[0], -1);
    EXPECT_EQ(p.m_Coins, -5);
    EXPECT_EQ(p.m_nFTUEFlags, 99999);
    EXPECT_EQ(p.m_LeagueStandings[0], 250);
    EXPECT_EQ(p.m_RaceResults[0], 42);

    // The limit is the last usable jetski, 27, and not the array size of 64.
    EXPECT_TRUE(log.Contains("Value of -jE- read from jSON save data file is out of range 0 to 27: 99, set to 0"));
    EXPECT_TRUE(log.Contains("Value of -jL [3]- read from jSON save data file is out of range -1 to 7: 12, set to 7"));
    EXPECT_TRUE(log.Contains("Value of -jCL [0,1]- read from jSON save data file is out of range 0 to 4: 9, set to 4"));
    EXPECT_TRUE(log.Contains("Chest slot 3 read from jSON save data file holds a chest without an island, set to island 0"));
    // One line for each repaired value: six single numbers, two levels, one chest type, two
    // islands, one customisation level, two upgrades and one race type make 15. The four values
    // kept as read log nothing.
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 15u);
}

TEST_F(CloudPayload, AnEquippedJetskiThatIsNotOwnedBecomesJetskiZero) {
    Player source;
    source.m_JetskiLevel[6] = 1;
    source.m_nJetskiEquipped = 6;
    nlohmann::json j = Json(source);
    Player p;
    p.OverwriteSaveData(j.dump());
    EXPECT_EQ(p.m_nJetskiEquipped, 6);
    // Only the level changes; the save still names jetski 6 as equipped, so the result depends on
    // the levels read from the same save.
    j["jL"][6] = -1;
    p.OverwriteSaveData(j.dump());
    EXPECT_EQ(p.m_nJetskiEquipped, 0);
}

TEST_F(CloudPayload, TheBuilderIsShared) {
    Player p;
    const std::string payload = p.BuildPayloadWithSeparators();
    EXPECT_EQ(cCloudIncrementHelper::g_Builder, payload);
    // A payload handed in from the shared builder itself is read before the builder is reused.
    const std::string expected = p.PreparePayloadForTransmission(payload);
    // Puts the payload back into the shared builder, which the JSON form has overwritten. The
    // record has not changed, so the text is the same as before.
    p.BuildPayloadWithSeparators();
    // Here the argument is the builder itself: clearing the builder before reading the argument
    // would lose the input and give a different text.
    EXPECT_EQ(p.PreparePayloadForTransmission(cCloudIncrementHelper::g_Builder), expected);
}
