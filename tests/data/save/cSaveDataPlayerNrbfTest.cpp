// The player record in the save file's object stream: member list and round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/Clock.h"
#include "engine/nrbf/Nrbf.h"

using Player = cSaveDataComponent_Player::cSaveDataPlayer;
namespace nrbf = engine::nrbf;

namespace {

// The saved fields, in the C# class's declaration order, with the member types the
// runtime's formatter declares for them.
const std::vector<std::pair<std::string, std::string>> kMembers = {
    {"m_PlayerSettings", "Boolean[]"},
    {"m_Coins", "Int32"},
    {"m_Gems", "Int32"},
    {"m_GoldPopupAmount", "Int32"},
    {"m_GemsPopupAmount", "Int32"},
    {"m_JetskiPopupType", "class Enums+eJetski"},
    {"m_JetskiPopupAmount", "Int32"},
    {"m_ResultCode", "String"},
    {"m_raceDistance", "Int32"},
    {"m_originVelocity", "Single"},
    {"m_Vitalitys", "Int32"},
    {"m_needGems", "Int32"},
    {"m_timeRemain", "Single"},
    {"m_SprayCans", "Int32"},
    {"m_ChestSlotTypes", "Int32[]"},
    {"m_ChestSlotIslands", "Int32[]"},
    {"m_nJetskiEquipped", "Int32"},
    {"m_MainChestDateBinary", "Int64"},
    {"m_FreeChestDateBinary", "Int64"},
    {"m_RaceChestDateBinary", "Int64"},
    {"m_bIslandOwned", "Boolean[]"},
    {"m_nIslandHouseUpgrades", "Int32[]"},
    {"m_nIslandPropsUpgrades", "Int32[]"},
    {"m_TimeStamp", "Int64"},
    {"m_nIslandSelected", "Int32"},
    {"m_nFlags", "Int32"},
    {"m_nCharacterEquipped", "Int32"},
    {"m_JetskiCustomisationLevel", "system class System.Int32[,]"},
    {"m_JetskiCustomisationEquipped", "system class System.Int32[,]"},
    {"m_nDefeatedBossesFlags", "Int32"},
    {"m_nRecentDefeatedBoss", "Int32"},
    {"m_bCTA_CharacterSelect", "Boolean"},
    {"m_nFTUEFlags", "Int32"},
    {"m_LastUnlockedCharacter", "Int32"},
    {"m_nBronzeChestLeft", "Int32"},
    {"m_nSilverChestLeft", "Int32"},
    {"m_nGoldenChestLeft", "Int32"},
    {"m_PlayerName", "String"},
    {"m_GameTimeSeconds", "UInt32"},
    {"m_nNumberOfRaces", "Int32"},
    {"m_JetskiCardsDeckType", "Int32"},
    {"m_JetskiLevel", "Int32[]"},
    {"m_JetskiCardsOwned", "Int32[]"},
    {"m_DuplicateJetskiCommonCards", "Int32"},
    {"m_DuplicateJetskiRareCards", "Int32"},
    {"m_DuplicateJetskiEpicCards", "Int32"},
    {"m_NewJetskiCommonCards", "Int32"},
    {"m_NewJetskiRareCards", "Int32"},
    {"m_NewJetskiEpicCards", "Int32"},
    {"m_bShownIntroScene", "Boolean"},
    {"m_JetskiViewed", "Boolean[]"},
    {"m_bIslandUnlockShown", "Boolean[]"},
    {"m_AIJetskiLoadoutOffset", "Int32"},
    {"m_RaceResults", "Int32[]"},
    {"m_LeagueStandings", "Int32[]"},
    {"m_CurrentCardIndex", "Int32"},
    {"m_NewJetskiCardIndex", "Int32"},
    {"m_nTitleIslandSelected", "Int32"},
    {"m_DailyPlayDay", "Int32"},
    {"m_NextDailyPlayDate", "Int64"},
    {"m_TrackDifficulty", "Int32"},
    {"m_nNumberOfRaceSuccess", "Int32"},
    {"m_nUnconfirmedPurchasedGems", "Int32"},
    {"m_nLastMainChestEmptyNotificationIndex", "Int32"},
    {"m_nLastMainChestUnlockedNotificationIndex", "Int32"},
    {"m_nLastMainChestWaitingNotificationIndex", "Int32"},
    {"m_nLastFreeChestUnlockedNotificationIndex", "Int32"},
    {"m_nLastFreeChestWaitingNotificationIndex", "Int32"},
    {"m_nLastDefaultReengagmentNotificationIndex", "Int32"},
    {"m_nUnconfirmedPurchasedCoins", "Int32"},
    {"m_MainChestSecondsReduction", "Single"},
    {"m_NextRaceType", "Int32"},
    {"m_RacesSinceNonNormalRaceType", "Int32"},
    {"m_UsedRaceTypes", "Int32[]"},
    {"m_ViewedRaceTypes", "Boolean[]"},
    {"m_PurchasedPacks", "String[]"},
    {"m_FinishesInARow", "Int32"},
    {"m_DNFInARow", "Int32"},
    {"m_WhatsNewVersion", "String"},
    {"m_bCharacterOwned", "Boolean[]"},
    {"<CoinMultiple>k__BackingField", "Single"},
    {"<PreviousCoins>k__BackingField", "Int32"},
    {"new_m_ChestSlotIslands", "Int32[]"},
    {"new_m_ChestSlotTypes", "Int32[]"},
};

// A record with a distinct value in every saved field (and in the not-saved ones).
Player Filled() {
    Player p;
    // Numbers are handed out from 1 upwards in statement order, so inserting or moving a next()
    // call shifts each later value. No test depends on a particular number, because both sides of
    // a comparison come from the same record.
    int n = 1;
    auto next = [&] { return n++; };
    // Fills in place and keeps the length that the constructor gave the array; an empty array
    // would stay empty and use up no numbers.
    auto fillInts = [&](std::vector<int>& v) {
        for (int& x : v) x = next();
    };
    // A vector of bool hands out proxies rather than bool references, hence the index loop. Each
    // element uses up one number and is true for multiples of 3, so the pattern runs false, false,
    // true.
    auto fillBools = [&](std::vector<bool>& v) {
        for (size_t i = 0; i < v.size(); ++i) v[i] = (next() % 3) == 0;
    };
    // The default array has 20 settings, so this takes the numbers 1 to 20. Indexes 2, 5, 8, 11,
    // 14 and 17 become true, and m_Coins below gets 21.
    fillBools(p.m_PlayerSettings);
    p.m_Coins = next();
    p.m_Gems = next();
    p.m_GoldPopupAmount = next();
    p.m_GemsPopupAmount = next();
    p.m_JetskiPopupType = 17;
    p.m_JetskiPopupAmount = next();
    // Holds quotes and a three-byte UTF-8 character: 9 characters in 11 bytes. A length counted in
    // characters instead of bytes would cut the text short in the stream.
    p.m_ResultCode = "err \"x\" \xe4\xb8\xad";
    p.m_raceDistance = next();
    // Exactly representable in binary, as is 42.5 below, while the 0.1f further down is not. All
    // of them are compared without a tolerance, so the stream has to carry the 32 bits unchanged.
    p.m_originVelocity = 1.25f;
    p.m_Vitalitys = 13;
    p.m_needGems = 8;
    p.m_timeRemain = 42.5f;
    p.m_SprayCans = next();
    fillInts(p.m_ChestSlotTypes);
    fillInts(p.m_ChestSlotIslands);
    p.m_nJetskiEquipped = 4;
    // The literal has its top bit set and does not fit a signed 64-bit integer, so it is written
    // as unsigned and cast, which gives a negative number. The race chest date below is a positive
    // one, so both signs go through the Int64 members.
    p.m_MainChestDateBinary = static_cast<std::int64_t>(0x88D85E371273C534ull);
    p.m_FreeChestDateBinary = static_cast<std::int64_t>(0x88D85E47D5FCCAEAull);
    p.m_RaceChestDateBinary = 637'000'000'000'000'000;
    fillBools(p.m_bIslandOwned);
    fillInts(p.m_nIslandHouseUpgrades);
    fillInts(p.m_nIslandPropsUpgrades);
    // Reads the engine clock, so the value depends on whether the caller has fixed it. The round
    // trip test fixes it before it calls this function.
    p.m_TimeStamp = engine::Clock::Now().ToBinary();
    p.m_nIslandSelected = 2;
    p.m_nFlags = 9;
    p.m_nCharacterEquipped = 3;
    // The two-dimensional arrays keep their cells in one flat list. The modulo leaves levels 0 to
    // 3 here and 0 to 2 below, so neighbouring cells differ although values repeat.
    for (int& x : p.m_JetskiCustomisationLevel.items) x = next() % 4;
    for (int& x : p.m_JetskiCustomisationEquipped.items) x = next() % 3;
    // Bits 1, 2 and 4 are set, one bit per island index.
    p.m_nDefeatedBossesFlags = 0b10110;
    p.m_nRecentDefeatedBoss = 2;
    p.m_bCTA_CharacterSelect = true;
    p.m_nFTUEFlags = 0x3FFF;
    p.m_LastUnlockedCharacter = 6;
    // A negative count is a legal stored value, since the record applies no floor when chest cards
    // are taken away.
    p.m_nBronzeChestLeft = -1;
    p.m_nSilverChestLeft = next();
    p.m_nGoldenChestLeft = next();
    p.m_PlayerName = "Ana\tMaria";
    // Above 2147483647, the largest Int32, so the value survives only if the member is carried as
    // unsigned.
    p.m_GameTimeSeconds = 4'000'000'000u;
    p.m_nNumberOfRaces = next();
    p.m_JetskiCardsDeckType = 5;
    fillInts(p.m_JetskiLevel);
    fillInts(p.m_JetskiCardsOwned);
    p.m_DuplicateJetskiCommonCards = next();
    p.m_DuplicateJetskiRareCards = next();
    p.m_DuplicateJetskiEpicCards = next();
    p.m_NewJetskiCommonCards = next();
    p.m_NewJetskiRareCards = next();
    p.m_NewJetskiEpicCards = next();
    p.m_bShownIntroScene = true;
    fillBools(p.m_JetskiViewed);
    fillBools(p.m_bIslandUnlockShown);
    p.m_AIJetskiLoadoutOffset = -20;
    p.m_RaceResults = {1, 0, 3};
    fillInts(p.m_LeagueStandings);
    p.m_CurrentCardIndex = next();
    p.m_NewJetskiCardIndex = next();
    p.m_nTitleIslandSelected = 4;
    p.m_DailyPlayDay = 6;
    // Three days ahead, where a new record has one day ahead; a load that left the default in
    // place would therefore be noticed.
    p.m_NextDailyPlayDate = engine::Clock::Now().AddDays(3).ToBinary();
    p.m_TrackDifficulty = 2;
    p.m_nNumberOfRaceSuccess = next();
    p.m_nUnconfirmedPurchasedGems = next();
    p.m_nLastMainChestEmptyNotificationIndex = next();
    p.m_nLastMainChestUnlockedNotificationIndex = next();
    p.m_nLastMainChestWaitingNotificationIndex = next();
    p.m_nLastFreeChestUnlockedNotificationIndex = next();
    p.m_nLastFreeChestWaitingNotificationIndex = next();
    p.m_nLastDefaultReengagmentNotificationIndex = next();
    p.m_nUnconfirmedPurchasedCoins = next();
    p.m_MainChestSecondsReduction = 0.1f;
    p.m_NextRaceType = 3;
    p.m_RacesSinceNonNormalRaceType = 2;
    // -1 marks a free entry in this list. Two used types at the front and 30 free entries give the
    // shape that a played record has.
    p.m_UsedRaceTypes.assign(32, -1);
    p.m_UsedRaceTypes[0] = 1;
    p.m_UsedRaceTypes[1] = 5;
    fillBools(p.m_ViewedRaceTypes);
    // The entries after these three keep their default, an empty string, so the array mixes
    // repeated, distinct and empty texts.
    p.m_PurchasedPacks[0] = "com.brakken.aqua2.upgrade.starter.pack";
    p.m_PurchasedPacks[1] = "com.brakken.aqua2.pack_borun";
    p.m_PurchasedPacks[2] = "com.brakken.aqua2.pack_borun";  // equal texts, written once
    p.m_FinishesInARow = next();
    p.m_DNFInARow = next();
    p.m_WhatsNewVersion = "1.2.0";
    fillBools(p.m_bCharacterOwned);
    // The member list has this field and m_PreviousCoins under the k__BackingField names that C#
    // gives to auto-properties, so their names in the stream differ from the names here.
    p.m_CoinMultiple = 1.5f;
    p.m_PreviousCoins = next();
    fillInts(p.new_m_ChestSlotIslands);
    fillInts(p.new_m_ChestSlotTypes);
    // Not saved:
    p.m_AcknowledgedPayload = "ack";
    // The fields in this group get values other than their defaults. If one of them leaked into
    // the stream, the loaded record would show it instead of its default.
    p.m_AcknowledgedNumberOfRaces = 3;
    p.m_PayloadIncrement = "inc";
    p.m_PayloadNumberOfRaces = 4;
    p.m_bGemsModified = p.m_bVitalitysModified = p.m_bSprayCansModified = true;
    return p;
}

// Expects the two records to be named a and b where it is used. The field name is appended to the
// failure text, and a mismatch does not stop the function, so one run reports every field that
// differs.
#define EXPECT_SAME(field) EXPECT_EQ(a.field, b.field) << #field

// Holds one line for each entry of kMembers. A new saved field has to be added to kMembers, to
// Filled and here; left out here, it would be covered only by the byte comparison at the end of
// the round trip.
void ExpectSavedFieldsEqual(const Player& a, const Player& b) {
    EXPECT_SAME(m_PlayerSettings);
    EXPECT_SAME(m_Coins);
    EXPECT_SAME(m_Gems);
    EXPECT_SAME(m_GoldPopupAmount);
    EXPECT_SAME(m_GemsPopupAmount);
    EXPECT_SAME(m_JetskiPopupType);
    EXPECT_SAME(m_JetskiPopupAmount);
    // Optional texts are compared as optionals, so a null text and an empty one count as
    // different.
    EXPECT_SAME(m_ResultCode);
    EXPECT_SAME(m_raceDistance);
    EXPECT_SAME(m_originVelocity);
    EXPECT_SAME(m_Vitalitys);
    EXPECT_SAME(m_needGems);
    EXPECT_SAME(m_timeRemain);
    EXPECT_SAME(m_SprayCans);
    EXPECT_SAME(m_ChestSlotTypes);
    EXPECT_SAME(m_ChestSlotIslands);
    EXPECT_SAME(m_nJetskiEquipped);
    EXPECT_SAME(m_MainChestDateBinary);
    EXPECT_SAME(m_FreeChestDateBinary);
    EXPECT_SAME(m_RaceChestDateBinary);
    EXPECT_SAME(m_bIslandOwned);
    EXPECT_SAME(m_nIslandHouseUpgrades);
    EXPECT_SAME(m_nIslandPropsUpgrades);
    EXPECT_SAME(m_TimeStamp);
    EXPECT_SAME(m_nIslandSelected);
    EXPECT_SAME(m_nFlags);
    EXPECT_SAME(m_nCharacterEquipped);
    EXPECT_SAME(m_JetskiCustomisationLevel);
    EXPECT_SAME(m_JetskiCustomisationEquipped);
    EXPECT_SAME(m_nDefeatedBossesFlags);
    EXPECT_SAME(m_nRecentDefeatedBoss);
    EXPECT_SAME(m_bCTA_CharacterSelect);
    EXPECT_SAME(m_nFTUEFlags);
    EXPECT_SAME(m_LastUnlockedCharacter);
    EXPECT_SAME(m_nBronzeChestLeft);
    EXPECT_SAME(m_nSilverChestLeft);
    EXPECT_SAME(m_nGoldenChestLeft);
    EXPECT_SAME(m_PlayerName);
    EXPECT_SAME(m_GameTimeSeconds);
    EXPECT_SAME(m_nNumberOfRaces);
    EXPECT_SAME(m_JetskiCardsDeckType);
    EXPECT_SAME(m_JetskiLevel);
    EXPECT_SAME(m_JetskiCardsOwned);
    EXPECT_SAME(m_DuplicateJetskiCommonCards);
    EXPECT_SAME(m_DuplicateJetskiRareCards);
    EXPECT_SAME(m_DuplicateJetskiEpicCards);
    EXPECT_SAME(m_NewJetskiCommonCards);
    EXPECT_SAME(m_NewJetskiRareCards);
    EXPECT_SAME(m_NewJetskiEpicCards);
    EXPECT_SAME(m_bShownIntroScene);
    EXPECT_SAME(m_JetskiViewed);
    EXPECT_SAME(m_bIslandUnlockShown);
    EXPECT_SAME(m_AIJetskiLoadoutOffset);
    EXPECT_SAME(m_RaceResults);
    EXPECT_SAME(m_LeagueStandings);
    EXPECT_SAME(m_CurrentCardIndex);
    EXPECT_SAME(m_NewJetskiCardIndex);
    EXPECT_SAME(m_nTitleIslandSelected);
    EXPECT_SAME(m_DailyPlayDay);
    EXPECT_SAME(m_NextDailyPlayDate);
    EXPECT_SAME(m_TrackDifficulty);
    EXPECT_SAME(m_nNumberOfRaceSuccess);
    EXPECT_SAME(m_nUnconfirmedPurchasedGems);
    EXPECT_SAME(m_nLastMainChestEmptyNotificationIndex);
    EXPECT_SAME(m_nLastMainChestUnlockedNotificationIndex);
    EXPECT_SAME(m_nLastMainChestWaitingNotificationIndex);
    EXPECT_SAME(m_nLastFreeChestUnlockedNotificationIndex);
    EXPECT_SAME(m_nLastFreeChestWaitingNotificationIndex);
    EXPECT_SAME(m_nLastDefaultReengagmentNotificationIndex);
    EXPECT_SAME(m_nUnconfirmedPurchasedCoins);
    EXPECT_SAME(m_MainChestSecondsReduction);
    EXPECT_SAME(m_NextRaceType);
    EXPECT_SAME(m_RacesSinceNonNormalRaceType);
    EXPECT_SAME(m_UsedRaceTypes);
    EXPECT_SAME(m_ViewedRaceTypes);
    EXPECT_SAME(m_PurchasedPacks);
    EXPECT_SAME(m_FinishesInARow);
    EXPECT_SAME(m_DNFInARow);
    EXPECT_SAME(m_WhatsNewVersion);
    EXPECT_SAME(m_bCharacterOwned);
    EXPECT_SAME(m_CoinMultiple);
    EXPECT_SAME(m_PreviousCoins);
    EXPECT_SAME(new_m_ChestSlotIslands);
    EXPECT_SAME(new_m_ChestSlotTypes);
}

#undef EXPECT_SAME

// Turns the record into an object graph with ToNrbf and serialises that. The check on the result
// is an EXPECT because googletest's ASSERT macros cannot be used in a function that returns a
// value.
std::vector<std::uint8_t> Write(const Player& p) {
    nrbf::WriteResult w = nrbf::NrbfWriter().Write(nrbf::Value(p.ToNrbf()));
    EXPECT_TRUE(w.ok()) << w.error;
    return w.bytes;
}

// Registers the record's classes in a new registry, so no test depends on classes that another one
// registered. Callers use the result after this local registry is gone.
nrbf::ReadResult Read(const std::vector<std::uint8_t>& bytes) {
    nrbf::SchemaRegistry registry;
    Player::RegisterNrbfClasses(registry);
    return nrbf::NrbfReader(registry).Read(bytes);
}

// Ties the schema to kMembers by position, not just by name. The format stores a class's values in
// the order of its member list, so swapping two fields changes the stream even when both names
// remain.
TEST(PlayerRecordNrbf, MemberListIsTheSavedFieldsInDeclarationOrder) {
    const nrbf::ClassSchema& schema = *Player::NrbfBinding().Schema();
    // The plus sign is .NET's separator between an outer class and a class nested in it.
    EXPECT_EQ(schema.name, "cSaveDataComponent_Player+cSaveDataPlayer");
    EXPECT_EQ(schema.libraryName, nrbf::kGameLibraryName);
    EXPECT_FALSE(schema.isValueType);
    // Has to stop the test on a mismatch, because the loop indexes the schema's members up to the
    // length of kMembers.
    ASSERT_EQ(schema.members.size(), kMembers.size());
    for (size_t i = 0; i < kMembers.size(); ++i) {
        EXPECT_EQ(schema.members[i].name, kMembers[i].first) << i;
        EXPECT_EQ(schema.members[i].type.ToString(), kMembers[i].second) << kMembers[i].first;
    }
    // These names must be unknown to the schema; IndexOf answers -1 for a name that it does not
    // have.
    for (const char* notSaved : {"m_AcknowledgedPayload", "m_AcknowledgedNumberOfRaces", "m_PayloadIncrement",
                                 "m_PayloadNumberOfRaces", "m_bGemsModified", "m_bVitalitysModified",
                                 "m_bSprayCansModified", "m_MaxVitalitys", "MAX_RACE_RESULTS"})
        EXPECT_EQ(schema.IndexOf(notSaved), -1) << notSaved;
}

TEST(PlayerRecordNrbf, RoundTripKeepsEverySavedField) {
    // Fixed before either record is built, since a new record already takes its next daily play
    // date from the clock. The second argument is the local zone's offset in minutes, so 120 means
    // UTC+2.
    engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 5, 1, 9, 30, 0)->Ticks(), 120);
    // Runs once for a record with nothing but defaults and once for the filled one, so empty texts
    // and -1 entries are covered as well as distinct values.
    for (const Player& original : {Player(), Filled()}) {
        std::vector<std::uint8_t> bytes = Write(original);
        nrbf::ReadResult r = Read(bytes);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_NE(r.root.AsObject(), nullptr);
        // The reader has to consume the stream to its last byte; a smaller number would mean that
        // trailing data was ignored.
        EXPECT_EQ(r.bytesRead, bytes.size());

        // Starts from defaults, so each value of the filled record that is found here later must
        // have come out of the stream.
        Player loaded;
        std::string error;
        ASSERT_TRUE(Player::FromNrbf(*r.root.AsObject(), loaded, error)) << error;
        ExpectSavedFieldsEqual(original, loaded);
        // The not-saved fields keep the values of the record read into.
        EXPECT_FALSE(loaded.m_AcknowledgedPayload.has_value());
        // The filled record had 3 here, and 0 is the default of the record read into.
        EXPECT_EQ(loaded.m_AcknowledgedNumberOfRaces, 0);
        EXPECT_FALSE(loaded.m_PayloadIncrement.has_value());
        EXPECT_FALSE(loaded.m_bVitalitysModified);
        // The stream of the loaded record is the same stream again.
        EXPECT_EQ(Write(loaded), bytes);
    }
    // The clock is shared by the whole process, so later tests would otherwise see the fixed time.
    engine::Clock::UseSystem();
}

