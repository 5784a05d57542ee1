#pragma once
// The Android system services of this platform, as Java classes of the stand-in runtime, for the
// local notifications:
//
//   android.content.Context           getSystemService "(Ljava/lang/String;)Ljava/lang/Object;":
//                                     "alarm" the alarm service, "notification" the notification
//                                     manager, null for any other name or a service switched off
//                                     (the activity is a Context)
//   java.lang.System                  static currentTimeMillis "()J": the engine's wall clock
//                                     (engine::Clock), milliseconds since 1970 in UTC
//   android.net.Uri                   static fromParts(scheme, ssp, fragment); toString gives
//                                     "scheme:ssp" and "#fragment" when there is one
//   android.os.Bundle                 put<Type> and put<Type>Array (Boolean, Char, Byte, Short,
//                                     Int, Long, Float, Double, String) and putBundle, by key; size
//   android.content.Intent            (), (Context, Class) for an explicit intent to that class;
//                                     setAction, setData, getData, putExtra (int, String, Bundle),
//                                     getExtras
//   android.app.PendingIntent         static getBroadcast(Context, int, Intent, int); cancel
//   android.app.AlarmManager          set(int type, long triggerAtMillis, PendingIntent),
//                                     cancel(PendingIntent)
//   android.app.NotificationManager   cancelAll
//   com.brakken.notifications.Receiver  the studio's notification receiver (a BroadcastReceiver):
//                                     the names of its four extras, static texts ID_EXTRA,
//                                     TITLE_EXTRA, TEXT_EXTRA and USERINFO_EXTRA
//
// Pending intents are told apart as on Android: by the intent's component, action and data (not
// its extras), the request code, and the flags other than NO_CREATE, CANCEL_CURRENT and
// UPDATE_CURRENT. getBroadcast with NO_CREATE answers the existing one or null; with
// CANCEL_CURRENT an existing one is cancelled, with the alarms it was set for, and a new one is
// made; with UPDATE_CURRENT the existing one takes the new extras; otherwise the existing one is
// answered as it is. The system keeps a copy of the intent as it was when the pending intent was
// made. An alarm set with a pending intent replaces the one it had; AlarmManager.cancel removes
// it, PendingIntent.cancel removes the pending intent and its alarm. Nothing is delivered: an
// alarm stays until it is cancelled.
//
// Every call is journaled: class, method, the arguments and the result as text, the calling
// thread. Install (and so every World reset) starts afresh; the system's side, the pending
// intents and the alarms, can be taken and put back, as a device keeps its alarms while the app
// is closed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

namespace engine {

class FakeAndroidServices {
public:
    static constexpr const char* ReceiverClass = "com.brakken.notifications.Receiver";
    // The receiver's extra names.
    static constexpr const char* IdExtra = "com.brakken.notifications.ID";
    static constexpr const char* TitleExtra = "com.brakken.notifications.TITLE";
    static constexpr const char* TextExtra = "com.brakken.notifications.TEXT";
    static constexpr const char* UserInfoExtra = "com.brakken.notifications.USERINFO";

    // Android's pending-intent flags.
    static constexpr std::int32_t FLAG_UPDATE_CURRENT = 0x08000000;
    static constexpr std::int32_t FLAG_CANCEL_CURRENT = 0x10000000;
    static constexpr std::int32_t FLAG_NO_CREATE = 0x20000000;
    static constexpr std::int32_t FLAG_ONE_SHOT = 0x40000000;

    // One entry of a bundle: the put method that stored it ("putInt", "putIntArray", ...) and
    // its value; a bundle inside ("putBundle") has its entries in `bundle`.
    struct Extra {
        std::string key;
        std::string put;
        JavaValue value;
        std::vector<Extra> bundle;
    };
    struct PendingIntent {
        int token = 0;  // the system's id of the pending intent
        std::int32_t requestCode = 0;
        std::int32_t flags = 0;
        std::string component;  // the class an explicit intent is for
        std::string action;
        std::string data;  // the data URI as text
        std::vector<Extra> extras;
        // The entry of that key; null when there is none.
        const Extra* Find(std::string_view key) const;
    };
    struct Alarm {
        std::int32_t type = 0;
        std::int64_t triggerAtMillis = 0;
        PendingIntent operation;
    };
    // What the system keeps beyond the app.
    struct System {
        std::vector<PendingIntent> pendingIntents;
        std::vector<Alarm> alarms;  // in the order they were set
        int nextToken = 1;
    };
    struct Call {
        std::string className;  // "android.app.AlarmManager", ...
        std::string method;
        std::vector<std::string> args;
        std::string result;
        std::string thread;
    };

    // (Re)defines the classes, empties the journal, forgets every pending intent and alarm and
    // switches every service on. The runtime does it at its start.
    static void Install();

    static std::vector<Alarm> Alarms();
    static std::size_t AlarmCount();
    static std::vector<PendingIntent> PendingIntents();
    static System TakeSystem();
    static void RestoreSystem(System system);

    // getSystemService answers null for that service while it is off.
    static void SetServiceAvailable(std::string_view name, bool available);

    static std::vector<Call> Journal();
    // The calls of one method of one class ("android.app.AlarmManager", "cancel").
    static std::vector<Call> Calls(std::string_view className, std::string_view method);
    static int Count(std::string_view className, std::string_view method);
    static void ClearJournal();
};

}  // namespace engine
