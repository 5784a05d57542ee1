// The player record's operations: defaults, currencies and vitality, chests, islands,
// characters, jetskis, progress, race types, settings, packs and the repair after load.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/data/RegisteredNeighbours.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/GameObject.h"
#include "presentation/audio/cAudioManager.h"
#include "progression/characters/cCharacter.h"
#include "progression/characters/cCharacterManager.h"
#include "progression/cMetagameManager.h"
#include "publisher/channel/ChannelInfo.h"
#include "race/cRaceManager.h"
#include "tests/support/AudioFeed.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

using Player = cSaveDataComponent_Player::cSaveDataPlayer;
using Enums::eCharacter;
using Enums::eChestSlot;
using Enums::eChestTimer;
using Enums::eChestType;
using Enums::eCustomisationType;
using Enums::eCutomisationLevel;
using Enums::eFTUETypes;
using Enums::eIsland;
using Enums::eIslandUpgrade;
using Enums::eJetski;
using Enums::eRaceTypes;
using testing_support::LogCapture;

namespace {

// Turns a plain number into an enumeration value, so that tests can pass indexes without an
// enumerator, such as chest slot 40, and walk through values in a loop.
template <class E>
E As(int value) {
    return static_cast<E>(value);
}

using data_test::Register;
using data_test::RegisterAudioManager;

// Records on their own; the neighbours they call are registered by the tests that need them.
class PlayerRecordTest : public testing_support::WorldFixture {
protected:
    // The channel flag and the clock are shared by the whole process, so both are set for each
    // test and put back in TearDown. The clock has to be fixed before a record is built, because
    // the constructor derives the next daily play date from it.
    void SetUp() override {
        WorldFixture::SetUp();
        ChannelInfo::INSTANCE().SetRemoveVitalitys(false);
        // 2024-03-10 12:00 UTC, local zone UTC+8.
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 3, 10, 12, 0, 0)->Ticks(), 8 * 60);
    }
    // Undoes SetUp in reverse order, with the base fixture last.
    void TearDown() override {
        ChannelInfo::INSTANCE().SetRemoveVitalitys(false);
        engine::Clock::UseSystem();
        WorldFixture::TearDown();
    }
    // A tuning table built from its template, registered.
    cTweakablesManager& Tuning() {
        // Creates the table on first use and returns the same one afterwards, so a value set in
        // one loop pass stays until it is set again. Tests that want no table clear
        // Main::TweakablesManager, and a later call builds a new one.
        if (!Main::TweakablesManager) cTweakablesManager::CreateFromPrefab();
        return *Main::TweakablesManager;
    }
    // Counts error lines since the capture began or was last cleared. Loops that check a count per
    // case therefore clear the log first.
    int ErrorCount() const { return static_cast<int>(log.Lines(engine::LogType::Error).size()); }

    // googletest builds a new fixture object for each test, so each test begins with its own
    // capture.
    LogCapture log;
};

// A record beside a live metagame manager (a world for it).
class CustomisationCatalogue : public testing_support::WorldFixture {
protected:
    int ErrorCount() const { return static_cast<int>(log.Lines(engine::LogType::Error).size()); }
    // The record's payload in the JSON form that the back end returns.
    static std::string CloudJson(Player& p) { return p.PreparePayloadForTransmission(p.BuildPayloadWithSeparators()); }

    LogCapture log;
};

// ------------------------------------------------------------------ defaults

TEST_F(PlayerRecordTest, NewRecordHasTheDefaults) {
    Player p;
    // The field holds 30 but the accessor reads 20, because reading clamps and storing does not.
    EXPECT_EQ(p.m_Vitalitys, 30);
    EXPECT_EQ(p.Vitalitys(), 20);
    EXPECT_TRUE(p.GetIslandOwned(eIsland::RUKO));
    EXPECT_FALSE(p.GetIslandOwned(eIsland::SELVA));
    EXPECT_TRUE(p.GetCharacterOwned(eCharacter::RUKO));
    EXPECT_FALSE(p.GetCharacterOwned(eCharacter::SELVA));
    EXPECT_EQ(p.GetJetskiLevel(eJetski::JETSKI_1), 0);
    // Level -1 means that the jetski is not owned; level 0 is the first owned level, which jetski
    // 1 has from the start.
    EXPECT_EQ(p.GetJetskiLevel(eJetski::JETSKI_2), -1);
    EXPECT_EQ(p.EnteredPlayerName(), "");
    EXPECT_EQ(p.m_JetskiPopupType, -1);
    EXPECT_EQ(p.m_JetskiCardsDeckType, -1);
    EXPECT_EQ(p.m_nRecentDefeatedBoss, -1);
    EXPECT_EQ(p.m_LastUnlockedCharacter, -1);
    EXPECT_EQ(p.m_NextRaceType, -1);
    EXPECT_EQ(p.m_PlayerSettings.size(), 20u);
    EXPECT_EQ(p.m_ChestSlotTypes, std::vector<int>(32, 0));
    // An empty slot has type 0 but island -1, since island 0 is a real island.
    EXPECT_EQ(p.m_ChestSlotIslands, std::vector<int>(32, -1));
    EXPECT_EQ(p.m_RaceResults, std::vector<int>(3, -1));
    EXPECT_EQ(p.m_LeagueStandings, std::vector<int>(16, -1));
    EXPECT_EQ(p.m_UsedRaceTypes, std::vector<int>(32, -1));
    EXPECT_EQ(p.m_ViewedRaceTypes, std::vector<bool>(32, false));
    // The entries are empty texts rather than nulls; the comparison of optionals tells these
    // apart.
    EXPECT_EQ(p.m_PurchasedPacks, std::vector<std::optional<std::string>>(32, std::string()));
    EXPECT_EQ(p.m_JetskiViewed, std::vector<bool>(64, false));
    // Longer than the 16 islands. The entries beyond them matter when the record is reset.
    EXPECT_EQ(p.m_bIslandUnlockShown.size(), 64u);
    EXPECT_TRUE(p.m_bIslandUnlockShown[0]);
    EXPECT_EQ(p.m_JetskiCustomisationLevel.rows, 64);
    EXPECT_EQ(p.m_JetskiCustomisationLevel.cols, 3);
    // Filled with 0, unlike m_ChestSlotIslands above, whose free entries are -1.
    EXPECT_EQ(p.new_m_ChestSlotIslands, std::vector<int>(32, 0));
    EXPECT_FALSE(p.m_AcknowledgedPayload.has_value());
    // Next daily play: local now plus one day.
    EXPECT_EQ(p.m_NextDailyPlayDate, engine::Clock::Now().AddDays(1).ToBinary());
}

// Changes fields on both sides of the line, resets, and checks each one. A field added to the
// record has to be placed on one side on purpose, since not everything goes back to its default.
TEST_F(PlayerRecordTest, ResetToDefaultKeepsTheFieldsItDoesNotOwn) {
    Player p;
    p.SetWhatsNewVersion("1.0");
    p.PackHasBeenPurcahsed("com.brakken.aqua2.pack");
    p.UseRaceType(eRaceTypes::GIANT);
    p.SetNextRaceType(eRaceTypes::SMALL);
    p.SetJetskiViewed(eJetski::JETSKI_3, true);
    p.SetUnconfirmedCoins(500);
    p.m_Vitalitys = 7;
    p.SetRaceDistance(900);
    // Two entries of the same array, one beyond the 16 islands and one within them, since the
    // reset treats the two ranges differently.
    p.m_bIslandUnlockShown[40] = true;
    p.m_bIslandUnlockShown[3] = true;
    p.m_PayloadIncrement = "x";
    p.m_AcknowledgedPayload = "y";

    p.ResetToDefault();

    EXPECT_EQ(p.WhatsNewVersion(), "");
    EXPECT_FALSE(p.HasPackBeenPurchased("com.brakken.aqua2.pack"));
    EXPECT_FALSE(p.HasRaceTypeBeenUsed(eRaceTypes::GIANT));
    EXPECT_EQ(p.NextRaceType(), eRaceTypes::NORMAL);
    // From here to the race distance the values outlive the reset: viewed jetskis, unconfirmed
    // coins, vitality and distance.
    EXPECT_TRUE(p.GetJetskiViewed(eJetski::JETSKI_3));
    EXPECT_EQ(p.UnconfirmedCoins(), 500);
    EXPECT_EQ(p.m_Vitalitys, 7);
    EXPECT_EQ(p.RaceDistance(), 900);
    EXPECT_TRUE(p.m_bIslandUnlockShown[40]);   // beyond the islands: left alone
    EXPECT_FALSE(p.m_bIslandUnlockShown[3]);   // an island entry: reset
    // The two payload texts part ways: the increment stays, while the acknowledged payload goes
    // back to null.
    EXPECT_EQ(p.m_PayloadIncrement, "x");
    EXPECT_FALSE(p.m_AcknowledgedPayload.has_value());
}

