#pragma once
// The headless stand-in of the Android services the studio's application framework uses, as
// classes of the engine's Java runtime, beside the maker's SDK stand-in (FakeMakerSdk). It belongs
// to this platform's start set (engine::JavaRuntime::AddStandIn) and is installed afresh at every
// World reset.
//
//   android.content.Context            what the activity and the application context share:
//                                      getFilesDir / getCacheDir (java.io.File of real folders),
//                                      getPackageName, getPackageManager, getContentResolver,
//                                      getResources, getApplicationContext, startActivity
//   android.app.Activity               extends Context (the running activity of FakeActivity)
//   android.app.Application            the application context
//   java.io.File                       a path: getPath, getAbsolutePath, exists
//   android.net.Uri                    parse, toString
//   android.content.Intent             actions, type, data, flags, extras; createChooser
//   android.app.AlertDialog$Builder    (context) and create; a test can make the next builders fail
//   android.app.AlertDialog            title, message, buttons (-1, -2, -3), cancelable, its
//                                      cancel listener, show; the proxies a test "presses"
//   android.content.pm.PackageManager  getPackageInfo (the configured providers, their meta-data)
//                                      and getLaunchIntentForPackage (the installed packages)
//   android.content.pm.PackageInfo, ProviderInfo, android.os.Bundle (getInt)
//   android.content.res.Resources      getResourceEntryName of the configured resource ids
//   android.content.ContentResolver    getType by the file name's extension
//   android.support.v4.content.FileProvider  getUriForFile of a configured authority, for a file
//                                      inside the cache or files folder
//   android.util.Log                   i (the information log)
//
// Every call of these classes is journaled with its class, method, arguments and thread; a
// dialog's buttons and the activities started are kept as records. Headless the files folder is
// the engine's data folder's "files" and the cache folder its "cache", unless a test sets others.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

class FakeAndroidServices {
public:
    static constexpr const char* PackageName = "com.brakken.aqua2";

    struct Call {
        std::string className;  // "android.app.AlertDialog"
        std::string method;     // "setButton"; constructors are "<init>"
        std::vector<engine::JavaValue> args;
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

    // An intent handed to startActivity.
    struct Intent {
        std::string action;
        std::optional<std::string> data;  // the Uri's text
        std::optional<std::string> type;
        int flags = 0;
        std::map<std::string, engine::JavaValue> extras;  // a Uri extra reads as its text
        // For a chooser: the chosen intent and the title.
        std::optional<std::string> chooserTitle;
        std::vector<Intent> inner;  // the one wrapped intent of a chooser
        std::string thread;
    };

    // A content provider of the app's package.
    struct Provider {
        std::string authority;
        // The meta-data "android.support.FILE_PROVIDER_PATHS": a resource id, or none (no meta-data).
        std::optional<std::int32_t> pathsResource;
    };

    static void Install();

    // ---- the journal (any thread) ----
    static std::vector<Call> Journal();
    static std::vector<Call> Calls(std::string_view className, std::string_view method);
    static void ClearJournal();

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
    // A package whose launch intent exists.
    static void SetInstalled(std::vector<std::string> packages);

    // ---- activities started ----
    static std::vector<Intent> StartedActivities();
    // The next `count` startActivity calls fail with android.content.ActivityNotFoundException.
    static void FailStartActivity(int count);
};
