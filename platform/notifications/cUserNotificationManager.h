#pragma once
// The studio's local notifications. Registers itself in Main when created. Everything is
// cancelled when the game starts and whenever it comes back to the foreground; when it goes to
// the background each authored schedule adds at most one notification, drawn among its valid
// definitions (and "[Nothing]"), at a random second inside the schedule's window. Game code
// adds its own through ScheduleNotification (the chest reminders, cLocalNotifications). Nothing
// is scheduled while the player is not subscribed to push notifications.
//
// The schedules, the definitions and the allowed hours are authored in
// "Notifications/LocalNotifications.json" (cLocalNotificationContent), read at creation.
//
// It also decides, through the rules component on its object (cLocalNotificationManagerRules),
// when the player may be asked to allow notifications.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Event.h"
#include "platform/notifications/LocalNotification.h"

// The half hours of a day, as seconds since midnight, each named by an underscore and the
// time's four digits.
#define JETRACE_SCHEDULE_TIMES(X)                                                                                  \
    X(_0000, 0) X(_0030, 1800) X(_0100, 3600) X(_0130, 5400) X(_0200, 7200) X(_0230, 9000) X(_0300, 10800)         \
    X(_0330, 12600) X(_0400, 14400) X(_0430, 16200) X(_0500, 18000) X(_0530, 19800) X(_0600, 21600)                 \
    X(_0630, 23400) X(_0700, 25200) X(_0730, 27000) X(_0800, 28800) X(_0830, 30600) X(_0900, 32400)                 \
    X(_0930, 34200) X(_1000, 36000) X(_1030, 37800) X(_1100, 39600) X(_1130, 41400) X(_1200, 43200)                 \
    X(_1230, 45000) X(_1300, 46800) X(_1330, 48600) X(_1400, 50400) X(_1430, 52200) X(_1500, 54000)                 \
    X(_1530, 55800) X(_1600, 57600) X(_1630, 59400) X(_1700, 61200) X(_1730, 63000) X(_1800, 64800)                 \
    X(_1830, 66600) X(_1900, 68400) X(_1930, 70200) X(_2000, 72000) X(_2030, 73800) X(_2100, 75600)                 \
    X(_2130, 77400) X(_2200, 79200) X(_2230, 81000) X(_2300, 82800) X(_2330, 84600)

#define JETRACE_NOTIFICATION_RULES(X)                                                                              \
    X(REQUIRE_NO_FACEBOOK_LOGIN, 0) X(REQUIRE_FACEBOOK_LOGIN, 1) X(REQUIRE_ANY_SOCIAL_LOGIN, 2)                     \
    X(REQUIRE_NO_SOCIAL_LOGIN, 3) X(REQUIRE_WEEKLY_TOURNAMENT, 4) X(REQUIRE_NO_FRIENDS_ON_FACEBOOK, 5)              \
    X(REQUIRE_AT_LEAST_1_FACEBOOK_FRIEND, 6) X(REQUIRE_NO_FRIENDS_AT_ALL_IN_ANY_SERVICE, 7)                         \
    X(REQUIRE_AT_LEAST_1_FRIEND_ON_ANY_SERVICE, 8) X(REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD, 9)                        \
    X(REQUIRE_NOT_TOP_OF_FACEBOOK_LEADERBOARD, 10) X(REQUIRE_TOP_OF_LEADEROARD, 11)                                 \
    X(REQUIRE_NOT_TOP_OF_LEADERBOARD, 12)

namespace Brakken {

class cLocalNotificationManagerRules;

class cUserNotificationManager : public engine::Component {
public:
    enum class ePermissionStatus : int { NOT_REQUESTED = -1, DENIED = 0, GRANTED = 1 };
#define JETRACE_ENUMERATOR(name, value) name = value,
    enum class eNotificationRule : int { JETRACE_NOTIFICATION_RULES(JETRACE_ENUMERATOR) };
    enum class eScheduleRule : int { DONT_SHOW_BEFORE = 0, DONT_SHOW_AFTER = 1, DONT_SHOW_WITHIN = 2 };
    enum class eScheduleTimes : int { JETRACE_SCHEDULE_TIMES(JETRACE_ENUMERATOR) };
#undef JETRACE_ENUMERATOR