TEST_F(PlayerRecordTest, TimeStampIsTheLocalNow) {
    Player p;
    p.CreateTimeStamp();
    // Comparing with a second reading of the clock is exact only because the fixture has fixed it.
    EXPECT_EQ(p.GetTimeStamp(), engine::Clock::Now().ToBinary());
    // A local date: the top two bits hold the local kind.
    EXPECT_EQ(static_cast<std::uint64_t>(p.GetTimeStamp()) >> 62, 2u);
    // Setting a stamp stores the number as it is, with no check that it is a valid date.
    p.SetTimeStamp(123);
    EXPECT_EQ(p.GetTimeStamp(), 123);
}

// ------------------------------------------------------------------ currencies and vitality

TEST_F(PlayerRecordTest, VitalityReadsClampedAndByChannel) {
    struct Case {
        int stored;
        bool channelOff;
        int reads;
    };
    // Without the channel flag the stored value is clamped to 0 to 20, so 25 reads 20. With it, 7
    // reads 4, while -3 and 25 still read 0 and 20.
    for (const Case& c : std::vector<Case>{{-3, false, 0}, {25, false, 20}, {7, false, 7}, {7, true, 4},
                                           {25, true, 20}, {-3, true, 0}, {20, false, 20}}) {
        Player p;
        p.m_Vitalitys = c.stored;
        // Set after the value is stored and before it is read, so the case shows that the flag
        // acts on reading. Storing goes straight to the field, because SetVitalitys ignores writes
        // while the flag is on.
        ChannelInfo::INSTANCE().SetRemoveVitalitys(c.channelOff);
        EXPECT_EQ(p.Vitalitys(), c.reads) << "stored " << c.stored << " channel off " << c.channelOff;
    }
}

TEST_F(PlayerRecordTest, VitalityWrite) {
    cAudioManager* audio = RegisterAudioManager();
    ASSERT_NE(audio, nullptr);
    engine::ui::Text* text = data_test::RegisteredText(cTextUpdater::OVERALL_VITALITYS);
    // A mark that no vitality write would produce, which makes it visible whether the text was
    // touched.
    text->setText("-");
    testing_support::AudioFeed feed;
    auto sounds = [&feed] { return feed.Count(cAudioManager::SPEND); };

    Player p;
    p.m_Vitalitys = 10;
    // With the flag on, a write is ignored in every respect: no value, no modified mark, no sound
    // and no text update.
    ChannelInfo::INSTANCE().SetRemoveVitalitys(true);
    p.SetVitalitys(5);
    EXPECT_EQ(p.m_Vitalitys, 10);
    EXPECT_FALSE(p.m_bVitalitysModified);
    EXPECT_EQ(sounds(), 0);
    EXPECT_EQ(text->text(), "-");

    // The same write with the flag off takes effect. Falling from 10 to 5 counts as spending and
    // plays the sound once.
    ChannelInfo::INSTANCE().SetRemoveVitalitys(false);
    p.SetVitalitys(5);
    EXPECT_EQ(p.m_Vitalitys, 5);
    EXPECT_TRUE(p.m_bVitalitysModified);
    EXPECT_EQ(sounds(), 1);
    EXPECT_EQ(text->text(), "5");

    p.SetVitalitys(40);  // never clamped on writing
    EXPECT_EQ(p.m_Vitalitys, 40);
    // Rising from 5 to 40 is not spending, so the count stays at 1.
    EXPECT_EQ(sounds(), 1);
    // The display gets the number as written, 40, although Vitalitys() would read it back as 20.
    EXPECT_EQ(text->text(), "40");
}

TEST_F(PlayerRecordTest, SpendSoundOnlyWhenACurrencyFalls) {
    {
        // Runs before an audio manager is registered, so the order of this block and the
        // registration below matters.
        Player p;
        p.SetCoins(10);
        p.SetCoins(0);  // no audio manager: nothing to play, still stored
        EXPECT_EQ(p.Coins(), 0);
    }
    cAudioManager* audio = RegisterAudioManager();
    ASSERT_NE(audio, nullptr);
    testing_support::AudioFeed feed;
    auto sounds = [&feed] { return feed.Count(cAudioManager::SPEND); };
    // Pointers to the setter and getter let the three currencies run through the same steps.
    struct Case {
        const char* name;
        void (Player::*set)(std::int32_t);
        std::int32_t (Player::*get)() const;
    };
    for (const Case& c : std::vector<Case>{{"coins", &Player::SetCoins, &Player::Coins},
                                           {"gems", &Player::SetGems, &Player::Gems},
                                           {"spray cans", &Player::SetSprayCans, &Player::SprayCans}}) {
        Player p;
        // The feed collects sounds over all cases, so each case counts from its own starting
        // point.
        const int before = sounds();
        (p.*c.set)(100);
        (p.*c.set)(100);
        (p.*c.set)(150);
        // Setting 100, the same 100 again and then 150 never lowers the value, so nothing is
        // played.
        EXPECT_EQ(sounds() - before, 0) << c.name;
        (p.*c.set)(20);
        EXPECT_EQ(sounds() - before, 1) << c.name;
        (p.*c.set)(-5);  // stored unchanged, no clamp
        // Going from 20 to -5 is the second fall, and the negative value is kept.
        EXPECT_EQ((p.*c.get)(), -5) << c.name;
        EXPECT_EQ(sounds() - before, 2) << c.name;
    }
}

TEST_F(PlayerRecordTest, NeedGemsAndTimeRemainReadClamped) {
    // The lower limit is 2: 0, 1 and -4 all read 2, while 8 is left as it is.
    for (auto [stored, reads] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {-4, 2}, {2, 2}, {8, 8}}) {
        Player p;
        p.SetNeedGems(stored);
        EXPECT_EQ(p.NeedGems(), reads) << stored;
        // The field itself holds the clamped value once it has been read, unlike vitality, whose
        // field keeps what was stored.
        EXPECT_EQ(p.m_needGems, reads) << stored;
    }
    Player p;
    p.SetTimeRemain(-0.5f);
    EXPECT_EQ(p.TimeRemain(), 0.0f);
    EXPECT_EQ(p.m_timeRemain, 0.0f);
    p.SetTimeRemain(12.5f);
    EXPECT_EQ(p.TimeRemain(), 12.5f);
}

TEST_F(PlayerRecordTest, BestDistancesLiveInThePreferenceStore) {
    // The store is a file in a temporary directory, so the test does not touch real preferences.
    // It is closed again before the directory object goes out of scope at the end of the test.
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.Path() / "prefs.db"));
    engine::PlayerPrefs::DeleteAll();
    // A key that was never written reads 0.
    EXPECT_EQ(Player::PlayerBestOfHistoryDistance3(), 0);
    Player::SetPlayerBestOfHistoryDistance3(1234);
    EXPECT_FALSE(engine::PlayerPrefs::HasPendingChanges());  // committed at once
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerBestOfHistoryDistanceKey3"), 1234);
    // The distances have one key each: writing 0 and 4 leaves 1 at zero and does not disturb 3.
    Player::SetPlayerBestOfHistoryDistance0(1);
    Player::SetPlayerBestOfHistoryDistance4(5);
    EXPECT_EQ(Player::PlayerBestOfHistoryDistance0(), 1);
    EXPECT_EQ(Player::PlayerBestOfHistoryDistance4(), 5);
    EXPECT_EQ(Player::PlayerBestOfHistoryDistance1(), 0);
    // Closing and opening again makes the next read come from the file instead of from memory.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.Path() / "prefs.db"));
    EXPECT_EQ(Player::PlayerBestOfHistoryDistance3(), 1234);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Close();
}

