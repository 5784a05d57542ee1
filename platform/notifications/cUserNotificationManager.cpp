/*
 * Hands local notifications to LocalNotificationAgent and decides when the player may be asked to
 * allow them. Awake loads the authored content and Start restores when the player was last asked.
 * Going to the background runs the authored schedules, and coming back clears what is pending or
 * shown. Other code sends single messages through ScheduleNotification; both ways end in Schedule,
 * which remembers what the agent accepted. The permission question depends on the push
 * subscription, the stored time and the rules component.
 */
#include "platform/notifications/cUserNotificationManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Main.h"
#include "engine/device/Localisation.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/java/JavaException.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "platform/notifications/LocalNotificationAgent.h"
#include "platform/notifications/cLocalNotificationContent.h"
#include "platform/notifications/cLocalNotificationManagerRules.h"
#include "platform/sdk/VmSDK.h"

namespace Brakken {
namespace {

// The clamp keeps the cast defined: a clock before 1970 gives 0 and one beyond the 32-bit range
// gives 2147483647.
std::int32_t UnixSecondsNow() {
    const double seconds = std::floor(engine::Clock::UtcNow().ToUnixSeconds());
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(seconds, 0.0, hi));
}

std::string Describe(const LocalNotification& n) {
    return n.alertAction + " | " + n.alertBody + " | " + n.fireDate.ToString();
}

}  // namespace

void cUserNotificationManager::Awake() {
    Main::UserNotificationManager = this;
    Main::ClassInitialised(this);
    // May be null if the object has no rules component; CheckRules then answers no and the
    // question is not asked.
    m_Rules = GetComponent<cLocalNotificationManagerRules>();
    cLocalNotificationContent content = cLocalNotificationContent::Load();
    m_EarliestHourToShow = content.m_EarliestHourToShow;
    m_LatestHourToShow = content.m_LatestHourToShow;
    m_LocalNotificationSchedule = std::move(content.m_LocalNotificationSchedule);
    m_LocalNotifications = std::move(content.m_LocalNotifications);
    // Drops what an earlier run left scheduled, provided the flag for it is set.
    CancelAllNotifications();
}

void cUserNotificationManager::Start() {
    if (engine::PlayerPrefs::HasKey(m_TimeLastAskedKey)) {
        m_TimeLastAsked = engine::PlayerPrefs::GetInt(m_TimeLastAskedKey);
    } else {
        // Zero stands for never asked, and CheckRules uses it to choose between the first question
        // and a repeated one.
        m_TimeLastAsked = 0;
        engine::PlayerPrefs::SetInt(m_TimeLastAskedKey, 0);
    }
    ClearNotifications();
}

void cUserNotificationManager::OnApplicationPause(bool paused) {
    if (!paused) {
        ClearNotifications();
        return;
    }
    // Since a resume clears the old requests, each pause can schedule the whole set anew without
    // piling up duplicates, as long as cancelling is switched on.
    if (CanScheduleNotifications()) RunSchedules();
}

// ---------------------------------------------------------------- scheduling

bool cUserNotificationManager::SubscribedToPush() {
    // A Java exception counts as not subscribed, so a failed query costs notifications but does
    // not break the pause handling that calls this.
    try {
        return VmSDK::isRegisteredForPush();
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("Local notifications: the push subscription cannot be read: ") + e.what());
        return false;
    }
}

bool cUserNotificationManager::CanScheduleNotifications() const {
    return !m_RequestPermissionsBeforeShowing || SubscribedToPush();
}

// The latest hour is exclusive: with 9 and 21, 9:00 and 20:59 pass and 21:00 does not. If either
// limit is negative, the other has no effect either.
bool cUserNotificationManager::CanScheduleNotificationAtTime(const engine::DateTime& time) const {
    if (m_EarliestHourToShow < 0 || m_LatestHourToShow < 0) return true;
    return time.Hour() >= m_EarliestHourToShow && time.Hour() < m_LatestHourToShow;
}

bool cUserNotificationManager::Schedule(const LocalNotification& notification) {
    if (!LocalNotificationAgent::Schedule(notification)) return false;
    // Only accepted requests are remembered, so the list mirrors what the agent took since the
    // last cancel.
    m_ScheduledNotifications.push_back(notification);
    return true;
}

