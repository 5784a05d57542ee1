#pragma once
// The game scene on a fixed local clock two hours ahead of UTC, with the device subscribed to
// push, and what the device's alarm service holds, read back as seconds ahead and text.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Main.h"
#include "engine/java/FakeAndroidServices.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Random.h"
#include "platform/notifications/cUserNotificationManager.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "tests/core/GameSceneFixture.h"

namespace notifications_test {

using engine::DateTime;
using engine::FakeAndroidServices;
using Manager = Brakken::cUserNotificationManager;

// The local zone of the cases: UTC + 2 h.
constexpr int kZoneMinutes = 120;

// An alarm as the device holds it.
struct HeldAlarm {
    int id = -1;
    std::int64_t secondsAhead = 0;
    std::string text;
};

// The alarms held, in id order.
inline std::vector<HeldAlarm> Held() {
    const std::int64_t nowMillis =
        (engine::Clock::UtcNow().Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
    std::vector<HeldAlarm> held;
    for (const FakeAndroidServices::Alarm& alarm : FakeAndroidServices::Alarms()) {
        HeldAlarm h;
        const auto& intent = alarm.operation.intent;
        if (const auto* id = intent.Find(FakeAndroidServices::IdExtra)) h.id = id->value.Int();
        if (const auto* text = intent.Find(FakeAndroidServices::TextExtra)) h.text = text->value.String();
        h.secondsAhead = (alarm.triggerAtMillis - nowMillis) / 1000;
        held.push_back(h);
    }
    std::sort(held.begin(), held.end(), [](const HeldAlarm& a, const HeldAlarm& b) { return a.id < b.id; });
    return held;
}

class NotificationFixture : public game_scene::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        SetLocalNow(2026, 3, 10, 12, 0);
        BootSettled();
        FakeMakerSdk::SetSubscribedToPush(true);
        engine::Random::InitState(50);
        Notifications().CancelAllNotifications();
        FakeAndroidServices::ClearJournal();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        engine::Clock::UseSystem();
    }

    // The fixed clock at that local time.
    static void SetLocalNow(int year, int month, int day, int hour, int minute) {
        const DateTime local = *DateTime::FromParts(year, month, day, hour, minute, 0);
        engine::Clock::UseFixed(local.Ticks() - std::int64_t{kZoneMinutes} * DateTime::TicksPerMinute, kZoneMinutes);
    }
    static Manager& Notifications() { return *Main::UserNotificationManager; }
};

}  // namespace notifications_test