// ------------------------------------------------------------------ chests, cards, timers, daily play

TEST_F(PlayerRecordTest, ChestSlots) {
    Player p;
    // A chest is kept as two parallel entries, its type and its island, at the same index. Both
    // must be written and cleared together.
    p.PutChestInSlot(eChestSlot::SLOT_RACE_1, eChestType::RACE, eIsland::SELVA);
    EXPECT_EQ(p.GetChestTypeFromSlot(eChestSlot::SLOT_RACE_1), eChestType::RACE);
    EXPECT_EQ(p.GetChestIslandFromSlot(eChestSlot::SLOT_RACE_1), eIsland::SELVA);
    p.RemoveChestFromSlot(eChestSlot::SLOT_RACE_1);
    // SLOT_RACE_1 is index 6. Reading the raw arrays shows that removal puts back exactly the two
    // values of an empty slot, 0 and -1.
    EXPECT_EQ(p.m_ChestSlotTypes[6], 0);
    EXPECT_EQ(p.m_ChestSlotIslands[6], -1);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PlayerRecordTest, ChestSlotOutOfRangeIsLoggedAndChangesNothing) {
    // One below the range, the first index past the end of 32 slots, and one well beyond it.
    for (int slot : {-1, 32, 40}) {
        Player p;
        log.Clear();
        p.PutChestInSlot(As<eChestSlot>(slot), eChestType::GOLD, eIsland::RUKO);
        p.RemoveChestFromSlot(As<eChestSlot>(slot));
        EXPECT_EQ(p.GetChestTypeFromSlot(As<eChestSlot>(slot)), eChestType::NOT_SET);
        EXPECT_EQ(p.GetChestIslandFromSlot(As<eChestSlot>(slot)), eIsland::NONE);
        // Two writes and two reads, each of which logs one error of its own.
        EXPECT_EQ(ErrorCount(), 4) << slot;
        EXPECT_TRUE(log.Contains("chest slot " + std::to_string(slot) + " is out of range 0-31")) << slot;
        EXPECT_EQ(p.m_ChestSlotTypes, std::vector<int>(32, 0));
        EXPECT_EQ(p.m_ChestSlotIslands, std::vector<int>(32, -1));
    }
    // An older record with 16 slots: slot 20 is out of its range.
    Player p;
    // The limit is the actual length of the arrays rather than a fixed 32, as the message below
    // shows with its range 0-15.
    p.m_ChestSlotTypes.resize(16);
    p.m_ChestSlotIslands.resize(16);
    log.Clear();
    p.PutChestInSlot(As<eChestSlot>(20), eChestType::GOLD, eIsland::RUKO);
    // A write past the end must not grow the array.
    EXPECT_EQ(p.m_ChestSlotTypes.size(), 16u);
    EXPECT_TRUE(log.Contains("chest slot 20 is out of range 0-15"));
}

TEST_F(PlayerRecordTest, ChestDatesAndTheUnknownTimer) {
    Player p;
    // Different values for the three timers, so a mix-up between their fields would show.
    p.SetChestDate(eChestTimer::MAIN, 11);
    p.SetChestDate(eChestTimer::FREE, 22);
    p.SetChestDate(eChestTimer::RACE, 33);
    EXPECT_EQ(p.GetChestDate(eChestTimer::MAIN), 11);
    EXPECT_EQ(p.GetChestDate(eChestTimer::FREE), 22);
    EXPECT_EQ(p.GetChestDate(eChestTimer::RACE), 33);
    EXPECT_EQ(ErrorCount(), 0);

    // An unknown timer reads 0, which is also the value that the repair takes for an absent date.
    EXPECT_EQ(p.GetChestDate(As<eChestTimer>(3)), 0);
    EXPECT_TRUE(log.Contains("chest timer 3 is not implemented"));
    p.SetChestDate(As<eChestTimer>(3), 99);
    p.SetChestDate(eChestTimer::COUNT, 99);
    // One failed read and two failed writes. The three dates set above have to be unchanged
    // afterwards.
    EXPECT_EQ(ErrorCount(), 3);
    EXPECT_EQ(p.m_MainChestDateBinary, 11);
    EXPECT_EQ(p.m_FreeChestDateBinary, 22);
    EXPECT_EQ(p.m_RaceChestDateBinary, 33);
}

TEST_F(PlayerRecordTest, RemoveChestCard) {
    struct Case {
        eChestType type;
        int bronze, silver, gold;
    };
    // Each card type lowers its own count by one, and there is no floor: bronze goes from 0 to -1.
    // Platinum, wooden and race chests have no count here and change nothing.
    for (const Case& c : std::vector<Case>{{eChestType::BRONZE, -1, 5, 5},
                                           {eChestType::SILVER, 0, 4, 5},
                                           {eChestType::GOLD, 0, 5, 4},
                                           {eChestType::PLATINUM, 0, 5, 5},
                                           {eChestType::WOODEN, 0, 5, 5},
                                           {eChestType::RACE, 0, 5, 5}}) {
        Player p;
        p.SetChestCardsLeft(0, 5, 5);
        p.RemoveChestCard(c.type);
        int b = 0, s = 0, g = 0;
        p.GetChestCardsLeft(b, s, g);
        EXPECT_EQ(b, c.bronze) << static_cast<int>(c.type);
        EXPECT_EQ(s, c.silver) << static_cast<int>(c.type);
        EXPECT_EQ(g, c.gold) << static_cast<int>(c.type);
    }
}

TEST_F(PlayerRecordTest, FlagsAreCappedByTheTuning) {
    struct Case {
        int cap;  // 0: no tuning table, its default 12 applies
        int write, stored;
    };
    // The cap works upwards only: with a cap of 10, 12 is stored as 10, but -1 is stored as it is.
    // Without a table 13 becomes 12.
    for (const Case& c : std::vector<Case>{{10, 12, 10}, {10, -1, -1}, {10, 10, 10}, {10, 9, 9}, {0, 13, 12},
                                           {0, 12, 12}}) {
        // Tuning() creates the table when the previous case has cleared it, so the cases may stand
        // in any order.
        if (c.cap) Tuning().m_RaceChestFlagsForChest = c.cap;
        else Main::TweakablesManager = {};
        Player p;
        p.SetFlags(c.write);
        EXPECT_EQ(p.Flags(), c.stored) << c.write << " cap " << c.cap;
    }
}

TEST_F(PlayerRecordTest, DailyPlayDayWraps) {
    // Days 0 to 6 are valid and anything else becomes 0. It is not a modulo: 100 would leave 2,
    // but 0 is stored.
    for (auto [day, stored] : std::vector<std::pair<int, int>>{{0, 0}, {3, 3}, {6, 6}, {7, 0}, {-1, 0}, {100, 0}}) {
        Player p;
        // Starts at a valid day that no case expects, so a call that stored nothing would fail.
        p.m_DailyPlayDay = 4;
        p.SetDailyPlayDay(day);
        EXPECT_EQ(p.GetDailyPlayDay(), stored) << day;
    }
}

TEST_F(PlayerRecordTest, NextDailyPlayDateIsTheNextLocalMidnight) {
    // Local 23:59 (UTC+8): 15:59 UTC.
    engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 3, 10, 15, 59, 0)->Ticks(), 8 * 60);
    Player p;
    // Without an argument the call works the date out from the clock; the form with an argument,
    // used below, stores the number unchanged.
    p.SetNextDailyPlayDate();
    auto due = engine::DateTime::FromBinary(p.GetNextDailyPlayDate());
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(due->ToString(), "2024-03-11 00:00:00");
    // From 23:59 to midnight is 60 seconds. A midnight taken in UTC, or a plain 24 hours ahead,
    // would give a different distance.
    EXPECT_DOUBLE_EQ(due->SecondsSince(engine::Clock::Now()), 60.0);

    p.SetNextDailyPlayDate(77);
    EXPECT_EQ(p.GetNextDailyPlayDate(), 77);
}

