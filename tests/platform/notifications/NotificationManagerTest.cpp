// The notification manager in the game scene: the schedules' windows on a fixed local clock, the
// allowed hours, the draw among definitions and "[Nothing]", the social rules on the scene's own
// social player manager, and the permission question.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/PlayerPrefs.h"
#include "platform/notifications/cLocalNotificationManagerRules.h"
#include "progression/chests/cCelebrationScreen.h"
#include "social/players/cSocialPlayerManager.h"
#include "tests/platform/notifications/NotificationFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using notifications_test::NotificationFixture;
using notifications_test::Manager;
using engine::DateTime;
using engine::FakeAndroidServices;
using notifications_test::Held;
using Rule = Manager::eScheduleRule;
using Time = Manager::eScheduleTimes;
using NRule = Manager::eNotificationRule;

// Drives the notification manager through its schedules, definitions, rules and permission
// question, with the alarms, the log and the SDK journal as evidence. A schedule's IsValid draws a
// delay inside its window, a definition supplies the text, and ScheduleNotification applies the
// push and hour checks before an alarm is set. The tests write straight to the manager's public
// lists and limits, and the fixture's fixed clock and seeded random generator make the results
// repeatable. NotificationRules builds on this class for the social rules.
class NotificationManager : public NotificationFixture {};

// ---------------------------------------------------------------- windows

struct WindowCase {
    const char* name;
    int hour, minute;  // local now, on 10 March
    // The schedule's own delay: now plus this is the target time, to which the rules are then
    // applied.
    int delaySeconds;
    std::vector<Manager::cScheduleRules> rules;
    // The first and last second that may be drawn, as (day of March, h, m, s); none: invalid.
    std::optional<std::array<int, 4>> first, last;
};

// The optional from FromParts is dereferenced unchecked, so the day and time in a row must be real
// ones.
DateTime Local(const std::array<int, 4>& t) { return *DateTime::FromParts(2026, 3, t[0], t[1], t[2], t[3]); }

TEST_F(NotificationManager, TheWindowOfASchedulePlacesEveryDrawInsideItsBounds) {
    // The window starts at the latest of the target, the DONT_SHOW_BEFORE time and now plus the
    // DONT_SHOW_WITHIN time. At 07:30 with 08:00 and one hour, 08:30 wins over 08:00. A target
    // past the end is invalid: 21:30 plus two hours is 23:30, after 22:00. The day used is that of
    // the target, so a day's delay from the 10th gives bounds on the 11th.
    const std::vector<WindowCase> cases = {
        {"a day ahead, not before 10:00", 8, 0, 86400, {{Rule::DONT_SHOW_BEFORE, Time::_1000}},
         std::array{11, 10, 0, 0}, std::array{11, 23, 59, 58}},
        {"two hours at 21:30, not after 22:00", 21, 30, 7200, {{Rule::DONT_SHOW_AFTER, Time::_2200}}, std::nullopt, std::nullopt},
        {"at 07:30, not before 08:00 nor within an hour", 7, 30, 0,
         {{Rule::DONT_SHOW_BEFORE, Time::_0800}, {Rule::DONT_SHOW_WITHIN, Time::_0100}}, std::array{10, 8, 30, 0},
         std::array{10, 23, 59, 58}},
        // A target inside the window still keeps clear of the time not to show within.
        {"at 12:00 inside the window, not within two hours", 12, 0, 0,
         {{Rule::DONT_SHOW_BEFORE, Time::_0800}, {Rule::DONT_SHOW_WITHIN, Time::_0200}}, std::array{10, 14, 0, 0},
         std::array{10, 23, 59, 58}},
        {"a start at midnight moves a second in", 23, 0, 3600,
         {{Rule::DONT_SHOW_BEFORE, Time::_0000}, {Rule::DONT_SHOW_AFTER, Time::_0600}}, std::array{11, 0, 0, 1},
         std::array{11, 5, 59, 58}},
        {"later rules of a kind win", 9, 0, 0,
         {{Rule::DONT_SHOW_AFTER, Time::_1000}, {Rule::DONT_SHOW_AFTER, Time::_1200}}, std::array{10, 9, 0, 0},
         std::array{10, 11, 59, 59}},
        {"a window that ends before it starts", 8, 0, 0,
         {{Rule::DONT_SHOW_BEFORE, Time::_2000}, {Rule::DONT_SHOW_AFTER, Time::_1000}}, std::nullopt, std::nullopt},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is set for each case before `now` is read, since the drawn seconds count from
        // that moment.
        SetLocalNow(2026, 3, 10, c.hour, c.minute);
        const DateTime now = engine::Clock::Now();
        Manager::cLocalNotificationSchedule schedule;
        schedule.m_Seconds = c.delaySeconds;
        schedule.m_Rules = c.rules;
        std::optional<DateTime> earliest, latest;
        // The delay is random, so each of the 400 draws is checked against the bounds. Validity is
        // not random: it must come out the same on each draw, and one invalid answer ends the
        // case.
        for (int draw = 0; draw < 400; ++draw) {
            int seconds = -1;
            const bool valid = schedule.IsValid(seconds);
            ASSERT_EQ(valid, c.first.has_value());
            if (!valid) break;
            const DateTime shown = now.AddSeconds(seconds);
            ASSERT_GE(shown, Local(*c.first));
            ASSERT_LE(shown, Local(*c.last));
            // The first draw fills the empty optional; later ones only widen the range seen.
            earliest = earliest ? std::min(*earliest, shown) : shown;
            latest = latest ? std::max(*latest, shown) : shown;
        }
        if (!c.first) continue;
        // The draws spread over the window, not one second of it.
        const double span = (Local(*c.last).Ticks() - Local(*c.first).Ticks()) / double(DateTime::TicksPerSecond);
        // The earliest draw must lie in the first twentieth of the window and the latest in the
        // last. For the window from 10:00:00 to 23:59:58 the span is 50398 s, so the margin is
        // about 2520 s. If the draws are even, the chance that 400 of them all miss one such
        // margin is about one in a billion.
        EXPECT_LT((earliest->Ticks() - Local(*c.first).Ticks()) / double(DateTime::TicksPerSecond), span * 0.05);
        EXPECT_LT((Local(*c.last).Ticks() - latest->Ticks()) / double(DateTime::TicksPerSecond), span * 0.05);
    }
}