// False can mean no subscription, a time in the past, a forbidden hour or a refusal by the agent.
// A caller that needs to know about a full agent has to ask it directly, as cLocalNotifications
// does.
bool cUserNotificationManager::ScheduleNotification(const std::string& title, const std::string& message, int timeTillShown,
                                                    bool bAddBadge) {
    if (!CanScheduleNotifications()) return false;
    LocalNotification notification;
    notification.alertAction = title;
    notification.alertBody = message;
    if (bAddBadge) notification.applicationIconBadgeNumber = ++m_nBadgeCounter;
    if (timeTillShown < 0) {
        // Widened before the sign is turned, because the lowest int has no positive counterpart.
        engine::Log::Info("Local notification \"" + message + "\" dropped: it would be shown " +
                          std::to_string(-static_cast<long long>(timeTillShown)) + " s in the past");
        return false;
    }
    notification.fireDate = engine::Clock::Now().AddSeconds(timeTillShown);
    if (!CanScheduleNotificationAtTime(notification.fireDate)) return false;
    const bool scheduled = Schedule(notification);
    if (m_CreateLog) engine::Log::Info("MANUAL NOTIFICATION: " + Describe(notification));
    return scheduled;
}

// For each schedule it gathers all definitions that fit, draws one at random and schedules it, so
// a schedule yields at most one notification per pass.
void cUserNotificationManager::RunSchedules() {
    std::vector<std::string> possible, chosen;
    for (const cLocalNotificationSchedule& schedule : m_LocalNotificationSchedule) {
        int seconds = 0;
        bool emptyWindow = false;
        if (!schedule.GetTimeTillDisplayed(seconds, emptyWindow)) {
            // The insert succeeds only once per name, so an empty window is logged the first time
            // and not on every pause.
            if (emptyWindow && m_EmptyWindowLogged.insert(schedule.m_ScheduleName).second)
                engine::Log::Info("Local notification schedule \"" + schedule.m_ScheduleName +
                                  "\" has no time to show: its window ends before it starts");
            continue;
        }
        if (seconds < 0) {
            engine::Log::Info("Local notification schedule \"" + schedule.m_ScheduleName + "\" dropped: it would be shown " +
                              std::to_string(-static_cast<long long>(seconds)) + " s in the past");
            continue;
        }
        const auto inGroups = [&](const std::string& group) {
            return std::find(schedule.m_ChooseFromGroups.begin(), schedule.m_ChooseFromGroups.end(), group) !=
                   schedule.m_ChooseFromGroups.end();
        };
        std::vector<LocalNotification> candidates;
        for (std::size_t i = 0; i < m_LocalNotifications.size(); ++i) {
            const cLocalNotification& definition = m_LocalNotifications[i];
            if (!inGroups(definition.m_NotificationGroupName)) continue;
            std::string playerName, friendName;
            // IsValid also fills in the two names that the text below is built with, so it has to
            // run first.
            if (!definition.IsValid(playerName, friendName)) continue;
            LocalNotification notification;
            bool found = true;
            if (m_UseI2Transalation) {
                std::string title, body;
                definition.GetNotificationText(title, body, playerName, friendName, seconds);
                notification.alertAction = title;
                notification.alertBody = GetTranslatedMessage(body);
                // A missing translation removes only this candidate; the schedule can still draw
                // another.
                found = !notification.alertBody.empty();
                if (!found)
                    engine::Log::Error("Local notification text not found: term \"" + body + "\", title \"" + title +
                                       "\", definition " + std::to_string(i) + " of the group \"" +
                                       definition.m_NotificationGroupName + "\"");
            }
            if (!found) continue;
            if (schedule.m_SetBadgeNumber) notification.applicationIconBadgeNumber = 1;
            notification.fireDate = engine::Clock::Now().AddSeconds(seconds);
            // Checked before the draw, so that a forbidden hour cannot win it and leave the
            // schedule silent.
            if (!CanScheduleNotificationAtTime(notification.fireDate)) continue;
            if (!definition.m_LaunchImage.empty()) notification.alertLaunchImage = definition.m_LaunchImage;
            if (!definition.m_SoundName.empty()) notification.soundName = definition.m_SoundName;
            candidates.push_back(std::move(notification));
        }
        // Sending nothing is one more candidate in the draw: three fitting definitions and
        // kNothing make four, one of them silent.
        if (inGroups(kNothing)) {
            LocalNotification nothing;
            nothing.alertAction = nothing.alertBody = kNothing;
            candidates.push_back(std::move(nothing));
        }
        if (m_CreateLog)
            for (const LocalNotification& c : candidates) possible.push_back(Describe(c));
        // The draw needs at least one candidate, as there would be no element to index.
        if (candidates.empty()) continue;
        const LocalNotification& pick = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
        // Noted before the request is made, so the log shows the draw even if the agent refuses
        // it.
        if (m_CreateLog) chosen.push_back(Describe(pick));
        // Once the alarm bridge is full the pass ends: the schedules left are not tried.
        if (pick.alertAction != kNothing && !Schedule(pick) &&
            LocalNotificationAgent::nextNotificationId() >= LocalNotificationAgent::maxNotifications)
            break;
    }
    if (!m_CreateLog) return;
    std::string log = "POSSIBLE NOTIFICATIONS";
    if (m_TestSpeedUpDisplayFactor > 0) log += " (WARNING: the display speed-up factor is set)";
    for (const std::string& line : possible) log += "\n" + line;
    log += "\nCHOSEN NOTIFICATIONS";
    for (const std::string& line : chosen) log += "\n" + line;
    engine::Log::Info(log);
}