    // The group name that adds the choice of scheduling nothing.
    static constexpr const char* kNothing = "[Nothing]";

    class cScheduleRules {
    public:
        eScheduleRule m_Rule = eScheduleRule::DONT_SHOW_BEFORE;
        eScheduleTimes m_Time = eScheduleTimes::_0000;
    };

    class cLocalNotificationSchedule {
    public:
        std::string m_ScheduleName;
        std::vector<std::string> m_ChooseFromGroups;
        bool m_SetBadgeNumber = false;
        int m_Weeks = 0, m_Days = 0, m_Hours = 0, m_Minutes = 0, m_Seconds = 0;
        std::vector<cScheduleRules> m_Rules;

        int TimeToSeconds() const;
        // Seconds from the local time now to a random second inside the window the rules allow
        // around now + TimeToSeconds(); false when no second is allowed. Without rules the
        // delay itself. The window of the target's day: DONT_SHOW_BEFORE moves its start,
        // DONT_SHOW_AFTER its end (later rules of a kind win), DONT_SHOW_WITHIN keeps it clear of
        // the next that many seconds; an edge at midnight moves one second inward; from a day
        // ahead a target later in the day than the start moves to the start. The second is drawn
        // with engine::Random among [base, end - 1 s); a window that does not end after its base
        // is no window (nothing is drawn) and sets `emptyWindow`.
        bool GetTimeTillDisplayed(int& seconds, bool& emptyWindow) const;
        bool IsValid(int& seconds) const;
    };

    class cNotificationRule {
    public:
        eNotificationRule m_Rules = eNotificationRule::REQUIRE_NO_FACEBOOK_LOGIN;

        // Whether the social state passes the rule; a rule about the leaderboard names the friend
        // it compares with, a login rule the player (Main::SocialPlayerManager, may be absent).
        bool PassRule(const std::string& leaderboardName, std::string& playerName, std::string& friendName) const;
        // The local player's number of social services (SOCIAL_SELF counts); 0 without the manager.
        static int GetNumberOfConnectedServices();
    };

    class cLocalNotificationContents {
    public:
        std::string m_NotificationTitle;
        std::string m_NotificationBody;  // a localisation term while translation is on
    };

    class cLocalNotification {
    public:
        std::string m_NotificationGroupName;
        std::vector<cLocalNotificationContents> m_TextOptions;
        std::string m_SoundName;
        std::string m_LaunchImage;
        std::vector<cNotificationRule> m_Rules;
        std::string m_RulesLeaderboardName = "Main";

        // More than one text option.
        bool IsMemberOfAGroup() const { return m_TextOptions.size() > 1; }
        // At least one text option and every rule passes (the rules may name the player and a
        // friend).
        bool IsValid(std::string& playerName, std::string& friendName) const;
        // A text option, drawn uniformly among all of them, with "[Player]" and "[Friend]"
        // replaced by non-empty names and "[TimeLeft]" by the time left.
        void GetNotificationText(std::string& title, std::string& body, const std::string& playerName,
                                 const std::string& friendName, int scheduledTimeInSeconds) const;
        // "[TimeLeft]" replaced by the time left till the end of the tournament: whole days
        // ("1 day", "3 days"), else hours, else minutes. No tournament end is known, so the span
        // is zero: "0 minutes".
        static std::string FormatTimeLeftTillEndOfTournament(std::string text, int scheduledTimeInSeconds);
    };

    // ---- fields, in order ----
    // The rules component on this object (found at creation).
    engine::ObjectRef<cLocalNotificationManagerRules> m_Rules;
    bool m_UseI2Transalation = true;  // notification bodies are localisation terms
    bool m_CreateLog = false;         // log the possible and chosen notifications
    int m_TestSpeedUpDisplayFactor = 0;  // above 0 only a warning is added to that log
    bool m_DebugScheduleAll = false;     // not used
    bool m_CancelAllScheduledNotificationsOnGameStart = true;
    bool m_RequestPermissionsBeforeShowing = true;  // schedule only while subscribed to push
    // The allowed hours [earliest, latest); -1: no limit.
    int m_EarliestHourToShow = -1;
    int m_LatestHourToShow = -1;
    // The preference holding the Unix seconds (UTC) of the last permission question.
    static constexpr const char* m_TimeLastAskedKey = "LocalNotificationLastAsked";
    std::int32_t m_TimeLastAsked = 0;  // 0: never asked
    std::vector<cLocalNotificationSchedule> m_LocalNotificationSchedule;
    std::vector<cLocalNotification> m_LocalNotifications;
    engine::Event<> m_RequestPermissionAction;  // not raised
    int m_nBadgeCounter = 0;  // the last badge number handed out
    // What was handed to the alarm bridge and scheduled since the last cancellation, in order.
    std::vector<LocalNotification> m_ScheduledNotifications;