TEST_F(NotificationManager, AScheduleWithoutRulesIsItsDelay) {
    Manager::cLocalNotificationSchedule schedule;
    // Without rules there is no window to draw from, so the result is the exact sum of the units,
    // here 694861 s.
    schedule.m_Weeks = 1, schedule.m_Days = 1, schedule.m_Hours = 1, schedule.m_Minutes = 1, schedule.m_Seconds = 1;
    int seconds = 0;
    ASSERT_TRUE(schedule.IsValid(seconds));
    EXPECT_EQ(seconds, 604800 + 86400 + 3600 + 60 + 1);
}

TEST_F(NotificationManager, TheAllowedHoursDropTwentyOneAndKeepTwentyFiftyNine) {
    // Starting at 20:00 makes the delays easy to read: 3600 s lands on 21:00, 3540 s on 20:59 and
    // 13 hours on 09:00 the next day.
    SetLocalNow(2026, 3, 10, 20, 0);
    Manager& m = Notifications();
    // The earliest hour is allowed and the latest is not, so 9 and 21 admit times from 09:00 up to
    // 20:59.
    m.m_EarliestHourToShow = 9;
    m.m_LatestHourToShow = 21;
    EXPECT_FALSE(m.ScheduleNotification("t", "at 21:00", 3600, false));
    EXPECT_TRUE(m.ScheduleNotification("t", "at 20:59", 3540, false));
    EXPECT_FALSE(m.ScheduleNotification("t", "at 08:59 tomorrow", 12 * 3600 + 59 * 60, false));
    EXPECT_TRUE(m.ScheduleNotification("t", "at 09:00 tomorrow", 13 * 3600, false));
    // A latest hour of -1 switches that limit off, so the same 21:00 that was refused above now
    // passes. The earliest hour still applies.
    m.m_LatestHourToShow = -1;
    EXPECT_TRUE(m.ScheduleNotification("t", "no limit", 3600, false));
    const auto held = Held();
    // The refused calls left no alarm, and the accepted ones come back in the order they were
    // made, because Held sorts by id.
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].text, "at 20:59");
    EXPECT_EQ(held[1].text, "at 09:00 tomorrow");
    EXPECT_EQ(held[2].text, "no limit");
}

