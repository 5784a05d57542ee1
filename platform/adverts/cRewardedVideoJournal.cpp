/*
 * Remembers, per key, how many rewarded videos were shown on which day and when the last one ran,
 * and answers whether a key's daily cap or cooldown forbids another. The constructor loads the
 * journal from PlayerPrefs as JSON, and RecordShowSuccess updates two keys and writes the whole
 * journal back. IsCapReached only reads, taking its limits from the cap definition passed in. Days
 * are counted from Clock::Now, while last-shown times and cooldowns use Clock::UtcNow.
 */
#include "platform/adverts/cRewardedVideoJournal.h"

#include <limits>

#include "engine/device/PlayerPrefs.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/JsonReader.h"
#include "engine/utilities/JsonText.h"
#include "engine/utilities/Log.h"

using engine::DateTime;

namespace {
constexpr const char* kWho = "[RewardedVideoJournal] ";
}

// Gives nothing for a non-object, a missing key or a value that is not an integer, so 5.0 and "5"
// both count as absent.
std::optional<std::int64_t> cRewardedVideoJournal::IntegerValue(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    // Tested first because is_number_integer is also true for unsigned values; one above the int64
    // maximum is clamped here instead of turning negative.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(value);
    }
    if (it->is_number_integer()) return it->get<std::int64_t>();
    return std::nullopt;
}

// Unreadable text leaves the journal empty, and a bad entry is dropped without affecting the
// others.
cRewardedVideoJournal::cRewardedVideoJournal() {
    const std::string text = engine::PlayerPrefs::GetString(JOURNAL_KEY);
    if (text.empty()) return;
    nlohmann::json stored;
    std::string error;
    if (!engine::JsonText::Parse(text, stored, error)) {
        engine::Log::Error(std::string(kWho) + "the stored journal is not JSON (" + error + "): it starts empty");
        return;
    }
    if (!stored.is_object()) {
        engine::Log::Error(std::string(kWho) + "the stored journal is not a JSON object: it starts empty");
        return;
    }
    for (const auto& [key, value] : stored.items()) {
        if (!value.is_object()) continue;
        Entry entry;
        if (ReadEntry(key, value, entry)) m_Entries[key] = std::move(entry);
    }
}

// Returns false only when "ls" is an integer that is no valid time. A faulty "das" costs the entry
// its day counts but not its last-shown time.
bool cRewardedVideoJournal::ReadEntry(const std::string& key, const nlohmann::json& object, Entry& entry) {
    const auto das = object.find(Entry::DAYS_AND_SHOWS_KEY);
    if (das != object.end()) {
        bool good = das->is_array() && das->size() % 2 == 0;
        std::vector<std::int32_t> values;
        for (const nlohmann::json& element : good ? *das : nlohmann::json::array()) {
            // The type test is needed besides the range test: it refuses a floating-point element
            // even if its value is whole.
            const std::optional<std::int32_t> value = engine::JsonReader::WholeInt32(element);
            if (!element.is_number_integer() || !value) {
                good = false;
                break;
            }
            values.push_back(*value);
        }
        // One bad element discards the whole list, since leaving it out would shift days and
        // counts against each other.
        if (good)
            entry.m_DaysAndShows = std::move(values);
        else
            engine::Log::Error(std::string(kWho) + "\"" + key + "\": \"das\" is not an even list of integers: no days kept");
    }
    const auto ls = object.find(Entry::LAST_SHOWN_KEY);
    if (ls == object.end() || !ls->is_number_integer()) return true;  // unknown: the key stays capped
    const std::optional<std::int64_t> ticks = IntegerValue(object, Entry::LAST_SHOWN_KEY);
    const std::optional<DateTime> lastShown = ticks ? DateTime::FromTicks(*ticks, engine::DateTimeKind::Utc) : std::nullopt;
    if (!lastShown) {
        engine::Log::Error(std::string(kWho) + "\"" + key + "\": \"ls\" is not a valid time: the entry starts empty");
        return false;
    }
    entry.m_LastShown = *lastShown;
    return true;
}

nlohmann::json cRewardedVideoJournal::Entry::ToDictionary() const {
    return nlohmann::json{{DAYS_AND_SHOWS_KEY, m_DaysAndShows}, {LAST_SHOWN_KEY, m_LastShown.Ticks()}};
}

// The list is flat, day then count: {100, 3, 99, 5} gives 5 for day 99. An unlisted day gives 0,
// and a last element without a partner is never read.
int cRewardedVideoJournal::Entry::GetShowsForDay(int day) const {
    for (std::size_t i = 0; i + 1 < m_DaysAndShows.size(); i += 2)
        if (m_DaysAndShows[i] == day) return m_DaysAndShows[i + 1];
    return 0;
}