// ------------------------------------------------------------------ islands, bosses, characters

TEST_F(PlayerRecordTest, IslandsAndUpgrades) {
    Player p;
    p.SetIslandOwned(true, eIsland::BORUN);
    EXPECT_TRUE(p.GetIslandOwned(eIsland::BORUN));
    // Asks about an island by way of a character: Borun's island is owned, so the answer for Borun
    // is true, while Pimlo's is not.
    EXPECT_TRUE(p.GetIslanOwnedByFixedTessar(eCharacter::BORUN));
    EXPECT_FALSE(p.GetIslanOwnedByFixedTessar(eCharacter::PIMLO));
    p.SetIslandUnlockShown(true, eIsland::TAVI);
    EXPECT_TRUE(p.GetIslandUnlockShown(eIsland::TAVI));
    p.SetIslandHouseUpgrade(eIsland::SELVA, eIslandUpgrade::UPGRADE_4);
    p.SetIslandPropsUpgrade(eIsland::SELVA, eIslandUpgrade::UPGRADE_2);
    // Levels count from 0, so UPGRADE_4 reads back as 3 and UPGRADE_2 as 1.
    EXPECT_EQ(p.GetIslandHouseUpgradeLevel(eIsland::SELVA), 3);
    EXPECT_EQ(p.GetIslandPropsUpgradeLevel(eIsland::SELVA), 1);
    p.SetIslandSelected(eIsland::PIMLO);
    p.SetTitleIslandSelected(eIsland::TAVI);
    EXPECT_EQ(p.IslandSelected(), eIsland::PIMLO);
    EXPECT_EQ(p.TitleIslandSelected(), eIsland::TAVI);
    EXPECT_EQ(ErrorCount(), 0);

    // 16 is the first index past the last island.
    for (int island : {-1, 16, 99}) {
        log.Clear();
        p.SetIslandOwned(true, As<eIsland>(island));
        p.SetIslandHouseUpgrade(As<eIsland>(island), eIslandUpgrade::UPGRADE_5);
        p.SetIslandPropsUpgrade(As<eIsland>(island), eIslandUpgrade::UPGRADE_5);
        EXPECT_FALSE(p.GetIslandOwned(As<eIsland>(island)));
        EXPECT_EQ(p.GetIslandHouseUpgradeLevel(As<eIsland>(island)), 0);
        // Three writes and two reads, with one error line each.
        EXPECT_EQ(ErrorCount(), 5) << island;
    }
    EXPECT_EQ(p.m_bIslandOwned.size(), 16u);
}

TEST_F(PlayerRecordTest, BossBits) {
    Player p;
    // Each island has one bit at its index: Selva is bit 1 and Borun bit 2, which together make
    // 0b110.
    p.SetBossDefeated(eIsland::SELVA, true);
    p.SetBossDefeated(eIsland::BORUN, true);
    EXPECT_TRUE(p.IsBossDefeated(eIsland::BORUN));
    EXPECT_TRUE(p.IsBossDefeated(eIsland::SELVA));
    EXPECT_FALSE(p.IsBossDefeated(eIsland::PIMLO));
    EXPECT_EQ(p.m_nDefeatedBossesFlags, 0b110);
    // Clearing one bit has to leave the other bits as they were.
    p.SetBossDefeated(eIsland::BORUN, false);
    EXPECT_FALSE(p.IsBossDefeated(eIsland::BORUN));
    EXPECT_TRUE(p.IsBossDefeated(eIsland::SELVA));
    // The bit is the island modulo 32.
    p.SetBossDefeated(As<eIsland>(33), true);
    // 33 modulo 32 is 1, Selva's bit, which was already set, so the flags do not change.
    EXPECT_EQ(p.m_nDefeatedBossesFlags, 0b010);
    p.SetBossDefeated(eIsland::NONE, true);
    // NONE is -1, which lands on bit 31, the sign bit. The cast to unsigned allows a comparison
    // with 0x80000002, that is, bits 31 and 1.
    EXPECT_EQ(static_cast<std::uint32_t>(p.m_nDefeatedBossesFlags), 0x80000002u);
    p.SetRecentDefeatedBoss(eIsland::TAVI);
    EXPECT_EQ(p.RecentDefeatedBoss(), eIsland::TAVI);
}

TEST_F(PlayerRecordTest, GainingACharacter) {
    // Kung-fu Borun's template is sold for real money; the other characters have no template.
    auto* characters = Register<cCharacterManager>("Characters");
    auto* borun = Register<cCharacter>("BorunKungFu");
    borun->m_Character = eCharacter::BORUN_KUNG_FU;
    borun->m_PurchaseIDStem = "com.brakken.aqua2.unlock.kungfuborun.pack";
    // The record finds a character's template through this pool, so the entry must be there before
    // ownership is set.
    characters->m_CharacterPool[eCharacter::BORUN_KUNG_FU] = borun;
    struct Case {
        eCharacter character;
        bool owned;
        bool cta;
        int last;
    };
    // A gained character becomes the last unlocked one. The call to action is raised for Selva but
    // not for the one sold for real money. Ruko is owned from the start, so nothing is gained, and
    // taking Selva away leaves both values alone.
    for (const Case& c : std::vector<Case>{{eCharacter::SELVA, true, true, 1},
                                           {eCharacter::BORUN_KUNG_FU, true, false, 5},
                                           {eCharacter::RUKO, true, false, -1},
                                           {eCharacter::SELVA, false, false, -1}}) {
        Player p;
        p.SetCharacterOwned(c.owned, c.character);
        EXPECT_EQ(p.GetCharacterOwned(c.character), c.owned) << static_cast<int>(c.character);
        EXPECT_EQ(p.CharacterSelectCTA(), c.cta) << static_cast<int>(c.character);
        EXPECT_EQ(static_cast<int>(p.LastUnlockedCharacter()), c.last) << static_cast<int>(c.character);
    }
    Player p;
    // 16 is past the last character. The error has to come before any side effect, so neither the
    // last unlocked character nor the call to action may move.
    p.SetCharacterOwned(true, As<eCharacter>(16));
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_EQ(p.LastUnlockedCharacter(), eCharacter::NONE);
    EXPECT_FALSE(p.CharacterSelectCTA());
}

// ------------------------------------------------------------------ jetskis

TEST_F(PlayerRecordTest, JetskiLevels) {
    struct Case {
        int before;
        bool increase;  // IncreaseJetskiLevel, else SetJetskiLevel(set)
        int set;
        int after;
    };
    // Levels run from -1, not owned, up to 7. Raising -1 gives 0, which makes the jetski owned. 7
    // stays at 7, and a stored 9, already too high, comes down to 7 instead of going to 10.
    for (const Case& c : std::vector<Case>{{7, true, 0, 7}, {-1, true, 0, 0}, {3, true, 0, 4}, {9, true, 0, 7},
                                           {0, false, 9, 7}, {0, false, 8, 7}, {0, false, 7, 7},
                                           {3, false, -1, -1}, {3, false, 2, 2}}) {
        Player p;
        // JETSKI_6 is index 5, since the enumeration counts from 0. Writing the array directly
        // allows a starting level that the setter would have capped.
        p.m_JetskiLevel[5] = c.before;
        if (c.increase) p.IncreaseJetskiLevel(eJetski::JETSKI_6);
        else p.SetJetskiLevel(eJetski::JETSKI_6, c.set);
        EXPECT_EQ(p.GetJetskiLevel(eJetski::JETSKI_6), c.after) << c.before << " " << c.increase << " " << c.set;
        // Ownership is not stored on its own; it follows from a level of 0 or more.
        EXPECT_EQ(p.IsJetskiOwned(eJetski::JETSKI_6), c.after >= 0);
    }
}