TEST_F(NotificationManager, NothingIsScheduledWithoutPushNorForThePast) {
    Manager& m = Notifications();
    FakeMakerSdk::SetSubscribedToPush(false);
    // The delay is a good one, so the missing subscription alone must cause the refusal. The next
    // call turns this round, with push on and a delay of -5 s.
    EXPECT_FALSE(m.ScheduleNotification("t", "not subscribed", 60, true));
    FakeMakerSdk::SetSubscribedToPush(true);
    EXPECT_FALSE(m.ScheduleNotification("t", "in the past", -5, false));
    EXPECT_EQ(FakeAndroidServices::AlarmCount(), 0u);
    EXPECT_TRUE(m.ScheduleNotification("t", "with a badge", 60, true));
    EXPECT_TRUE(m.ScheduleNotification("t", "with the next", 60, true));
    ASSERT_EQ(m.m_ScheduledNotifications.size(), 2u);
    // Only the step between the two badges is checked, so the test doesn't depend on the number
    // the first one gets.
    EXPECT_EQ(m.m_ScheduledNotifications[1].applicationIconBadgeNumber - m.m_ScheduledNotifications[0].applicationIconBadgeNumber, 1);
}

// ---------------------------------------------------------------- the draw

Manager::cLocalNotification Definition(const std::string& group, const std::string& body) {
    Manager::cLocalNotification d;
    d.m_NotificationGroupName = group;
    d.m_TextOptions = {{"Notifications/title", body}};
    return d;
}

// The texts of `pauses` pauses with one schedule choosing from these groups.
std::map<std::string, int> Draws(Manager& m, std::vector<std::string> groups, int pauses) {
    // Both of the manager's lists are replaced, so the single schedule is the only source of
    // authored notifications. Its five hours from the fixture's noon give 17:00, and it has no
    // rules that could make it invalid.
    Manager::cLocalNotificationSchedule schedule;
    schedule.m_ScheduleName = "Draw";
    schedule.m_ChooseFromGroups = std::move(groups);
    schedule.m_Hours = 5;
    m.m_LocalNotificationSchedule = {schedule};
    // Two definitions share the group "Two", so naming that group offers both. "Other" is there to
    // show that a group the schedule doesn't name stays out of the draw.
    m.m_LocalNotifications = {Definition("Two", "Notifications/default1"), Definition("Two", "Notifications/default2"),
                              Definition("Other", "Notifications/default3")};
    std::map<std::string, int> texts;
    for (int i = 0; i < pauses; ++i) {
        // The manager's own handler is called here, not the pause of the whole world that the
        // chest tests use, so the alarms counted come from this schedule.
        m.OnApplicationPause(true);
        const auto held = notifications_test::Held();
        // A pause that leaves no alarm is counted as "[Nothing]", so the counts always add up to
        // `pauses`.
        texts[held.empty() ? "[Nothing]" : held.at(0).text] += 1;
        // More than one alarm would mean that those of an earlier pause had not been removed.
        EXPECT_LE(held.size(), 1u);
        m.OnApplicationPause(false);
    }
    return texts;
}

TEST_F(NotificationManager, AScheduleWithoutAWindowIsLoggedOnceAndDrawsNothing) {
    SetLocalNow(2026, 3, 10, 8, 0);
    Manager& m = Notifications();
    Manager::cLocalNotificationSchedule schedule;
    schedule.m_ScheduleName = "Backwards";
    schedule.m_ChooseFromGroups = {"G"};
    // Seen from 08:00, the window would open at 20:00 and close at 10:00, so no second can be
    // drawn.
    schedule.m_Rules = {{Rule::DONT_SHOW_BEFORE, Time::_2000}, {Rule::DONT_SHOW_AFTER, Time::_1000}};
    m.m_LocalNotificationSchedule = {schedule};
    m.m_LocalNotifications = {Definition("G", "Notifications/default1")};
    // One capture spans all three pauses, so the count of 1 below shows that the second and third
    // pause don't repeat the line.
    testing_support::LogCapture log;
    for (int pause = 0; pause < 3; ++pause) {
        m.OnApplicationPause(true);
        EXPECT_EQ(FakeAndroidServices::AlarmCount(), 0u);
        m.OnApplicationPause(false);
    }
    EXPECT_EQ(log.Count("\"Backwards\" has no time to show"), 1);
}

