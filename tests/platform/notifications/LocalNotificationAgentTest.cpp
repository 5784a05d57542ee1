// The alarm bridge on the Android stand-in, which tells pending intents apart as Android does.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/Application.h"
#include "platform/notifications/LocalNotificationAgent.h"
#include "tests/platform/notifications/NotificationFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using notifications_test::NotificationFixture;
using engine::FakeAndroidServices;

// Schedules alarms through the static agent and reads back what the fake Android services
// recorded. The agent keeps a running id that numbers each alarm, and CancelAll sets it back to 0,
// so the order of Schedule and CancelAll calls decides which ids the tests see. At builds a
// notification due a number of seconds from the fixed clock. A refused notification must leave
// both the alarms and the running id as they were.
class NotificationAgent : public NotificationFixture {
protected:
    static LocalNotification At(int seconds, const std::string& body) {
        LocalNotification n;
        // This title must not reach the device: the first test expects the product name in the
        // title extra instead.
        n.alertAction = "caller's title";
        n.alertBody = body;
        n.fireDate = engine::Clock::Now().AddSeconds(seconds);
        return n;
    }
};

TEST_F(NotificationAgent, ThreeAlarmsAfterACancelAreNotify012AndALaterCancelTakesExactlyThose) {
    // The running id has to start at 0 here, or the "notify:0" to "notify:2" expected below would
    // be shifted.
    LocalNotificationAgent::CancelAll();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(LocalNotificationAgent::Schedule(At(60 * (i + 1), "body " + std::to_string(i))));
    const std::vector<FakeAndroidServices::Alarm> alarms = FakeAndroidServices::Alarms();
    ASSERT_EQ(alarms.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const FakeAndroidServices::Alarm& alarm = alarms[static_cast<std::size_t>(i)];
        const FakeAndroidServices::Intent& intent = alarm.operation.intent;
        SCOPED_TRACE(i);
        EXPECT_EQ(alarm.type, 1);
        EXPECT_EQ(alarm.operation.flags, LocalNotificationAgent::FLAG_ONE_SHOT | LocalNotificationAgent::FLAG_CANCEL_CURRENT);
        EXPECT_EQ(intent.component, FakeAndroidServices::ReceiverClass);
        // Android leaves extras out when it compares the intents of two pending intents, so the
        // number in the data is what keeps these alarms apart. With equal data,
        // FLAG_CANCEL_CURRENT would cancel the earlier one.
        EXPECT_EQ(intent.data, "notify:" + std::to_string(i));
        // The four are id, title, text and user info. The user info bundle is put even though At
        // fills in none.
        ASSERT_EQ(intent.extras.size(), 4u);
        ASSERT_NE(intent.Find(FakeAndroidServices::IdExtra), nullptr);
        EXPECT_EQ(intent.Find(FakeAndroidServices::IdExtra)->value.Int(), i);
        EXPECT_EQ(intent.Find(FakeAndroidServices::TitleExtra)->value.String(), engine::Application::productName());
        EXPECT_EQ(intent.Find(FakeAndroidServices::TextExtra)->value.String(), "body " + std::to_string(i));
        EXPECT_EQ(intent.Find(FakeAndroidServices::UserInfoExtra)->put, "putBundle");
    }
    EXPECT_EQ(LocalNotificationAgent::nextNotificationId(), 3);

    // Emptying the journal here makes the counts below cover the second CancelAll alone.
    FakeAndroidServices::ClearJournal();
    LocalNotificationAgent::CancelAll();
    // The probes run over all 64 possible ids, however many were scheduled, and only the three
    // that have a pending intent lead to a cancel.
    EXPECT_EQ(FakeAndroidServices::Count("android.app.PendingIntent", "getBroadcast"), 64) << "each id probed";
    const auto cancels = FakeAndroidServices::Calls("android.app.AlarmManager", "cancel");
    ASSERT_EQ(cancels.size(), 3u);
    EXPECT_EQ(FakeAndroidServices::Count("android.app.NotificationManager", "cancelAll"), 1);
    EXPECT_EQ(FakeAndroidServices::AlarmCount(), 0u);
    EXPECT_EQ(LocalNotificationAgent::nextNotificationId(), 0);
    ASSERT_TRUE(LocalNotificationAgent::Schedule(At(60, "again")));
    EXPECT_EQ(FakeAndroidServices::Alarms().at(0).operation.intent.data, "notify:0");
}

