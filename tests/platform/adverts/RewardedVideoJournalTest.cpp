// The rewarded-video journal on a fixed clock in a zone 10 hours east of UTC, its preference in a
// real SQLite file: the day pairs it keeps, the daily cap and the cool-down, and stored texts of
// the wrong shape.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device/PlayerPrefs.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "platform/adverts/cRewardedVideoJournal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::DateTime;
using Journal = cRewardedVideoJournal;

constexpr int kZoneMinutes = 600;  // local = UTC + 10 h

class RewardedVideoJournal : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_Dir.Path() / "prefs.sqlite"));
        At(2030, 6, 1, 12, 0);
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        engine::Clock::UseSystem();
        WorldFixture::TearDown();
    }
    // The clock at that UTC time.
    static void At(int year, int month, int day, int hour, int minute) {
        engine::Clock::UseFixed(DateTime::FromParts(year, month, day, hour, minute)->Ticks(), kZoneMinutes);
    }
    static nlohmann::json Stored() { return nlohmann::json::parse(engine::PlayerPrefs::GetString(Journal::JOURNAL_KEY)); }
    testing_support::TempDir m_Dir;
};

TEST_F(RewardedVideoJournal, AnEntryKeepsOnlyTheDaysBesideTheOneCounted) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> before;
        int day;
        std::vector<std::int32_t> after;
    };
    const std::vector<Case> cases{
        {"the example", {100, 3, 101, 1, 102, 4, 98, 2}, 101, {101, 2, 100, 3, 102, 4}},
        {"days far away", {5, 9, 900, 2}, 500, {500, 1}},
        {"an empty entry", {}, 7, {7, 1}},
        {"tomorrow survives a clock set back", {8, 4}, 7, {7, 1, 8, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal::Entry entry;
        entry.m_DaysAndShows = c.before;
        entry.IncrementShowsForDay(c.day);
        EXPECT_EQ(entry.m_DaysAndShows, c.after);
    }
}

TEST_F(RewardedVideoJournal, AShowIsCountedUnderBothKeysInWholeLocalDays) {
    Journal journal;
    journal.RecordShowSuccess("rVC", "cOC");
    journal.RecordShowSuccess("rVC", "rVC");
    // 12:00 UTC is 22:00 local on 1 June 2030.
    const int day = static_cast<int>(DateTime::FromParts(2030, 6, 1)->Ticks() / DateTime::TicksPerDay);
    EXPECT_EQ(Journal::Today(), day);
    const nlohmann::json stored = Stored();
    EXPECT_EQ(stored["rVC"]["das"], nlohmann::json({day, 3}));
    EXPECT_EQ(stored["cOC"]["das"], nlohmann::json({day, 1}));
    EXPECT_EQ(stored["rVC"]["ls"], engine::Clock::UtcNow().Ticks());
    // A new journal reads the same.
    Journal again;
    EXPECT_EQ(again.m_Entries.at("rVC").GetShowsForDay(day), 3);
    EXPECT_EQ(again.m_Entries.at("cOC").m_LastShown, engine::Clock::UtcNow());
}

TEST_F(RewardedVideoJournal, TheDailyCapAndTheCoolDown) {
    const nlohmann::json cap = {{"dC", 3}, {"c", 10}};
    // No entry: reached only by a cap of 0 or below.
    EXPECT_FALSE(Journal().IsCapReached("cOC", cap));
    EXPECT_TRUE(Journal().IsCapReached("cOC", {{"dC", 0}}));
    EXPECT_FALSE(Journal().IsCapReached("cOC", nlohmann::json::object()));

    // Shows at 01:00 UTC (11:00 local): ten minutes of cool-down after each.
    At(2030, 6, 1, 1, 0);
    Journal journal;
    journal.RecordShowSuccess("rVC", "cOC");
    At(2030, 6, 1, 1, 9);
    EXPECT_TRUE(journal.IsCapReached("cOC", cap));
    At(2030, 6, 1, 1, 10);
    EXPECT_FALSE(journal.IsCapReached("cOC", cap));
    journal.RecordShowSuccess("rVC", "cOC");
    At(2030, 6, 1, 1, 20);
    journal.RecordShowSuccess("rVC", "cOC");
    // Three shows on the local day: reached after the cool-down until local midnight.
    At(2030, 6, 1, 12, 0);
    EXPECT_TRUE(journal.IsCapReached("cOC", cap));
    At(2030, 6, 1, 13, 59);  // 23:59 local
    EXPECT_TRUE(journal.IsCapReached("cOC", cap));
    At(2030, 6, 1, 14, 0);  // local midnight, still 1 June in UTC
    EXPECT_FALSE(journal.IsCapReached("cOC", cap));
}

TEST_F(RewardedVideoJournal, MinutesBecomeTimeSpansThatSaturate) {
    EXPECT_EQ(Journal::convertMinutesToTimeSpan(90), 90 * DateTime::TicksPerMinute);
    EXPECT_EQ(Journal::convertMinutesToTimeSpan(1440), DateTime::TicksPerDay);
    EXPECT_EQ(Journal::convertMinutesToTimeSpan(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int64_t>::max());
    // A cool-down beyond every date keeps the key capped and never overflows.
    Journal journal;
    journal.RecordShowSuccess("rVC", "rVC");
    EXPECT_TRUE(journal.IsCapReached("rVC", {{"c", std::numeric_limits<std::int64_t>::max()}}));
    // Ill-typed values count as absent; a cap above 32 bits is the 32-bit maximum.
    EXPECT_EQ(Journal::lookupDailyCap({{"dC", "3"}}), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Journal::lookupDailyCap({{"dC", 1e20}}), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Journal::lookupDailyCap({{"dC", 5000000000LL}}), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Journal::lookupCooldownTime({{"c", 2.5}}), 0);
}

TEST_F(RewardedVideoJournal, StoredTextsOfTheWrongShape) {
    const std::int64_t now = engine::Clock::UtcNow().Ticks();
    const nlohmann::json cap = {{"dC", 10}};
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> keys;  // the entries kept
        int logLines;
        bool rVCCapped;  // "rVC" counts as reached
    };
    const std::string ls = std::to_string(now - DateTime::TicksPerDay);
    const std::vector<Case> cases{
        {"not JSON", "{\"rVC\": [", {}, 1, false},
        {"not an object", "[1, 2]", {}, 1, false},
        {"an odd das", R"({"rVC": {"das": [5, 2, 7], "ls": )" + ls + "}}", {"rVC"}, 1, false},
        {"a das of texts", R"({"rVC": {"das": ["5", 2], "ls": )" + ls + "}}", {"rVC"}, 1, false},
        {"a negative tick", R"({"rVC": {"das": [5, 2], "ls": -4}, "cOC": {"das": [], "ls": )" + ls + "}}", {"cOC"}, 1, false},
        {"a tick past the last date", R"({"rVC": {"das": [], "ls": 9223372036854775807}})", {}, 1, false},
        {"no ls: the key stays capped", R"({"rVC": {"das": [5, 2]}})", {"rVC"}, 0, true},
        {"a member that is not an object", R"({"rVC": 3})", {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::SetString(Journal::JOURNAL_KEY, c.text);
        testing_support::LogCapture log;
        const Journal journal;
        std::vector<std::string> keys;
        for (const auto& [key, entry] : journal.m_Entries) keys.push_back(key);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(static_cast<int>(log.Lines(engine::LogType::Error).size()), c.logLines);
        EXPECT_EQ(journal.IsCapReached("rVC", cap), c.rVCCapped);
        if (journal.m_Entries.contains("rVC") && c.logLines) {
            EXPECT_TRUE(journal.m_Entries.at("rVC").m_DaysAndShows.empty());
        }
    }
}

}  // namespace