TEST_F(NotificationManager, NothingAloneSchedulesNothing) {
    // "[Nothing]" is named like a group but needs no definition, and when it is the only choice
    // each of the 20 pauses stays silent.
    EXPECT_EQ(Draws(Notifications(), {"[Nothing]"}, 20), (std::map<std::string, int>{{"[Nothing]", 20}}));
}

TEST_F(NotificationManager, TwoDefinitionsAndNothingAreDrawnUniformly) {
    // The draw is among single definitions, not groups: two definitions and "[Nothing]" share 600
    // pauses, about 200 each. Choosing a group first would give "[Nothing]" about 300 and fail the
    // upper bound of 240.
    const std::map<std::string, int> texts = Draws(Notifications(), {"Two", "[Nothing]"}, 600);
    ASSERT_EQ(texts.size(), 3u) << "the other group is never drawn";
    for (const auto& [text, count] : texts) {
        SCOPED_TRACE(text);
        EXPECT_GT(count, 160);
        EXPECT_LT(count, 240);
    }
}

TEST_F(NotificationManager, EveryTextOptionOfADefinitionIsDrawnTheLastIncluded) {
    Manager::cLocalNotification d = Definition("G", "[Player] one");
    d.m_TextOptions.push_back({"", "[Player] two"});
    d.m_TextOptions.push_back({"", "[Player] three"});
    std::map<std::string, int> bodies;
    // Three options over 300 draws should come about 100 times each. An upper bound one too low
    // would never give the last option, so its count is checked by itself.
    for (int i = 0; i < 300; ++i) {
        std::string title, body;
        d.GetNotificationText(title, body, "Kai", "", 0);
        ++bodies[body];
    }
    EXPECT_EQ(bodies.size(), 3u);
    EXPECT_GT(bodies["Kai three"], 70);
    std::string title, body;
    Definition("G", "ends in [TimeLeft]").GetNotificationText(title, body, "", "", 7200);
    EXPECT_EQ(body, "ends in 0 minutes");
}

// ---------------------------------------------------------------- social rules

struct RuleCase {
    NRule rule;
    bool passes;
    // The names PassRule is expected to write. An empty string means that the rule left the name
    // alone.
    const char* player;
    const char* friendName;
};

// Checks the social rules one at a time. OnFacebook fills the scene's social player manager with
// known players and scores, and Check then runs each rule by itself and compares the verdict and
// both names. A test that doesn't call OnFacebook sees the state without any login.
class NotificationRules : public NotificationManager {
protected:
    Brakken::BKSocial::cSocialPlayerManager& Social() { return *Main::SocialPlayerManager; }
    // The local player on Facebook as Kai with `myScore` on "Main", and two Facebook friends:
    // Ann with 50 and Bo with 70.
    void OnFacebook(int myScore) {
        using Brakken::BKSocial::eSocialType;
        Social().AddSocialPlayer(eSocialType::SOCIAL_FACEBOOK, {{"id", "F:1"}, {"first_name", "Kai"}, {"last_name", "Lee"}}, true);
        Social().AddSocialPlayer(eSocialType::SOCIAL_FACEBOOK,
                                 {{"id", "F:2"}, {"first_name", "Ann"}, {"last_name", "Ray"}, {"installed", "true"}}, false);
        Social().AddSocialPlayer(eSocialType::SOCIAL_FACEBOOK,
                                 {{"id", "F:3"}, {"first_name", "Bo"}, {"last_name", "Day"}, {"installed", "true"}}, false);
        // The players must have been added before this, since the results of GetMe and
        // GetSocialPlayerWithID are dereferenced at once. All three scores go to "Main", the same
        // name Check passes to PassRule; scores under another name would not decide the
        // leaderboard rules.
        Social().GetMe()->SetScore(myScore, "Main", 0, -1, -1, true, false);
        Social().GetSocialPlayerWithID("F:2", eSocialType::SOCIAL_FACEBOOK)->SetScore(50, "Main", 0, -1, -1, true, false);
        Social().GetSocialPlayerWithID("F:3", eSocialType::SOCIAL_FACEBOOK)->SetScore(70, "Main", 0, -1, -1, true, false);
    }
    static void Check(const std::vector<RuleCase>& cases) {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(engine::EnumToString(c.rule));
            // The names are declared inside the loop so that each rule starts with empty ones;
            // otherwise a name written by one rule would show up in the next row.
            std::string player, friendName;
            EXPECT_EQ(Manager::cNotificationRule{c.rule}.PassRule("Main", player, friendName), c.passes);
            EXPECT_EQ(player, c.player);
            EXPECT_EQ(friendName, c.friendName);
        }
    }
};

