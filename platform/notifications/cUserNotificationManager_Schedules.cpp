// The schedules' windows and the definitions' texts.
#include <algorithm>
#include <limits>

#include "engine/utilities/Clock.h"
#include "engine/utilities/Random.h"
#include "platform/notifications/cUserNotificationManager.h"

namespace Brakken {
namespace {

using engine::DateTime;
using Manager = cUserNotificationManager;

// Looks at hour and minute only, so 00:00:01 still counts as midnight.
bool AtMidnight(const DateTime& t) { return t.Hour() == 0 && t.Minute() == 0; }

// The search resumes behind the inserted text, so a name that itself contains the placeholder
// cannot cause an endless loop. The searched text must not be empty.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// A time span in words: whole days, else hours, else minutes.
std::string SpanWords(std::int64_t seconds) {
    // Each division drops the remainder: 90000 seconds are "1 day", 7199 are "1 hour".
    const std::int64_t days = seconds / 86400, hours = seconds / 3600, minutes = seconds / 60;
    if (days >= 1) return std::to_string(days) + (days == 1 ? " day" : " days");
    if (hours >= 1) return std::to_string(hours) + (hours == 1 ? " hour" : " hours");
    return std::to_string(minutes) + " minutes";
}

}  // namespace

int Manager::cLocalNotificationSchedule::TimeToSeconds() const {
    // Summed in 64 bits and then clamped, because 3551 weeks are already 2147644800 seconds, more
    // than an int holds.
    const std::int64_t seconds = std::int64_t{m_Weeks} * 604800 + std::int64_t{m_Days} * 86400 +
                                 std::int64_t{m_Hours} * 3600 + std::int64_t{m_Minutes} * 60 + m_Seconds;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Example: at 10:00 with a two-hour delay and DONT_SHOW_BEFORE _1800, the target is 12:00, the
// base 18:00 and the end 23:59:59. The span is 21599, so the result lies between 28800 and 50398
// seconds.
bool Manager::cLocalNotificationSchedule::GetTimeTillDisplayed(int& seconds, bool& emptyWindow) const {
    emptyWindow = false;
    const int delay = TimeToSeconds();
    if (m_Rules.empty()) {
        seconds = delay;
        return true;
    }
    const DateTime now = engine::Clock::Now();
    DateTime target = now.AddSeconds(delay);
    // Both edges belong to the target's day, so a delay that crosses midnight uses tomorrow's
    // window.
    const DateTime midnight = target.Date();
    DateTime start = midnight;
    DateTime end = midnight.AddTicks(DateTime::TicksPerDay);
    int within = 0;
    for (const cScheduleRules& rule : m_Rules) {
        const int time = static_cast<int>(rule.m_Time);
        switch (rule.m_Rule) {
            case eScheduleRule::DONT_SHOW_BEFORE: start = midnight.AddSeconds(time); break;
            case eScheduleRule::DONT_SHOW_AFTER: end = midnight.AddSeconds(time); break;
            case eScheduleRule::DONT_SHOW_WITHIN: within = time; break;
        }
    }
    // Counts full 24-hour periods, not calendar days: 23 hours ahead gives 0 even when the date
    // changes.
    const std::int64_t days = (target.Ticks() - now.Ticks()) / DateTime::TicksPerDay;
    if (AtMidnight(start)) start = start.AddSeconds(1);
    // The next midnight has time of day zero, which would put nearly every target after the end in
    // the comparison below; 23:59:59 compares correctly.
    if (AtMidnight(end)) end = end.AddSeconds(-1);
    // Only hours are compared: with a start at 18:00, a target at 18:30 stays while one at 20:00
    // moves back, opening the whole window to the draw.
    if (days >= 1 && target.Hour() > start.Hour()) target = start;

    // Measured from now, not from the target: _0200 keeps the next 7200 seconds clear.
    const DateTime earliest = now.AddSeconds(within);
    DateTime base;
    if (target.TimeOfDayTicks() <= start.TimeOfDayTicks()) base = std::max(start, earliest);
    // A target inside the window is kept clear of the time not to show within, too.
    else if (target.TimeOfDayTicks() <= end.TimeOfDayTicks()) base = std::max(target, earliest);
    else return false;
    if (end <= earliest) return false;  // today's window closes before the time kept clear
    // The second is drawn among the whole seconds from the base to the end, the end excluded.
    const std::int64_t span = (end.Ticks() - base.Ticks()) / DateTime::TicksPerSecond;
    // Reached when the edges contradict each other: at 07:00 with an hour's delay, not before
    // 18:00 and not after 09:00 give a base nine hours behind the end. The earlier refusals leave
    // emptyWindow false.
    if (span <= 0) {
        emptyWindow = true;
        return false;
    }
    const DateTime shown = base.AddSeconds(engine::Random::Range(0, static_cast<int>(span)));
    seconds = static_cast<int>((shown.Ticks() - now.Ticks()) / DateTime::TicksPerSecond);
    return true;
}

// Each call draws anew, so the caller must keep the seconds it got along with the answer. They
// stay 0 when the schedule is refused.
bool Manager::cLocalNotificationSchedule::IsValid(int& seconds) const {
    seconds = 0;
    bool emptyWindow = false;
    return GetTimeTillDisplayed(seconds, emptyWindow);
}

// Stops at the first failing rule, but names written by rules before it remain, so they mean
// something only when the result is true.
bool Manager::cLocalNotification::IsValid(std::string& playerName, std::string& friendName) const {
    if (m_TextOptions.empty()) return false;
    for (const cNotificationRule& rule : m_Rules)
        if (!rule.PassRule(m_RulesLeaderboardName, playerName, friendName)) return false;
    return true;
}

void Manager::cLocalNotification::GetNotificationText(std::string& title, std::string& body, const std::string& playerName,
                                                      const std::string& friendName, int scheduledTimeInSeconds) const {
    if (m_TextOptions.empty()) return;
    // A single option is taken without using up a random number.
    const std::size_t option =
        IsMemberOfAGroup() ? static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_TextOptions.size()))) : 0;
    title = m_TextOptions[option].m_NotificationTitle;
    body = m_TextOptions[option].m_NotificationBody;
    // Title and body come from the same option and get the same replacements; a placeholder whose
    // name is empty stays in the text.
    for (std::string* text : {&title, &body}) {
        if (!playerName.empty()) ReplaceAll(*text, "[Player]", playerName);
        if (!friendName.empty()) ReplaceAll(*text, "[Friend]", friendName);
        *text = FormatTimeLeftTillEndOfTournament(std::move(*text), scheduledTimeInSeconds);
    }
}

std::string Manager::cLocalNotification::FormatTimeLeftTillEndOfTournament(std::string text, int) {
    // No tournament end is known here: the span left is zero.
    if (text.find("[TimeLeft]") != std::string::npos) ReplaceAll(text, "[TimeLeft]", SpanWords(0));
    return text;
}

}  // namespace Brakken
