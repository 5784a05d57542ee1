/*
 * Plays the part of the Android framework for the engine's Java layer: it defines classes such as
 * Context, Intent, Bundle, AlarmManager and AlertDialog whose method bodies are C++ lambdas.
 * Install wipes the shared state and then defines the classes, so it has to run before Java calls
 * are made. A call into a class built with Definer is journaled, runs its body and gets its
 * outcome noted in the journal. Bodies keep what they learn in one ServicesState behind one mutex,
 * and the public functions at the end read that state, preset it or act as the user pressing
 * buttons. The mutex is not recursive, so helpers that lock are called with it free, and Java
 * listeners are called after it is released.
 */
#include "engine/java/FakeAndroidServices.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <span>
#include <system_error>
#include <utility>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaInstance.h"
#include "engine/java/JavaRuntime.h"
#include "engine/java/JavaSignature.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Threads.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Args = std::span<const JavaValue>;
using Extra = FakeAndroidServices::Extra;
using IntentRecord = FakeAndroidServices::Intent;

// Class names in dotted form, for defining and finding classes; the method signatures below spell
// the same names with slashes, as JNI descriptors do.
constexpr const char* kContext = "android.content.Context";
constexpr const char* kApplication = "android.app.Application";
constexpr const char* kFile = "java.io.File";
constexpr const char* kSystem = "java.lang.System";
constexpr const char* kParcelable = "android.os.Parcelable";
constexpr const char* kUri = "android.net.Uri";
constexpr const char* kBundle = "android.os.Bundle";
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kPendingIntent = "android.app.PendingIntent";
constexpr const char* kAlarmManager = "android.app.AlarmManager";
constexpr const char* kNotificationManager = "android.app.NotificationManager";
constexpr const char* kAlertDialog = "android.app.AlertDialog";
constexpr const char* kPackageManager = "android.content.pm.PackageManager";
constexpr const char* kPackageInfo = "android.content.pm.PackageInfo";
constexpr const char* kProviderInfo = "android.content.pm.ProviderInfo";

// Shared by createChooser, which stores the wrapped intent under this key, and Chosen, which looks
// it up again.
constexpr const char* kExtraIntent = "android.intent.extra.INTENT";
constexpr const char* kExtraTitle = "android.intent.extra.TITLE";

// Bits of the flags argument of getPackageInfo: 8 | 128 = 136 asks for the providers together with
// their meta-data.
constexpr std::int32_t GET_PROVIDERS = 8;
constexpr std::int32_t GET_META_DATA = 128;
constexpr const char* kPathsMetaData = "android.support.FILE_PROVIDER_PATHS";

// The flags that say how to look a pending intent up rather than what it is.
constexpr std::int32_t kLookupFlags = FakeAndroidServices::FLAG_NO_CREATE | FakeAndroidServices::FLAG_CANCEL_CURRENT |
                                      FakeAndroidServices::FLAG_UPDATE_CURRENT;

// The put methods of a bundle by value type, with the JNI descriptor of the value.
constexpr std::pair<const char*, const char*> kPutMethods[] = {
    {"putBoolean", "Z"}, {"putChar", "C"}, {"putByte", "B"}, {"putShort", "S"}, {"putInt", "I"},
    {"putLong", "J"}, {"putFloat", "F"}, {"putDouble", "D"}, {"putString", "Ljava/lang/String;"},
    {"putBooleanArray", "[Z"}, {"putCharArray", "[C"}, {"putByteArray", "[B"}, {"putShortArray", "[S"},
    {"putIntArray", "[I"}, {"putLongArray", "[J"}, {"putFloatArray", "[F"}, {"putDoubleArray", "[D"},
    {"putStringArray", "[Ljava/lang/String;"}, {"putBundle", "Landroid/os/Bundle;"},
};

// Keeps the plain data that Dialogs() hands out apart from the Java objects that Press and Back
// need to call the listeners.
struct DialogRecord {
    FakeAndroidServices::Dialog dialog;
    JavaObject object;
    // Keyed by the button number given to setButton, the same key as in dialog.buttons; the value
    // can be a null listener.
    std::map<int, JavaObject> clickListeners;
    JavaObject cancelListener;
};

// What Install resets. The main thread and the UI thread both call in.
struct ServicesState {
    std::vector<FakeAndroidServices::Call> journal;
    // After five calls and a ClearJournal both are 5, so the next call gets number 5 and sits at
    // journal[0].
    std::uint64_t firstCall = 0, nextCall = 0;  // the sequence numbers of journal[0] and the next call
    FakeAndroidServices::System system;
    // Keyed by instance id, because the Java object itself holds no entries. Looking up a bundle
    // that was not put into creates an empty list, which reads as size 0.
    std::map<std::uint64_t, std::vector<Extra>> bundles;  // the entries of each Bundle object, as put
    // Names for which getSystemService answers null. The transparent comparison lets find take a
    // string_view without building a string.
    std::set<std::string, std::less<>> switchedOff;
    JavaObject alarmManager, notificationManager;
    std::vector<DialogRecord> dialogs;
    std::vector<IntentRecord> started;
    std::vector<FakeAndroidServices::Provider> providers;
    std::map<std::int32_t, std::string> resourceNames;
    std::vector<std::string> installed;
    // How many of the coming AlertDialog.Builder.create calls throw; each failure counts it down
    // by one.
    int failBuilders = 0;
    // The same countdown for startActivity.
    int failStarts = 0;
    // No value means the default folder below the engine's data folder, see Folder.
    std::optional<fs::path> files, cache;
};

// A local static is built on first use, so it is ready however early a class body or a test calls
// in. Locking it twice on one thread is undefined behaviour, in practice a deadlock.
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}
// Hands out a reference to the shared state, so the caller must hold Mutex() for as long as it
// uses it.
ServicesState& S() {
    static ServicesState state;
    return state;
}

// A reference without an instance gives 0 instead of dereferencing null.
std::uint64_t IdOf(const JavaObject& object) { return object.instance() ? object.instance()->id : 0; }

JavaObject NewOf(const char* className) { return JavaRuntime::NewInstance(JavaRuntime::Find(className)); }

// Marked noreturn because callers go straight on to use the argument after the check, without an
// else branch.
[[noreturn]] void NullArgument(const char* method, const char* what) {
    throw JavaException("java.lang.NullPointerException", std::string(method) + " with a null " + what);
}

// ---------------------------------------------------------------- the journal

std::string UriText(const JavaObject& uri) { return uri ? uri.Get<std::string>("uriString") : "null"; }

// Returns a sequence number and not an index, because ClearJournal or Install may empty the
// journal while the call is still running. The arguments are copied since the span does not own
// them, and the result stays empty until Finish.
std::uint64_t Record(const char* cls, const std::string& method, Args args) {
    FakeAndroidServices::Call call{cls, method, std::vector<JavaValue>(args.begin(), args.end()), "",
                                   Threads::CurrentName()};
    std::lock_guard lock(Mutex());
    S().journal.push_back(std::move(call));
    return S().nextCall++;
}