TEST_F(NotificationRules, AloneOnTheDevice) {
    ASSERT_TRUE(Main::SocialPlayerManager);
    // A rule and its apparent opposite can both fail. Without a Facebook login neither the "no
    // friends on Facebook" rule nor the "at least one" rule passes, and the same goes for being
    // top or not top of a leaderboard. The rule about no friends in any service does pass. The
    // value 13, given by a cast and not by name, passes and writes no name.
    Check({{NRule::REQUIRE_NO_FACEBOOK_LOGIN, true, "", ""},
           {NRule::REQUIRE_FACEBOOK_LOGIN, false, "", ""},
           {NRule::REQUIRE_ANY_SOCIAL_LOGIN, false, "", ""},
           {NRule::REQUIRE_NO_SOCIAL_LOGIN, true, "", ""},
           {NRule::REQUIRE_WEEKLY_TOURNAMENT, false, "", ""},
           {NRule::REQUIRE_NO_FRIENDS_ON_FACEBOOK, false, "", ""},
           {NRule::REQUIRE_AT_LEAST_1_FACEBOOK_FRIEND, false, "", ""},
           {NRule::REQUIRE_NO_FRIENDS_AT_ALL_IN_ANY_SERVICE, true, "", ""},
           {NRule::REQUIRE_AT_LEAST_1_FRIEND_ON_ANY_SERVICE, false, "", ""},
           {NRule::REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD, false, "", ""},
           {NRule::REQUIRE_NOT_TOP_OF_FACEBOOK_LEADERBOARD, false, "", ""},
           {NRule::REQUIRE_TOP_OF_LEADEROARD, false, "", ""},
           {NRule::REQUIRE_NOT_TOP_OF_LEADERBOARD, false, "", ""},
           {static_cast<NRule>(13), true, "", ""}});
}

TEST_F(NotificationRules, FirstOfThreeOnFacebook) {
    // A score of 90 is ahead of Bo's 70 and Ann's 50.
    OnFacebook(90);
    // Login rules that pass write the player's name, and leaderboard rules that pass write a
    // friend's. For the first in the table that friend is Bo, the next one below. The friend-count
    // rules write neither, and a failing rule leaves both empty.
    Check({{NRule::REQUIRE_NO_FACEBOOK_LOGIN, false, "", ""},
           {NRule::REQUIRE_FACEBOOK_LOGIN, true, "Kai", ""},
           {NRule::REQUIRE_ANY_SOCIAL_LOGIN, true, "Kai", ""},
           {NRule::REQUIRE_NO_SOCIAL_LOGIN, false, "", ""},
           {NRule::REQUIRE_NO_FRIENDS_ON_FACEBOOK, false, "", ""},
           {NRule::REQUIRE_AT_LEAST_1_FACEBOOK_FRIEND, true, "", ""},
           {NRule::REQUIRE_NO_FRIENDS_AT_ALL_IN_ANY_SERVICE, false, "", ""},
           {NRule::REQUIRE_AT_LEAST_1_FRIEND_ON_ANY_SERVICE, true, "", ""},
           {NRule::REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD, true, "", "Bo"},
           {NRule::REQUIRE_NOT_TOP_OF_FACEBOOK_LEADERBOARD, false, "", ""},
           {NRule::REQUIRE_TOP_OF_LEADEROARD, true, "", "Bo"},
           {NRule::REQUIRE_NOT_TOP_OF_LEADERBOARD, false, "", ""}});
    // The friend's name takes the place of "[Friend]" in the text drawn.
    Manager::cLocalNotification d = Definition("G", "[Friend] is behind you, [Player]");
    // The two rules fill one name each: the login rule gives "Kai" and the leaderboard rule "Bo".
    // IsValid has to carry both through to the caller, as the text uses both.
    d.m_Rules = {{NRule::REQUIRE_FACEBOOK_LOGIN}, {NRule::REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD}};
    std::string player, friendName, title, body;
    ASSERT_TRUE(d.IsValid(player, friendName));
    d.GetNotificationText(title, body, player, friendName, 0);
    EXPECT_EQ(body, "Bo is behind you, Kai");
}

