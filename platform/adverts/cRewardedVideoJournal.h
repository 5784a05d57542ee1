#pragma once
// How many rewarded videos were watched per local day and when the last one was, per cap key,
// kept in the preference text "rewardedvideojournal":
//   {"<capKey>": {"das": [day, shows, day, shows, ...], "ls": ticks}}
// Days are whole local days since 0001-01-01; "ls" is the tick count (100 ns since 0001-01-01,
// UTC) of the last show. An entry holds at most yesterday, today and tomorrow.
//
// A cap definition of the application configuration: "dC" the most shows per day, "c" the
// cool-down in minutes after each show; both optional, and a value that is not an integer
// counts as absent.
//
// A stored text that is not JSON leaves the journal empty, an odd or ill-typed "das" leaves that
// entry's days empty, and an entry whose "ls" is not a valid tick count is dropped, each with one
// log line. An entry without "ls" keeps its key's cap reached until a show is recorded under it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/utilities/DateTime.h"

class cRewardedVideoJournal {
public:
    static constexpr const char* JOURNAL_KEY = "rewardedvideojournal";
    static constexpr const char* DAILY_CAP_KEY = "dC";
    static constexpr const char* COOLDOWN_KEY = "c";

    struct Entry {
        static constexpr const char* DAYS_AND_SHOWS_KEY = "das";
        static constexpr const char* LAST_SHOWN_KEY = "ls";

        // Pairs (day number, shows on that day).
        std::vector<std::int32_t> m_DaysAndShows;
        // The last successful show (UTC); the largest date when unknown.
        engine::DateTime m_LastShown = engine::DateTime::MaxValue();

        nlohmann::json ToDictionary() const;
        // The shows of the first pair of that day; 0 when there is none.
        int GetShowsForDay(int day) const;
        // One more show on the day; keeps only the pairs of the day before and after it.
        void IncrementShowsForDay(int day);
    };

    std::map<std::string, Entry> m_Entries;

    // Loads the stored text.
    cRewardedVideoJournal();

    bool IsCapReached(const std::string& key, const nlohmann::json& capDefinition) const;
    // One show now under both keys (twice under one key given twice); the journal is stored.
    void RecordShowSuccess(const std::string& key1, const std::string& key2);

    // "dC" clamped to the 32-bit range; the 32-bit maximum when absent.
    static std::int32_t lookupDailyCap(const nlohmann::json& capDefinition);
    // "c" in ticks; zero when absent.
    static std::int64_t lookupCooldownTime(const nlohmann::json& capDefinition);
    // Minutes as a time span in ticks, saturating at the largest (or smallest) span.
    static std::int64_t convertMinutesToTimeSpan(std::int64_t minutes);
    // Whole local days since 0001-01-01 of the clock's local time now.
    static int Today();
    // A JSON integer (signed or unsigned) clamped to 64 bits; none for anything else.
    static std::optional<std::int64_t> IntegerValue(const nlohmann::json& object, const char* key);

private:
    static bool ReadEntry(const std::string& key, const nlohmann::json& object, Entry& entry);
    void updateWithShowSuccess(const std::string& key, engine::DateTime lastShown, int day);
    void save() const;
};