void Finish(std::uint64_t call, std::string result) {
    std::lock_guard lock(Mutex());
    ServicesState& s = S();
    // With firstCall 10 and three entries, call 12 lands in journal[2]. Call 9 began before the
    // journal was emptied, so its result is dropped rather than written into another call's entry.
    if (call >= s.firstCall && call - s.firstCall < s.journal.size()) s.journal[call - s.firstCall].result = std::move(result);
}

// What a body answers: its value and, where the value does not say it, what the call did.
struct Answer {
    // Left implicit so that a lambda returning a JavaValue still fits Body, whose result is an
    // Answer.
    Answer(JavaValue v = {}) : value(std::move(v)) {}  // most bodies answer a plain value
    Answer(JavaValue v, std::string what) : value(std::move(v)), note(std::move(what)) {}
    JavaValue value;
    std::string note;
};
using Body = std::function<Answer(const JavaObject& self, Args args)>;

// A class whose methods are journaled: each call is recorded before its body runs and gets its
// answer (or the exception it raised) when it ends.
class Definer {
public:
    explicit Definer(const char* name) : m_Name(name), m_Class(JavaRuntime::Define(name)) {}
    // Leaves the journaled chain: fields, interfaces and base classes are added to the class
    // directly, so the calls to Method and Static come before it.
    FakeJavaClass& cls() { return m_Class; }
    Definer& Method(const std::string& method, const std::string& signature, Body body) {
        m_Class.AddMethod(method, signature, Journaled(method, signature, std::move(body)));
        return *this;
    }
    Definer& Static(const std::string& method, const std::string& signature, Body body) {
        m_Class.AddStaticMethod(method, signature, Journaled(method, signature, std::move(body)));
        return *this;
    }
    // Journaled under the JNI name "<init>", so constructions are found with Calls(className,
    // "<init>").
    Definer& Constructor(const std::string& signature, Body body) {
        m_Class.AddConstructor(signature, Journaled("<init>", signature, std::move(body)));
        return *this;
    }

private:
    // Wraps a body so that it is recorded before it runs. No lock is held in between, because
    // bodies lock for themselves; a body must have released the mutex when it returns or throws,
    // as Finish takes it again.
    FakeJavaClass::Body Journaled(const std::string& method, const std::string& signature, Body body) {
        // The return type follows the closing bracket: "(I)V" is void, "()Ljava/lang/String;" is
        // not.
        const bool isVoid = signature.ends_with(")V");
        return [name = m_Name, method, isVoid, body = std::move(body)](const JavaObject& self, Args args) {
            const std::uint64_t call = Record(name, method, args);
            try {
                Answer answer = body(self, args);
                // A note goes first, even for a void method: AlarmManager.cancel is void but its
                // entry reads "1 alarm removed". A void method without a note leaves the result
                // empty, anything else is described by its value. Moving the note out does not
                // touch the value returned below.
                Finish(call, !answer.note.empty() ? std::move(answer.note)
                             : isVoid             ? std::string()
                                                  : FakeAndroidServices::Describe(answer.value));
                return answer.value;
            } catch (const std::exception& e) {
                Finish(call, std::string("threw ") + e.what());
                // Passes on the very same exception object, so the caller can still catch it by
                // its own type.
                throw;
            }
        };
    }
    // Only the pointer is kept and copied into the wrapped bodies, so the name has to outlive the
    // class; string literals do.
    const char* m_Name;
    FakeJavaClass& m_Class;
};

// ---------------------------------------------------------------- bundles and intents

IntentRecord ReadIntent(const JavaObject& intent);

// The entries of a bundle as the system copies them: bundles and intents inside read out, a Uri
// as its text.
std::vector<Extra> EntriesOf(const JavaObject& bundle) {
    std::vector<Extra> entries;
    {
        // The list is copied and the lock dropped before the loop, since EntriesOf and ReadIntent
        // lock again for what is nested inside.
        std::lock_guard lock(Mutex());
        entries = S().bundles[IdOf(bundle)];
    }
    for (Extra& e : entries) {
        // A value that is not an object gives a null object here and is left as it was put.
        const JavaObject object = e.value.kind() == JavaValue::Kind::Object ? e.value.Object() : JavaObject();
        if (!object) continue;
        if (object.IsInstanceOf(kBundle)) {
            e.bundle = EntriesOf(object);
            // The contents now live in e.bundle. Dropping the Java object makes the entry a
            // snapshot that later puts into the inner bundle do not change.
            e.value = JavaValue(nullptr);
        } else if (object.IsInstanceOf(kIntent)) {
            e.intent.push_back(ReadIntent(object));
            e.value = JavaValue(nullptr);
        } else if (object.IsInstanceOf(kUri)) {
            e.value = JavaValue(UriText(object));
        }
    }
    return entries;
}

// Stores one entry along with the name of the put method that was used, so a reader can tell
// putInt from putShort. It takes the lock, so call it without holding it.
void Put(const JavaObject& bundle, std::string key, std::string put, JavaValue value) {
    std::lock_guard lock(Mutex());
    std::vector<Extra>& entries = S().bundles[IdOf(bundle)];
    // A key occurs once per bundle. Putting a, b and then a again leaves b, a: the replaced entry
    // moves to the end.
    std::erase_if(entries, [&](const Extra& e) { return e.key == key; });
    entries.push_back(Extra{std::move(key), std::move(put), std::move(value), {}, {}});
}

// Each element of an array must be of the array's element type.
void CheckElements(const char* method, const char* descriptor, const JavaValue& array) {
    // A null array is a legal value to put. Byte arrays leave here too, before Array() is asked
    // for their elements.
    if (array.IsNull() || descriptor == std::string_view("[B")) return;
    // Dropping the leading bracket gives the element type: "[I" becomes "I" and
    // "[Ljava/lang/String;" becomes "Ljava/lang/String;".
    const std::string_view element = std::string_view(descriptor).substr(1);
    const auto& elements = *array.Array();
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!JavaSignature::Accepts(element, elements[i]))
            throw JavaException("java.lang.IllegalArgumentException", std::string(method) + ": element " +
                                                                           std::to_string(i) + " is a " +
                                                                           elements[i].Descriptor());
}

// With create false an intent without extras gives null and stays unchanged, as getExtras and
// ReadIntent need. With create true a new bundle is stored in the intent before it is returned, so
// the next put finds the same one.
JavaObject ExtrasOf(const JavaObject& intent, bool create) {
    JavaObject extras = intent.Get<JavaObject>("mExtras");
    if (!extras && create) {
        extras = JavaClass(kBundle).New();
        intent.Set("mExtras", extras);
    }
    return extras;
}

// Keeps a null string apart from an empty one, which a plain std::string could not.
std::optional<std::string> OptionalText(const JavaValue& v) {
    if (v.IsNull()) return std::nullopt;
    return v.String();
}