    // Registers, finds the rules, reads the authored schedules and cancels everything.
    void Awake() override;
    // Reads the time last asked (storing 0 when there is none), then clears the notifications.
    void Start() override;
    // To the background: the schedule run, while notifications may be scheduled; back: clears.
    void OnApplicationPause(bool paused) override;

    // A notification `timeTillShown` seconds from now, unless it may not be scheduled now or at
    // that hour, or lies in the past; with bAddBadge it takes the next badge number. True when
    // the alarm was set.
    bool ScheduleNotification(const std::string& title, const std::string& message, int timeTillShown, bool bAddBadge);
    // Subscribed to push, when asking for permission first is on (else always).
    bool CanScheduleNotifications() const;
    // Inside the allowed hours (always, while either limit is negative).
    bool CanScheduleNotificationAtTime(const engine::DateTime& time) const;
    void CancelAllNotifications();
    void ClearNotifications();

    // ---- the permission question ----
    // True (after stamping the time asked) when the rules exist, asking first is on, the player
    // is not subscribed to push and the rules pass.
    bool ShowLocalNotificationRequestPopup();
    // Never while subscribed to push; the re-request rule once the player was asked, else the
    // first-request rule.
    bool CheckRules() const;
    // Stamps the current time as the time asked (also in the preference).
    void UpdateTimeAsked();
    std::int32_t GetTimeLastAsked() const { return m_TimeLastAsked; }
    std::int32_t GetTimeSinceLastAsked() const;
    // Subscribes to push notifications unless the player is subscribed already.
    void PlayerResponse_AllowNotifications();
    // The player declined notifications: a denial changes nothing.
    void PlayerResponse_DenyNotifications() {}

    // The text of a term (the term itself when it has none); the key as it is with translation
    // off.
    std::string GetTranslatedMessage(const std::string& localisationKey) const;
    cLocalNotificationManagerRules* GetLocalNotificationRules() const;
    void AddNewLocalNotification() {}
    void AddNewLocalNotification(const cLocalNotification&) {}

private:
    // Each schedule adds at most one notification.
    void RunSchedules();
    // Hands the notification to the alarm bridge; true when its alarm was set.
    bool Schedule(const LocalNotification& notification);
    static bool SubscribedToPush();

    // The schedules whose empty window was logged.
    std::set<std::string> m_EmptyWindowLogged;
};

}  // namespace Brakken

template <>
struct engine::EnumNames<Brakken::cUserNotificationManager::eNotificationRule> {
    using E = Brakken::cUserNotificationManager::eNotificationRule;
#define JETRACE_ENTRY(name, value) {E::name, #name},
    static constexpr EnumEntry<E> entries[] = {JETRACE_NOTIFICATION_RULES(JETRACE_ENTRY)};
#undef JETRACE_ENTRY
};
template <>
struct engine::EnumNames<Brakken::cUserNotificationManager::eScheduleRule> {
    using E = Brakken::cUserNotificationManager::eScheduleRule;
    static constexpr EnumEntry<E> entries[] = {
        {E::DONT_SHOW_BEFORE, "DONT_SHOW_BEFORE"}, {E::DONT_SHOW_AFTER, "DONT_SHOW_AFTER"}, {E::DONT_SHOW_WITHIN, "DONT_SHOW_WITHIN"}};
};
template <>
struct engine::EnumNames<Brakken::cUserNotificationManager::eScheduleTimes> {
    using E = Brakken::cUserNotificationManager::eScheduleTimes;
#define JETRACE_ENTRY(name, value) {E::name, #name},
    static constexpr EnumEntry<E> entries[] = {JETRACE_SCHEDULE_TIMES(JETRACE_ENTRY)};
#undef JETRACE_ENTRY
};
