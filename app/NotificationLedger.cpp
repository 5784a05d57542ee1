/*
 * Follows the alarms held by the fake Android services and tells the story about them. Start takes
 * the first count, Frame compares each later count with the one before and reports a fall, and
 * Paused lists what is set. Start has to come before the first Frame, because m_Held is the base
 * of the comparison.
 */
#include "app/NotificationLedger.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/Story.h"
#include "app/StoryWords.h"
#include "engine/java/FakeAndroidServices.h"
#include "engine/java/JavaException.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "platform/sdk/VmSDK.h"

namespace app {
namespace {

using engine::DateTime;
using engine::FakeAndroidServices;

// "1 d 6 h", "1 h", "1 min 40 s", "12 s": the largest unit that is not zero and the next one.
std::string Span(std::int64_t seconds) {
    // The search below for a part that is not zero relies on this: with 0 seconds it would run
    // past the end of the array.
    if (seconds <= 0) return "0 s";
    // 100 seconds split into 0, 0, 1 and 40, giving "1 min 40 s". 86405 seconds split into 1, 0, 0
    // and 5, giving just "1 d", as only the unit right after the first is looked at.
    const std::int64_t parts[] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
    constexpr const char* kUnits[] = {"d", "h", "min", "s"};
    int first = 0;
    while (parts[first] == 0) ++first;
    std::string text = std::to_string(parts[first]) + " " + kUnits[first];
    if (first < 3 && parts[first + 1] != 0) text += " " + std::to_string(parts[first + 1]) + " " + kUnits[first + 1];
    return text;
}

bool Subscribed() {
    try {
        return VmSDK::isRegisteredForPush();
    } catch (const engine::JavaException&) {
        // An exception from the Java side counts as not subscribed, so the story line is still
        // written.
        return false;
    }
}

}  // namespace

NotificationLedger::NotificationLedger(Story& story) : m_Story(story) {}

void NotificationLedger::Start() { m_Held = FakeAndroidServices::AlarmCount(); }

void NotificationLedger::Frame() {
    const std::size_t held = FakeAndroidServices::AlarmCount();
    // A fall from 3 alarms to 1 is told as 2; a rise is only remembered.
    if (held < m_Held)
        m_Story.Line() << "notifications: the game starts and cancels the " << words::Count(static_cast<int>(m_Held - held), "alarm")
                       << " the last session set\n";
    m_Held = held;
}

void NotificationLedger::Paused() {
    std::vector<FakeAndroidServices::Alarm> alarms = FakeAndroidServices::Alarms();
    // Kept so that the next Frame compares with the alarms present at the pause.
    m_Held = alarms.size();
    if (alarms.empty()) {
        m_Story.Line() << "notifications: none" << (Subscribed() ? "" : " (not subscribed)") << "\n";
        return;
    }
    // Soonest first; alarms due at the same moment keep the order in which they were returned.
    std::stable_sort(alarms.begin(), alarms.end(), [](const auto& a, const auto& b) { return a.triggerAtMillis < b.triggerAtMillis; });
    m_Story.Line() << "notifications: " << words::Count(static_cast<int>(alarms.size()), "alarm") << " set as the app pauses\n";
    const DateTime now = engine::Clock::UtcNow();
    // Ticks since the Unix epoch brought to milliseconds, the unit of triggerAtMillis, so that the
    // two can be subtracted.
    const std::int64_t nowMillis = (now.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
    for (const FakeAndroidServices::Alarm& alarm : alarms) {
        const FakeAndroidServices::Extra* id = alarm.operation.intent.Find(FakeAndroidServices::IdExtra);
        const FakeAndroidServices::Extra* text = alarm.operation.intent.Find(FakeAndroidServices::TextExtra);
        const DateTime at = DateTime::FromTicksClamped(
            DateTime::UnixEpochTicks + alarm.triggerAtMillis * DateTime::TicksPerMillisecond, engine::DateTimeKind::Utc);
        // The name falls back from the id extra to the intent's data, then to a fixed text. The
        // wait drops part seconds, so 1999 ms shows as 1 s, and an alarm already due shows 0 s.
        m_Story.Text() << "  alarm " << (id ? id->value.ToString() : alarm.operation.intent.data.value_or("(no data)")) << " in "
                       << Span((alarm.triggerAtMillis - nowMillis) / 1000) << ", at " << at.ToLocalTime().ToString() << ": "
                       << (text ? text->value.String() : std::string("(no text)")) << "\n";
    }
}

}  // namespace app