TEST_F(PlayerRecordTest, JetskiCardsAndViews) {
    Player p;
    p.AddJetskiCard(eJetski::JETSKI_3, 5);
    p.RemoveJetskiCards(eJetski::JETSKI_3, 7);
    // 0 plus 5 minus 7: removing more cards than are owned goes below zero.
    EXPECT_EQ(p.GetJetskiCards(eJetski::JETSKI_3), -2);  // no bounds
    p.SetJetskiViewed(eJetski::JETSKI_28, true);
    EXPECT_TRUE(p.GetJetskiViewed(eJetski::JETSKI_28));
    p.SetJetskiEquipped(eJetski::JETSKI_4);
    EXPECT_EQ(p.JetskiEquipped(), eJetski::JETSKI_4);
    p.SetAIJetskiLoadoutOffset(-20);
    EXPECT_EQ(p.AIJetskiLoadoutOffset(), -20);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(PlayerRecordTest, JetskiIndexOutOfRangeIsLoggedAndChangesNothing) {
    for (int jetski : {-1, -2, 64, 1000}) {
        Player p;
        // An untouched record to compare whole arrays with at the end, which would reveal a write
        // to any index.
        Player before;
        log.Clear();
        eJetski j = As<eJetski>(jetski);
        // The seven writes come first and the six reads after them; together they give the 13
        // error lines expected below.
        p.SetJetskiLevel(j, 3);
        p.IncreaseJetskiLevel(j);
        p.AddJetskiCard(j, 3);
        p.RemoveJetskiCards(j, 3);
        p.SetJetskiViewed(j, true);
        p.SetJetskiCustomisationLevel(j, eCustomisationType::MAIN_COLOR, eCutomisationLevel::LEVEL_2);
        p.SetEquippedJestkiCustomisation(j, eCustomisationType::MAIN_COLOR, eCutomisationLevel::LEVEL_2);
        EXPECT_EQ(p.GetJetskiLevel(j), -1);
        EXPECT_FALSE(p.IsJetskiOwned(j));
        EXPECT_EQ(p.GetJetskiCards(j), 0);
        EXPECT_FALSE(p.GetJetskiViewed(j));
        EXPECT_EQ(p.GetJestkiCustomisationLevel(j, eCustomisationType::MAIN_COLOR), 0);
        // A read that fails answers with the first level, not with a special value, so callers
        // cannot tell it from a real LEVEL_1.
        EXPECT_EQ(p.GetEquippedJestkiCustomisation(j, eCustomisationType::MAIN_COLOR), eCutomisationLevel::LEVEL_1);
        EXPECT_EQ(ErrorCount(), 13) << jetski;
        EXPECT_TRUE(log.Contains("jetski " + std::to_string(jetski) + " is out of range 0-63")) << jetski;
        EXPECT_EQ(p.m_JetskiLevel, before.m_JetskiLevel);
        EXPECT_EQ(p.m_JetskiCardsOwned, before.m_JetskiCardsOwned);
        EXPECT_EQ(p.m_JetskiViewed, before.m_JetskiViewed);
        EXPECT_EQ(p.m_JetskiCustomisationLevel, before.m_JetskiCustomisationLevel);
        EXPECT_EQ(p.m_JetskiCustomisationEquipped, before.m_JetskiCustomisationEquipped);
    }
    Player p;
    log.Clear();
    // The jetski is valid here and the customisation type is not, so both indexes of the table are
    // checked separately.
    p.SetJetskiCustomisationLevel(eJetski::JETSKI_1, As<eCustomisationType>(3), eCutomisationLevel::LEVEL_1);
    EXPECT_TRUE(log.Contains("customisation type 3 is out of range 0-2"));
}

// The customisation maximum is the jetski catalogue's, as the metagame manager holds it: a
// purchase (SetJetskiCustomisationLevel) and a cloud copy (OverwriteSaveData) both keep a level up
// to it, and stop at it.
TEST_F(CustomisationCatalogue, PurchasesAndCloudCopiesGoUpToTheCataloguesMaximum) {
    // The record looks for its maximum in the live metagame manager, so the manager has to exist
    // before the first purchase below.
    auto* metagame = engine::GameObject::Create("Metagame")->AddComponent<cMetagameManager>();
    // Five options of each type for every jetski of the catalogue: levels 0 to 4.
    ASSERT_EQ(metagame->GetJetskiSetup(eJetski::JETSKI_5).GetMaxLevel(eCustomisationType::WAKE_TRAIL), 4);
    Player p;
    p.SetJetskiCustomisationLevel(eJetski::JETSKI_5, eCustomisationType::WAKE_TRAIL, As<eCutomisationLevel>(4));
    EXPECT_EQ(p.GetJestkiCustomisationLevel(eJetski::JETSKI_5, eCustomisationType::WAKE_TRAIL), 4);
    Player source;
    // Row 6 is JETSKI_7 and column 0 the first customisation type. The highest allowed level, 4,
    // goes through the JSON form of the payload and has to arrive without being cut.
    source.m_JetskiCustomisationLevel.at(6, 0) = 4;
    source.m_JetskiCustomisationEquipped.at(6, 0) = 4;
    Player copy;
    copy.OverwriteSaveData(CloudJson(source));
    EXPECT_EQ(copy.m_JetskiCustomisationLevel.at(6, 0), 4);
    EXPECT_EQ(copy.m_JetskiCustomisationEquipped.at(6, 0), 4);
    // Reaching the maximum exactly is not an error, neither by purchase nor by copy. This also
    // gives the count below its starting point of 0.
    EXPECT_EQ(ErrorCount(), 0) << ::testing::PrintToString(log.Lines(engine::LogType::Error));

    // Above the maximum: one error line, the maximum is stored.
    p.SetJetskiCustomisationLevel(eJetski::JETSKI_5, eCustomisationType::WAKE_TRAIL, As<eCutomisationLevel>(5));
    EXPECT_EQ(p.GetJestkiCustomisationLevel(eJetski::JETSKI_5, eCustomisationType::WAKE_TRAIL), 4);
    // Stops the test if there is no line, because the next statement reads the first one.
    ASSERT_EQ(ErrorCount(), 1);
    EXPECT_EQ(log.Lines(engine::LogType::Error)[0],
              "Trying to increase jetski WAKE_TRAIL level above max level! -> JETSKI_5");

    // A jetski with fewer options has its own, smaller maximum in both places.
    metagame->GetJetskiData().GetJetskiSetup(eJetski::JETSKI_7).m_WakeTrailSprite.resize(3);
    log.Clear();
    // Three sprites allow levels 0 to 2. LEVEL_4 is the number 3, so 2 is stored.
    p.SetJetskiCustomisationLevel(eJetski::JETSKI_7, eCustomisationType::WAKE_TRAIL, eCutomisationLevel::LEVEL_4);
    EXPECT_EQ(p.GetJestkiCustomisationLevel(eJetski::JETSKI_7, eCustomisationType::WAKE_TRAIL), 2);
    EXPECT_TRUE(log.Contains("Trying to increase jetski WAKE_TRAIL level above max level! -> JETSKI_7"));
    // Column 2 is the wake trail, the type that was just shortened, so the copied 3 has to come
    // down to 2 as well.
    source.m_JetskiCustomisationLevel.at(6, 2) = 3;
    copy.OverwriteSaveData(CloudJson(source));
    EXPECT_EQ(copy.m_JetskiCustomisationLevel.at(6, 2), 2);
    EXPECT_TRUE(log.Contains("Value of -jCL [6,2]- read from jSON save data file is out of range 0 to 2: 3, set to 2"));
    EXPECT_EQ(copy.m_JetskiCustomisationLevel.at(6, 0), 4);  // the other types keep five options

    // Equipped levels are not capped.
    p.SetEquippedJestkiCustomisation(eJetski::JETSKI_5, eCustomisationType::WAKE_TRAIL, eCutomisationLevel::LEVEL_4);
    EXPECT_EQ(p.GetEquippedJestkiCustomisation(eJetski::JETSKI_5, eCustomisationType::WAKE_TRAIL),
              eCutomisationLevel::LEVEL_4);
    // JETSKI_5 is row 4 and LEVEL_4 the number 3, as the table counts both from 0.
    EXPECT_EQ(p.m_JetskiCustomisationEquipped.at(4, 2), 3);

    // Without a live metagame manager the built-in catalogue counts.
    engine::DestroyImmediate(&metagame->gameObject());
    p.SetJetskiCustomisationLevel(eJetski::JETSKI_7, eCustomisationType::WAKE_TRAIL, eCutomisationLevel::LEVEL_4);
    // The shortened sprite list was part of the destroyed manager. The built-in catalogue still
    // allows level 3 for this jetski, so the same purchase that gave 2 above now gives 3.
    EXPECT_EQ(p.GetJestkiCustomisationLevel(eJetski::JETSKI_7, eCustomisationType::WAKE_TRAIL), 3);
}

// ------------------------------------------------------------------ tutorial, results, leagues

TEST_F(PlayerRecordTest, TutorialBits) {
    Player p;
    // Each tutorial is one bit: CHEST is bit 4 and INFINITE_MODE_INTRODUCTION bit 13. Clearing the
    // second one below leaves 1 << 4.
    p.SetFTUETypeComplete(eFTUETypes::CHEST, true);
    p.SetFTUETypeComplete(eFTUETypes::INFINITE_MODE_INTRODUCTION, true);
    EXPECT_EQ(p.m_nFTUEFlags, (1 << 13) | (1 << 4));
    EXPECT_TRUE(p.IsFTUETypeComplete(eFTUETypes::INFINITE_MODE_INTRODUCTION));
    EXPECT_FALSE(p.IsFTUETypeComplete(eFTUETypes::CHARACTER_CTA));
    p.SetFTUETypeComplete(eFTUETypes::INFINITE_MODE_INTRODUCTION, false);
    EXPECT_EQ(p.m_nFTUEFlags, 1 << 4);
    EXPECT_TRUE(p.IsFTUETypeComplete(As<eFTUETypes>(36)));  // bit 36 modulo 32 = 4
}

TEST_F(PlayerRecordTest, RaceResultsArePushedToTheFront) {
    struct Case {
        int tracked;
        std::vector<int> pushes;
        std::vector<int> results;
    };
    // Each push moves the tracked results one place back and drops the last. With 3 tracked,
    // pushing 1, 2, 3, 0 ends as 0, 3, 2, and the 1 has fallen out. With 2 tracked, the third
    // entry is not part of the move and keeps its -1.
    for (const Case& c : std::vector<Case>{{3, {1, 3}, {3, 1, -1}},
                                           {3, {1, 2, 3, 0}, {0, 3, 2}},
                                           {2, {1, 2, 3}, {3, 2, -1}},
                                           {1, {1, 2}, {2, -1, -1}},
                                           {0, {1, 2}, {2, -1, -1}},   // clamped to 1
                                           {9, {1, 2, 3, 0}, {0, 3, 2}}}) {  // clamped to 3
        Tuning().m_nNumberOfRacesTracked = c.tracked;
        Player p;
        for (int r : c.pushes) p.SetRaceResult(r);
        EXPECT_EQ(p.GetRaceResults(), c.results) << "tracked " << c.tracked;
        EXPECT_EQ(p.GetLatestRaceResult(), c.results[0]);
    }
    Main::TweakablesManager = {};  // no tuning table: 3 tracked
    Player p;
    // Three are tracked but only two fit, so the array's length limits the move: the 5 goes to the
    // second place, the 6 is dropped and the array does not grow.
    p.m_RaceResults = {5, 6};  // an older, shorter array
    p.SetRaceResult(1);
    EXPECT_EQ(p.m_RaceResults, (std::vector<int>{1, 5}));
    // With no entry at all there is nowhere to store a result and none to read. The read then
    // answers -1, the same as for a record without races.
    p.m_RaceResults.clear();
    p.SetRaceResult(1);
    EXPECT_EQ(p.GetLatestRaceResult(), -1);
    // The log was not cleared in this test, so the 2 covers everything in it, the clamped tracking
    // numbers in the loop included.
    EXPECT_EQ(ErrorCount(), 2);
}

TEST_F(PlayerRecordTest, LeagueStandings) {
    Player p;
    // The setter hands back the value it was given.
    EXPECT_EQ(p.SetLeagueStanding(eIsland::SELVA, 4), 4);
    EXPECT_EQ(p.GetLeagueStanding(eIsland::SELVA), 4);
    EXPECT_EQ(p.GetLeagueStanding(eIsland::BORUN), -1);
    EXPECT_EQ(ErrorCount(), 0);
    for (int league : {-1, 16, 50}) {
        log.Clear();
        // The value comes back even when the league is out of range and nothing was stored, so the
        // return value is no sign of success. The reading below gives -1.
        EXPECT_EQ(p.SetLeagueStanding(As<eIsland>(league), 9), 9);
        EXPECT_EQ(p.GetLeagueStanding(As<eIsland>(league)), -1);
        EXPECT_EQ(ErrorCount(), 2);
        EXPECT_TRUE(log.Contains("league " + std::to_string(league) + " is out of range 0-15"));
    }
    std::vector<int> expected(16, -1);
    expected[1] = 4;
    EXPECT_EQ(p.m_LeagueStandings, expected);
}

TEST_F(PlayerRecordTest, CountersArePlainStores) {
    Player p;
    p.SetNumberOfRaces(4);
    p.SetNumberOfRaceSuccess(3);
    // More than a signed 32-bit integer can hold, so a signed type on the way in or out would
    // show.
    p.SetGameTimeSeconds(4000000000u);
    p.SetTrackDifficulty(2);
    p.SetFinishesInARow(5);
    p.SetDNFInARow(1);
    EXPECT_EQ(p.NumberOfRaces(), 4);
    EXPECT_EQ(p.NumberOfRaceSuccess(), 3);
    EXPECT_EQ(p.GameTimeSeconds(), 4000000000u);
    EXPECT_EQ(p.TrackDifficulty(), 2);
    EXPECT_EQ(p.FinishesInARow(), 5);
    EXPECT_EQ(p.DNFInARow(), 1);
}

// ------------------------------------------------------------------ race types

TEST_F(PlayerRecordTest, CurrentRaceType) {
    struct Case {
        int racesSince;
        int normalBefore;
        int boss;
        eRaceTypes expected;
    };
    cRaceManager* race = Register<cRaceManager>("Race");
    // The chosen special type applies once enough normal races have passed: with 3 required, 2
    // still gives NORMAL and 3 gives the marathon. An active boss race, any island other than -1,
    // forces NORMAL. With 0 required it applies at once.
    for (const Case& c : std::vector<Case>{{2, 3, -1, eRaceTypes::NORMAL},
                                           {3, 3, -1, eRaceTypes::MARATHON_MODE},
                                           {9, 3, -1, eRaceTypes::MARATHON_MODE},
                                           {9, 3, 2, eRaceTypes::NORMAL},
                                           {0, 0, -1, eRaceTypes::MARATHON_MODE}}) {
        // In this loop no player component is registered, so the count comes from the record being
        // asked.
        Tuning().m_NormalRacesBeforeRaceType = c.normalBefore;
        race->m_ActiveBossRace = As<eIsland>(c.boss);
        Player p;
        p.SetNextRaceType(eRaceTypes::MARATHON_MODE);
        p.SetRacesSinceNonNormalRaceType(c.racesSince);
        EXPECT_EQ(p.CurrentRaceType(), c.expected) << c.racesSince << " " << c.normalBefore << " " << c.boss;
    }
    // The count comes from the registered record when the registry has one.
    Player& registered = Register<cSaveDataComponent_Player>("Player")->GetSaveData();
    registered.SetRacesSinceNonNormalRaceType(0);
    // Takes away the tuning table and the race manager, so the remaining checks run on the
    // built-in number of normal races and without a boss race.
    Main::TweakablesManager = {};
    Main::RaceManager = {};
    Player p;
    p.SetNextRaceType(eRaceTypes::GIANT);
    // A count of 10 would be enough by itself; the answer is still NORMAL because the registered
    // record says 0.
    p.SetRacesSinceNonNormalRaceType(10);
    EXPECT_EQ(p.CurrentRaceType(), eRaceTypes::NORMAL);
    // Raising the registered count alone changes the answer, although the record being asked stays
    // the same.
    registered.SetRacesSinceNonNormalRaceType(3);
    EXPECT_EQ(p.CurrentRaceType(), eRaceTypes::GIANT);
}

TEST_F(PlayerRecordTest, ViewedRaceTypes) {
    Player p;
    // NORMAL and types outside the array count as viewed without being recorded. The check of the
    // error count below shows that asking about them logs nothing.
    EXPECT_TRUE(p.HasRaceTypeBeenViewed(eRaceTypes::NORMAL));
    EXPECT_TRUE(p.HasRaceTypeBeenViewed(As<eRaceTypes>(32)));
    EXPECT_FALSE(p.HasRaceTypeBeenViewed(eRaceTypes::SMALL));
    p.SetRaceTypeBeenViewed(eRaceTypes::SMALL);
    EXPECT_TRUE(p.HasRaceTypeBeenViewed(eRaceTypes::SMALL));
    p.SetRaceTypeBeenViewed(As<eRaceTypes>(31));
    EXPECT_TRUE(p.m_ViewedRaceTypes[31]);
    EXPECT_EQ(ErrorCount(), 0);

    // Marking, unlike asking, logs an error for a type outside the range and leaves the array as
    // it was.
    for (int type : {-1, 32, 77}) {
        log.Clear();
        std::vector<bool> before = p.m_ViewedRaceTypes;
        p.SetRaceTypeBeenViewed(As<eRaceTypes>(type));
        EXPECT_EQ(ErrorCount(), 1) << type;
        EXPECT_TRUE(log.Contains("race type " + std::to_string(type) + " is out of range 0-31")) << type;
        EXPECT_EQ(p.m_ViewedRaceTypes, before);
    }
}

TEST_F(PlayerRecordTest, UsedRaceTypes) {
    Player p;
    p.UseRaceType(eRaceTypes::GIANT);
    p.UseRaceType(eRaceTypes::GIANT);
    // GIANT is number 0. Using it twice takes up one entry, so repeats cannot fill the list.
    EXPECT_EQ(std::count(p.m_UsedRaceTypes.begin(), p.m_UsedRaceTypes.end(), 0), 1);
    EXPECT_TRUE(p.HasRaceTypeBeenUsed(eRaceTypes::GIANT));
    EXPECT_FALSE(p.HasRaceTypeBeenUsed(eRaceTypes::SMALL));

    // Starts with an entry in the output list. It is gone in the result, so the call replaces the
    // contents and does not append.
    std::vector<eRaceTypes> unused{eRaceTypes::NORMAL};
    p.GetUnusedRaceTypes(unused);
    EXPECT_EQ(unused, (std::vector<eRaceTypes>{eRaceTypes::SMALL, eRaceTypes::SUPER_SPEED, eRaceTypes::MARATHON_MODE,
                                               eRaceTypes::SURVIVAL_RACE, eRaceTypes::HARDCORE_MODE}));
    // 0 to 5 are the six special types. With all of them used the output list comes back empty,
    // and callers have to be ready for that.
    for (int t = 0; t < 6; ++t) p.UseRaceType(As<eRaceTypes>(t));
    p.GetUnusedRaceTypes(unused);
    EXPECT_TRUE(unused.empty());
    p.ResetRaceTypesUsed();
    EXPECT_EQ(p.m_UsedRaceTypes, std::vector<int>(32, -1));

    // A full list records nothing more.
    p.m_UsedRaceTypes.assign(32, 7);
    // No entry is free, so the type is neither stored nor put in another one's place, and it still
    // counts as unused afterwards.
    p.UseRaceType(eRaceTypes::GIANT);
    EXPECT_FALSE(p.HasRaceTypeBeenUsed(eRaceTypes::GIANT));
}

// ------------------------------------------------------------------ settings, packs, intro, what's new

TEST_F(PlayerRecordTest, SettingsSaveThePlayerFileAlone) {
    data_test::CountedSaves saves(true);
    RunFrames(1);  // the records are loaded
    Player& p = saves.player->GetSaveData();
    // Changing a setting writes the player's file at once. The stats file must not appear, and the
    // counter of full saves stays at 0.
    p.SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX, true);
    EXPECT_TRUE(p.GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_DISBLED_SFX));
    EXPECT_TRUE(std::filesystem::exists(saves.File(*saves.player)));
    EXPECT_FALSE(std::filesystem::exists(saves.File(*saves.stats)));
    EXPECT_EQ(saves.count, 0);

    // The file is removed so that its return would reveal a save made by one of the refused
    // settings below.
    std::filesystem::remove(saves.File(*saves.player));
    // 10, 12 and 19 lie inside the array of 20 but are refused just like -1 and 25, so the length
    // of the array is not what decides whether a setting is valid.
    for (int setting : {10, 12, 19, -1, 25}) {
        p.SetPlayerSetting(As<cSaveDataComponent_Player::ePlayerSettings>(setting), true);
        EXPECT_FALSE(p.GetPlayerSetting(As<cSaveDataComponent_Player::ePlayerSettings>(setting))) << setting;
    }
    EXPECT_FALSE(std::filesystem::exists(saves.File(*saves.player)));
    // The one setting from the start of the test is still the only one that is on.
    EXPECT_EQ(std::count(p.m_PlayerSettings.begin(), p.m_PlayerSettings.end(), true), 1);
}