// Takes a snapshot of the intent, so that what the caller does to the Java object afterwards does
// not alter the record. It locks through EntriesOf and must be called with the mutex free.
IntentRecord ReadIntent(const JavaObject& intent) {
    IntentRecord out;
    out.component = intent.Get<std::string>("mComponent");
    out.action = intent.Get<std::string>("mAction");
    // Without a Uri the record keeps its default data instead of the text "null".
    if (const JavaObject data = intent.Get<JavaObject>("mData")) out.data = UriText(data);
    out.type = OptionalText(intent.Get<JavaValue>("mType"));
    out.flags = intent.Get<std::int32_t>("mFlags");
    if (const JavaObject extras = ExtrasOf(intent, false)) out.extras = EntriesOf(extras);
    // The thread that made the call being recorded, such as startActivity or getBroadcast, as the
    // intent is read during that call.
    out.thread = Threads::CurrentName();
    return out;
}

// ---------------------------------------------------------------- pending intents and alarms

struct Identity {
    // These flags already have the lookup bits removed, see GetBroadcast.
    std::int32_t requestCode = 0, flags = 0;
    // A reference, so the record has to stay alive and unmoved for as long as Matches is used.
    const IntentRecord& intent;
    // Extras take no part: two intents that differ only in their extras share one pending intent,
    // while another request code makes a separate one.
    bool Matches(const FakeAndroidServices::PendingIntent& p) const {
        // The stored flags still hold the lookup bits they were created with. Masking them lets
        // one made with FLAG_UPDATE_CURRENT be found by a query with FLAG_NO_CREATE, as both
        // reduce to 0.
        return p.requestCode == requestCode && (p.flags & ~kLookupFlags) == flags && p.intent.component == intent.component &&
               p.intent.action == intent.action && p.intent.data == intent.data && p.intent.type == intent.type;
    }
};

// Removes the pending intent of that token and its alarms. Under the lock.
void CancelPendingIntent(FakeAndroidServices::System& system, int token) {
    std::erase_if(system.pendingIntents, [token](const auto& p) { return p.token == token; });
    std::erase_if(system.alarms, [token](const auto& a) { return a.operation.token == token; });
}

// The Java object carries nothing but the token. Repeated getBroadcast calls may return different
// objects that stand for the same pending intent.
JavaObject PendingIntentObject(int token) {
    JavaObject pending = JavaClass(kPendingIntent).New();
    pending.Set("mToken", static_cast<std::int32_t>(token));
    return pending;
}

// The method name goes into the exception text, so the message says which call was given the null.
int TokenOf(const JavaValue& pending, const char* method) {
    if (pending.IsNull()) NullArgument(method, "PendingIntent");
    return pending.Object().Get<std::int32_t>("mToken");
}

// The answer of getBroadcast: the token of the pending intent, or none (null).
std::optional<int> GetBroadcast(const JavaObject& intent, std::int32_t requestCode, std::int32_t flags) {
    // Read before the lock is taken, since reading the extras locks too.
    IntentRecord record = ReadIntent(intent);
    const Identity identity{requestCode, flags & ~kLookupFlags, record};
    std::lock_guard lock(Mutex());
    FakeAndroidServices::System& system = S().system;
    auto existing = std::ranges::find_if(system.pendingIntents, [&](const auto& p) { return identity.Matches(p); });
    const bool found = existing != system.pendingIntents.end();
    // Tested first, so this flag wins over the others: such a lookup neither cancels nor updates.
    if (flags & FakeAndroidServices::FLAG_NO_CREATE) return found ? std::optional<int>(existing->token) : std::nullopt;
    if (found && (flags & FakeAndroidServices::FLAG_CANCEL_CURRENT)) {
        // The erase invalidates existing, which is not used after this. The token was passed by
        // value, and control goes on to create a fresh one.
        CancelPendingIntent(system, existing->token);
    } else if (found) {
        // Without this flag the extras of the new intent are dropped and the old ones stay.
        if (flags & FakeAndroidServices::FLAG_UPDATE_CURRENT) existing->intent.extras = std::move(record.extras);
        return existing->token;
    }
    const int token = system.nextToken++;
    // The flags are stored unmasked. The record can be moved out now because identity, which
    // refers to it, is no longer needed.
    system.pendingIntents.push_back({token, requestCode, flags, std::move(record)});
    return token;
}

// ---------------------------------------------------------------- the classes

// The folder a test set, else that folder of the engine's data folder; made when missing.
fs::path Folder(std::optional<fs::path> ServicesState::*set, const char* name) {
    std::optional<fs::path> folder;
    {
        // The lock covers just the copy of the setting; the folder is made on disk without holding
        // up other threads.
        std::lock_guard lock(Mutex());
        folder = S().*set;
    }
    if (!folder) folder = Application::persistentDataPath() / name;
    // With an error code create_directories does not throw on a failure, and the path is returned
    // either way.
    std::error_code ec;
    fs::create_directories(*folder, ec);
    return *folder;
}

// Runs the journaled constructor, so a getFilesDir call is followed in the journal by an "<init>"
// of java.io.File.
JavaObject NewFile(const std::string& path) { return JavaClass(kFile).New(path); }

// Sets the text directly, as no constructor is defined for Uri; parse and fromParts both end here.
JavaObject NewUri(std::string text) {
    JavaObject uri = NewOf(kUri);
    uri.Set("uriString", std::move(text));
    return uri;
}

