// The statistics record and component: race counters, commits, power-ups, rate-me count,
// the save hooks and the save file's class.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "tests/data/RegisteredNeighbours.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/GameObject.h"
#include "engine/nrbf/Nrbf.h"
#include "engine/objects/Prefab.h"
#include "social/players/cSocialPlayerManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

using Component = cSaveDataComponent_Stats;
using Stats = cSaveDataComponent_Stats::cSaveDataStats;
namespace nrbf = engine::nrbf;
using testing_support::LogCapture;

namespace {

// Turns a plain number into a stat, so the tests can reach slots without a name and numbers
// outside the record.
Component::eStats S(int stat) { return static_cast<Component::eStats>(stat); }

// Tests the record by itself, without a stats component. The log is captured because bad stat
// numbers and types are reported only there and by a zero result.
class StatsRecordTest : public testing_support::WorldFixture {
protected:
    LogCapture log;
};

TEST_F(StatsRecordTest, NewRecordIsZeroed) {
    Stats s;
    EXPECT_EQ(s.m_TempStats, std::vector<float>(40, 0.0f));
    EXPECT_EQ(s.m_PreviousTempStats, std::vector<float>(40, 0.0f));
    EXPECT_EQ(s.m_SaveStats, std::vector<float>(40, 0.0f));
    EXPECT_EQ(s.GetRateMeShowCount(), 0);
}

TEST_F(StatsRecordTest, CommitTruncatesIntoTheCareerTotals) {
    data_test::CountedSaves saves;
    RunFrames(1);
    struct Case {
        float temp;
        float career;  // after the commit, from 10
    };
    // The race value is truncated toward zero before it is added: 2.9 adds 2, 0.4 adds nothing.
    // The case -2.9 fixes the order of the steps: it adds -2 and gives 8, whereas truncating the
    // sum 7.1 would give 7.
    for (const Case& c : std::vector<Case>{{2.9f, 12.0f}, {-2.9f, 8.0f}, {0.4f, 10.0f}, {3.0f, 13.0f}}) {
        Stats s;
        s.m_SaveStats[Component::DESTRUCTIBLES_HIT] = 10.0f;
        s.SetTempStat(Component::DESTRUCTIBLES_HIT, c.temp, false);
        s.CommitStatsToSaveData();
        EXPECT_EQ(s.GetStatAsFloat(Component::DESTRUCTIBLES_HIT, Component::SAVE_STAT), c.career) << c.temp;
        // The previous set receives the race value with its fraction, 2.9 and not 2. Only the
        // career total loses the fraction.
        EXPECT_EQ(s.GetStatAsFloat(Component::DESTRUCTIBLES_HIT, Component::PREVIOUS_TEMP_STAT), c.temp);
        EXPECT_EQ(s.GetStatAsFloat(Component::DESTRUCTIBLES_HIT, Component::TEMP_STAT), 0.0f);
    }
    // Four cases with one commit each: CommitStatsToSaveData triggers one full save per call.
    EXPECT_EQ(saves.count, 4);
}

TEST_F(StatsRecordTest, ASecondCommitAddsNothingAndMovesZeros) {
    Stats s;
    s.IncreaseTempStat(Component::GLIDER_COLLECTED, 2.0f);
    s.CommitStatsToSaveData();
    // The first commit emptied the race set, so this one adds 0 to the career total, which stays
    // at 2, and copies zeros over the 2 in the previous set.
    s.CommitStatsToSaveData();
    EXPECT_EQ(s.GetStatAsInt(Component::GLIDER_COLLECTED, Component::SAVE_STAT), 2);
    EXPECT_EQ(s.GetStatAsInt(Component::GLIDER_COLLECTED, Component::PREVIOUS_TEMP_STAT), 0);
}

TEST_F(StatsRecordTest, TheEndOfRaceCommitCountsARaceAndDoesNotSave) {
    data_test::CountedSaves saves;
    RunFrames(1);
    auto* component = data_test::Register<cSaveDataComponent_Player>("Player");
    cSaveDataComponent_Player::cSaveDataPlayer& player = component->GetSaveData();
    player.SetNumberOfRaces(4);
    Stats s;
    s.SetTempStat(Component::STUNTS_COINS, 7, false);
    // Moves the stats as the plain commit does, but also raises the player's race count from 4 to
    // 5 and triggers no save.
    s.CommitStatsToSaveDataWithAchievements();
    EXPECT_EQ(player.NumberOfRaces(), 5);
    EXPECT_EQ(saves.count, 0);
    EXPECT_EQ(s.GetStatAsInt(Component::STUNTS_COINS, Component::SAVE_STAT), 7);
    EXPECT_EQ(s.GetStatAsInt(Component::STUNTS_COINS, Component::PREVIOUS_TEMP_STAT), 7);
    EXPECT_EQ(s.GetStatAsInt(Component::STUNTS_COINS, Component::TEMP_STAT), 0);
    // Without a registered player record the totals are still committed.
    Main::SaveDataComponentPlayer = {};
    s.SetTempStat(Component::STUNTS_COINS, 1, false);
    s.CommitStatsToSaveDataWithAchievements();
    // The earlier 7 plus 1. The missing player only means that no race is counted.
    EXPECT_EQ(s.GetStatAsInt(Component::STUNTS_COINS, Component::SAVE_STAT), 8);
}

TEST_F(StatsRecordTest, SetAndIncrease) {
    Stats s;
    // With true as the last argument the value goes into the career set as well as the race set.
    // With false, as below, only the race set changes and the career value stays at 5.
    s.SetTempStat(Component::AIR_TIME_COINS, 5, true);
    EXPECT_EQ(s.GetStatAsInt(Component::AIR_TIME_COINS, Component::TEMP_STAT), 5);
    EXPECT_EQ(s.GetStatAsInt(Component::AIR_TIME_COINS, Component::SAVE_STAT), 5);
    s.SetTempStat(Component::AIR_TIME_COINS, 1.5f, false);
    EXPECT_EQ(s.GetStatAsFloat(Component::AIR_TIME_COINS, Component::TEMP_STAT), 1.5f);
    EXPECT_EQ(s.GetStatAsInt(Component::AIR_TIME_COINS, Component::SAVE_STAT), 5);
    // Adds to the race value and returns the new sum, 1.5 + 2.25 = 3.75. Reading the same slot as
    // an integer cuts it to 3.
    EXPECT_EQ(s.IncreaseTempStat(Component::AIR_TIME_COINS, 2.25f), 3.75f);
    EXPECT_EQ(s.GetStatAsInt(Component::AIR_TIME_COINS, Component::TEMP_STAT), 3);
    s.SetTempStat(S(39), 1, false);  // an unnamed slot is still a slot
    EXPECT_EQ(s.GetStatAsInt(S(39), Component::TEMP_STAT), 1);
    EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
}

TEST_F(StatsRecordTest, OutOfBoundsStatsAreLoggedAndChangeNothing) {
    // The slots run from 0 to 39, so 40 and -1 are the nearest numbers outside.
    for (int stat : {40, 41, -1, 1000}) {
        Stats s;
        log.Clear();
        EXPECT_EQ(s.IncreaseTempStat(S(stat), 1.0f), 0.0f);
        s.SetTempStat(S(stat), 3, true);
        s.SetTempStat(S(stat), 3.0f, false);
        EXPECT_EQ(s.GetStatAsInt(S(stat), Component::TEMP_STAT), 0);
        EXPECT_EQ(s.GetStatAsFloat(S(stat), Component::SAVE_STAT), 0.0f);
        // One line for each of the five calls above: one increase, two sets and two reads. The set
        // with true is logged once, although it would write to two places.
        EXPECT_EQ(log.Count("Trying to access an out of bounds stat"), 5) << stat;
        EXPECT_EQ(s.m_TempStats, std::vector<float>(40, 0.0f));
        EXPECT_EQ(s.m_SaveStats, std::vector<float>(40, 0.0f));
    }
}

TEST_F(StatsRecordTest, AnUndefinedStatTypeReadsZero) {
    Stats s;
    // Puts 9 into the race and career sets, so a 0 read back below comes from refusing the type
    // and not from an empty slot.
    s.SetTempStat(Component::RACE_COINS, 9, true);
    for (int type : {3, -1, 17}) {
        log.Clear();
        EXPECT_EQ(s.GetStatAsInt(Component::RACE_COINS, static_cast<Component::eStatType>(type)), 0);
        EXPECT_EQ(s.GetStatAsFloat(S(13), static_cast<Component::eStatType>(type)), 0.0f);
        auto errors = log.Lines(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 2u);
        // The number in the message is the stat that was asked for, 1 for RACE_COINS and 13 for
        // the second read, and not the undefined type.
        EXPECT_EQ(errors[0], "Trying to access an undefined stat: 1");
        EXPECT_EQ(errors[1], "Trying to access an undefined stat: 13");
    }
}

TEST_F(StatsRecordTest, IntegerReadsTruncateTowardZero) {
    struct Case {
        float value;
        int reads;
    };
    // Converting a float outside the int range, or NAN, to int is undefined in C++. The read
    // therefore limits 1e20 and -1e20 to the largest and smallest int and turns NAN into 0.
    for (const Case& c : std::vector<Case>{{2.9f, 2}, {-2.9f, -2}, {0.0f, 0}, {1e20f, 2147483647},
                                           {-1e20f, -2147483647 - 1}, {NAN, 0}}) {
        Stats s;
        // Slot 3 is FRUIT_DESTROYED_COINS, the stat read below. It is written directly, because a
        // commit would truncate the value first.
        s.m_SaveStats[3] = c.value;
        EXPECT_EQ(s.GetStatAsInt(Component::FRUIT_DESTROYED_COINS, Component::SAVE_STAT), c.reads) << c.value;
    }
}

TEST_F(StatsRecordTest, PowerupCounters) {
    struct Case {
        int objectType;
        Component::eStats collected;
        Component::eStats available;
    };
    // Object types 27 to 31 each have their own pair of counters, one for collected and one for
    // available.
    for (const Case& c : std::vector<Case>{{27, Component::RANDOM_COLLECTED, Component::RANDOM_AVAILABLE},
                                           {28, Component::COIN_DOUBLER_COLLECTED, Component::COIN_DOUBLER_AVAILABLE},
                                           {29, Component::GLIDER_COLLECTED, Component::GLIDER_AVAILABLE},
                                           {30, Component::MAGNET_COLLECTED, Component::MAGNET_AVAILABLE},
                                           {31, Component::SUBMARINE_COLLECTED, Component::SUBMARINE_AVAILABLE}}) {
        Stats s;
        s.PowerupCollected(c.objectType);
        // One collected against two available: the different counts would reveal the two counters
        // being swapped.
        s.PowerupAvailable(c.objectType);
        s.PowerupAvailable(c.objectType);
        EXPECT_EQ(s.GetStatAsInt(c.collected, Component::TEMP_STAT), 1) << c.objectType;
        EXPECT_EQ(s.GetStatAsInt(c.available, Component::TEMP_STAT), 2) << c.objectType;
    }
    // 26 and 32 are the direct neighbours of the power-up range. Other object types are ignored,
    // and comparing the whole race set shows that no counter moved.
    for (int other : {0, 12, 26, 32, 104, -1}) {
        Stats s;
        s.PowerupCollected(other);
        s.PowerupAvailable(other);
        EXPECT_EQ(s.m_TempStats, std::vector<float>(40, 0.0f)) << other;
    }
}

TEST_F(StatsRecordTest, RateMeCount) {
    Stats s;
    s.IncreaseRateMeShowCount();
    EXPECT_EQ(s.GetRateMeShowCount(), 1);
    s.m_RateMeShowCount = 7;
    // Sets the count to 3 whatever it was before. Starting from 7 shows that it also goes down and
    // is not merely raised to a minimum.
    s.MaxRateMeShowCount();
    EXPECT_EQ(s.GetRateMeShowCount(), 3);
}

TEST_F(StatsRecordTest, ResetTempStats) {
    Stats s;
    s.SetTempStat(Component::MAGNET_AVAILABLE, 4, false);
    s.m_PreviousTempStats[0] = 9.0f;
    // With false the race set is moved into the previous set as a whole: the 4 arrives there, the
    // old 9 in slot 0 is overwritten by that slot's 0, and the race set is emptied.
    s.ResetTempStats(false);
    EXPECT_EQ(s.m_PreviousTempStats[Component::MAGNET_AVAILABLE], 4.0f);
    EXPECT_EQ(s.m_PreviousTempStats[0], 0.0f);
    EXPECT_EQ(s.m_TempStats[Component::MAGNET_AVAILABLE], 0.0f);
    s.SetTempStat(Component::MAGNET_AVAILABLE, 4, false);
    // With true nothing is kept: both the 4 just set and the 4 from the earlier move are gone.
    s.ResetTempStats(true);
    EXPECT_EQ(s.m_PreviousTempStats, std::vector<float>(40, 0.0f));
    EXPECT_EQ(s.m_TempStats, std::vector<float>(40, 0.0f));
    s.m_SaveStats[5] = 3.0f;
    s.m_RateMeShowCount = 2;
    // Goes further than ResetTempStats in that it clears the career totals and the rate-me count
    // too.
    s.ResetToDefault();
    EXPECT_EQ(s.m_SaveStats, std::vector<float>(40, 0.0f));
    EXPECT_EQ(s.m_RateMeShowCount, 0);
}

TEST(StatsRecordNrbf, MemberListAndRoundTrip) {
    const nrbf::ClassSchema& schema = *Stats::NrbfBinding().Schema();
    EXPECT_EQ(schema.name, "cSaveDataComponent_Stats+cSaveDataStats");
    // The text covers names, types and order together, so renaming, retyping or moving a member of
    // the saved class fails here.
    EXPECT_EQ(schema.MemberListText(),
              "m_TempStats:Single[], m_PreviousTempStats:Single[], m_SaveStats:Single[], m_RateMeShowCount:Int32");

    Stats original;
    for (int i = 0; i < 40; ++i) {
        // Each set gets its own factor, so two sets swapped on the way would not compare equal.
        // The values have exact binary forms, for example slot 3 holds 1.5, -3.75 and 300.
        original.m_TempStats[i] = i * 0.5f;
        original.m_PreviousTempStats[i] = -i * 1.25f;
        original.m_SaveStats[i] = i * 100.0f;
    }
    original.m_RateMeShowCount = 2;
    nrbf::WriteResult w = nrbf::NrbfWriter().Write(nrbf::Value(original.ToNrbf()));
    ASSERT_TRUE(w.ok()) << w.error;
    nrbf::SchemaRegistry registry;
    Stats::RegisterNrbfClasses(registry);
    nrbf::ReadResult r = nrbf::NrbfReader(registry).Read(w.bytes);
    ASSERT_TRUE(r.ok()) << r.error;
    Stats loaded;
    std::string error;
    ASSERT_TRUE(Stats::FromNrbf(*r.root.AsObject(), loaded, error)) << error;
    EXPECT_EQ(loaded.m_TempStats, original.m_TempStats);
    EXPECT_EQ(loaded.m_PreviousTempStats, original.m_PreviousTempStats);
    EXPECT_EQ(loaded.m_SaveStats, original.m_SaveStats);
    EXPECT_EQ(loaded.m_RateMeShowCount, 2);
}

// ------------------------------------------------------------------ the component

class StatsComponentTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Has to come before Make, since a new component enters itself in Main.
        Main::ResetForTests();
    }
    void TearDown() override {
        Main::ResetForTests();
        WorldFixture::TearDown();
    }
    // Called by each test rather than by SetUp, so a test can put other objects into the world
    // before the component exists.
    Component* Make() { return engine::GameObject::Create("SaveData")->AddComponent<Component>(); }
};