TEST_F(PlayerRecordTest, IntroShownSavesEverything) {
    data_test::CountedSaves saves(true);
    RunFrames(1);
    Player& p = saves.player->GetSaveData();
    EXPECT_FALSE(p.HasShownIntroScene());
    p.SetShownIntroScene();
    EXPECT_TRUE(p.HasShownIntroScene());
    // Showing the intro goes through the save of all records, so the counter rises and the stats
    // file exists too, unlike with a setting.
    EXPECT_EQ(saves.count, 1);
    EXPECT_TRUE(std::filesystem::exists(saves.File(*saves.stats)));
}

TEST_F(PlayerRecordTest, PackMatching) {
    struct Case {
        const char* entry;
        const char* query;
        bool matches;
    };
    // An entry matches when it equals the query or continues it with a dot or an underscore.
    // Another letter or digit means a different pack, so packs and pack2 do not match pack. An
    // empty query matches nothing, not even the empty entries of a new record.
    for (const Case& c : std::vector<Case>{{"com.b.pack", "com.b.pack", true},
                                           {"com.b.pack.v2", "com.b.pack", true},
                                           {"com.b.pack_big", "com.b.pack", true},
                                           {"com.b.packs", "com.b.pack", false},
                                           {"com.b.pack2", "com.b.pack", false},
                                           {"com.b.pa", "com.b.pack", false},
                                           {"", "", false}}) {
        Player p;
        // Placed behind three empty entries, so the search has to go on past free places.
        p.m_PurchasedPacks[3] = c.entry;
        EXPECT_EQ(p.HasPackBeenPurchased(c.query), c.matches) << c.entry << " / " << c.query;
    }
}