// A File object is no more than its path text: constructing one touches nothing on disk.
void DefineFilesAndSystem() {
    Definer(kFile)
        .Constructor("(Ljava/lang/String;)V",
                     [](const JavaObject& self, Args a) {
                         if (a[0].IsNull()) NullArgument("new File", "path");
                         self.Set("path", a[0]);
                         return JavaValue();
                     })
        .Constructor("(Ljava/io/File;Ljava/lang/String;)V",
                     [](const JavaObject& self, Args a) {
                         if (a[0].IsNull()) NullArgument("new File", "parent");
                         // Joined by the rules of std::filesystem, so "/data/files" and "a.txt"
                         // give "/data/files/a.txt".
                         self.Set("path", (fs::path(a[0].Object().Get<std::string>("path")) / a[1].String()).string());
                         return JavaValue();
                     })
        .Method("getPath", "()Ljava/lang/String;", [](const JavaObject& self, Args) { return self.Get<JavaValue>("path"); })
        .Method("getAbsolutePath", "()Ljava/lang/String;",
                [](const JavaObject& self, Args) {
                    // A relative path is resolved against the current folder of the process.
                    return JavaValue(fs::absolute(self.Get<std::string>("path")).string());
                })
        .Method("exists", "()Z",
                [](const JavaObject& self, Args) {
                    // With the error code, a path that cannot be examined counts as missing
                    // instead of raising a C++ exception.
                    std::error_code ec;
                    return JavaValue(fs::exists(self.Get<std::string>("path"), ec));
                })
        .cls()
        .AddField("path", "Ljava/lang/String;");

    Definer(kSystem).Static("currentTimeMillis", "()J", [](const JavaObject&, Args) {
        // Counts from the Unix epoch as Java does: a clock one and a half seconds past it answers
        // 1500.
        return JavaValue((Clock::UtcNow().Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond);
    });

    // Nothing is printed; the tag and the message can be read from the arguments in the journal.
    Definer("android.util.Log").Static("i", "(Ljava/lang/String;Ljava/lang/String;)I", [](const JavaObject&, Args) {
        return JavaValue(std::int32_t{0});
    });
}

void DefineUriAndBundle() {
    JavaRuntime::Define(kParcelable).MakeInterface();
    Definer(kUri)
        .Static("parse", "(Ljava/lang/String;)Landroid/net/Uri;",
                [](const JavaObject&, Args a) {
                    if (a[0].IsNull()) NullArgument("Uri.parse", "text");
                    return JavaValue(NewUri(a[0].String()));
                })
        .Static("fromParts", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Landroid/net/Uri;",
                [](const JavaObject&, Args a) {
                    if (a[0].IsNull()) NullArgument("Uri.fromParts", "scheme");
                    if (a[1].IsNull()) NullArgument("Uri.fromParts", "scheme-specific part");
                    // The parts are joined as they are, without escaping: "package" and
                    // "com.example.app" give "package:com.example.app", and a fragment "x" adds
                    // "#x".
                    std::string text = a[0].String() + ":" + a[1].String();
                    if (!a[2].IsNull()) text += "#" + a[2].String();
                    return JavaValue(NewUri(std::move(text)));
                })
        .Method("toString", "()Ljava/lang/String;", [](const JavaObject& self, Args) { return JavaValue(UriText(self)); })
        .cls()
        .Implements(kParcelable)
        .AddField("uriString", "Ljava/lang/String;");

    // One method is defined per row of kPutMethods, so a new value type needs just a new row
    // there.
    Definer bundle(kBundle);
    for (const auto& [name, value] : kPutMethods)
        bundle.Method(name, std::string("(Ljava/lang/String;") + value + ")V",
                      [method = name, descriptor = value](const JavaObject& self, Args a) {
                          // Arrays are checked before anything is stored, so a rejected array
                          // leaves the bundle unchanged.
                          if (descriptor[0] == '[') CheckElements(method, descriptor, a[1]);
                          Put(self, a[0].String(), method, a[1]);
                          return JavaValue();
                      });
    bundle
        .Method("getInt", "(Ljava/lang/String;)I",
                [](const JavaObject& self, Args a) {
                    // A missing key and a value of another kind both give 0, so the answer alone
                    // does not tell them from a stored 0.
                    std::lock_guard lock(Mutex());
                    for (const Extra& e : S().bundles[IdOf(self)])
                        if (e.key == a[0].String() && e.value.kind() == JavaValue::Kind::Int) return JavaValue(e.value.Int());
                    return JavaValue(std::int32_t{0});
                })
        .Method("size", "()I", [](const JavaObject& self, Args) {
            std::lock_guard lock(Mutex());
            return JavaValue(static_cast<std::int32_t>(S().bundles[IdOf(self)].size()));
        });
}

void DefineIntent() {
    // Makes a putExtra body that files its value under a fixed put name. The first extra creates
    // the bundle, and the intent itself is returned so that Java calls can be chained.
    auto putExtra = [](const char* put) {
        return [put](const JavaObject& self, Args a) {
            Put(ExtrasOf(self, true), a[0].String(), put, a[1]);
            return JavaValue(self);
        };
    };
    // The runtime takes the first overload whose parameters accept the arguments, and any
    // object fits an object parameter: an object extra is put by what it is.
    auto putObjectExtra = [](const JavaObject& self, Args a) {
        // The object is tested first because a null extra has no class to ask; it is filed under
        // putParcelable.
        const bool isBundle = a[1].Object() && a[1].Object().IsInstanceOf(kBundle);
        Put(ExtrasOf(self, true), a[0].String(), isBundle ? "putBundle" : "putParcelable", a[1]);
        return JavaValue(self);
    };
    // Makes a setter for one field. A null argument is stored as well and so clears the field.
    auto setField = [](const char* field) {
        return [field](const JavaObject& self, Args a) {
            self.Set(field, a[0]);
            return JavaValue(self);
        };
    };
    Definer intent(kIntent);
    intent.cls()
        .Implements(kParcelable)
        .AddField("mComponent", "Ljava/lang/String;")
        .AddField("mAction", "Ljava/lang/String;")
        .AddField("mType", "Ljava/lang/String;")
        .AddField("mData", "Landroid/net/Uri;")
        .AddField("mFlags", "I", JavaValue(std::int32_t{0}))
        .AddField("mExtras", "Landroid/os/Bundle;")
        .AddStaticField("ACTION_MAIN", "Ljava/lang/String;", JavaValue("android.intent.action.MAIN"))
        .AddStaticField("ACTION_VIEW", "Ljava/lang/String;", JavaValue("android.intent.action.VIEW"))
        .AddStaticField("ACTION_SEND", "Ljava/lang/String;", JavaValue("android.intent.action.SEND"))
        .AddStaticField("ACTION_CHOOSER", "Ljava/lang/String;", JavaValue("android.intent.action.CHOOSER"))
        .AddStaticField("EXTRA_STREAM", "Ljava/lang/String;", JavaValue("android.intent.extra.STREAM"))
        .AddStaticField("EXTRA_TEXT", "Ljava/lang/String;", JavaValue("android.intent.extra.TEXT"))
        .AddStaticField("EXTRA_SUBJECT", "Ljava/lang/String;", JavaValue("android.intent.extra.SUBJECT"))
        .AddStaticField("EXTRA_INTENT", "Ljava/lang/String;", JavaValue(kExtraIntent))
        .AddStaticField("EXTRA_TITLE", "Ljava/lang/String;", JavaValue(kExtraTitle))
        .AddStaticField("FLAG_GRANT_READ_URI_PERMISSION", "I", JavaValue(std::int32_t{1}))
        .AddStaticField("FLAG_ACTIVITY_NEW_TASK", "I", JavaValue(std::int32_t{0x10000000}));
    intent.Constructor("()V", [](const JavaObject&, Args) { return JavaValue(); })
        .Constructor("(Ljava/lang/String;)V",
                     [](const JavaObject& self, Args a) {
                         self.Set("mAction", a[0]);
                         return JavaValue();
                     })
        .Constructor("(Ljava/lang/String;Landroid/net/Uri;)V",
                     [](const JavaObject& self, Args a) {
                         self.Set("mAction", a[0]);
                         self.Set("mData", a[1]);
                         return JavaValue();
                     })
        .Constructor("(Landroid/content/Context;Ljava/lang/Class;)V",
                     [](const JavaObject& self, Args a) {
                         if (a[0].IsNull()) NullArgument("new Intent", "Context");
                         if (a[1].IsNull()) NullArgument("new Intent", "Class");
                         // The component is the bare class name, which ReadIntent and Describe
                         // report. The Context is checked for null and not kept.
                         self.Set("mComponent", a[1].Class().name());
                         return JavaValue();
                     })
        .Method("setAction", "(Ljava/lang/String;)Landroid/content/Intent;", setField("mAction"))
        .Method("setType", "(Ljava/lang/String;)Landroid/content/Intent;", setField("mType"))
        .Method("setData", "(Landroid/net/Uri;)Landroid/content/Intent;", setField("mData"))
        .Method("getData", "()Landroid/net/Uri;", [](const JavaObject& self, Args) { return self.Get<JavaValue>("mData"); })
        .Method("addFlags", "(I)Landroid/content/Intent;",
                [](const JavaObject& self, Args a) {
                    // Flags add up: 1 and then 0x10000000 leave 0x10000001.
                    self.Set("mFlags", self.Get<std::int32_t>("mFlags") | a[0].Int());
                    return JavaValue(self);
                })
        .Method("putExtra", "(Ljava/lang/String;I)Landroid/content/Intent;", putExtra("putInt"))
        .Method("putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;", putExtra("putString"))
        .Method("putExtra", "(Ljava/lang/String;Landroid/os/Bundle;)Landroid/content/Intent;", putObjectExtra)
        .Method("putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;", putObjectExtra)
        .Method("getExtras", "()Landroid/os/Bundle;", [](const JavaObject& self, Args) { return JavaValue(ExtrasOf(self, false)); })
        .Static("createChooser", "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;",
                [](const JavaObject&, Args a) {
                    // The action argument selects the constructor that takes one string, so the
                    // chooser starts with its action set and no extras.
                    const JavaObject chooser = JavaClass(kIntent).New(std::string("android.intent.action.CHOOSER"));
                    // The target travels as an extra of the chooser. When the chooser is started,
                    // EntriesOf reads the target out into the entry's intent list, where Chosen
                    // finds it.
                    Put(ExtrasOf(chooser, true), kExtraIntent, "putParcelable", a[0]);
                    Put(ExtrasOf(chooser, true), kExtraTitle, "putCharSequence", a[1]);
                    return JavaValue(chooser);
                });
}

void DefineAlarmsAndNotifications() {
    Definer(kPendingIntent)
        .Static("getBroadcast", "(Landroid/content/Context;ILandroid/content/Intent;I)Landroid/app/PendingIntent;",
                [](const JavaObject&, Args a) {
                    // The Context is needed for the null check alone; the identity of a pending
                    // intent does not depend on it.
                    if (a[0].IsNull()) NullArgument("PendingIntent.getBroadcast", "Context");
                    if (a[2].IsNull()) NullArgument("PendingIntent.getBroadcast", "Intent");
                    const std::optional<int> token = GetBroadcast(a[2].Object(), a[1].Int(), a[3].Int());
                    // Without a token, as when FLAG_NO_CREATE finds no match, Java gets null.
                    return JavaValue(token ? PendingIntentObject(*token) : JavaObject());
                })
        .Method("cancel", "()V",
                [](const JavaObject& self, Args) {
                    const int token = self.Get<std::int32_t>("mToken");
                    std::lock_guard lock(Mutex());
                    // Later use of this Java object is harmless: its token is no longer in the
                    // list, and AlarmManager.set reports that.
                    CancelPendingIntent(S().system, token);
                    return JavaValue();
                })
        .cls()
        .AddField("mToken", "I", JavaValue(std::int32_t{0}));

    Definer(kAlarmManager)
        .Method("set", "(IJLandroid/app/PendingIntent;)V",
                [](const JavaObject&, Args a) {
                    // Done before locking, as a null argument throws here.
                    const int token = TokenOf(a[2], "AlarmManager.set");
                    std::lock_guard lock(Mutex());
                    FakeAndroidServices::System& system = S().system;
                    // One alarm per pending intent: setting token 3 for time 1000 and then for
                    // 2000 leaves just the second.
                    std::erase_if(system.alarms, [token](const auto& alarm) { return alarm.operation.token == token; });
                    auto p = std::ranges::find_if(system.pendingIntents, [token](const auto& pi) { return pi.token == token; });
                    // The Java object keeps its token after a cancel. The call still succeeds
                    // without setting an alarm, and the note puts the reason in the journal.
                    if (p == system.pendingIntents.end()) return Answer({}, "the pending intent was cancelled: no alarm");
                    // Alarms are merely recorded with their type and time; they do not go off by
                    // themselves.
                    system.alarms.push_back({a[0].Int(), a[1].Long(), *p});
                    return Answer();
                })
        .Method("cancel", "(Landroid/app/PendingIntent;)V", [](const JavaObject&, Args a) {
            // Removes alarms but leaves the pending intent registered, unlike
            // PendingIntent.cancel, which removes both.
            const int token = TokenOf(a[0], "AlarmManager.cancel");
            std::size_t removed = 0;
            {
                std::lock_guard lock(Mutex());
                removed = std::erase_if(S().system.alarms, [token](const auto& alarm) { return alarm.operation.token == token; });
            }
            // The count is the sole trace of whether there was anything to cancel: "0 alarms
            // removed", "1 alarm removed".
            return Answer({}, std::to_string(removed) + (removed == 1 ? " alarm" : " alarms") + " removed");
        });

    // Has no state to change, so the journal entry is its whole effect.
    Definer(kNotificationManager).Method("cancelAll", "()V", [](const JavaObject&, Args) { return JavaValue(); });

    JavaRuntime::Define("android.content.BroadcastReceiver");
    // Defined without Definer because it has constants and no methods to journal.
    JavaRuntime::Define(FakeAndroidServices::ReceiverClass)
        .Extends("android.content.BroadcastReceiver")
        .AddStaticField("ID_EXTRA", "Ljava/lang/String;", FakeAndroidServices::IdExtra)
        .AddStaticField("TITLE_EXTRA", "Ljava/lang/String;", FakeAndroidServices::TitleExtra)
        .AddStaticField("TEXT_EXTRA", "Ljava/lang/String;", FakeAndroidServices::TextExtra)
        .AddStaticField("USERINFO_EXTRA", "Ljava/lang/String;", FakeAndroidServices::UserInfoExtra);
}

void DefineDialogs() {
    JavaRuntime::Define("android.app.Dialog").Implements("android.content.DialogInterface");
    // Finds the record of a dialog object by its index and changes it under the lock. The change
    // must therefore not lock or call back into Java. An index past the end, as when Install has
    // emptied the list, is ignored.
    auto withRecord = [](const JavaObject& self, auto&& change) {
        std::lock_guard lock(Mutex());
        const auto index = static_cast<std::size_t>(self.Get<std::int32_t>("mIndex"));
        if (index < S().dialogs.size()) change(S().dialogs[index]);
        return JavaValue();
    };
    Definer(kAlertDialog)
        .Method("setTitle", "(Ljava/lang/CharSequence;)V",
                [withRecord](const JavaObject& s, Args a) {
                    return withRecord(s, [&](DialogRecord& r) { r.dialog.title = a[0].String(); });
                })
        .Method("setMessage", "(Ljava/lang/CharSequence;)V",
                [withRecord](const JavaObject& s, Args a) {
                    return withRecord(s, [&](DialogRecord& r) { r.dialog.message = a[0].String(); });
                })
        .Method("setButton", "(ILjava/lang/CharSequence;Landroid/content/DialogInterface$OnClickListener;)V",
                [withRecord](const JavaObject& s, Args a) {
                    return withRecord(s, [&](DialogRecord& r) {
                        // Text and listener are stored under the same number; a second setButton
                        // with that number replaces both.
                        r.dialog.buttons[a[0].Int()] = a[1].String();
                        r.clickListeners[a[0].Int()] = a[2].Object();
                    });
                })
        .Method("setCancelable", "(Z)V",
                [withRecord](const JavaObject& s, Args a) {
                    return withRecord(s, [&](DialogRecord& r) { r.dialog.cancelable = a[0].Bool(); });
                })
        .Method("setOnCancelListener", "(Landroid/content/DialogInterface$OnCancelListener;)V",
                [withRecord](const JavaObject& s, Args a) {
                    return withRecord(s, [&](DialogRecord& r) {
                        r.cancelListener = a[0].Object();
                        // Kept as a plain flag too, since Dialogs() returns the data without the
                        // listener objects.
                        r.dialog.hasCancelListener = !a[0].IsNull();
                    });
                })
        .Method("show", "()V",
                [withRecord](const JavaObject& s, Args) {
                    return withRecord(s, [&](DialogRecord& r) {
                        // Nothing appears on a screen; the flag is what lets Press and Back act on
                        // the dialog.
                        r.dialog.shown = true;
                        r.dialog.thread = Threads::CurrentName();
                    });
                })
        .Method("dismiss", "()V",
                [withRecord](const JavaObject& s, Args) {
                    // Closing from code calls no listener. Press and Back refuse the dialog from
                    // then on.
                    return withRecord(s, [&](DialogRecord& r) { r.dialog.dismissed = true; });
                })
        .cls()
        .Extends("android.app.Dialog")
        .AddField("mIndex", "I", JavaValue(std::int32_t{0}));

    Definer("android.app.AlertDialog$Builder")
        .Constructor("(Landroid/content/Context;)V",
                     [](const JavaObject& self, Args a) {
                         self.Set("mContext", a[0]);
                         return JavaValue();
                     })
        .Method("create", "()Landroid/app/AlertDialog;",
                [](const JavaObject&, Args) {
                    JavaObject dialog = NewOf(kAlertDialog);
                    std::lock_guard lock(Mutex());
                    // FailBuilders(2) makes two calls throw and the third succeed. The exception
                    // releases the lock on its way out, before the journal wrapper takes it to
                    // note the failure.
                    if (S().failBuilders > 0) {
                        --S().failBuilders;
                        throw JavaException("java.lang.RuntimeException", "the dialog could not be built");
                    }
                    // The size before the push is the position of the new record: 0 for the first
                    // dialog. Records are not removed one by one, so the index stays right until
                    // Install.
                    dialog.Set("mIndex", static_cast<std::int32_t>(S().dialogs.size()));
                    // The object is kept so that Press and Back can pass it to the listener.
                    S().dialogs.push_back(DialogRecord{{}, dialog, {}, {}});
                    return JavaValue(dialog);
                })
        .cls()
        .AddField("mContext", "Landroid/content/Context;");
}

// There is one known package, the engine's own; another name raises the exception Android uses for
// a package that is not installed.
JavaValue PackageInfo(const std::string& name, std::int32_t flags) {
    if (name != FakeAndroidServices::PackageName)
        throw JavaException("android.content.pm.PackageManager$NameNotFoundException", name);
    std::vector<FakeAndroidServices::Provider> providers;
    {
        // Copied out because Put, called in the loop below, takes the lock itself.
        std::lock_guard lock(Mutex());
        providers = S().providers;
    }
    JavaObject info = NewOf(kPackageInfo);
    info.Set("packageName", name);
    // The providers field stays null, not an empty array, when the flag is missing or there are
    // none.
    if (!(flags & GET_PROVIDERS) || providers.empty()) return JavaValue(info);
    std::vector<JavaValue> list;
    for (const FakeAndroidServices::Provider& p : providers) {
        JavaObject provider = NewOf(kProviderInfo);
        provider.Set("authority", p.authority);
        // With flags 8 the providers come with a null metaData; 136 adds the bundle, provided the
        // provider has a paths resource.
        if ((flags & GET_META_DATA) && p.pathsResource) {
            const JavaObject bundle = NewOf(kBundle);
            Put(bundle, kPathsMetaData, "putInt", JavaValue(*p.pathsResource));
            provider.Set("metaData", bundle);
        }
        list.emplace_back(provider);
    }
    info.Set("providers", JavaValue::ArrayOf(std::move(list)));
    return JavaValue(info);
}

// Turns a file into a content Uri for a provider that has a paths resource. The authority is
// checked before the file, so an unknown authority raises its own exception even when the file is
// null.
JavaValue UriForFile(const std::string& authority, const JavaValue& file) {
    bool known = false;
    {
        std::lock_guard lock(Mutex());
        for (const auto& p : S().providers) known = known || (p.authority == authority && p.pathsResource);
    }
    if (!known)
        throw JavaException("java.lang.IllegalArgumentException", "Couldn't find meta-data for provider with authority " + authority);
    if (file.IsNull()) NullArgument("FileProvider.getUriForFile", "File");
    // Removing "." and ".." first keeps a path such as "cache/../other/a.png" from counting as
    // inside the cache folder.
    const fs::path path = fs::absolute(file.Object().Get<std::string>("path")).lexically_normal();
    // The cache folder is tried first. Both helpers lock, so the mutex must be free here.
    for (const auto& [root, name] : {std::pair{FakeAndroidServices::CacheFolder(), "cache"},
                                     std::pair{FakeAndroidServices::FilesFolder(), "files"}}) {
        // Compares whole path parts: with root "/d/cache", "/d/cache/a/b.png" gives "a/b.png" and
        // a Uri ending in "/cache/a/b.png", while "/d/cache2/x.png" gives "../cache2/x.png" and is
        // turned down. An empty result means the two paths cannot be related.
        const fs::path relative = path.lexically_relative(fs::absolute(root).lexically_normal());
        if (!relative.empty() && *relative.begin() != "..")
            return JavaValue(NewUri("content://" + authority + "/" + name + "/" + relative.generic_string()));
    }
    throw JavaException("java.lang.IllegalArgumentException", "Failed to find configured root that contains " + path.string());
}

void DefinePackage() {
    JavaRuntime::Define(kProviderInfo).AddField("authority", "Ljava/lang/String;").AddField("metaData", "Landroid/os/Bundle;");
    JavaRuntime::Define(kPackageInfo)
        .AddField("packageName", "Ljava/lang/String;")
        .AddField("providers", "[Landroid/content/pm/ProviderInfo;");

    Definer(kPackageManager)
        .Method("getPackageInfo", "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;",
                [](const JavaObject&, Args a) { return PackageInfo(a[0].String(), a[1].Int()); })
        .Method("getLaunchIntentForPackage", "(Ljava/lang/String;)Landroid/content/Intent;",
                [](const JavaObject&, Args a) {
                    bool installed = false;
                    {
                        std::lock_guard lock(Mutex());
                        installed = std::ranges::find(S().installed, a[0].String()) != S().installed.end();
                    }
                    // Null tells the caller that the app is not installed, so no exception is
                    // raised here.
                    if (!installed) return JavaValue(nullptr);
                    // The intent carries the action alone; it does not name the package that was
                    // asked for.
                    return JavaValue(JavaClass(kIntent).New(std::string("android.intent.action.MAIN")));
                })
        .cls()
        .AddStaticField("GET_PROVIDERS", "I", JavaValue(GET_PROVIDERS))
        .AddStaticField("GET_META_DATA", "I", JavaValue(GET_META_DATA));

    Definer("android.content.res.Resources").Method("getResourceEntryName", "(I)Ljava/lang/String;", [](const JavaObject&, Args a) {
        std::lock_guard lock(Mutex());
        auto it = S().resourceNames.find(a[0].Int());
        // A number that SetProviders gave no name for raises the exception instead of answering
        // null.
        if (it == S().resourceNames.end())
            throw JavaException("android.content.res.Resources$NotFoundException", "Unable to find resource ID #" + std::to_string(a[0].Int()));
        return JavaValue(it->second);
    });

    Definer("android.content.ContentResolver").Method("getType", "(Landroid/net/Uri;)Ljava/lang/String;", [](const JavaObject&, Args a) {
        const std::string extension = fs::path(a[0].Object() ? UriText(a[0].Object()) : std::string()).extension().string();
        if (extension == ".png") return JavaValue("image/png");
        if (extension == ".jpg" || extension == ".jpeg") return JavaValue("image/jpeg");
        return JavaValue(nullptr);
    });

    Definer("android.support.v4.content.FileProvider")
        .Static("getUriForFile", "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;",
                [](const JavaObject&, Args a) { return UriForFile(a[1].String(), a[2]); });
}

// The managers, resolver and resources are made anew per call, so callers should not compare them
// by identity.
void DefineContexts() {
    Definer(kContext)
        .Method("getFilesDir", "()Ljava/io/File;",
                [](const JavaObject&, Args) { return JavaValue(NewFile(FakeAndroidServices::FilesFolder().string())); })
        .Method("getCacheDir", "()Ljava/io/File;",
                [](const JavaObject&, Args) { return JavaValue(NewFile(FakeAndroidServices::CacheFolder().string())); })
        .Method("getPackageName", "()Ljava/lang/String;",
                [](const JavaObject&, Args) { return JavaValue(FakeAndroidServices::PackageName); })
        .Method("getPackageManager", "()Landroid/content/pm/PackageManager;",
                [](const JavaObject&, Args) { return JavaValue(NewOf(kPackageManager)); })
        .Method("getContentResolver", "()Landroid/content/ContentResolver;",
                [](const JavaObject&, Args) { return JavaValue(NewOf("android.content.ContentResolver")); })
        .Method("getResources", "()Landroid/content/res/Resources;",
                [](const JavaObject&, Args) { return JavaValue(NewOf("android.content.res.Resources")); })
        .Method("getApplicationContext", "()Landroid/content/Context;",
                [](const JavaObject&, Args) { return JavaValue(JavaClass(kApplication).GetStatic<JavaObject>("sInstance")); })
        .Method("getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;",
                [](const JavaObject&, Args a) {
                    const std::string& name = a[0].String();
                    std::lock_guard lock(Mutex());
                    // Checked first, so a service switched off looks just like one this Context
                    // does not know.
                    if (S().switchedOff.contains(name)) return JavaValue(nullptr);
                    if (name == "alarm") return JavaValue(S().alarmManager);
                    if (name == "notification") return JavaValue(S().notificationManager);
                    return JavaValue(nullptr);
                })
        .Method("startActivity", "(Landroid/content/Intent;)V", [](const JavaObject&, Args a) {
            {
                // A planned failure comes before the null check and before anything is stored: the
                // attempt shows in the journal but not in StartedActivities. The inner braces
                // release the lock, which ReadIntent needs next.
                std::lock_guard lock(Mutex());
                if (S().failStarts > 0) {
                    --S().failStarts;
                    throw JavaException("android.content.ActivityNotFoundException", "No Activity found to handle Intent");
                }
            }
            if (a[0].IsNull()) NullArgument("startActivity", "Intent");
            IntentRecord intent = ReadIntent(a[0].Object());
            std::lock_guard lock(Mutex());
            S().started.push_back(std::move(intent));
            return JavaValue();
        });
    // Extending Context gives the application object the methods defined above.
    JavaRuntime::Define(kApplication).Extends(kContext);
    // The order matters: the class must exist to be instantiated, and the instance must exist to
    // become the value of its own static field, which getApplicationContext returns.
    const JavaObject application = NewOf(kApplication);
    JavaRuntime::Define(kApplication).AddStaticField("sInstance", "Landroid/app/Application;", application);
}

}  // namespace

