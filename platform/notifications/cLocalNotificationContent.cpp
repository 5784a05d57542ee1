/*
 * Turns the authored JSON text into the hour limits, notification definitions and schedules that
 * the notification manager uses. Load fetches the text and the reference language's terms, and
 * Read parses it, takes the two hours and lifts out both lists unconverted. ReadEntries then
 * converts each list entry on its own reader, so a bad entry costs only itself. Definitions have
 * to be finished before schedules, because a schedule's groups are checked against the definitions
 * that were kept.
 */
#include "platform/notifications/cLocalNotificationContent.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/cContentReader.h"
#include "engine/device/Localisation.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/JsonText.h"
#include "engine/utilities/Log.h"

namespace {

using Manager = Brakken::cUserNotificationManager;

// A member read as it is, to be read entry by entry.
struct RawJson {
    // Kept unconverted because converting the whole list on one reader would let a single bad
    // entry spoil the verdict on the others.
    nlohmann::json value;
};

// The longest delay a schedule may have: a year.
constexpr int kLongestDelay = 365 * 86400;

// Whether the value is one of the enumeration's names (a number read as the value may be none).
template <class E>
bool Named(E value) {
    for (const auto& entry : engine::EnumNames<E>::entries)
        if (entry.value == value) return true;
    return false;
}

// Fails the reader under the field's name and gives the raw number, since a value without a name
// has nothing better to print. ReadSchedule stops on such a failure before it uses a rule's time
// as seconds.
template <class E>
void CheckNamed(cContentReader& reader, std::string_view field, E value) {
    if (Named(value)) return;
    cContentReader::Scope scope(reader, field);
    reader.Fail("unknown value " + std::to_string(static_cast<int>(value)));
}

}  // namespace

// Accepts JSON of whatever type without failing, so it is left to ReadEntries to notice that a
// list is not an array.
template <>
struct cContentField<RawJson> {
    static void Read(cContentReader&, const nlohmann::json& j, RawJson& out) { out.value = j; }
};

// The specialisations stand ahead of the functions that read these types, because C++ wants a
// specialisation declared before its first use.
template <>
struct cContentField<Manager::cScheduleRules> {
    static void Read(cContentReader& reader, const nlohmann::json& j, Manager::cScheduleRules& out) {
        cContentObject o(reader, j);
        o.Field("m_Rule", out.m_Rule);
        o.Field("m_Time", out.m_Time);
        o.Finish();
        // The second check runs whatever the first one found, so one pass can report a bad rule
        // and a bad time together.
        CheckNamed(reader, "m_Rule", out.m_Rule);
        CheckNamed(reader, "m_Time", out.m_Time);
    }
};

template <>
struct cContentField<Manager::cNotificationRule> {
    static void Read(cContentReader& reader, const nlohmann::json& j, Manager::cNotificationRule& out) {
        cContentObject o(reader, j);
        o.Field("m_Rules", out.m_Rules);
        o.Finish();
        CheckNamed(reader, "m_Rules", out.m_Rules);
    }
};

template <>
struct cContentField<Manager::cLocalNotificationContents> {
    static void Read(cContentReader& reader, const nlohmann::json& j, Manager::cLocalNotificationContents& out) {
        cContentObject o(reader, j);
        o.Field("m_NotificationTitle", out.m_NotificationTitle, false);
        o.Field("m_NotificationBody", out.m_NotificationBody);
        o.Finish();
    }
};