// Rebuilds the list with the given day in front and keeps only the days directly before and after
// it, so it cannot grow without limit. For day 100, {100, 2, 99, 4, 97, 1} becomes {100, 3, 99,
// 4}: 97 is dropped, 99 kept, and 2 shows plus the new one make 3.
void cRewardedVideoJournal::Entry::IncrementShowsForDay(int day) {
    std::int64_t count = 1;
    std::vector<std::int32_t> kept;
    // Walks backwards over whole pairs; the mask drops an odd last element. The neighbouring days
    // are compared in 64 bits so that day - 1 and day + 1 cannot overflow.
    for (std::size_t i = m_DaysAndShows.size() & ~std::size_t{1}; i >= 2; i -= 2) {
        const std::int32_t pairDay = m_DaysAndShows[i - 2], shows = m_DaysAndShows[i - 1];
        if (pairDay == day)
            count += shows;
        else if (static_cast<std::int64_t>(pairDay) == static_cast<std::int64_t>(day) - 1 ||
                 static_cast<std::int64_t>(pairDay) == static_cast<std::int64_t>(day) + 1)
            kept.insert(kept.begin(), {pairDay, shows});  // the stored order
    }
    // The sum is held in 64 bits and clamped, so a count at the int32 maximum stays there instead
    // of wrapping to a negative one.
    const std::int64_t top = std::numeric_limits<std::int32_t>::max();
    m_DaysAndShows = {day, static_cast<std::int32_t>(count > top ? top : count)};
    m_DaysAndShows.insert(m_DaysAndShows.end(), kept.begin(), kept.end());
}

// No integer cap means the int32 maximum, in practice unlimited. Values out of range are clamped,
// so 5000000000 becomes 2147483647 and not some small number.
std::int32_t cRewardedVideoJournal::lookupDailyCap(const nlohmann::json& capDefinition) {
    const std::optional<std::int64_t> cap = IntegerValue(capDefinition, DAILY_CAP_KEY);
    if (!cap) return std::numeric_limits<std::int32_t>::max();
    if (*cap > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (*cap < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(*cap);
}

std::int64_t cRewardedVideoJournal::lookupCooldownTime(const nlohmann::json& capDefinition) {
    const std::optional<std::int64_t> minutes = IntegerValue(capDefinition, COOLDOWN_KEY);
    // Without an integer cooldown the wait is zero ticks.
    return minutes ? convertMinutesToTimeSpan(*minutes) : 0;
}

// The two limit tests come first so that the sum below cannot overflow. 1500 minutes give 1 day,
// 25 - 24 = 1 hour and 0 minutes; for negative input the parts are negative too and still add up.
std::int64_t cRewardedVideoJournal::convertMinutesToTimeSpan(std::int64_t minutes) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (minutes > kMax / DateTime::TicksPerMinute) return kMax;
    if (minutes < kMin / DateTime::TicksPerMinute) return kMin;
    // m / 1440 days, (m / 60 - days × 24) hours and m mod 60 minutes add up to m minutes.
    const std::int64_t days = minutes / 1440, hours = minutes / 60 - days * 24, rest = minutes % 60;
    return days * DateTime::TicksPerDay + hours * DateTime::TicksPerHour + rest * DateTime::TicksPerMinute;
}

// A whole day number counted from tick zero; it changes at midnight of Clock::Now.
int cRewardedVideoJournal::Today() {
    return static_cast<int>(engine::Clock::Now().Ticks() / DateTime::TicksPerDay);
}

bool cRewardedVideoJournal::IsCapReached(const std::string& key, const nlohmann::json& capDefinition) const {
    const std::int32_t cap = lookupDailyCap(capDefinition);
    const auto it = m_Entries.find(key);
    // A key never shown has no cooldown to wait for and is held back only by a cap of zero or
    // less.
    if (it == m_Entries.end()) return cap <= 0;
    const std::int64_t cooldown = lookupCooldownTime(capDefinition);
    // At exactly last shown plus cooldown the key is free again. If the clock was set back behind
    // the last showing, the key stays capped even with no cooldown.
    if (engine::Clock::UtcNow() < it->second.m_LastShown.AddTicks(cooldown)) return true;
    return it->second.GetShowsForDay(Today()) >= cap;
}

void cRewardedVideoJournal::RecordShowSuccess(const std::string& key1, const std::string& key2) {
    // Time and day are read once so that both keys get the same stamp. Passing the same key twice
    // would count the show twice.
    const DateTime now = engine::Clock::UtcNow();
    const int day = Today();
    updateWithShowSuccess(key1, now, day);
    updateWithShowSuccess(key2, now, day);
    save();
}

void cRewardedVideoJournal::updateWithShowSuccess(const std::string& key, DateTime lastShown, int day) {
    auto it = m_Entries.find(key);
    if (it != m_Entries.end()) {
        it->second.IncrementShowsForDay(day);
    } else {
        it = m_Entries.emplace(key, Entry{}).first;
        it->second.m_DaysAndShows = {day, 1};
    }
    // Set for new and existing entries alike, as this restarts the cooldown.
    it->second.m_LastShown = lastShown;
}

// Builds the text from m_Entries alone, so entries rejected while loading disappear from the
// stored journal with the first save.
void cRewardedVideoJournal::save() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, entry] : m_Entries) out[key] = entry.ToDictionary();
    engine::PlayerPrefs::SetString(JOURNAL_KEY, out.dump());
}
