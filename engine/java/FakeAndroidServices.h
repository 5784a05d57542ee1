#pragma once
// The headless stand-in of the Android system, as Java classes of the stand-in runtime. The
// runtime installs it at its start (with FakeActivity, whose activity is an
// android.content.Context), and so afresh at every World reset.
//
//   android.content.Context           getFilesDir / getCacheDir (java.io.File of real folders),
//                                     getPackageName, getPackageManager, getContentResolver,
//                                     getResources, getApplicationContext, startActivity,
//                                     getSystemService: "alarm" the alarm service,
//                                     "notification" the notification manager, null for any
//                                     other name or a service switched off
//   android.app.Application           extends Context: the application context
//   java.io.File                      (path), (File, child); getPath, getAbsolutePath, exists
//   java.lang.System                  static currentTimeMillis: the engine's wall clock
//                                     (engine::Clock), milliseconds since 1970 in UTC
//   android.net.Uri                   static parse(text), static fromParts(scheme, ssp,
//                                     fragment) ("scheme:ssp", "#fragment" when there is one);
//                                     toString; Parcelable
//   android.os.Bundle                 put<Type> and put<Type>Array (Boolean, Char, Byte, Short,
//                                     Int, Long, Float, Double, String) and putBundle, by key;
//                                     getInt (0 for a missing key or another type), size
//   android.content.Intent            (), (action), (action, Uri), (Context, Class) for an
//                                     explicit intent to that class; setAction, setType,
//                                     setData, getData, addFlags, putExtra (int, String,
//                                     Bundle, Parcelable: a Uri or an Intent), getExtras (the
//                                     extras are a Bundle); static createChooser; Parcelable
//   android.app.PendingIntent         static getBroadcast(Context, int, Intent, int); cancel
//   android.app.AlarmManager          set(int type, long triggerAtMillis, PendingIntent),
//                                     cancel(PendingIntent)
//   android.app.NotificationManager   cancelAll
//   android.app.AlertDialog$Builder   (context) and create; a test can make the next builders fail
//   android.app.AlertDialog           title, message, buttons (-1, -2, -3), cancelable, its
//                                     cancel listener, show, dismiss; the proxies a test "presses"
//   android.content.pm.PackageManager getPackageInfo (the configured providers, their meta-data)
//                                     and getLaunchIntentForPackage (the installed packages)
//   android.content.pm.PackageInfo, ProviderInfo
//   android.content.res.Resources     getResourceEntryName of the configured resource ids
//   android.content.ContentResolver   getType by the file name's extension
//   android.support.v4.content.FileProvider  getUriForFile of a configured authority, for a
//                                     file inside the cache or files folder
//   android.util.Log                  i (the information log)
//   com.brakken.notifications.Receiver  the studio's notification receiver (a BroadcastReceiver):
//                                     static texts ID_EXTRA, TITLE_EXTRA, TEXT_EXTRA, USERINFO_EXTRA
//
// Pending intents are told apart as on Android: by the intent's component, action, data and
// type (not its extras), the request code, and the flags other than NO_CREATE, CANCEL_CURRENT
// and UPDATE_CURRENT. getBroadcast with NO_CREATE answers the existing one or null; with
// CANCEL_CURRENT an existing one is cancelled, with the alarms it was set for, and a new one is
// made; with UPDATE_CURRENT the existing one takes the new extras; otherwise the existing one is
// answered as it is. The system keeps a copy of the intent as it was when the pending intent was
// made. An alarm set with a pending intent replaces the one it had; AlarmManager.cancel removes
// it, PendingIntent.cancel removes the pending intent and its alarm. Nothing is delivered: an
// alarm stays until it is cancelled.
//
// Every call of these classes is journaled, in the order the calls start: class, method, the
// arguments, what it answered as text, the calling thread. A dialog's buttons and the
// activities started are kept as records. Install starts afresh; the system's side, the pending
// intents and the alarms, can be taken and put back, as a device keeps its alarms while the app
// is closed. Headless the files folder is the engine's data folder's "files" and the cache
// folder its "cache", unless a test sets others.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

namespace engine {

class FakeAndroidServices {
public:
    // The installed app's package.
    static constexpr const char* PackageName = "com.brakken.aqua2";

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