TEST_F(PlayerRecordTest, RecordingPurchases) {
    Player p;
    p.PackHasBeenPurcahsed("com.b.starter");
    // The second recording of the same pack must not take another place, so the next pack lands at
    // index 1.
    p.PackHasBeenPurcahsed("com.b.starter");
    p.PackHasBeenPurcahsed("com.b.borun");
    EXPECT_EQ(p.m_PurchasedPacks[0], "com.b.starter");
    EXPECT_EQ(p.m_PurchasedPacks[1], "com.b.borun");
    EXPECT_EQ(p.m_PurchasedPacks[2], "");
    // The query is taken as a stem: a longer id already recorded counts.
    p.m_PurchasedPacks[2] = "com.b.gift_1";
    // Nothing is added, because gift_1 continues the stem gift with an underscore and so counts as
    // already bought.
    p.PackHasBeenPurcahsed("com.b.gift");
    EXPECT_EQ(p.m_PurchasedPacks[3], "");
    // All 32 taken: nothing recorded.
    for (int i = 0; i < 32; ++i) p.m_PurchasedPacks[i] = "p" + std::to_string(i);
    p.PackHasBeenPurcahsed("com.b.new");
    EXPECT_FALSE(p.HasPackBeenPurchased("com.b.new"));
}

TEST_F(PlayerRecordTest, WhatsNewComparesExactly) {
    Player p;
    p.SetWhatsNewVersion("1.2.0");
    // A version that merely begins with the queried text is not a match, in contrast to the pack
    // ids.
    EXPECT_FALSE(p.HasShownWhatsNew("1.2"));
    EXPECT_TRUE(p.HasShownWhatsNew("1.2.0"));
    p.SetWhatsNewVersion("");
    // An empty version equals an empty query, again unlike the packs, where empty matches nothing.
    EXPECT_TRUE(p.HasShownWhatsNew(""));
    p.SetEnteredPlayerName("Ana");
    EXPECT_EQ(p.EnteredPlayerName(), "Ana");
}

