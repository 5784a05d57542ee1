/*
 * Checks the fake Android system behind the Java bridge from its two sides. JavaObject and
 * JavaClass calls act as the app does, building intents, alarms, dialogs and file URIs, while the
 * static functions of FakeAndroidServices script the device and read back what it saw. Calls that
 * reach the fake leave journal entries with their class, method, arguments, thread and result. A
 * failure on the Java side reaches the test as a JavaException, whereas a lookup that finds
 * nothing often gives a null that the test has to check for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/java/FakeAndroidServices.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/JavaRuntime.h"
#include "engine/utilities/Threads.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

using Android = FakeAndroidServices;
constexpr const char* kIntent = "android.content.Intent";

class AndroidSystem : public testing_support::WorldFixture {
protected:
    // Asks for the activity at each call instead of holding one, which matters to the test that
    // runs Install halfway through.
    static JavaObject Activity() { return JavaClass(JavaRuntime::PlayerClassName).GetStatic<JavaObject>("currentActivity"); }
    static JavaObject Uri(const std::string& text) { return JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", text); }
    // An explicit intent to the notification receiver with the data "notify:<id>".
    static JavaObject ReceiverIntent(int id) {
        // Naming the receiver class makes the intent explicit. All intents built here share that
        // target, so the id in the data tells them apart.
        const JavaObject intent = JavaObject::New(kIntent, Activity(), JavaClass(Android::ReceiverClass));
        // fromParts takes a scheme, the part after the colon and a fragment. The null fragment
        // adds nothing, so id 4 becomes "notify:4".
        intent.Call<JavaObject>("setData", JavaClass("android.net.Uri")
                                               .CallStatic<JavaObject>("fromParts", "notify", std::to_string(id), JavaValue(nullptr)));
        return intent;
    }
    // Returns a JavaValue because FLAG_NO_CREATE can answer null, which callers test with IsNull
    // before they use the object.
    static JavaValue Broadcast(const JavaObject& intent, std::int32_t flags, std::int32_t requestCode = 0) {
        return JavaClass("android.app.PendingIntent").CallStatic<JavaValue>("getBroadcast", Activity(), requestCode, intent, flags);
    }
    // Equal tokens mean that the system handed back the same pending intent. The value must hold
    // an object, so this is not for a lookup that may be null.
    static int Token(const JavaValue& pending) { return pending.Object().Get<std::int32_t>("mToken"); }
};

// The framework's extras (texts and parcelables) and the notifications' (numbers and bundles)
// share one Bundle of the intent, and the system reads every kind back.
TEST_F(AndroidSystem, AnIntentCarriesEveryKindOfExtraInItsBundle) {
    const JavaObject userInfo = JavaObject::New("android.os.Bundle");
    userInfo.Call("putInt", "level", std::int32_t{7});
    const JavaObject intent = JavaObject::New(kIntent, std::string("android.intent.action.VIEW"), Uri("https://example.com/a"));
    intent.Call<JavaObject>("putExtra", "id", std::int32_t{3});
    intent.Call<JavaObject>("putExtra", "text", "hello");
    intent.Call<JavaObject>("putExtra", "info", userInfo);
    intent.Call<JavaObject>("putExtra", "stream", Uri("content://x/cache/a.png"));
    intent.Call<JavaObject>("putExtra", "text", "again");  // a key put again replaces its entry
    // Five puts leave four entries, because "text" was put twice.
    EXPECT_EQ(intent.Call<JavaObject>("getExtras").Call<std::int32_t>("size"), 4);
    EXPECT_EQ(intent.Call<JavaObject>("getExtras").Call<std::int32_t>("getInt", "id"), 3);
    EXPECT_EQ(intent.Call<JavaObject>("getExtras").Call<std::int32_t>("getInt", "text"), 0) << "another type reads as 0";

    Activity().Call("startActivity", intent);
    const std::vector<Android::Intent> started = Android::StartedActivities();
    ASSERT_EQ(started.size(), 1u);
    const Android::Intent& seen = started[0];
    EXPECT_EQ(seen.action, "android.intent.action.VIEW");
    EXPECT_EQ(seen.data, "https://example.com/a");
    EXPECT_EQ(seen.thread, Threads::CurrentName());
    // Find returns null for a key that is not there, hence the check before the result is
    // dereferenced.
    ASSERT_NE(seen.Find("id"), nullptr);
    // putExtra is one name for several types. The entry records the Bundle method that fits the
    // value: putInt for the number, putBundle for the Bundle, putParcelable for the Uri.
    EXPECT_EQ(seen.Find("id")->put, "putInt");
    EXPECT_EQ(seen.Find("id")->value, JavaValue(std::int32_t{3}));
    EXPECT_EQ(seen.Find("text")->value.String(), "again");
    ASSERT_NE(seen.Find("info"), nullptr);
    EXPECT_EQ(seen.Find("info")->put, "putBundle");
    // A nested Bundle is read through the entry's bundle list, where its own keys appear, here the
    // single "level".
    ASSERT_EQ(seen.Find("info")->bundle.size(), 1u);
    EXPECT_EQ(seen.Find("info")->bundle[0].key, "level");
    EXPECT_EQ(seen.Find("stream")->put, "putParcelable");
    EXPECT_EQ(seen.Find("stream")->value.String(), "content://x/cache/a.png");
}

// The system receives the chooser as the started intent, with the title as an extra. The intent to
// be shared sits inside it and is reached through Chosen().
TEST_F(AndroidSystem, AChooserWrapsTheSharedIntentAndItsTitle) {
    const JavaClass intentClass(kIntent);
    const JavaObject send = intentClass.New();
    send.Call<JavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
    send.Call<JavaObject>("setType", "image/png");
    // The flag's value on Android is 1, which is what the flags check at the end expects.
    send.Call<JavaObject>("addFlags", intentClass.GetStatic<std::int32_t>("FLAG_GRANT_READ_URI_PERMISSION"));
    send.Call<JavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), "look");
    Activity().Call("startActivity", intentClass.CallStatic<JavaObject>("createChooser", send, "Share"));

    const std::vector<Android::Intent> started = Android::StartedActivities();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].action, "android.intent.action.CHOOSER");
    EXPECT_EQ(started[0].Find("android.intent.extra.TITLE")->value.String(), "Share");
    const Android::Intent* chosen = started[0].Chosen();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->action, "android.intent.action.SEND");
    EXPECT_EQ(chosen->type, "image/png");
    EXPECT_EQ(chosen->flags, 1);
    EXPECT_EQ(chosen->Find("android.intent.extra.TEXT")->value.String(), "look");
}

TEST_F(AndroidSystem, ActivityAndApplicationContextShareTheFoldersAndTheSystemServices) {
    testing_support::TempDir dir;
    Android::SetFolders(dir.Path() / "files", dir.Path() / "cache");
    const JavaObject application = Activity().Call<JavaObject>("getApplicationContext");
    // The application context has to be a Context in its own right, since the calls below use it
    // in place of the activity.
    ASSERT_TRUE(application.IsInstanceOf("android.content.Context"));
    EXPECT_EQ(application.Call<JavaObject>("getCacheDir").Call<std::string>("getPath"), (dir.Path() / "cache").string());
    EXPECT_EQ(Activity().Call<JavaObject>("getFilesDir").Call<std::string>("getPath"), (dir.Path() / "files").string());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "cache")) << "the folder is made when asked for";
    EXPECT_EQ(application.Call<std::string>("getPackageName"), Android::PackageName);

    EXPECT_EQ(application.Call<JavaObject>("getSystemService", "alarm").ClassName(), "android.app.AlarmManager");
    EXPECT_EQ(Activity().Call<JavaObject>("getSystemService", "notification").ClassName(), "android.app.NotificationManager");
    // An unknown service name gives a null object, which converts to false, and no exception.
    EXPECT_FALSE(Activity().Call<JavaObject>("getSystemService", "vibrator"));
    // A service switched off looks the same to the app as an unknown one: the lookup gives null
    // until it is switched on again.
    Android::SetServiceAvailable("alarm", false);
    EXPECT_FALSE(Activity().Call<JavaObject>("getSystemService", "alarm"));
    Android::SetServiceAvailable("alarm", true);
    EXPECT_TRUE(Activity().Call<JavaObject>("getSystemService", "alarm"));
}

// The identity of a pending intent: what the intent is for and the request code, not its extras.
TEST_F(AndroidSystem, PendingIntentsAreFoundByTheirIntentAndFollowTheirFlags) {
    const JavaObject first = ReceiverIntent(1);
    first.Call<JavaObject>("putExtra", Android::TextExtra, "old");
    // Creates the pending intent. FLAG_ONE_SHOT is part of what later lookups are matched by, so
    // they have to repeat it.
    const int token = Token(Broadcast(first, Android::FLAG_ONE_SHOT));

    const JavaObject same = ReceiverIntent(1);
    same.Call<JavaObject>("putExtra", Android::TextExtra, "new");
    // FLAG_NO_CREATE looks up without making anything. Getting the same token back for an intent
    // with another text shows that extras do not count.
    EXPECT_EQ(Token(Broadcast(same, Android::FLAG_ONE_SHOT | Android::FLAG_NO_CREATE)), token);
    EXPECT_EQ(Token(Broadcast(same, Android::FLAG_ONE_SHOT)), token);
    EXPECT_EQ(Android::PendingIntents()[0].intent.Find(Android::TextExtra)->value.String(), "old") << "kept as it was made";
    // FLAG_UPDATE_CURRENT keeps the token and replaces the extras, so "old" becomes "new" in the
    // entry that already exists.
    EXPECT_EQ(Token(Broadcast(same, Android::FLAG_ONE_SHOT | Android::FLAG_UPDATE_CURRENT)), token);
    EXPECT_EQ(Android::PendingIntents()[0].intent.Find(Android::TextExtra)->value.String(), "new");

    // Each of these three lookups differs from the stored pending intent in one respect, and each
    // one is enough to get null.
    EXPECT_TRUE(Broadcast(ReceiverIntent(2), Android::FLAG_ONE_SHOT | Android::FLAG_NO_CREATE).IsNull()) << "other data";
    EXPECT_TRUE(Broadcast(first, Android::FLAG_NO_CREATE).IsNull()) << "other flags";
    EXPECT_TRUE(Broadcast(first, Android::FLAG_ONE_SHOT | Android::FLAG_NO_CREATE, 5).IsNull()) << "another request code";

    const JavaObject alarms = Activity().Call<JavaObject>("getSystemService", "alarm");
    // The Broadcast call finds the existing pending intent again, so this alarm hangs on the token
    // from above.
    alarms.Call("set", std::int32_t{1}, std::int64_t{1000}, Broadcast(first, Android::FLAG_ONE_SHOT));
    ASSERT_EQ(Android::AlarmCount(), 1u);
    // FLAG_CANCEL_CURRENT drops the old pending intent and makes a new one with the same identity.
    // The token changes, but the list still holds one entry.
    const int renewed = Token(Broadcast(first, Android::FLAG_ONE_SHOT | Android::FLAG_CANCEL_CURRENT));
    EXPECT_NE(renewed, token);
    EXPECT_EQ(Android::AlarmCount(), 0u) << "cancelling the pending intent takes its alarm";
    ASSERT_EQ(Android::PendingIntents().size(), 1u);
    EXPECT_EQ(Android::PendingIntents()[0].intent.component, Android::ReceiverClass);
    EXPECT_EQ(Android::PendingIntents()[0].intent.data, "notify:1");
}

TEST_F(AndroidSystem, AlarmsAreReplacedCancelledAndKeptByTheDeviceAcrossAnInstall) {
    const JavaObject alarms = Activity().Call<JavaObject>("getSystemService", "alarm");
    const JavaValue one = Broadcast(ReceiverIntent(1), Android::FLAG_ONE_SHOT);
    const JavaValue two = Broadcast(ReceiverIntent(2), Android::FLAG_ONE_SHOT);
    alarms.Call("set", std::int32_t{1}, std::int64_t{5000}, one);
    alarms.Call("set", std::int32_t{1}, std::int64_t{2000}, two);
    alarms.Call("set", std::int32_t{1}, std::int64_t{3000}, one);  // replaces the first alarm
    ASSERT_EQ(Android::AlarmCount(), 2u);
    // Three set calls leave two alarms: 2000 for the second intent and 3000 for the first, whose
    // 5000 is gone.
    EXPECT_EQ(Android::Alarms()[1].triggerAtMillis, 3000);

    // Install starts with an empty system, which the count of 0 confirms. Taking the state out
    // before it and restoring it afterwards stands for a device that keeps its alarms while the
    // app is installed anew.
    const Android::System device = Android::TakeSystem();
    Android::Install();
    EXPECT_EQ(Android::AlarmCount(), 0u);
    Android::RestoreSystem(device);
    ASSERT_EQ(Android::AlarmCount(), 2u);

    const JavaObject kept = Activity().Call<JavaObject>("getSystemService", "alarm");
    // The intent is built afresh and looked up, not kept from before. The cancel works because the
    // alarm is matched by the identity of its pending intent, not by the Java object.
    kept.Call("cancel", Broadcast(ReceiverIntent(2), Android::FLAG_ONE_SHOT | Android::FLAG_NO_CREATE));
    EXPECT_EQ(Android::Calls("android.app.AlarmManager", "cancel").back().result, "1 alarm removed");
    // The next session finds its pending intent again, as the app does after a relaunch.
    const JavaValue found = Broadcast(ReceiverIntent(1), Android::FLAG_ONE_SHOT | Android::FLAG_NO_CREATE);
    ASSERT_FALSE(found.IsNull());
    // Cancelling the pending intent itself takes its alarm along. The object stays in hand but can
    // no longer carry an alarm, as the set below shows.
    found.Object().Call("cancel");
    EXPECT_EQ(Android::AlarmCount(), 0u);
    // This service object dates from before Install, and its call still reaches the current
    // system. It does not throw: the refusal is found in the journal.
    alarms.Call("set", std::int32_t{1}, std::int64_t{1}, found);
    EXPECT_EQ(Android::Calls("android.app.AlarmManager", "set").back().result, "the pending intent was cancelled: no alarm");
    EXPECT_EQ(Android::AlarmCount(), 0u);
}

TEST_F(AndroidSystem, OneJournalHoldsEveryCallInOrderWithItsAnswer) {
    // The journal is read by index below, so it has to start empty here.
    Android::ClearJournal();
    Activity().Call<JavaObject>("getSystemService", "alarm");
    Activity().Call<JavaObject>("getCacheDir");
    const JavaObject intent = ReceiverIntent(4);
    // The broadcast is made first and gets its entry. The call to the unknown method throws and
    // leaves none, which is why the list below goes straight on to startActivity.
    EXPECT_THROW(Broadcast(intent, 0).Object().Call("missing"), JavaException);
    // This one throws too, but startActivity is a known method, so it is journaled with the
    // exception as its result.
    EXPECT_THROW(Activity().Call("startActivity", JavaValue(nullptr)), JavaException);

    const std::vector<Android::Call> journal = Android::Journal();
    std::vector<std::string> methods;
    for (const Android::Call& call : journal) methods.push_back(call.className + "." + call.method);
    // getCacheDir is listed before the File that it makes. ReceiverIntent adds the next three
    // entries, with fromParts ahead of setData because its result is the argument.
    EXPECT_EQ(methods, (std::vector<std::string>{"android.content.Context.getSystemService", "android.content.Context.getCacheDir",
                                                 "java.io.File.<init>", "android.content.Intent.<init>", "android.net.Uri.fromParts",
                                                 "android.content.Intent.setData", "android.app.PendingIntent.getBroadcast",
                                                 "android.content.Context.startActivity"}));
    EXPECT_EQ(journal[0].result, "android.app.AlarmManager");
    EXPECT_EQ(journal[0].args[0].String(), "alarm");
    EXPECT_EQ(journal[0].thread, Threads::CurrentName());
    EXPECT_EQ(journal[4].result, "notify:4");
    EXPECT_EQ(journal[6].result, "PendingIntent#1");
    // The arguments of getBroadcast are the activity, the request code, the intent and the flags,
    // so index 2 is the intent.
    EXPECT_EQ(Android::Describe(journal[6].args[2]), std::string("Intent(") + Android::ReceiverClass + ", notify:4)");
    EXPECT_EQ(journal[7].result, "threw java.lang.NullPointerException: startActivity with a null Intent");
    EXPECT_EQ(Android::Count("android.content.Context", "getSystemService"), 1);
    // A start that threw is in the journal but does not count as a started activity.
    EXPECT_TRUE(Android::StartedActivities().empty());
}

TEST_F(AndroidSystem, DialogsArePressedOrCancelledAsBuilt) {
    std::vector<std::string> heard;
    // Makes a listener that notes which method the system called on it. It holds heard by
    // reference, so heard has to outlive the dialogs' callbacks.
    auto listener = [&heard](const char* iface) {
        return JavaProxy::FromFunction(iface, [&heard](const std::string& method, auto) {
            heard.push_back(method);
            return JavaValue();
        });
    };
    const JavaClass builder("android.app.AlertDialog$Builder");
    const JavaObject dialog = builder.New(Activity()).Call<JavaObject>("create");
    dialog.Call("setTitle", "Title");
    // -1 is Android's BUTTON_POSITIVE, and Press names the button by the same number. No button is
    // set for -2, so pressing that one fails below.
    dialog.Call("setButton", std::int32_t{-1}, "OK", listener("android.content.DialogInterface$OnClickListener"));
    dialog.Call("setCancelable", false);
    dialog.Call("setOnCancelListener", listener("android.content.DialogInterface$OnCancelListener"));
    EXPECT_FALSE(Android::Press(0, -1)) << "not shown yet";
    dialog.Call("show");
    EXPECT_FALSE(Android::Back(0)) << "not cancelable";
    EXPECT_FALSE(Android::Press(0, -2)) << "no such button";
    // The one successful press calls onClick and dismisses the dialog. The repeat fails, and heard
    // holds a single entry with no onCancel.
    EXPECT_TRUE(Android::Press(0, -1));
    EXPECT_FALSE(Android::Press(0, -1)) << "dismissed";
    EXPECT_EQ(heard, std::vector<std::string>{"onClick"});
    ASSERT_EQ(Android::Dialogs().size(), 1u);
    EXPECT_EQ(Android::Dialogs()[0].title, "Title");
    EXPECT_EQ(Android::Dialogs()[0].buttons.at(-1), "OK");
    EXPECT_TRUE(Android::Dialogs()[0].hasCancelListener);

    // setCancelable is not called here, and a dialog can be cancelled by default, so Back works.
    // Dialogs are numbered in the order of creation, which makes this one 1.
    const JavaObject second = builder.New(Activity()).Call<JavaObject>("create");
    second.Call("setOnCancelListener", listener("android.content.DialogInterface$OnCancelListener"));
    second.Call("show");
    EXPECT_TRUE(Android::Back(1));
    EXPECT_EQ(heard.back(), "onCancel");

    // Scripts one failure. The exception reaches the caller and no dialog is added, so the count
    // stays at 2.
    Android::FailBuilders(1);
    EXPECT_THROW(builder.New(Activity()).Call<JavaObject>("create"), JavaException);
    EXPECT_EQ(Android::Dialogs().size(), 2u);
}

TEST_F(AndroidSystem, TheFileProviderServesFilesOfTheConfiguredRootsOnly) {
    testing_support::TempDir dir;
    Android::SetFolders(dir.Path() / "files", dir.Path() / "cache");
    // The first provider has no metadata. The second refers to resource 42, and the second list
    // gives that resource the name "file_paths".
    Android::SetProviders({{"com.example.nometa", std::nullopt}, {"com.example.files", 42}}, {{42, "file_paths"}});
    const JavaClass packageManager("android.content.pm.PackageManager");
    // One flag asks for the provider list and the other for the metadata of each entry. Both are
    // read below.
    const std::int32_t flags = packageManager.GetStatic<std::int32_t>("GET_PROVIDERS") | packageManager.GetStatic<std::int32_t>("GET_META_DATA");
    const JavaObject info = Activity().Call<JavaObject>("getPackageManager").Call<JavaObject>("getPackageInfo", Android::PackageName, flags);
    const std::vector<JavaValue> providers = *info.Get<JavaValue>("providers").Array();
    ASSERT_EQ(providers.size(), 2u);
    EXPECT_FALSE(providers[0].Object().Get<JavaObject>("metaData"));
    // Follows the path an app takes to its provider's configuration: from the metadata to a
    // resource id, and from the id to the entry name.
    const std::int32_t id = providers[1].Object().Get<JavaObject>("metaData").Call<std::int32_t>("getInt", "android.support.FILE_PROVIDER_PATHS");
    EXPECT_EQ(Activity().Call<JavaObject>("getResources").Call<std::string>("getResourceEntryName", id), "file_paths");
    EXPECT_THROW(Activity().Call<JavaObject>("getPackageManager").Call<JavaObject>("getPackageInfo", "com.example.other", flags),
                 JavaException);

    const JavaClass fileProvider("android.support.v4.content.FileProvider");
    // No such file is created. The URI and the type checked below come from the path alone.
    const JavaObject inside = JavaClass("java.io.File").New((dir.Path() / "cache" / "share" / "a.png").string());
    const JavaObject uri = fileProvider.CallStatic<JavaObject>("getUriForFile", Activity(), "com.example.files", inside);
    // The cache folder appears as the root name "cache" and the rest of the path follows it:
    // share/a.png gives cache/share/a.png.
    EXPECT_EQ(uri.Call<std::string>("toString"), "content://com.example.files/cache/share/a.png");
    EXPECT_EQ(Activity().Call<JavaObject>("getContentResolver").Call<std::string>("getType", uri), "image/png");
    // Lies beside the files and cache folders, not in either, so no configured root covers it.
    const JavaObject outside = JavaClass("java.io.File").New((dir.Path() / "elsewhere.png").string());
    EXPECT_THROW(fileProvider.CallStatic<JavaObject>("getUriForFile", Activity(), "com.example.files", outside), JavaException);
    // The file is the one that worked above. A provider without path metadata has no roots, so the
    // call throws even for this file.
    EXPECT_THROW(fileProvider.CallStatic<JavaObject>("getUriForFile", Activity(), "com.example.nometa", inside), JavaException);
}

TEST_F(AndroidSystem, AFailedStartAndALaunchIntentFollowTheScript) {
    // One failure is scripted, so the same intent succeeds at the second try and is the one
    // activity listed as started.
    Android::FailStartActivity(1);
    const JavaObject view = JavaObject::New(kIntent, std::string("android.intent.action.VIEW"));
    try {
        Activity().Call("startActivity", view);
        FAIL() << "the start should fail";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.className(), "android.content.ActivityNotFoundException");
    }
    Activity().Call("startActivity", view);
    EXPECT_EQ(Android::StartedActivities().size(), 1u);

    Android::SetInstalled({"com.example.game"});
    const JavaObject packages = Activity().Call<JavaObject>("getPackageManager");
    // A package that is not installed gives null here, while getPackageInfo throws for a name it
    // does not know. Callers have to handle the two differently.
    EXPECT_TRUE(packages.Call<JavaValue>("getLaunchIntentForPackage", "com.example.other").IsNull());
    EXPECT_EQ(packages.Call<JavaObject>("getLaunchIntentForPackage", "com.example.game").Get<std::string>("mAction"),
              "android.intent.action.MAIN");
}

}  // namespace
