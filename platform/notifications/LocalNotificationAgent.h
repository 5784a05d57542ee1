#pragma once
// Local notifications through the Android alarm service: each one is a one-shot wall-clock
// alarm (type 1, not waking the device) whose pending broadcast is an explicit intent for the
// studio's notification receiver, which shows the notification when the alarm arrives. The
// intent's data is "notify:<id>", so each id has its own pending broadcast; its four extras are
// the id, the product name as the title, the body and the user info as a bundle, under the
// names the receiver class gives in its static fields.
//
// Ids are handed out 0, 1, 2 ... and start again at 0 only through CancelAll; there are at most
// 64 alarms between two cancellations. The classes and the extra names are looked up once per
// launch (a World reset is a new one), and the ids start again then. Main thread.
#include <cstdint>
#include <string>

#include "engine/java/JavaObject.h"
#include "engine/utilities/DateTime.h"
#include "platform/notifications/LocalNotification.h"

class LocalNotificationAgent {
public:
    // Android's pending-intent flags.
    static constexpr std::int32_t FLAG_CANCEL_CURRENT = 0x10000000;
    static constexpr std::int32_t FLAG_NO_CREATE = 0x20000000;
    static constexpr std::int32_t FLAG_ONE_SHOT = 0x40000000;
    static constexpr int maxNotifications = 64;
    // The alarm type: wall-clock time, not waking the device.
    static constexpr std::int32_t ALARM_TYPE_RTC = 1;
    static constexpr const char* receiverClassName = "com.brakken.notifications.Receiver";

    // Registers one alarm and uses the next id. False, with an error line and nothing
    // scheduled, when 64 alarms are set already ("More local notifications set up than
    // anticipated"), when a user-info value has no conversion ("No conversion provided for
    // userInfo of type ..."), or when a Java call fails; false without a line when a system
    // service is missing (the id is not used then).
    static bool Schedule(const LocalNotification& notification);
    // Cancels the alarms of ids 0 to 63, clears the notifications shown and starts the ids at 0
    // again (also when a service is missing or a Java call fails, which is an error line).
    static void CancelAll();
    // Nothing to do on this platform.
    static void ClearAllNotifications() {}

    // The next id Schedule uses.
    static int nextNotificationId();

    // ---- helpers ----
    struct Services {
        engine::JavaObject alarmManager;
        engine::JavaObject notificationManager;
    };
    static Services getServices(const engine::JavaObject& context);
    // An explicit intent for the receiver.
    static engine::JavaObject makeModelIntent(const engine::JavaObject& context);
    static void setIntentUri(const engine::JavaObject& intent, int id);
    // The pending broadcast of the intent: ONE_SHOT with NO_CREATE when cancelling (null when
    // there is none), else with CANCEL_CURRENT.
    static engine::JavaObject getBroadcast(const engine::JavaObject& context, const engine::JavaObject& intent,
                                           bool cancelling);
    // System.currentTimeMillis() plus the whole milliseconds (toward zero) from the local time now
    // to the fire date (a local date-time).
    static std::int64_t convertFireDate(const engine::DateTime& fireDate);
    // A new Bundle with each entry put by the method of its type. Throws std::invalid_argument
    // for a value without a conversion.
    static engine::JavaObject convertUserInfo(const std::map<std::string, LocalNotification::UserInfoValue>& userInfo);
    // The Bundle method of a value ("putInt", "putIntArray", ...); std::invalid_argument with
    // "No conversion provided for userInfo of type <type>" for the others.
    static std::string putMethodForType(const LocalNotification::UserInfoValue& value);
};