TEST_F(StatsComponentTest, RegistersItselfAndOwnsARecord) {
    Component* c = Make();
    EXPECT_EQ(Main::SaveDataComponentStats.get(), c);
    ASSERT_NE(Main::SaveDataStats(), nullptr);
    // Main hands out the component's own record, not a copy, so changes made through either are
    // seen by both.
    EXPECT_EQ(Main::SaveDataStats(), &c->GetSaveData());
    EXPECT_EQ(c->GetSaveData().m_SaveStats.size(), 40u);
}

TEST_F(StatsComponentTest, ALoadedRecordStartsWithEmptyRaceSets) {
    Component* c = Make();
    Stats saved;
    saved.m_TempStats[4] = 3.0f;           // written mid-race
    saved.m_PreviousTempStats[4] = 2.0f;
    saved.m_SaveStats[4] = 11.0f;
    saved.m_RateMeShowCount = 1;
    c->ObjectToSaveData(nrbf::Value(saved.ToNrbf()));
    // ObjectToSaveData takes the record as it was written, and only AfterLoad empties the race and
    // previous sets. The career total of 11 and the rate-me count of 1 pass through unchanged.
    c->AfterLoad();
    EXPECT_EQ(c->GetStatAsFloat(Component::INFLATABLE_DESTROYED_COINS, Component::TEMP_STAT), 0.0f);
    EXPECT_EQ(c->GetStatAsFloat(Component::INFLATABLE_DESTROYED_COINS, Component::PREVIOUS_TEMP_STAT), 0.0f);
    EXPECT_EQ(c->GetStatAsInt(Component::INFLATABLE_DESTROYED_COINS, Component::SAVE_STAT), 11);
    EXPECT_EQ(c->GetSaveData().GetRateMeShowCount(), 1);
}