// The pointer leads into this intent's extras, so it is valid while the intent lives and its
// extras are unchanged.
const Extra* FakeAndroidServices::Intent::Find(std::string_view key) const {
    for (const Extra& e : extras)
        if (e.key == key) return &e;
    return nullptr;
}

// Null for an intent that is not a chooser. Keep the copy from StartedActivities alive while using
// the result, which points inside it.
const FakeAndroidServices::Intent* FakeAndroidServices::Intent::Chosen() const {
    const Extra* e = Find(kExtraIntent);
    return e && !e->intent.empty() ? &e->intent.front() : nullptr;
}

void FakeAndroidServices::Install() {
    {
        std::lock_guard lock(Mutex());
        // Numbering goes on across the reset. With next at 40, a call numbered 39 that ends after
        // Install falls below firstCall and cannot write its result into a new entry.
        const std::uint64_t next = S().nextCall;
        // Alarms and pending intents go too; TakeSystem before and RestoreSystem after carry them
        // over, as a restart of the app would need.
        S() = ServicesState{};
        S().firstCall = S().nextCall = next;
    }
    DefineFilesAndSystem();
    DefineUriAndBundle();
    DefineIntent();
    DefineAlarmsAndNotifications();
    DefineDialogs();
    DefinePackage();
    DefineContexts();
    // Needs the classes defined above. One object per Install is shared, so getSystemService gives
    // the same manager at each call; before the assignments below it has an empty object to give.
    const JavaObject alarms = JavaClass(kAlarmManager).New();
    const JavaObject notifications = JavaClass(kNotificationManager).New();
    std::lock_guard lock(Mutex());
    S().alarmManager = alarms;
    S().notificationManager = notifications;
}