namespace Brakken {
namespace {

using Terms = cLocalNotificationContent::Terms;

// Works in two stages: first the fields are read, then their meaning is checked. The second stage
// reports each problem it finds instead of stopping at the first, so one run shows the author all
// of them.
void ReadDefinition(cContentReader& reader, const nlohmann::json& j, Manager::cLocalNotification& out, const Terms& terms) {
    cContentObject o(reader, j);
    o.Field("m_NotificationGroupName", out.m_NotificationGroupName);
    o.Field("m_TextOptions", out.m_TextOptions);
    o.Field("m_SoundName", out.m_SoundName, false);
    o.Field("m_LaunchImage", out.m_LaunchImage, false);
    o.Field("m_Rules", out.m_Rules, false);
    o.Field("m_RulesLeaderboardName", out.m_RulesLeaderboardName, false);
    o.Finish();
    // The checks below need completely read members; after a failed read they would add misleading
    // errors about values that were never filled in.
    if (!reader.Ok()) return;
    // kNothing is reserved: in a schedule's group list it stands for a candidate that sends
    // nothing, so no definition may carry it as its group.
    if (out.m_NotificationGroupName.empty() || out.m_NotificationGroupName == Manager::kNothing) {
        cContentReader::Scope scope(reader, "m_NotificationGroupName");
        reader.Fail(out.m_NotificationGroupName.empty() ? "empty" : "the name of scheduling nothing");
    }
    if (out.m_TextOptions.empty()) {
        cContentReader::Scope scope(reader, "m_TextOptions");
        reader.Fail("no text options");
    }
    for (std::size_t i = 0; i < out.m_TextOptions.size(); ++i) {
        const std::string& body = out.m_TextOptions[i].m_NotificationBody;
        if (terms.contains(body)) continue;
        // The three scopes nest into the path of list, index and field. They end with the loop
        // pass, so the next option starts from a clean path.
        cContentReader::Scope options(reader, "m_TextOptions");
        cContentReader::Scope option(reader, i);
        cContentReader::Scope field(reader, "m_NotificationBody");
        reader.Fail("unknown text term '" + body + "'");
    }
}

// Reads one schedule and checks its delay, its daily window and its groups. The definitions passed
// in must be the final, already filtered list.
void ReadSchedule(cContentReader& reader, const nlohmann::json& j, Manager::cLocalNotificationSchedule& out,
                  const std::vector<Manager::cLocalNotification>& definitions) {
    cContentObject o(reader, j);
    o.Field("m_ScheduleName", out.m_ScheduleName);
    o.Field("m_ChooseFromGroups", out.m_ChooseFromGroups);
    o.Field("m_SetBadgeNumber", out.m_SetBadgeNumber, false);
    o.Field("m_Weeks", out.m_Weeks, false);
    o.Field("m_Days", out.m_Days, false);
    o.Field("m_Hours", out.m_Hours, false);
    o.Field("m_Minutes", out.m_Minutes, false);
    o.Field("m_Seconds", out.m_Seconds, false);
    o.Field("m_Rules", out.m_Rules, false);
    o.Finish();
    if (!reader.Ok()) return;
    if (out.m_ScheduleName.empty()) {
        cContentReader::Scope scope(reader, "m_ScheduleName");
        reader.Fail("empty");
    }
    // The chain stops at the first unit out of range, and the total is looked at only if all five
    // pass. Each unit alone is at most a year, so a plain sum of the five stays below 158 million
    // seconds and fits an int.
    const bool inRange = reader.InRange("m_Weeks", out.m_Weeks, 0, 52) && reader.InRange("m_Days", out.m_Days, 0, 365) &&
                         reader.InRange("m_Hours", out.m_Hours, 0, 24 * 365) &&
                         reader.InRange("m_Minutes", out.m_Minutes, 0, 60 * 24 * 365) &&
                         reader.InRange("m_Seconds", out.m_Seconds, 0, kLongestDelay);
    // Units that are fine alone can still add up to too much: 52 weeks and 1 day make exactly
    // 31536000 s and pass, while 52 weeks and 2 days make 31622400 s and fail.
    if (inRange && out.TimeToSeconds() > kLongestDelay)
        reader.Fail("a delay of " + std::to_string(out.TimeToSeconds()) + " s lies beyond a year");
    // The window of a day the rules leave.
    int start = 0, end = 86400;
    // A rule's time is used directly as seconds into the day. Without rules the window is the
    // whole day, 0 to 86400, and if a kind of rule occurs twice the later one counts.
    for (const Manager::cScheduleRules& rule : out.m_Rules) {
        if (rule.m_Rule == Manager::eScheduleRule::DONT_SHOW_BEFORE) start = static_cast<int>(rule.m_Time);
        if (rule.m_Rule == Manager::eScheduleRule::DONT_SHOW_AFTER) end = static_cast<int>(rule.m_Time);
    }
    // The window cannot run over midnight: a start of 79200 (22:00) with an end of 28800 (08:00)
    // is refused, and so are equal times, which leave no room.
    if (end <= start) {
        cContentReader::Scope scope(reader, "m_Rules");
        reader.Fail("DONT_SHOW_AFTER " + engine::EnumToString(static_cast<Manager::eScheduleTimes>(end)) +
                    " does not come after DONT_SHOW_BEFORE " + engine::EnumToString(static_cast<Manager::eScheduleTimes>(start)));
    }
    if (out.m_ChooseFromGroups.empty()) {
        cContentReader::Scope scope(reader, "m_ChooseFromGroups");
        reader.Fail("no groups");
    }
    // kNothing needs no definition. One unknown group is enough to lose the whole schedule, but
    // the loop goes on so that each unknown name is reported.
    for (std::size_t i = 0; i < out.m_ChooseFromGroups.size(); ++i) {
        const std::string& group = out.m_ChooseFromGroups[i];
        if (group == Manager::kNothing ||
            std::any_of(definitions.begin(), definitions.end(),
                        [&](const Manager::cLocalNotification& d) { return d.m_NotificationGroupName == group; }))
            continue;
        cContentReader::Scope groups(reader, "m_ChooseFromGroups");
        cContentReader::Scope entry(reader, i);
        reader.Fail("no definition of the group '" + group + "'");
    }
}

// Reads each entry of a list on its own reader: an entry with a problem is logged and left out.
template <class T, class ReadEntry>
std::vector<T> ReadEntries(const std::string& source, const char* member, const nlohmann::json& list, const char* what,
                           ReadEntry&& readEntry) {
    std::vector<T> entries;
    // A list of the wrong type counts as an empty one, so the rest of the content stays usable.
    if (!list.is_array()) {
        engine::Log::Error(source + ": " + member + ": expected an array; no " + what + "s");
        return entries;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A fresh reader for each entry makes Ok() speak for this entry alone.
        cContentReader reader(source);
        T entry;
        {
            // This inner block closes both scopes before the verdict is taken.
            cContentReader::Scope scope(reader, member);
            cContentReader::Scope index(reader, i);
            readEntry(reader, list[i], entry);
        }
        if (reader.Ok()) {
            entries.push_back(std::move(entry));
            continue;
        }
        // The index logged is the position in the JSON list, not in the result. If entry 1 of
        // three is bad, the result holds the old entries 0 and 2 at positions 0 and 1.
        for (const std::string& problem : reader.Errors()) engine::Log::Error(source + ": " + problem);
        engine::Log::Error(source + ": " + member + "[" + std::to_string(i) + "] is left out: the " + what +
                           " cannot be used");
    }
    return entries;
}

// An hour limit: -1 (none) or 0..23; a bad one is logged and is none.
int ReadHour(const std::string& source, cContentObject& root, cContentReader& reader, const char* field) {
    // The reader is shared by both hours, so Ok() could reflect the other one. Counting errors
    // from here on isolates this field: if the earliest hour left one error, the latest starts at
    // 1 and is good if the count is still 1.
    const std::size_t before = reader.Errors().size();
    int hour = -1;
    root.Field(field, hour, false);
    // The value -1 skips the range check because it is the legal way to say there is no limit.
    if (reader.Errors().size() == before && hour != -1) reader.InRange(field, hour, 0, 23);
    if (reader.Errors().size() == before) return hour;
    for (std::size_t i = before; i < reader.Errors().size(); ++i) engine::Log::Error(source + ": " + reader.Errors()[i]);
    engine::Log::Error(source + ": " + field + " is left out: no limit");
    return -1;
}

}  // namespace

cLocalNotificationContent cLocalNotificationContent::Load() {
    const std::optional<std::string> text = engine::Resources::LoadText(kPath);
    if (!text) {
        engine::Log::Error(std::string(kPath) + ": the file is missing; no notification schedules");
        return {};
    }
    // Terms are checked against the reference language and not the player's current one, so the
    // same entries are kept whatever language the game runs in.
    return Read(kPath, *text, engine::Localisation::TermsOf(kReferenceLanguage));
}

cLocalNotificationContent cLocalNotificationContent::Read(const std::string& source, std::string_view text,
                                                          const Terms& knownTerms) {
    cLocalNotificationContent content;
    nlohmann::json doc;
    std::string error;
    // This early return and the next hand back the default content: both hours at -1 and both
    // lists empty. The manager then runs no schedules, but single notifications still work,
    // without an hour limit.
    if (!engine::JsonText::Parse(text, doc, error)) {
        engine::Log::Error(source + ": not readable as JSON (" + error + "); no notification schedules");
        return content;
    }
    cContentReader reader(source);
    cContentObject root(reader, doc);
    if (!root.IsObject()) {
        engine::Log::Error(source + ": expected an object; no notification schedules");
        return content;
    }
    // Both start as empty arrays, so a list that was not filled in is not reported again by
    // ReadEntries as having the wrong type.
    RawJson schedules{nlohmann::json::array()}, definitions{nlohmann::json::array()};
    content.m_EarliestHourToShow = ReadHour(source, root, reader, "m_EarliestHourToShow");
    content.m_LatestHourToShow = ReadHour(source, root, reader, "m_LatestHourToShow");
    // ReadHour has already logged its own errors. Marking the count here keeps them from being
    // logged a second time below.
    const std::size_t before = reader.Errors().size();
    root.Field("m_LocalNotifications", definitions);
    root.Field("m_LocalNotificationSchedule", schedules);
    root.Finish();
    for (std::size_t i = before; i < reader.Errors().size(); ++i) engine::Log::Error(source + ": " + reader.Errors()[i]);

    content.m_LocalNotifications = ReadEntries<Manager::cLocalNotification>(
        source, "m_LocalNotifications", definitions.value, "definition",
        [&](cContentReader& r, const nlohmann::json& j, Manager::cLocalNotification& out) { ReadDefinition(r, j, out, knownTerms); });
    // The lambda reads the member assigned just above, so these two statements cannot change
    // places. A definition that was left out also takes with it the schedules naming its group,
    // unless another definition has the same group.
    content.m_LocalNotificationSchedule = ReadEntries<Manager::cLocalNotificationSchedule>(
        source, "m_LocalNotificationSchedule", schedules.value, "schedule",
        [&](cContentReader& r, const nlohmann::json& j, Manager::cLocalNotificationSchedule& out) {
            ReadSchedule(r, j, out, content.m_LocalNotifications);
        });
    return content;
}

}  // namespace Brakken