TEST_F(StatsComponentTest, ARecordWithoutSetsIsBroughtToFortySlotsAtLoad) {
    Component* c = Make();
    Stats saved;
    nrbf::ObjectPtr o = saved.ToNrbf();
    (*o)["m_TempStats"] = nrbf::Value();
    (*o)["m_PreviousTempStats"] = nrbf::ArrayValue::FromVector(std::vector<float>(3, 1.0f));
    (*o)["m_SaveStats"] = nrbf::Value();
    // The object now has no race set, a previous set of only three slots and no career set. It is
    // still accepted, and AfterLoad brings the sets to forty slots, dropping the three 1.0 values.
    c->ObjectToSaveData(nrbf::Value(o));
    c->AfterLoad();
    EXPECT_EQ(c->GetSaveData().m_TempStats, std::vector<float>(40, 0.0f));
    EXPECT_EQ(c->GetSaveData().m_PreviousTempStats, std::vector<float>(40, 0.0f));
    // Checks the career set by using it: the commit adds into that set, which would go wrong if it
    // were still missing after loading.
    c->IncreaseTempStat(Component::BOSS_COINS, 2);
    c->CommitStatsToSaveData();
    EXPECT_EQ(c->GetStatAsInt(Component::BOSS_COINS, Component::SAVE_STAT), 2);
}