// ---- the journal

std::vector<FakeAndroidServices::Call> FakeAndroidServices::Journal() {
    // Returns a copy, so the caller can walk it while other threads go on journaling.
    std::lock_guard lock(Mutex());
    return S().journal;
}

std::vector<FakeAndroidServices::Call> FakeAndroidServices::Calls(std::string_view className, std::string_view method) {
    std::vector<Call> out;
    // The loop keeps the temporary copy alive, so matching entries can be moved out of it without
    // touching the real journal.
    for (Call& call : Journal())
        if (call.className == className && call.method == method) out.push_back(std::move(call));
    return out;
}

int FakeAndroidServices::Count(std::string_view className, std::string_view method) {
    return static_cast<int>(Calls(className, method).size());
}

void FakeAndroidServices::ClearJournal() {
    std::lock_guard lock(Mutex());
    S().journal.clear();
    // Raising firstCall to the next number makes Finish ignore calls still running: if call 4 is
    // open and the next is 5, the result of 4 is dropped.
    S().firstCall = S().nextCall;
}

// The short text used for results in the journal. It locks for a bundle, so call it with the mutex
// free.
std::string FakeAndroidServices::Describe(const JavaValue& v) {
    if (v.kind() != JavaValue::Kind::Object) return v.ToString();
    const JavaObject object = v.Object();
    if (object.IsInstanceOf(kUri)) return UriText(object);
    if (object.IsInstanceOf(kIntent)) {
        const std::string component = object.Get<std::string>("mComponent");
        // The component is preferred, as an intent built for a class has no action; otherwise the
        // action is shown.
        return "Intent(" + (component.empty() ? object.Get<std::string>("mAction") : component) + ", " +
               UriText(object.Get<JavaObject>("mData")) + ")";
    }
    if (object.IsInstanceOf(kPendingIntent)) return "PendingIntent#" + std::to_string(object.Get<std::int32_t>("mToken"));
    if (object.IsInstanceOf(kBundle)) {
        std::lock_guard lock(Mutex());
        return "Bundle(" + std::to_string(S().bundles[IdOf(object)].size()) + ")";
    }
    return object.ClassName();
}