TEST(PlayerRecordNrbf, ThePopupJetskiIsWrittenAsItsEnumeration) {
    Player p;
    p.m_JetskiPopupType = 12;
    // Kept in a variable for the whole test, because e below is a plain pointer into this object
    // graph.
    nrbf::ObjectPtr o = p.ToNrbf();
    const nrbf::ClassObject* e = (*o)["m_JetskiPopupType"].AsObject();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->schema().name, "Enums+eJetski");
    // Enumerations are value types in .NET, unlike the record's own class, whose schema has this
    // flag off.
    EXPECT_TRUE(e->schema().isValueType);
    // The name value__ is what .NET calls the field that holds an enumeration's number. Get yields
    // null when the value has another type, so this also proves that it is stored as an Int32.
    ASSERT_NE((*e)["value__"].Get<std::int32_t>(), nullptr);
    EXPECT_EQ(*(*e)["value__"].Get<std::int32_t>(), 12);
}

TEST(PlayerRecordNrbf, NullArraysAndTextsReadAsAbsentAndAreRepaired) {
    Player p;
    nrbf::ObjectPtr o = p.ToNrbf();
    // Replaces five arrays and two texts with nulls in the object graph. A record always writes
    // its arrays as arrays, so this state has to be made here and not through Player.
    for (const char* member : {"m_LeagueStandings", "m_UsedRaceTypes", "m_ViewedRaceTypes", "m_PurchasedPacks",
                               "m_bCharacterOwned", "m_PlayerName", "m_WhatsNewVersion"})
        (*o)[member] = nrbf::Value();
    (*o)["m_NextRaceType"] = nrbf::Value(std::int32_t{4});
    // Writes the edited graph itself. The Write helper would build a new graph from p and lose the
    // nulls.
    nrbf::ReadResult r = Read(nrbf::NrbfWriter().Write(nrbf::Value(o)).bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    Player loaded;
    std::string error;
    ASSERT_TRUE(Player::FromNrbf(*r.root.AsObject(), loaded, error)) << error;
    // A new record has 16 standings, so an empty array proves that the null replaced the default
    // instead of being skipped.
    EXPECT_TRUE(loaded.m_LeagueStandings.empty());
    EXPECT_TRUE(loaded.m_bCharacterOwned.empty());
    EXPECT_FALSE(loaded.m_PlayerName.has_value()) << "a null text stays null";
    EXPECT_FALSE(loaded.m_WhatsNewVersion.has_value());
    // Loading and repairing are separate steps: FromNrbf leaves the arrays empty, and this call
    // gives them their full lengths again.
    loaded.FixSaveData();
    EXPECT_EQ(loaded.m_LeagueStandings, std::vector<int>(16, -1));
    EXPECT_EQ(loaded.m_UsedRaceTypes, std::vector<int>(32, -1));
    // The 4 stored above is dropped in the same repair that creates the list of used race types
    // anew.
    EXPECT_EQ(loaded.m_NextRaceType, -1);
    EXPECT_EQ(loaded.m_ViewedRaceTypes.size(), 32u);
    EXPECT_EQ(loaded.m_PurchasedPacks.size(), 32u);
    EXPECT_EQ(loaded.m_bCharacterOwned.size(), 16u);
    // Ownership of characters is rebuilt from the islands, and island 0 belongs to a new record.
    EXPECT_TRUE(loaded.m_bCharacterOwned[0]);
}

TEST(PlayerRecordNrbf, NullTextsStayNullThroughALoadAndASave) {
    Player p;
    p.m_ResultCode.reset();
    // Entry 3 becomes null and entry 4 an empty text, side by side, so that the load can be seen
    // to keep the two apart.
    p.m_PurchasedPacks[3].reset();
    p.m_PurchasedPacks[4] = "";
    const std::vector<std::uint8_t> bytes = Write(p);
    nrbf::ReadResult r = Read(bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE((*r.root.AsObject())["m_ResultCode"].IsNull());
    Player loaded;
    std::string error;
    ASSERT_TRUE(Player::FromNrbf(*r.root.AsObject(), loaded, error)) << error;
    EXPECT_FALSE(loaded.m_ResultCode.has_value());
    // The accessor turns a null text into an empty one for callers, while the field keeps the null
    // for the next save.
    EXPECT_EQ(loaded.ResultCode(), "");
    EXPECT_FALSE(loaded.m_PurchasedPacks[3].has_value());
    EXPECT_EQ(loaded.m_PurchasedPacks[4], std::optional<std::string>(""));
    // Writing an empty text in place of a null would change the stream, so equal bytes show that
    // nulls survive the save too.
    EXPECT_EQ(Write(loaded), bytes);
    // A null entry is a free one.
    loaded.PackHasBeenPurcahsed("com.example.pack");
    EXPECT_EQ(loaded.m_PurchasedPacks[0], std::optional<std::string>("com.example.pack"));
}

TEST(PlayerRecordNrbf, AnotherVersionOfTheClassIsTakenByMemberName) {
    // Same class and library name as the record but another member list: one unknown member, the
    // two known ones in reverse order, and m_Coins widened to 64 bits.
    nrbf::ClassSchema other("cSaveDataComponent_Player+cSaveDataPlayer", nrbf::kGameLibraryName);
    other.Add("m_Extra", nrbf::MemberType::String())
        .Add("m_Gems", nrbf::MemberType::Int32())
        .Add("m_Coins", nrbf::MemberType::Int64());
    nrbf::ClassObject object(std::make_shared<const nrbf::ClassSchema>(other));
    object["m_Extra"] = nrbf::Value::MakeString("new");
    object["m_Gems"] = nrbf::Value(std::int32_t{42});
    // 1099511627776, far above the largest Int32, so it cannot be narrowed into the record's
    // field.
    object["m_Coins"] = nrbf::Value(std::int64_t{1} << 40);
    Player record;
    // A value other than the default shows below that the field is left alone rather than reset.
    record.m_Coins = 7;
    std::string error;
    // Differences between the two member lists are tolerated only when the caller passes a list
    // that receives them; FromNrbf passes none.
    EXPECT_FALSE(Player::FromNrbf(object, record, error)) << "refused without notes to write";
    std::vector<nrbf::ReadNote> notes;
    ASSERT_TRUE(Player::NrbfBinding().FromObject(object, record, error, &notes)) << error;
    EXPECT_EQ(record.m_Gems, 42);
    EXPECT_EQ(record.m_Coins, 7) << "an Int64 beyond an Int32 is not converted";
    using Level = nrbf::ReadNote::Level;
    // Counts the notes equal in both level and full text. Expecting 1 below therefore also rules
    // out a note that is reported twice.
    auto noted = [&](Level level, const std::string& text) {
        return std::count(notes.begin(), notes.end(), nrbf::ReadNote{level, text});
    };
    EXPECT_EQ(noted(Level::Warning, "member m_Coins is Int64 in the file, Int32 in the class; its value does not fit, it keeps its default"), 1);
    EXPECT_EQ(noted(Level::Warning, "member m_Extra of the file is not in the class; skipped (String)"), 1);
    EXPECT_EQ(noted(Level::Info, "member m_Vitalitys is not in the file; it keeps its default"), 1);
    EXPECT_EQ(noted(Level::Info, "member m_LeagueStandings is not in the file; it is absent until the record is repaired"), 1);
    EXPECT_TRUE(record.m_LeagueStandings.empty());
    // Of the 84 members only m_Gems matches. The 82 missing ones and the unfit m_Coins give 83
    // notes, and m_Extra adds one, which makes 84 again.
    EXPECT_EQ(notes.size(), kMembers.size() - 1 + 1) << "one line per member that differs";
}

TEST(PlayerRecordNrbf, AnObjectOfAnotherShapeLeavesTheRecordUntouched) {
    Player p;
    p.m_Coins = 77;
    nrbf::ObjectPtr o = p.ToNrbf();
    (*o)["m_Coins"] = nrbf::Value::MakeString("many");
    Player target;
    target.m_Coins = 5;
    std::string error;
    EXPECT_FALSE(Player::FromNrbf(*o, target, error));
    // The message has to name the member that could not be taken.
    EXPECT_NE(error.find("m_Coins"), std::string::npos) << error;
    // Reading is all or nothing here: a refused object must not leave the record half filled.
    EXPECT_EQ(target.m_Coins, 5);

    // A class with a different name is refused as a whole, unlike a different member list under
    // the right name.
    nrbf::ClassSchema other("cSaveDataComponent_Stats+cSaveDataStats", nrbf::kGameLibraryName);
    other.Add("m_RateMeShowCount", nrbf::MemberType::Int32());
    nrbf::ClassObject foreign(std::make_shared<const nrbf::ClassSchema>(other));
    EXPECT_FALSE(Player::FromNrbf(foreign, target, error));
    EXPECT_EQ(target.m_Coins, 5);
}

}  // namespace