TEST_F(StatsComponentTest, AnotherObjectLeavesTheRecord) {
    Component* c = Make();
    Stats* before = &c->GetSaveData();
    cSaveDataComponent_Player::cSaveDataPlayer player;
    c->ObjectToSaveData(nrbf::Value(player.ToNrbf()));
    c->ObjectToSaveData(nrbf::Value());
    // Neither an object of another class nor an empty value replaces the record, which the
    // unchanged address shows.
    EXPECT_EQ(&c->GetSaveData(), before);
}

TEST_F(StatsComponentTest, DeletionResetsTheRecordAndTheSocialPlayer) {
    engine::GameObject* object = engine::Prefab::Instantiate(nlohmann::json::parse(R"({"name": "Social", "components": [
        {"type": "cSocialPlayerManager", "fields": {"m_LeaderboardModes": [{"m_LeaderboardName": "Main"}]}}]})"));
    auto* social = object->GetComponent<Brakken::BKSocial::cSocialPlayerManager>();
    Brakken::BKSocial::cSocialPlayer& me = *social->GetMe();
    // Level, score and high score start away from zero, so that their reset can be seen. The
    // scores go to the board "Main", which the prefab above defines.
    me.GetPlayerGameData().UpdateHighestLevel(9, Brakken::BKSocial::cSocialPlayerGameData::eUpdateDataRules::ALWAYS);
    me.ForceScoreUpdate(120, "Main", 0, 3, 7);
    me.ForceHighScoreUpdate(120, "Main", 3, 7);
    Component* c = Make();
    c->SetTempStat(Component::RACE_COINS, 5, true);
    c->GetSaveData().m_RateMeShowCount = 2;
    // Deletion works in two steps. BeforeDelete resets only the statistics record, so the social
    // player still has level 9 afterwards; AfterDelete then resets that player.
    c->BeforeDelete();
    EXPECT_EQ(c->GetSaveData().m_SaveStats, std::vector<float>(40, 0.0f));
    EXPECT_EQ(c->GetSaveData().m_RateMeShowCount, 0);
    EXPECT_EQ(me.GetPlayerGameData().GetHighestLevel(), 9);
    c->AfterDelete();
    EXPECT_EQ(me.GetPlayerGameData().GetHighestLevel(), 0);
    EXPECT_EQ(me.GetHighscore("Main"), 0);
    EXPECT_EQ(me.GetScore("Main", 0), 0);
    // A rank that is not known reads -1, unlike the scores, which go back to 0.
    EXPECT_EQ(me.GetRank("Main", 0), -1);
}

TEST_F(StatsComponentTest, ComponentOperationsForwardToTheRecord) {
    Component* c = Make();
    c->SetTempStat(Component::SPEED_DEMONS_COINS, 2.5f, false);
    EXPECT_EQ(c->IncreaseTempStat(Component::SPEED_DEMONS_COINS, 1), 3.5f);
    // Whole and fractional amounts add up in the same slot: 2.5 + 1 + 0.5 = 4.0.
    EXPECT_EQ(c->IncreaseTempStat(Component::SPEED_DEMONS_COINS, 0.5f), 4.0f);
    // Without an argument the component keeps the race values: the 4 moves to the previous set, as
    // with false on the record.
    c->ResetTempStats();
    EXPECT_EQ(c->GetStatAsInt(Component::SPEED_DEMONS_COINS, Component::PREVIOUS_TEMP_STAT), 4);
    EXPECT_EQ(c->GetStatAsInt(Component::SPEED_DEMONS_COINS, Component::TEMP_STAT), 0);
}

}  // namespace