// ---- system services

void FakeAndroidServices::SetServiceAvailable(std::string_view name, bool available) {
    std::lock_guard lock(Mutex());
    if (available) {
        // Found by string_view and erased by iterator, which needs no temporary string. Switching
        // on a service that was not off changes nothing.
        if (auto it = S().switchedOff.find(name); it != S().switchedOff.end()) S().switchedOff.erase(it);
    } else {
        S().switchedOff.emplace(name);
    }
}

std::vector<FakeAndroidServices::Alarm> FakeAndroidServices::Alarms() {
    std::lock_guard lock(Mutex());
    return S().system.alarms;
}

std::size_t FakeAndroidServices::AlarmCount() {
    std::lock_guard lock(Mutex());
    return S().system.alarms.size();
}

std::vector<FakeAndroidServices::PendingIntent> FakeAndroidServices::PendingIntents() {
    std::lock_guard lock(Mutex());
    return S().system.pendingIntents;
}

// Despite its name it copies: the current state stays in place until Install or RestoreSystem
// replaces it.
FakeAndroidServices::System FakeAndroidServices::TakeSystem() {
    std::lock_guard lock(Mutex());
    return S().system;
}

// Replaces pending intents, alarms and the token counter together, so restored tokens stay valid
// and new ones do not collide with them.
void FakeAndroidServices::RestoreSystem(System system) {
    std::lock_guard lock(Mutex());
    S().system = std::move(system);
}