TEST_F(NotificationAgent, AFireDateNinetySecondsAheadTriggersAtTheDeviceMillisPlusNinetyThousand) {
    // The fire date is given in local time, two hours ahead of UTC, but the trigger is in UTC
    // milliseconds since the Unix epoch. A conversion that forgot the zone would be 7200000 ms
    // off.
    const std::int64_t millis =
        (engine::Clock::UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / engine::DateTime::TicksPerMillisecond;
    ASSERT_TRUE(LocalNotificationAgent::Schedule(At(90, "soon")));
    EXPECT_EQ(FakeAndroidServices::Alarms().at(0).triggerAtMillis, millis + 90000);
    // The half second is kept, so -1.5 s gives exactly -1500 ms, and the date is not raised to the
    // present.
    EXPECT_EQ(LocalNotificationAgent::convertFireDate(engine::Clock::Now().AddSeconds(-1.5)), millis - 1500)
        << "a past date stays in the past";
}

TEST_F(NotificationAgent, TheSixtyFifthAlarmFailsCleanlyAndTheSixtyFourStay) {
    // This takes ids 0 to 63. The next call finds the running id at 64, logs one error, returns
    // false and leaves that id unchanged.
    for (int i = 0; i < LocalNotificationAgent::maxNotifications; ++i) ASSERT_TRUE(LocalNotificationAgent::Schedule(At(60 + i, "n")));
    testing_support::LogCapture log;
    EXPECT_FALSE(LocalNotificationAgent::Schedule(At(600, "one too many")));
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{"More local notifications set up than anticipated"});
    EXPECT_EQ(FakeAndroidServices::AlarmCount(), 64u);
    EXPECT_EQ(LocalNotificationAgent::nextNotificationId(), 64);
}

TEST_F(NotificationAgent, UserInfoIsPutByTheMethodOfItsTypeAndAnUnconvertibleOneSchedulesNothing) {
    LocalNotification n = At(60, "with info");
    // The C++ type of a value picks the put method, so the types are spelled out: the vector goes
    // by putIntArray, the std::string by putString and the 64-bit number by putLong.
    n.userInfo["levels"] = std::vector<std::int32_t>{3, 5};
    n.userInfo["name"] = std::string("Kai");
    n.userInfo["big"] = std::int64_t{1} << 40;
    ASSERT_TRUE(LocalNotificationAgent::Schedule(n));
    const std::vector<FakeAndroidServices::Alarm> alarms = FakeAndroidServices::Alarms();
    ASSERT_EQ(alarms.size(), 1u);
    const auto* info = alarms[0].operation.intent.Find(FakeAndroidServices::UserInfoExtra);
    ASSERT_NE(info, nullptr);
    std::vector<std::string> puts;
    for (const FakeAndroidServices::Extra& e : info->bundle) puts.push_back(e.key + " " + e.put);
    // The entries come in key order, not in the order they were added: "levels" was set first, but
    // "big" is put first.
    EXPECT_EQ(puts, (std::vector<std::string>{"big putLong", "levels putIntArray", "name putString"}));

    LocalNotification bad = At(60, "bad info");
    // One value without a conversion refuses the whole notification. The running id stays at 1, so
    // no number is lost to the failure.
    bad.userInfo["count"] = std::uint16_t{7};
    testing_support::LogCapture log;
    EXPECT_FALSE(LocalNotificationAgent::Schedule(bad));
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{"No conversion provided for userInfo of type uint16_t"});
    EXPECT_EQ(FakeAndroidServices::AlarmCount(), 1u);
    EXPECT_EQ(LocalNotificationAgent::nextNotificationId(), 1);
}

}  // namespace
