/*
 * Carries alert and share requests from the calling thread to the Android UI thread through two
 * locked queues, and wraps a few direct Java calls. A request is packed into an entry holding what
 * it needs, and Enqueue pushes it before Post hands the activity a runnable that carries no data
 * of its own. When the runnable runs, it takes the oldest entry and builds the dialog or chooser
 * from it. Runnables and entries must therefore stay paired one to one. The folder, log and
 * StartActivity calls use no queue and run on the caller's thread.
 */
#include "platform/framework/BrakkenApp_AndroidJava.h"

#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "engine/device/Localisation.h"
#include "engine/device/NativeMessages.h"
#include "engine/device/Screen.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/JavaRuntime.h"
#include "engine/utilities/Log.h"

namespace Brakken {
namespace {

namespace fs = std::filesystem;
using engine::JavaClass;
using engine::JavaObject;
using engine::JavaValue;

// Android's DialogInterface button slots, used only to place a button in the dialog. They are not
// the codes sent to the game, which are the 0 and 1 given to ClickCallback.
constexpr std::int32_t BUTTON_POSITIVE = -1;
constexpr std::int32_t BUTTON_NEGATIVE = -2;
constexpr const char* kIntentClass = "android.content.Intent";

// Holds copies of the caller's strings, because the UI thread reads them after ShowNativeAlert may
// have returned.
struct AlertEntry {
    std::string title, message, cancelButton;
    BrakkenApp_AndroidJava::Text otherButton;
};

struct ShareEntry {
    BrakkenApp_AndroidJava::Text text, subject, imagePath;
    // The order is fixed by the title index that showShareSheetOnUiThread computes: 0, 1 or 2.
    std::array<std::string, 3> titles;  // other, image, text
};

// Each queue is its own lock. Every entry has a ticket, so that one whose runnable could not be
// posted is taken back out and never shown in the place of a later one.
template <class Entry>
class LockedQueue {
public:
    // The number is raised under the same lock as the append, so tickets rise strictly from front
    // to back and none is used twice in a queue. The first ticket is 1.
    std::uint64_t Push(Entry entry) {
        std::lock_guard lock(m_Mutex);
        m_Entries.emplace_back(++m_LastTicket, std::move(entry));
        return m_LastTicket;
    }
    // Never waits: an empty queue gives none. The entry is moved out before the pop, so the caller
    // owns it once the lock is released and can work on it without holding up Push.
    std::optional<Entry> Take() {
        std::lock_guard lock(m_Mutex);
        if (m_Entries.empty()) return std::nullopt;
        Entry entry = std::move(m_Entries.front().second);
        m_Entries.pop_front();
        return entry;
    }
    // Searches by ticket rather than dropping the last entry, since another thread may have pushed
    // after this one. A ticket that has already been taken matches nothing, and the call then
    // changes nothing.
    void Withdraw(std::uint64_t ticket) {
        std::lock_guard lock(m_Mutex);
        std::erase_if(m_Entries, [ticket](const auto& queued) { return queued.first == ticket; });
    }
    std::size_t Size() {
        std::lock_guard lock(m_Mutex);
        return m_Entries.size();
    }

private:
    std::mutex m_Mutex;
    std::uint64_t m_LastTicket = 0;
    std::deque<std::pair<std::uint64_t, Entry>> m_Entries;
};

// A function-local static is built on first use, and C++ makes that construction thread-safe, so
// the posting thread and the UI thread share one queue whichever arrives first.
LockedQueue<AlertEntry>& NativeAlertQueue() {
    static LockedQueue<AlertEntry> queue;
    return queue;
}
LockedQueue<ShareEntry>& ShareSheetQueue() {
    static LockedQueue<ShareEntry> queue;
    return queue;
}

// An alert button's listener: it sends its button code to the game.
class NativeAlertCallback : public engine::JavaProxy {
public:
    NativeAlertCallback(const char* interfaceName, std::string data) : JavaProxy(interfaceName), data(std::move(data)) {}
    // Serves both listener interfaces, so the arguments (the dialog and, for a click, the button
    // slot) are ignored: the answer was fixed when the callback was made. Other method names go to
    // the base class.
    engine::JavaValue Invoke(const std::string& method, std::span<const engine::JavaValue> args) override {
        if (method != "onClick" && method != "onCancel") return JavaProxy::Invoke(method, args);
        call();
        return {};
    }
    void call() const {
        engine::NativeMessages::Send(BrakkenApp_AndroidJava::CallbackObject, BrakkenApp_AndroidJava::CallbackMethod, data);
    }
    // The button code as text, "0" or "1", because the message is sent with a string.
    const std::string data;
};

// The interface name has to match the setter that receives the proxy: this one is for setButton,
// the one below for setOnCancelListener.
std::shared_ptr<NativeAlertCallback> ClickCallback(int code) {
    return std::make_shared<NativeAlertCallback>("android.content.DialogInterface$OnClickListener", std::to_string(code));
}
std::shared_ptr<NativeAlertCallback> CancelCallback(int code) {
    return std::make_shared<NativeAlertCallback>("android.content.DialogInterface$OnCancelListener", std::to_string(code));
}

// The UI thread never lets a failure out: it is logged, and the thread goes on.
template <class F>
void OnUiThread(const char* what, F&& work) {
    // The entry has already left its queue when this runs, so a failure loses that one request and
    // the next runnable still finds its own entry at the front.
    try {
        work();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[BrakkenApp_AndroidJava] ") + what + " failed on the UI thread: " + e.what());
    }
}

// Takes a plain function pointer instead of an entry, so the runnable holds nothing that could go
// stale. A null activity is turned into a JavaException here, which lets Enqueue handle it by the
// same path as a failed Java call.
void Post(const JavaObject& activity, void (*runOnUiThread)()) {
    if (!activity) throw engine::JavaException("java.lang.NullPointerException", "there is no current activity");
    activity.Call("runOnUiThread", engine::JavaProxy::FromFunction("java.lang.Runnable",
                                                                   [runOnUiThread](const std::string&, auto) {
                                                                       runOnUiThread();
                                                                       return JavaValue();
                                                                   }));
}

void showNativeAlertOnUiThread() {
    std::optional<AlertEntry> entry = NativeAlertQueue().Take();
    // An empty queue is not an error; there is then nothing to show.
    if (!entry) return;
    OnUiThread("A native alert", [&] {
        // The activity is fetched again here rather than carried over from the post, since it may
        // have changed by the time the UI thread runs this.
        const JavaObject activity = BrakkenApp_AndroidJava::GetCurrentActivity();
        const JavaObject dialog = JavaClass("android.app.AlertDialog$Builder").New(activity).Call<JavaObject>("create");
        dialog.Call("setTitle", entry->title);
        dialog.Call("setMessage", entry->message);
        // With two buttons, cancel takes the negative slot and the other button the positive one.
        // A single button moves to the positive slot but keeps code 0, so the game reads 0 as
        // cancel in both layouts.
        if (entry->otherButton) {
            dialog.Call("setButton", BUTTON_NEGATIVE, entry->cancelButton, ClickCallback(0));
            dialog.Call("setButton", BUTTON_POSITIVE, *entry->otherButton, ClickCallback(1));
        } else {
            dialog.Call("setButton", BUTTON_POSITIVE, entry->cancelButton, ClickCallback(0));
        }
        // The back key and a touch outside cannot dismiss the dialog, so the player has to press a
        // button. The cancel listener reports the same code 0 as the cancel button.
        dialog.Call("setCancelable", false);
        dialog.Call("setOnCancelListener", CancelCallback(0));
        dialog.Call("show");
    });
}

// The authority of the first provider whose paths resource is "file_paths"; none when there is
// none or the lookup meets a Java error.
BrakkenApp_AndroidJava::Text getFileProviderInfo(const JavaObject& activity) {
    try {
        const JavaClass packageManagerClass("android.content.pm.PackageManager");
        // Both flags are needed: without GET_PROVIDERS the providers array stays null, and without
        // GET_META_DATA each provider's metaData does, so no provider could match.
        const std::int32_t flags = packageManagerClass.GetStatic<std::int32_t>("GET_PROVIDERS") |
                                   packageManagerClass.GetStatic<std::int32_t>("GET_META_DATA");
        const JavaObject info = activity.Call<JavaObject>("getPackageManager")
                                    .Call<JavaObject>("getPackageInfo", activity.Call<std::string>("getPackageName"), flags);
        const JavaValue providers = info.Get<JavaValue>("providers");
        // The array is null, not empty, for a package that declares no providers.
        if (providers.IsNull()) return std::nullopt;
        const JavaObject resources = activity.Call<JavaObject>("getResources");
        for (const JavaValue& element : *providers.Array()) {
            const JavaObject provider = element.Object();
            if (!provider) continue;
            const JavaObject metaData = provider.Get<JavaObject>("metaData");
            if (!metaData) continue;
            // Bundle.getInt gives 0 for a missing key, and 0 is never a valid resource id, so the
            // test below skips providers without this key before the name lookup, which throws on
            // an unknown id.
            const std::int32_t id = metaData.Call<std::int32_t>("getInt", std::string(BrakkenApp_AndroidJava::FileProviderPathsMetaData));
            if (id == 0) continue;
            // The entry name is the bare resource name without package or type, so a resource
            // "xml/file_paths" compares as "file_paths".
            if (resources.Call<std::string>("getResourceEntryName", id) == BrakkenApp_AndroidJava::ShareSheetProviderPathsXML)
                return provider.Get<std::string>("authority");
        }
    } catch (const engine::JavaException& e) {
        engine::Log::Warning(std::string("[BrakkenApp_AndroidJava] No file provider for the share image: ") + e.what());
    }
    return std::nullopt;
}

void showShareSheetOnUiThread() {
    std::optional<ShareEntry> entry = ShareSheetQueue().Take();
    if (!entry) return;
    OnUiThread("A share sheet", [&] {
        const JavaObject activity = BrakkenApp_AndroidJava::GetCurrentActivity();
        // Index into the entry's titles. An image sets 1 and text sets 2 only if no image did, so
        // image with text gives 1, text alone 2, and neither 0.
        std::size_t title = 0;
        BrakkenApp_AndroidJava::Text authority;
        // The provider lookup walks the package's providers, so it is done only when there is an
        // image to share. Without an authority the image is left out and the text and subject
        // still go.
        if (entry->imagePath) authority = getFileProviderInfo(activity);
        const JavaClass intentClass(kIntentClass);
        const JavaObject intent = intentClass.New();
        // Intent's setters change the intent and return it, which is why these calls name an
        // object result that is then dropped.
        intent.Call<JavaObject>("setAction", intentClass.GetStatic<std::string>("ACTION_SEND"));
        if (authority) {
            const JavaObject file = JavaClass("java.io.File").New(*entry->imagePath);
            // Other apps cannot open a path in this app's cache folder, so the file is offered as
            // a content address. FileProvider throws when the file lies outside the folders its
            // paths resource lists, and the whole share is then logged as failed.
            const JavaObject uri = JavaClass("android.support.v4.content.FileProvider")
                                       .CallStatic<JavaObject>("getUriForFile", activity, *authority, file);
            // Taken as a JavaValue because getType may return null for an unknown type; the value
            // is passed on as it is.
            intent.Call<JavaObject>("setType", activity.Call<JavaObject>("getContentResolver").Call<JavaValue>("getType", uri));
            intent.Call<JavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_STREAM"), uri);
            // Lets the app the player picks read this one address, although the provider itself is
            // not open to other apps.
            intent.Call<JavaObject>("addFlags", intentClass.GetStatic<std::int32_t>("FLAG_GRANT_READ_URI_PERMISSION"));
            title = 1;
        }
        if (entry->text) {
            intent.Call<JavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_TEXT"), *entry->text);
            if (title == 0) title = 2;
        }
        if (entry->subject) intent.Call<JavaObject>("putExtra", intentClass.GetStatic<std::string>("EXTRA_SUBJECT"), *entry->subject);
        activity.Call("startActivity", intentClass.CallStatic<JavaObject>("createChooser", intent, entry->titles[title]));
    });
}

bool Given(const BrakkenApp_AndroidJava::Text& text) { return text && !text->empty(); }

// Writes the image into the cache folder; none when it cannot.
BrakkenApp_AndroidJava::Text WriteShareImage(const std::vector<std::uint8_t>& bytes) {
    try {
        const fs::path folder = fs::path(BrakkenApp_AndroidJava::GetCurrentActivity()
                                             .Call<JavaObject>("getCacheDir")
                                             .Call<std::string>("getPath")) /
                                BrakkenApp_AndroidJava::ShareImageFolder;
        // Does nothing when the folder is already there, so repeated shares pass through here.
        fs::create_directories(folder);
        const fs::path file = folder / BrakkenApp_AndroidJava::ShareImageFile;
        // The file name is fixed, so each share replaces the image of the one before.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check because buffered bytes may only reach the disk here; a full disk
        // would otherwise go unnoticed until after the path was returned.
        out.close();
        if (!out) throw std::runtime_error("could not write " + file.string());
        return file.string();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("[BrakkenApp_AndroidJava] The share goes without its image: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

BrakkenApp_AndroidJava::ViewSize BrakkenApp_AndroidJava::GetDecorViewSize() {
    return ViewSize{engine::Screen::width(), engine::Screen::height()};
}

JavaObject BrakkenApp_AndroidJava::GetCurrentActivity() {
    return JavaClass(engine::JavaRuntime::PlayerClassName).GetStatic<JavaObject>("currentActivity");
}

JavaObject BrakkenApp_AndroidJava::GetApplicationContext() {
    return GetCurrentActivity().Call<JavaObject>("getApplicationContext");
}

std::string BrakkenApp_AndroidJava::GetInternalFilesDir() {
    return GetApplicationContext().Call<JavaObject>("getFilesDir").Call<std::string>("getAbsolutePath");
}

std::string BrakkenApp_AndroidJava::GetInternalCacheDir() {
    return GetApplicationContext().Call<JavaObject>("getCacheDir").Call<std::string>("getAbsolutePath");
}

void BrakkenApp_AndroidJava::TimestampLog(const std::string& tag, const std::string& message) {
    // Log.i returns an int, so the call names that result type even though the value is dropped.
    JavaClass("android.util.Log").CallStatic<std::int32_t>("i", tag, message);
}

namespace {
// Queues the entry and posts its runnable from the current activity; when either fails the entry
// is not left queued, and the failure is one error line.
template <class Entry>
bool Enqueue(LockedQueue<Entry>& queue, Entry entry, void (*runOnUiThread)(), const char* what) {
    try {
        // Fetched before the push, so a failure here leaves nothing to withdraw.
        const JavaObject activity = BrakkenApp_AndroidJava::GetCurrentActivity();
        // The entry must be queued before the post: the runnable may start on the UI thread at
        // once, and it would find an empty queue and show nothing.
        const std::uint64_t ticket = queue.Push(std::move(entry));
        try {
            Post(activity, runOnUiThread);
        } catch (...) {
            // Left in place, the entry would be taken by the next request's runnable and every
            // later request would be shown one turn late. The exception is then rethrown, so the
            // outer handler logs it and returns false.
            queue.Withdraw(ticket);
            throw;
        }
        return true;
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("[BrakkenApp_AndroidJava] ") + what + " could not be posted to the UI thread: " + e.what());
        return false;
    }
}
}  // namespace

bool BrakkenApp_AndroidJava::ShowNativeAlert(const std::string& title, const std::string& message,
                                             const std::string& cancelButton, const Text& otherButton) {
    return Enqueue(NativeAlertQueue(), AlertEntry{title, message, cancelButton, otherButton}, showNativeAlertOnUiThread,
                   "A native alert");
}

std::size_t BrakkenApp_AndroidJava::QueuedAlerts() { return NativeAlertQueue().Size(); }
std::size_t BrakkenApp_AndroidJava::QueuedShares() { return ShareSheetQueue().Size(); }

// Title "Hi" with URL "u" gives "Hi u". An empty string is treated like none, so no stray space is
// added.
BrakkenApp_AndroidJava::Text BrakkenApp_AndroidJava::ShareText(const Text& title, const Text& url) {
    if (Given(title) && Given(url)) return *title + " " + *url;
    if (Given(title)) return title;
    if (Given(url)) return url;
    return std::nullopt;
}

bool BrakkenApp_AndroidJava::ShowShareSheet(const Text& title, const Text& subject,
                                            const std::optional<std::vector<std::uint8_t>>& encodedImage, const Text& url) {
    ShareEntry entry;
    // Written here on the caller's thread, so the file is complete before the UI thread can build
    // an address for it.
    if (encodedImage) entry.imagePath = WriteShareImage(*encodedImage);
    entry.text = ShareText(title, url);
    if (Given(subject)) entry.subject = subject;
    // The terms are resolved now and copied into the entry, so the UI thread does not touch the
    // localisation.
    entry.titles = {std::string(engine::Localisation::GetTerm("System/SYS_SHARE_OTHER")),
                    std::string(engine::Localisation::GetTerm("System/SYS_SHARE_IMAGE")),
                    std::string(engine::Localisation::GetTerm("System/SYS_SHARE_TEXT"))};
    return Enqueue(ShareSheetQueue(), std::move(entry), showShareSheetOnUiThread, "A share sheet");
}

void BrakkenApp_AndroidJava::StartActivity(const std::string& action, const Text& uri) {
    const JavaObject activity = GetCurrentActivity();
    // A given but empty uri still takes the two-argument constructor; only none selects the intent
    // without data.
    const JavaObject intent = uri ? JavaClass(kIntentClass).New(action, JavaClass("android.net.Uri").CallStatic<JavaObject>("parse", *uri))
                                  : JavaClass(kIntentClass).New(action);
    activity.Call("startActivity", intent);
}

}  // namespace Brakken