    struct Intent;
    // One entry of a bundle (an intent's extras are one): the put method that stored it
    // ("putInt", "putIntArray", "putBundle", "putParcelable", ...) and its value. A Uri reads as
    // its text; a bundle inside has its entries in `bundle` and an intent its record in `intent`
    // (their value is null).
    struct Extra {
        std::string key;
        std::string put;
        JavaValue value;
        std::vector<Extra> bundle;
        std::vector<Intent> intent;  // one, for an intent
    };
    // An intent as the system reads it when it is handed over.
    struct Intent {
        std::string component;  // the class an explicit intent is for
        std::string action;
        std::optional<std::string> data;  // the Uri's text
        std::optional<std::string> type;
        std::int32_t flags = 0;
        std::vector<Extra> extras;
        std::string thread;  // the thread that handed it over
        // The entry of that key; null when there is none.
        const Extra* Find(std::string_view key) const;
        // The intent a chooser wraps (its extra "android.intent.extra.INTENT"); null for another.
        const Intent* Chosen() const;
    };
    struct PendingIntent {
        int token = 0;  // the system's id of the pending intent
        std::int32_t requestCode = 0;
        std::int32_t flags = 0;
        Intent intent;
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
        std::string className;  // "android.app.AlarmManager"
        std::string method;     // "cancel"; constructors are "<init>"
        std::vector<JavaValue> args;
        // The answer as Describe gives it ("" for a void method), a note of what the call did
        // ("1 alarm removed"), or "threw " and the exception.
        std::string result;
        std::string thread;  // engine::Threads::CurrentName of the caller
    };

    // A dialog as built on the UI thread.
    struct Dialog {
        std::string title, message;
        std::map<int, std::string> buttons;  // which (-1 positive, -2 negative, -3 neutral) -> text
        bool cancelable = true;
        bool hasCancelListener = false;
        bool shown = false;
        bool dismissed = false;
        std::string thread;  // where it was shown
    };

    // A content provider of the app's package.
    struct Provider {
        std::string authority;
        // The meta-data "android.support.FILE_PROVIDER_PATHS": a resource id, or none (no meta-data).
        std::optional<std::int32_t> pathsResource;
    };

    // (Re)defines the classes and starts afresh: an empty journal, no pending intent, alarm,
    // dialog or started activity, every service on, the default folders, no providers or other
    // packages. The runtime does it at its start.
    static void Install();

    // ---- the journal (any thread) ----
    static std::vector<Call> Journal();
    // The calls of one method of one class ("android.app.AlarmManager", "cancel").
    static std::vector<Call> Calls(std::string_view className, std::string_view method);
    static int Count(std::string_view className, std::string_view method);
    static void ClearJournal();
    // A value as the journal's results read: a Uri its text, an intent "Intent(component or
    // action, data)", a pending intent "PendingIntent#token", a bundle "Bundle(entries)", another
    // object its class name, any other value JavaValue::ToString.
    static std::string Describe(const JavaValue& value);

    // ---- system services ----
    // getSystemService answers null for that service while it is off.
    static void SetServiceAvailable(std::string_view name, bool available);
    static std::vector<Alarm> Alarms();
    static std::size_t AlarmCount();
    static std::vector<PendingIntent> PendingIntents();
    static System TakeSystem();
    static void RestoreSystem(System system);

    // ---- folders ----
    static void SetFolders(std::filesystem::path files, std::filesystem::path cache);
    static std::filesystem::path FilesFolder();
    static std::filesystem::path CacheFolder();

    // ---- dialogs ----
    static std::vector<Dialog> Dialogs();
    // Calls the click listener of that button of dialog `index` on the calling thread (as the
    // UI thread does on a tap) and dismisses the dialog; false without such a dialog or button.
    static bool Press(std::size_t index, int which);
    // The back key: a cancelable dialog calls its cancel listener and is dismissed; false (and
    // nothing happens) for one that is not cancelable.
    static bool Back(std::size_t index);
    // The next `count` builders fail in "create" with a java.lang.RuntimeException.
    static void FailBuilders(int count);

    // ---- the package ----
    // The providers in the order the package manager lists them, and resource id -> entry name.
    static void SetProviders(std::vector<Provider> providers, std::map<std::int32_t, std::string> resourceNames);
    // The packages whose launch intent exists.
    static void SetInstalled(std::vector<std::string> packages);

    // ---- activities started ----
    static std::vector<Intent> StartedActivities();
    // The next `count` startActivity calls fail with android.content.ActivityNotFoundException.
    static void FailStartActivity(int count);
};

}  // namespace engine