TEST_F(NotificationRules, SecondOfThreeOnFacebook) {
    // A score of 60 lies between Ann's 50 and Bo's 70, so the friend named is now the one directly
    // above, not the one below.
    OnFacebook(60);
    Check({{NRule::REQUIRE_TOP_OF_FACEBOOK_LEADERBOARD, false, "", ""},
           {NRule::REQUIRE_NOT_TOP_OF_FACEBOOK_LEADERBOARD, true, "", "Bo"},
           {NRule::REQUIRE_TOP_OF_LEADEROARD, false, "", ""},
           {NRule::REQUIRE_NOT_TOP_OF_LEADERBOARD, true, "", "Bo"}});
}

// ---------------------------------------------------------------- the permission question

TEST_F(NotificationManager, TheFirstQuestionFollowsTheFirstRequestRuleAndThenTheReRequestRule) {
    Manager& m = Notifications();
    ASSERT_NE(m.GetLocalNotificationRules(), nullptr);
    // The fixture subscribes the device in SetUp, and no question is asked while it is subscribed,
    // so this has to be undone first.
    FakeMakerSdk::SetSubscribedToPush(false);
    // The value 0 stands for never asked, which selects the first-request rule.
    m.m_TimeLastAsked = 0;
    Main::CelebrationScreen->m_NonFTUEChestOpened = false;
    EXPECT_FALSE(m.ShowLocalNotificationRequestPopup()) << "no chest opened outside the tutorial yet";
    // A refused request must leave the time at 0; a time written here would move the next request
    // on to the re-request rule.
    EXPECT_EQ(m.m_TimeLastAsked, 0);
    Main::CelebrationScreen->m_NonFTUEChestOpened = true;
    EXPECT_TRUE(m.ShowLocalNotificationRequestPopup());
    const auto now = static_cast<std::int32_t>(engine::Clock::UtcNow().ToUnixSeconds());
    EXPECT_EQ(m.m_TimeLastAsked, now);
    // The time is kept both in the manager and in the player preferences, and the two must agree.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Manager::m_TimeLastAskedKey), now);
    engine::Clock::Advance(90);
    EXPECT_EQ(m.GetTimeSinceLastAsked(), 90);
    // Even with the chest condition met, a time other than 0 now leads to the re-request rule,
    // which refuses. The refusal must not move the stored time.
    EXPECT_FALSE(m.ShowLocalNotificationRequestPopup()) << "the game never asks again";
    EXPECT_EQ(m.m_TimeLastAsked, now);

    // The answer: allowing subscribes to push once; denying changes nothing.
    FakeMakerSdk::ClearJournal();
    // Denying comes first and allowing second, so a total of one call shows that denying made
    // none.
    m.PlayerResponse_DenyNotifications();
    m.PlayerResponse_AllowNotifications();
    // The SDK is called on the UI thread.
    const auto subscriptions = [this] {
        // The call arrives some frames later, so this runs up to 120 frames and stops as soon as
        // one is recorded. Once the count is above 0 it returns without running a frame.
        for (int frame = 0; frame < 120 && FakeMakerSdk::Count("subscribeToPushNotifications") == 0; ++frame) RunFrames(1);
        return FakeMakerSdk::Count("subscribeToPushNotifications");
    };
    EXPECT_EQ(subscriptions(), 1);
    FakeMakerSdk::SetSubscribedToPush(true);
    m.PlayerResponse_AllowNotifications();
    // The helper no longer waits, because one call is already in the journal. These ten frames
    // give an unwanted second call the time to arrive before the count is read.
    RunFrames(10);
    EXPECT_EQ(subscriptions(), 1) << "not again once subscribed";
    // With the time back at 0 and the chest flag still set, the first-request rule would pass
    // again, so the refusal can come only from the subscription.
    m.m_TimeLastAsked = 0;
    EXPECT_FALSE(m.CheckRules()) << "never while subscribed";
}

}  // namespace