// ---- folders

void FakeAndroidServices::SetFolders(fs::path files, fs::path cache) {
    // From here on both defaults are out of use until the next Install.
    std::lock_guard lock(Mutex());
    S().files = std::move(files);
    S().cache = std::move(cache);
}

fs::path FakeAndroidServices::FilesFolder() { return Folder(&ServicesState::files, "files"); }

fs::path FakeAndroidServices::CacheFolder() { return Folder(&ServicesState::cache, "cache"); }

// ---- dialogs

std::vector<FakeAndroidServices::Dialog> FakeAndroidServices::Dialogs() {
    std::lock_guard lock(Mutex());
    std::vector<Dialog> out;
    for (const DialogRecord& r : S().dialogs) out.push_back(r.dialog);
    return out;
}

// Acts as the user pressing a button. It returns false when the dialog is not open or the button
// has no listener.
bool FakeAndroidServices::Press(std::size_t index, int which) {
    JavaObject listener, dialog;
    {
        std::lock_guard lock(Mutex());
        if (index >= S().dialogs.size()) return false;
        DialogRecord& r = S().dialogs[index];
        auto it = r.clickListeners.find(which);
        if (!r.dialog.shown || r.dialog.dismissed || it == r.clickListeners.end() || !it->second) return false;
        listener = it->second;
        dialog = r.object;
        // Marked closed before the listener runs, so the listener sees it closed and a second
        // Press is refused.
        r.dialog.dismissed = true;
    }
    // Called after the lock is released, because the listener may call Java methods that are
    // journaled here.
    listener.CallWithSignature("onClick", "(Landroid/content/DialogInterface;I)V", dialog, which);
    return true;
}

// Acts as the back key. A dialog that is not cancelable stays open and gives false; one without a
// cancel listener still closes and gives true.
bool FakeAndroidServices::Back(std::size_t index) {
    JavaObject listener, dialog;
    {
        std::lock_guard lock(Mutex());
        if (index >= S().dialogs.size()) return false;
        DialogRecord& r = S().dialogs[index];
        if (!r.dialog.shown || r.dialog.dismissed || !r.dialog.cancelable) return false;
        r.dialog.dismissed = true;
        listener = r.cancelListener;
        dialog = r.object;
    }
    if (listener) listener.CallWithSignature("onCancel", "(Landroid/content/DialogInterface;)V", dialog);
    return true;
}

// Sets the countdown rather than adding to it, so 0 ends the failures.
void FakeAndroidServices::FailBuilders(int count) {
    std::lock_guard lock(Mutex());
    S().failBuilders = count;
}

// ---- the package and the activities started

void FakeAndroidServices::SetProviders(std::vector<Provider> providers, std::map<std::int32_t, std::string> resourceNames) {
    std::lock_guard lock(Mutex());
    S().providers = std::move(providers);
    S().resourceNames = std::move(resourceNames);
}

void FakeAndroidServices::SetInstalled(std::vector<std::string> packages) {
    std::lock_guard lock(Mutex());
    S().installed = std::move(packages);
}

// In starting order, without the attempts that threw.
std::vector<FakeAndroidServices::Intent> FakeAndroidServices::StartedActivities() {
    std::lock_guard lock(Mutex());
    return S().started;
}

void FakeAndroidServices::FailStartActivity(int count) {
    std::lock_guard lock(Mutex());
    S().failStarts = count;
}

}  // namespace engine
