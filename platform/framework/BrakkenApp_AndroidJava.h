#pragma once
// The Android side of the application framework: the current activity and the application
// context, the app's files and cache folders, information log lines, native alert dialogs, the
// system share chooser and the activities the framework starts (a web address, the settings).
//
// Dialogs and share sheets must be built on the Android UI thread while the game asks for them on
// its main thread: each request goes into a first-in first-out queue under that queue's lock and
// a runnable posted with the activity's "runOnUiThread" takes exactly one entry off it, so
// requests are shown in the order they were made. A dialog or share intent that fails to build is
// caught and logged on the UI thread, which goes on (the next queued request still shows).
//
// An alert's answer comes back as the engine message "onNativeAlertCallback" to the scene object
// "BrakkenApp", with the button code: 0 for the cancel button (or the only one), 1 for the other.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaObject.h"

namespace Brakken {

class BrakkenApp_AndroidJava {
public:
    using Text = std::optional<std::string>;  // a Java string: none is null

    // The resource entry name of the file-provider paths that a usable provider declares.
    static constexpr const char* ShareSheetProviderPathsXML = "file_paths";
    // The meta-data key naming that resource on a provider.
    static constexpr const char* FileProviderPathsMetaData = "android.support.FILE_PROVIDER_PATHS";
    // Where the share image is written, under the activity's cache folder.
    static constexpr const char* ShareImageFolder = "images";
    static constexpr const char* ShareImageFile = "screenshot_image.png";
    // The scene object and method that receive an alert's answer.
    static constexpr const char* CallbackObject = "BrakkenApp";
    static constexpr const char* CallbackMethod = "onNativeAlertCallback";

    struct ViewSize {
        int width = 0;
        int height = 0;
    };

    // Width and height of the current activity's window decor view, in pixels; headless the
    // decor view covers the whole screen, so the screen's size is reported.
    static ViewSize GetDecorViewSize();

    // The engine player's current activity (the static field "currentActivity" of the engine's
    // Java player class). Throws engine::JavaException when the player class or field is missing.
    static engine::JavaObject GetCurrentActivity();
    // The activity's "getApplicationContext".
    static engine::JavaObject GetApplicationContext();
    // The application context's "getFilesDir" / "getCacheDir", then "getAbsolutePath".
    static std::string GetInternalFilesDir();
    static std::string GetInternalCacheDir();

    // A Java call whose object result may be null: the bridge hands a null result back as a
    // null reference (it reports no error for it); every Java error passes to the caller.
    template <class... A>
    static engine::JavaObject CallNullableMethod(const engine::JavaObject& object, const std::string& method, A&&... args) {
        return object.Call<engine::JavaObject>(method, std::forward<A>(args)...);
    }

    // An Android information line ("i" of android.util.Log) with the tag.
    static void TimestampLog(const std::string& tag, const std::string& message);

    // Main thread: queues the alert and posts its runnable. No other button: a one-button alert.
    // False, with an error line and nothing left queued, when there is no activity to post from
    // or the post fails.
    static bool ShowNativeAlert(const std::string& title, const std::string& message, const std::string& cancelButton,
                                const Text& otherButton);

    // Main thread: writes the image (when given) to the share image file of the cache folder,
    // builds the share text (the title; the URL without a title; both joined by one space) and
    // the chooser titles (the terms "System/SYS_SHARE_OTHER", "System/SYS_SHARE_IMAGE" and
    // "System/SYS_SHARE_TEXT"), queues the share and posts its runnable. An image that cannot be
    // written leaves the share without it. An empty text counts as none. False as for an alert.
    static bool ShowShareSheet(const Text& title, const Text& subject, const std::optional<std::vector<std::uint8_t>>& encodedImage,
                               const Text& url);
    // The requests waiting for the UI thread.
    static std::size_t QueuedAlerts();
    static std::size_t QueuedShares();

    // The share text of a title and a URL (none when neither is given).
    static Text ShareText(const Text& title, const Text& url);

    // Starts the activity of a new intent of that action (with that data address, when given)
    // from the current activity. Throws engine::JavaException on a Java error.
    static void StartActivity(const std::string& action, const Text& uri);
};

}  // namespace Brakken