// ------------------------------------------------------------------ repair after load

TEST_F(PlayerRecordTest, FixOfAFreshRecordOnlySetsTheWhatsNewVersion) {
    engine::Application::SetVersion("3.1.4");
    Player p;
    // Built under the same fixed clock as p, so even the next daily play dates can be compared
    // exactly.
    Player before;
    p.FixSaveData();
    EXPECT_EQ(p.WhatsNewVersion(), "3.1.4");
    EXPECT_EQ(p.m_LeagueStandings, before.m_LeagueStandings);
    EXPECT_EQ(p.m_NextDailyPlayDate, before.m_NextDailyPlayDate);
    EXPECT_EQ(p.m_UsedRaceTypes, before.m_UsedRaceTypes);
    EXPECT_EQ(p.m_PurchasedPacks, before.m_PurchasedPacks);
    EXPECT_EQ(p.m_bCharacterOwned, before.m_bCharacterOwned);
    EXPECT_EQ(p.JetskiEquipped(), eJetski::JETSKI_1);
    // No line at any level. Rebuilding the character ownership logs a line per character, so
    // silence shows that it did not run.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(PlayerRecordTest, FixCreatesAbsentArrays) {
    Player p;
    p.m_LeagueStandings.clear();
    // For the date, 0 stands for absent, as an empty array does for the lists.
    p.m_NextDailyPlayDate = 0;
    p.m_UsedRaceTypes.clear();
    // A pending race type is given up when the list of used types has to be created, so the 4
    // becomes -1 below.
    p.m_NextRaceType = 4;
    p.m_ViewedRaceTypes.clear();
    p.m_PurchasedPacks.clear();
    p.FixSaveData();
    EXPECT_EQ(p.m_LeagueStandings, std::vector<int>(16, -1));
    EXPECT_EQ(p.m_NextDailyPlayDate, engine::Clock::Now().AddDays(1).ToBinary());
    EXPECT_EQ(p.m_UsedRaceTypes, std::vector<int>(32, -1));
    EXPECT_EQ(p.m_NextRaceType, -1);
    EXPECT_EQ(p.m_ViewedRaceTypes, std::vector<bool>(32, false));
    EXPECT_EQ(p.m_PurchasedPacks, std::vector<std::optional<std::string>>(32, std::string()));
}

TEST_F(PlayerRecordTest, FixCopiesCharacterOwnershipFromTheIslands) {
    Player p;
    // An empty array is what a load leaves when the member was null or not in the file. Only then
    // is ownership copied from the islands.
    p.m_bCharacterOwned.clear();
    p.SetIslandOwned(true, eIsland::BORUN);
    p.FixSaveData();
    std::vector<bool> expected(16, false);
    // Island 0 is owned from the start and Borun's island, index 2, was added above; characters
    // take over the same indexes.
    expected[0] = expected[2] = true;
    EXPECT_EQ(p.m_bCharacterOwned, expected);
    auto lines = log.Lines(engine::LogType::Log);
    // One line per character, owned or not. The test has to stop on another number because the
    // lines are indexed below.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "CHARACTER UNLOCKED 0 True");
    EXPECT_EQ(lines[1], "CHARACTER UNLOCKED 1 False");
    EXPECT_EQ(lines[2], "CHARACTER UNLOCKED 2 True");
    EXPECT_EQ(lines[15], "CHARACTER UNLOCKED 15 False");
}

TEST_F(PlayerRecordTest, FixRecordsTheStarterPackOnce) {
    Player p;
    // A record can have the old setting without an entry in the list of packs; the repair turns
    // the setting into an entry.
    p.m_PlayerSettings[cSaveDataComponent_Player::PLAYER_HAS_RECEIVED_STARTER_PACK] = true;
    p.FixSaveData();
    EXPECT_EQ(p.m_PurchasedPacks[0], cSaveDataComponent_Player::STARTER_PACK_PURCHASE_ID);
    // The setting stays on, so a second repair meets the same condition again. It must find the
    // entry and not add another.
    p.FixSaveData();
    EXPECT_EQ(std::count(p.m_PurchasedPacks.begin(), p.m_PurchasedPacks.end(),
                         std::string(cSaveDataComponent_Player::STARTER_PACK_PURCHASE_ID)),
              1);
    EXPECT_EQ(p.m_PurchasedPacks[1], "");
}

TEST_F(PlayerRecordTest, FixKeepsTheWhatsNewVersionOnceTheSecondRaceTutorialIsDone) {
    engine::Application::SetVersion("3.1.4");
    Player p;
    p.SetWhatsNewVersion("2.0");
    // With this tutorial done, the repair leaves the stored version as it is. For a record without
    // it, the repair writes the application's version, as the test of the fresh record shows.
    p.SetFTUETypeComplete(eFTUETypes::COMPETITIVE_RACING_02, true);
    p.FixSaveData();
    EXPECT_EQ(p.WhatsNewVersion(), "2.0");
}

TEST_F(PlayerRecordTest, FixEquipsJetskiZeroForAnUnownedOrImpossibleJetski) {
    struct Case {
        int equipped;
        int level;  // of the equipped jetski when it is in range
        int after;
        bool logged;
    };
    // An unowned jetski, level -1, is replaced by jetski 0 without a log line, as this is an
    // ordinary state. An index outside 0 to 63 is replaced as well, but logged. 63 is the last
    // valid index and stays when owned.
    for (const Case& c : std::vector<Case>{{5, -1, 0, false},
                                           {5, 3, 5, false},
                                           {63, 0, 63, false},
                                           {64, 0, 0, true},
                                           {-1, 0, 0, true},
                                           {-2, 0, 0, true},
                                           {1000, 0, 0, true}}) {
        Player p;
        // The level is set only for indexes inside the array; for the others the write itself
        // would go out of bounds.
        if (c.equipped >= 0 && c.equipped < 64) p.m_JetskiLevel[c.equipped] = c.level;
        p.m_nJetskiEquipped = c.equipped;
        log.Clear();
        p.FixSaveData();
        EXPECT_EQ(p.m_nJetskiEquipped, c.after) << c.equipped;
        EXPECT_EQ(log.Contains("equipped jetski " + std::to_string(c.equipped) + " is out of range 0-63"), c.logged)
            << c.equipped;
    }
    // A record without jetski levels at all: jetski 0, no crash.
    Player p;
    p.m_JetskiLevel.clear();
    p.m_nJetskiEquipped = 3;
    // Called directly, so that just this step of the repair runs. With no levels no jetski counts
    // as owned, not even jetski 0, and the fallback must not depend on reading its level.
    p.EnsureOwnedJetskiIsEquipped();
    EXPECT_EQ(p.m_nJetskiEquipped, 0);
}

}  // namespace