void cUserNotificationManager::CancelAllNotifications() {
    if (!m_CancelAllScheduledNotificationsOnGameStart) return;
    LocalNotificationAgent::CancelAll();
    m_ScheduledNotifications.clear();
}

// The flag governs only the cancelling; the agent's own clearing happens in either case.
void cUserNotificationManager::ClearNotifications() {
    CancelAllNotifications();
    LocalNotificationAgent::ClearAllNotifications();
}

// With translation switched off the key itself is the message. A missing term gives an empty
// string, which RunSchedules takes as the sign to drop the candidate.
std::string cUserNotificationManager::GetTranslatedMessage(const std::string& localisationKey) const {
    if (!m_UseI2Transalation) return localisationKey;
    engine::Log::Info("ScheduleNotification - localisation key: " + localisationKey);
    std::string text(engine::Localisation::GetTerm(localisationKey));
    if (text.empty()) engine::Log::Error("ScheduleNotification - Could not find localisation key: " + localisationKey);
    return text;
}

// ---------------------------------------------------------------- the permission question

cLocalNotificationManagerRules* cUserNotificationManager::GetLocalNotificationRules() const { return m_Rules.get(); }

// Never true for a subscribed player or without a rules component.
bool cUserNotificationManager::CheckRules() const {
    if (SubscribedToPush()) return false;
    const cLocalNotificationManagerRules* rules = m_Rules.get();
    if (!rules) return false;
    return m_TimeLastAsked != 0 ? rules->PassRulesForReRequest() : rules->PassRulesForFirstRequest();
}

// Member and preference change together, so a later start also takes the path of a repeated
// question.
void cUserNotificationManager::UpdateTimeAsked() {
    m_TimeLastAsked = UnixSecondsNow();
    engine::PlayerPrefs::SetInt(m_TimeLastAskedKey, m_TimeLastAsked);
}

// Before the first question this is the full count of seconds since 1970, and it can turn negative
// if the clock is set back.
std::int32_t cUserNotificationManager::GetTimeSinceLastAsked() const { return UnixSecondsNow() - m_TimeLastAsked; }

// Returning true also records the question as asked, so call it only when the popup will really be
// shown. With cLocalNotificationRules, which refuses repeats, it answers true only once.
bool cUserNotificationManager::ShowLocalNotificationRequestPopup() {
    if (!m_Rules || !m_RequestPermissionsBeforeShowing || SubscribedToPush() || !CheckRules()) return false;
    UpdateTimeAsked();
    return true;
}

void cUserNotificationManager::PlayerResponse_AllowNotifications() {
    // If the subscription could not be read it counts as missing, so the request is made in that
    // case too.
    if (!SubscribedToPush()) VmSDK::subscribeToPushNotifications();
}

JETRACE_COMPONENT(cUserNotificationManager)

}  // namespace Brakken
