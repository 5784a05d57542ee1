/*
 * Defines in-memory versions of a set of Android classes, so that code calling them through the
 * Java runtime can run headless and be inspected by tests. Install clears one shared state and
 * then defines the classes; their bodies read and write that state, and the static functions set
 * it up beforehand or read it afterwards. A call on a method defined through Definer is first
 * written to the journal and then runs its body, which may change a dialog record, add a started
 * activity or throw a configured failure. A single non-recursive mutex guards the state, and
 * journaling takes it too, so nothing here may construct or call a journaled Java object while
 * holding it.
 */
#include "platform/sdk/FakeAndroidServices.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Threads.h"
#include "platform/framework/BrakkenApp.h"

namespace {

namespace fs = std::filesystem;
using engine::JavaObject;
using engine::JavaValue;
using Args = std::span<const JavaValue>;

// These two are bit flags tested separately in getPackageInfo and also exported as static fields
// of PackageManager, so callers and the body share one definition.
constexpr std::int32_t GET_PROVIDERS = 8;
constexpr std::int32_t GET_META_DATA = 128;
constexpr const char* kPathsMetaData = "android.support.FILE_PROVIDER_PATHS";

// Keeps the part a test may read (dialog) apart from the Java objects that Press and Back need.
// Dialogs() hands out only the first part.
struct DialogRecord {
    FakeAndroidServices::Dialog dialog;
    JavaObject object;
    // Keyed by the same button number as dialog.buttons; setButton writes both maps together. An
    // entry can hold a null listener.
    std::map<int, JavaObject> clickListeners;
    JavaObject cancelListener;
};

// What Install resets.
struct AndroidState {
    std::vector<FakeAndroidServices::Call> journal;
    std::vector<DialogRecord> dialogs;
    std::vector<FakeAndroidServices::Intent> started;
    std::vector<FakeAndroidServices::Provider> providers;
    std::map<std::int32_t, std::string> resourceNames;
    std::vector<std::string> installed;
    // Counts down by one at each forced failure; zero or less means that calls succeed.
    int failBuilders = 0;
    int failStarts = 0;
    // Without a value the getter falls back to a folder under the engine's data path. An empty
    // path still counts as a value.
    std::optional<fs::path> files, cache;
};

// The UI thread and the main thread both call in.
std::mutex& Mutex() {
    // A function-local static is built on first use and thread-safely, so it does not depend on
    // the order in which globals of different source files are initialised.
    static std::mutex mutex;
    return mutex;
}
AndroidState& S() {
    static AndroidState state;
    return state;
}

// Initialising this constant registers Install during static initialisation, with no call needed
// elsewhere. Only the function's address is stored at that point; no class is defined yet. The
// value itself is not read, hence maybe_unused.
[[maybe_unused]] const bool g_StandIn = [] {
    engine::JavaRuntime::AddStandIn(&FakeAndroidServices::Install);
    return true;
}();

void Record(const std::string& className, const std::string& method, Args args) {
    // The arguments are copied because the span only views the caller's values, and the thread
    // name is taken here because this still runs on the calling thread. Building the entry before
    // locking keeps the lock to a single push.
    FakeAndroidServices::Call call{className, method, std::vector<JavaValue>(args.begin(), args.end()),
                                   engine::Threads::CurrentName()};
    std::lock_guard lock(Mutex());
    S().journal.push_back(std::move(call));
}

// A journaled method: the class's name and the method's are recorded before the body runs.
class Definer {
public:
    explicit Definer(const std::string& name) : m_Name(name), m_Class(engine::JavaRuntime::Define(name)) {}
    // Gives the bare class for fields, supertypes and interfaces. It ends a Definer chain, so
    // methods added after it would not be journaled.
    engine::FakeJavaClass& cls() { return m_Class; }
    Definer& Method(const std::string& method, const std::string& signature, engine::FakeJavaClass::Body body) {
        m_Class.AddMethod(method, signature, Journaled(method, std::move(body)));
        return *this;
    }
    Definer& Static(const std::string& method, const std::string& signature, engine::FakeJavaClass::Body body) {
        m_Class.AddStaticMethod(method, signature, Journaled(method, std::move(body)));
        return *this;
    }
    Definer& Constructor(const std::string& signature, engine::FakeJavaClass::Body body) {
        m_Class.AddConstructor(signature, Journaled("<init>", std::move(body)));
        return *this;
    }

private:
    engine::FakeJavaClass::Body Journaled(const std::string& method, engine::FakeJavaClass::Body body) {
        // Name, method and body are captured by value because the closure outlives the Definer,
        // which is often a temporary. Recording comes before the body, so a call that throws is in
        // the journal too. The name is that of the defining class: startActivity as defined here
        // is filed under android.content.Context even when called on an Activity.
        return [name = m_Name, method, body = std::move(body)](const JavaObject& self, Args args) {
            Record(name, method, args);
            return body(self, args);
        };
    }
    std::string m_Name;
    engine::FakeJavaClass& m_Class;
};

// A configured folder wins over the fallback. The folder is created on request; a failure to
// create it is dropped and the path is returned all the same.
fs::path Folder(const std::optional<fs::path>& set, fs::path fallback) {
    fs::path folder = set ? *set : std::move(fallback);
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

// Runs the journaled File constructor, so it adds an "<init>" entry and must not be called with
// the mutex held.
JavaObject NewFile(const std::string& path) { return engine::JavaClass("java.io.File").New(path); }

// Fills the field directly on a bare instance, as Uri has no constructor defined here. Making a
// Uri this way leaves no journal entry of its own.
JavaObject NewUri(const std::string& text) {
    JavaObject uri = engine::JavaRuntime::NewInstance(engine::JavaRuntime::Find("android.net.Uri"));
    uri.Set("uriString", text);
    return uri;
}

// Keeps a Java null apart from an empty text: null becomes nullopt, while an empty string stays a
// value.
std::optional<std::string> OptionalText(const JavaValue& v) {
    if (v.IsNull()) return std::nullopt;
    return v.String();
}

// Key, value, key, value ... of an Object[] field.
std::vector<JavaValue> Pairs(const JavaObject& self, const char* field) {
    const JavaValue v = self.Get<JavaValue>(field);
    // A field that was never set reads as null and counts as an empty list.
    if (v.IsNull()) return {};
    // Hands out a copy, so changes reach the object only when the caller sets the field again, as
    // PutPair does.
    return *v.Array();
}

// Gives the flat array the behaviour of a map that keeps insertion order. With [a, 1, b, 2],
// putting a=3 gives [a, 3, b, 2], and putting c=4 then appends to give [a, 3, b, 2, c, 4].
void PutPair(const JavaObject& self, const char* field, const std::string& key, JavaValue value) {
    std::vector<JavaValue> pairs = Pairs(self, field);
    bool replaced = false;
    // Writing the bound as i + 1 < size avoids the unsigned wrap that size - 1 would have on an
    // empty list, and skips a trailing key without a value.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs[i].String() == key) {
            // The value is copied, not moved, because the loop runs on and would need it again for
            // a second match.
            pairs[i + 1] = value;
            replaced = true;
        }
    if (!replaced) {
        pairs.emplace_back(key);
        pairs.push_back(std::move(value));
    }
    self.Set(field, JavaValue::ArrayOf(std::move(pairs)));
}

// Turns a Java intent into a plain snapshot that later changes to the Java object cannot alter. A
// chooser around a SEND intent with a stream Uri becomes action CHOOSER with chooserTitle set, and
// inner[0] has action SEND and the Uri's text under the stream key. The thread is left for the
// caller to fill in, so it stays empty on inner intents.
FakeAndroidServices::Intent ReadIntent(const JavaObject& intent) {
    FakeAndroidServices::Intent out;
    out.action = intent.Get<std::string>("mAction");
    // Without a Uri the data stays nullopt, so a test can tell "no data" from an empty address.
    if (const JavaObject data = intent.Get<JavaObject>("mData")) out.data = data.Get<std::string>("uriString");
    out.type = OptionalText(intent.Get<JavaValue>("mType"));
    out.flags = intent.Get<std::int32_t>("mFlags");
    const std::vector<JavaValue> pairs = Pairs(intent, "mExtras");
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const std::string& key = pairs[i].String();
        const JavaValue& value = pairs[i + 1];
        if (const JavaObject object = value.Object(); object && object.IsInstanceOf("android.content.Intent")) {
            // A wrapped intent goes to inner only and does not show up in extras. The recursion
            // handles an intent wrapped at any depth.
            out.inner.push_back(ReadIntent(object));
        } else if (object && object.IsInstanceOf("android.net.Uri")) {
            out.extras[key] = JavaValue(object.Get<std::string>("uriString"));
        } else {
            out.extras[key] = value;
        }
        // The title was also stored in extras by the last branch above, so it can be read from
        // both places.
        if (key == "android.intent.extra.TITLE") out.chooserTitle = value.String();
    }
    return out;
}

void DefineFilesAndUris() {
    Definer("java.io.File")
        .Constructor("(Ljava/lang/String;)V",
                     [](const JavaObject& self, Args a) {
                         self.Set("path", a[0]);
                         return JavaValue();
                     })
        .Constructor("(Ljava/io/File;Ljava/lang/String;)V",
                     [](const JavaObject& self, Args a) {
                         // Joined by the rules of std::filesystem: "/data" with "a.png" gives
                         // "/data/a.png", while an absolute second part replaces the first.
                         self.Set("path", (fs::path(a[0].Object().Get<std::string>("path")) / a[1].String()).string());
                         return JavaValue();
                     })
        .Method("getPath", "()Ljava/lang/String;", [](const JavaObject& self, Args) { return self.Get<JavaValue>("path"); })
        .Method("getAbsolutePath", "()Ljava/lang/String;",
                [](const JavaObject& self, Args) {
                    // A relative path is resolved against the process's current working directory;
                    // the file need not exist.
                    return JavaValue(fs::absolute(self.Get<std::string>("path")).string());
                })
        .Method("exists", "()Z", [](const JavaObject& self, Args) {
            // With an error code passed in, a path that cannot be examined reads as not existing
            // instead of throwing a C++ exception into the caller.
            std::error_code ec;
            return JavaValue(fs::exists(self.Get<std::string>("path"), ec));
        });
    engine::JavaRuntime::Define("java.io.File").AddField("path", "Ljava/lang/String;");

    // Uri and Intent both implement this interface, which matches the putExtra overload taking a
    // Parcelable.
    engine::JavaRuntime::Define("android.os.Parcelable").MakeInterface();
    Definer("android.net.Uri")
        .Static("parse", "(Ljava/lang/String;)Landroid/net/Uri;", [](const JavaObject&, Args a) { return JavaValue(NewUri(a[0].String())); })
        .Method("toString", "()Ljava/lang/String;", [](const JavaObject& self, Args) { return self.Get<JavaValue>("uriString"); })
        .cls()
        .Implements("android.os.Parcelable")
        .AddField("uriString", "Ljava/lang/String;");
}

void DefineIntent() {
    // Wraps the receiver so that setters return the same intent and can be chained. The bodies
    // capture it by value because this local is gone once the function returns.
    auto self = [](const JavaObject& s) { return JavaValue(s); };
    Definer intent("android.content.Intent");
    intent.cls()
        .AddField("mAction", "Ljava/lang/String;")
        .AddField("mType", "Ljava/lang/String;")
        .AddField("mData", "Landroid/net/Uri;")
        .AddField("mFlags", "I")
        .AddField("mExtras", "[Ljava/lang/Object;")
        .AddStaticField("ACTION_MAIN", "Ljava/lang/String;", JavaValue("android.intent.action.MAIN"))
        .AddStaticField("ACTION_VIEW", "Ljava/lang/String;", JavaValue("android.intent.action.VIEW"))
        .AddStaticField("ACTION_SEND", "Ljava/lang/String;", JavaValue("android.intent.action.SEND"))
        .AddStaticField("ACTION_CHOOSER", "Ljava/lang/String;", JavaValue("android.intent.action.CHOOSER"))
        .AddStaticField("EXTRA_STREAM", "Ljava/lang/String;", JavaValue("android.intent.extra.STREAM"))
        .AddStaticField("EXTRA_TEXT", "Ljava/lang/String;", JavaValue("android.intent.extra.TEXT"))
        .AddStaticField("EXTRA_SUBJECT", "Ljava/lang/String;", JavaValue("android.intent.extra.SUBJECT"))
        .AddStaticField("EXTRA_INTENT", "Ljava/lang/String;", JavaValue("android.intent.extra.INTENT"))
        .AddStaticField("EXTRA_TITLE", "Ljava/lang/String;", JavaValue("android.intent.extra.TITLE"))
        .AddStaticField("FLAG_GRANT_READ_URI_PERMISSION", "I", JavaValue(std::int32_t{1}))
        .AddStaticField("FLAG_ACTIVITY_NEW_TASK", "I", JavaValue(std::int32_t{0x10000000}));
    intent.Constructor("()V", [](const JavaObject&, Args) { return JavaValue(); })
        .Constructor("(Ljava/lang/String;)V",
                     [](const JavaObject& s, Args a) {
                         s.Set("mAction", a[0]);
                         return JavaValue();
                     })
        .Constructor("(Ljava/lang/String;Landroid/net/Uri;)V",
                     [](const JavaObject& s, Args a) {
                         s.Set("mAction", a[0]);
                         s.Set("mData", a[1]);
                         return JavaValue();
                     })
        .Method("setAction", "(Ljava/lang/String;)Landroid/content/Intent;",
                [self](const JavaObject& s, Args a) {
                    s.Set("mAction", a[0]);
                    return self(s);
                })
        .Method("setType", "(Ljava/lang/String;)Landroid/content/Intent;",
                [self](const JavaObject& s, Args a) {
                    s.Set("mType", a[0]);
                    return self(s);
                })
        .Method("addFlags", "(I)Landroid/content/Intent;",
                [self](const JavaObject& s, Args a) {
                    // Flags accumulate rather than replace: 1 followed by 0x10000000 leaves
                    // 0x10000001.
                    s.Set("mFlags", s.Get<std::int32_t>("mFlags") | a[0].Int());
                    return self(s);
                })
        .Method("putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
                [self](const JavaObject& s, Args a) {
                    // Both putExtra overloads write to the same list, so a text and a Parcelable
                    // under one key replace each other.
                    PutPair(s, "mExtras", a[0].String(), a[1]);
                    return self(s);
                })
        .Method("putExtra", "(Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent;",
                [self](const JavaObject& s, Args a) {
                    PutPair(s, "mExtras", a[0].String(), a[1]);
                    return self(s);
                })
        .Static("createChooser", "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;",
                [](const JavaObject&, Args a) {
                    // Goes through the String constructor, so the journal shows createChooser
                    // followed by an "<init>". The two extras below are written directly and leave
                    // no putExtra entries.
                    JavaObject chooser = engine::JavaClass("android.content.Intent").New(std::string("android.intent.action.CHOOSER"));
                    PutPair(chooser, "mExtras", "android.intent.extra.INTENT", a[0]);
                    PutPair(chooser, "mExtras", "android.intent.extra.TITLE", a[1]);
                    return JavaValue(chooser);
                });
    engine::JavaRuntime::Define("android.content.Intent").Implements("android.os.Parcelable");
}

void DefineDialogs() {
    // The listeners' onClick and onCancel take a DialogInterface; AlertDialog gets that type
    // through Dialog, so Press and Back can pass the dialog itself.
    engine::JavaRuntime::Define("android.app.Dialog").Implements("android.content.DialogInterface");
    // Finds the record behind a Java dialog and applies the change under the lock. The change must
    // therefore not call a journaled method, or the thread would block on its own mutex.
    auto withRecord = [](const JavaObject& self, auto&& change) {
        std::lock_guard lock(Mutex());
        // A negative index turns into a huge unsigned number and fails the bounds check below, so
        // such a call changes nothing.
        const auto index = static_cast<std::size_t>(self.Get<std::int32_t>("mIndex"));
        if (index < S().dialogs.size()) change(S().dialogs[index]);
        return JavaValue();
    };
    Definer("android.app.AlertDialog")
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
                        // Setting the same button number again replaces both text and listener. A
                        // null listener still gives a visible button, but Press then returns false
                        // for it.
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
                        // Passing null removes the listener and clears the flag, keeping the
                        // public record in step with the private one.
                        r.dialog.hasCancelListener = !a[0].IsNull();
                    });
                })
        .Method("show", "()V",
                [withRecord](const JavaObject& s, Args) {
                    return withRecord(s, [&](DialogRecord& r) {
                        r.dialog.shown = true;
                        r.dialog.thread = engine::Threads::CurrentName();
                    });
                })
        .Method("dismiss", "()V",
                [withRecord](const JavaObject& s, Args) {
                    // Nothing sets this back to false, so Press and Back return false for the
                    // dialog from here on, even after another show.
                    return withRecord(s, [&](DialogRecord& r) { r.dialog.dismissed = true; });
                })
        .cls()
        .Extends("android.app.Dialog")
        .AddField("mIndex", "I");

    Definer("android.app.AlertDialog$Builder")
        .Constructor("(Landroid/content/Context;)V",
                     [](const JavaObject& self, Args a) {
                         self.Set("mContext", a[0]);
                         return JavaValue();
                     })
        .Method("create", "()Landroid/app/AlertDialog;",
                [](const JavaObject&, Args) {
                    JavaObject dialog = engine::JavaRuntime::NewInstance(engine::JavaRuntime::Find("android.app.AlertDialog"));
                    std::lock_guard lock(Mutex());
                    // A forced failure uses up one count and adds no record, so it takes no index.
                    // With a count of 2 and no dialogs yet, the first two calls throw and the
                    // third dialog gets index 0. The guard releases the mutex when the exception
                    // leaves.
                    if (S().failBuilders > 0) {
                        --S().failBuilders;
                        throw engine::JavaException("java.lang.RuntimeException", "the dialog could not be built");
                    }
                    // The size before the push is the new record's position. Records are only
                    // appended until Install clears the list, so the index stays valid and is also
                    // the one Press and Back expect.
                    dialog.Set("mIndex", static_cast<std::int32_t>(S().dialogs.size()));
                    S().dialogs.push_back(DialogRecord{{}, dialog, {}, {}});
                    return JavaValue(dialog);
                })
        .cls()
        .AddField("mContext", "Landroid/content/Context;");
}

void DefinePackage() {
    Definer("android.os.Bundle")
        .Method("getInt", "(Ljava/lang/String;)I",
                [](const JavaObject& self, Args a) {
                    const std::vector<JavaValue> pairs = Pairs(self, "mMap");
                    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
                        if (pairs[i].String() == a[0].String()) return JavaValue(pairs[i + 1].Int());
                    // A missing key yields 0, which the caller cannot tell from a stored 0.
                    return JavaValue(std::int32_t{0});
                })
        .cls()
        .AddField("mMap", "[Ljava/lang/Object;");
    engine::JavaRuntime::Define("android.content.pm.ProviderInfo")
        .AddField("authority", "Ljava/lang/String;")
        .AddField("metaData", "Landroid/os/Bundle;");
    engine::JavaRuntime::Define("android.content.pm.PackageInfo")
        .AddField("packageName", "Ljava/lang/String;")
        .AddField("providers", "[Landroid/content/pm/ProviderInfo;");

    Definer("android.content.pm.PackageManager")
        .Method("getPackageInfo", "(Ljava/lang/String;I)Landroid/content/pm/PackageInfo;",
                [](const JavaObject&, Args a) {
                    // Only the app's own identifier is known here; SetInstalled has no effect on
                    // this method.
                    if (a[0].String() != Brakken::BrakkenApp::ApplicationIdentifier())
                        throw engine::JavaException("android.content.pm.PackageManager$NameNotFoundException", a[0].String());
                    std::vector<FakeAndroidServices::Provider> providers;
                    {
                        std::lock_guard lock(Mutex());
                        // Works on a copy so that the mutex is not held while the Java objects are
                        // built.
                        providers = S().providers;
                    }
                    JavaObject info = engine::JavaRuntime::NewInstance(engine::JavaRuntime::Find("android.content.pm.PackageInfo"));
                    info.Set("packageName", a[0]);
                    const std::int32_t flags = a[1].Int();
                    // The field stays null when providers were not asked for or none are
                    // configured, so readers must expect null rather than an empty array. Flags 8
                    // | 128 = 136 give providers with meta-data, 8 gives them without, and 128
                    // alone gives no providers.
                    if ((flags & GET_PROVIDERS) && !providers.empty()) {
                        std::vector<JavaValue> list;
                        for (const FakeAndroidServices::Provider& p : providers) {
                            JavaObject provider = engine::JavaRuntime::NewInstance(engine::JavaRuntime::Find("android.content.pm.ProviderInfo"));
                            provider.Set("authority", p.authority);
                            if ((flags & GET_META_DATA) && p.pathsResource) {
                                JavaObject bundle = engine::JavaRuntime::NewInstance(engine::JavaRuntime::Find("android.os.Bundle"));
                                // Stores the resource id under the key that Bundle.getInt later
                                // looks up; the id in turn leads to a name through
                                // getResourceEntryName.
                                PutPair(bundle, "mMap", kPathsMetaData, JavaValue(*p.pathsResource));
                                provider.Set("metaData", bundle);
                            }
                            list.emplace_back(provider);
                        }
                        info.Set("providers", JavaValue::ArrayOf(std::move(list)));
                    }
                    return JavaValue(info);
                })
        .Method("getLaunchIntentForPackage", "(Ljava/lang/String;)Landroid/content/Intent;",
                [](const JavaObject&, Args a) {
                    bool installed = false;
                    {
                        std::lock_guard lock(Mutex());
                        installed = std::ranges::find(S().installed, a[0].String()) != S().installed.end();
                    }
                    if (!installed) return JavaValue(nullptr);
                    // The mutex was released above because this constructor is journaled and takes
                    // it again. The intent carries only the MAIN action, not the package name.
                    return JavaValue(engine::JavaClass("android.content.Intent").New(std::string("android.intent.action.MAIN")));
                })
        .cls()
        .AddStaticField("GET_PROVIDERS", "I", JavaValue(GET_PROVIDERS))
        .AddStaticField("GET_META_DATA", "I", JavaValue(GET_META_DATA));

    Definer("android.content.res.Resources").Method("getResourceEntryName", "(I)Ljava/lang/String;", [](const JavaObject&, Args a) {
        std::lock_guard lock(Mutex());
        auto it = S().resourceNames.find(a[0].Int());
        if (it == S().resourceNames.end())
            throw engine::JavaException("android.content.res.Resources$NotFoundException", "Unable to find resource ID #" + std::to_string(a[0].Int()));
        return JavaValue(it->second);
    });

    Definer("android.content.ContentResolver").Method("getType", "(Landroid/net/Uri;)Ljava/lang/String;", [](const JavaObject&, Args a) {
        // A null Uri gives an empty text, which has no extension and so ends in a null type.
        const std::string text = a[0].Object() ? a[0].Object().Get<std::string>("uriString") : std::string();
        const std::string extension = fs::path(text).extension().string();
        // The comparison is case-sensitive: "shot.png" gives image/png, while "shot.PNG" gives
        // null.
        if (extension == ".png") return JavaValue("image/png");
        if (extension == ".jpg" || extension == ".jpeg") return JavaValue("image/jpeg");
        return JavaValue(nullptr);
    });

    Definer("android.support.v4.content.FileProvider")
        .Static("getUriForFile", "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;",
                [](const JavaObject&, Args a) {
                    const std::string authority = a[1].String();
                    bool known = false;
                    {
                        std::lock_guard lock(Mutex());
                        // An authority that is configured without a paths resource is treated like
                        // an unknown one.
                        for (const auto& p : S().providers) known = known || (p.authority == authority && p.pathsResource);
                    }
                    if (!known) throw engine::JavaException("java.lang.IllegalArgumentException", "Couldn't find meta-data for provider with authority " + authority);
                    // Normalising first resolves ".." in the text, so "cache/../b.png" is judged
                    // as lying outside the cache folder. Symbolic links are not followed.
                    const fs::path file = fs::absolute(a[2].Object().Get<std::string>("path")).lexically_normal();
                    // The cache folder is tried first, which decides the name if one folder lies
                    // inside the other.
                    for (const auto& [root, name] : {std::pair{FakeAndroidServices::CacheFolder(), "cache"},
                                                     std::pair{FakeAndroidServices::FilesFolder(), "files"}}) {
                        const fs::path relative = file.lexically_relative(fs::absolute(root).lexically_normal());
                        if (!relative.empty() && *relative.begin() != "..")
                            return JavaValue(NewUri("content://" + authority + "/" + name + "/" + relative.generic_string()));
                    }
                    throw engine::JavaException("java.lang.IllegalArgumentException",
                                                "Failed to find configured root that contains " + file.string());
                });

    // The message is kept only as journal arguments; nothing is printed.
    Definer("android.util.Log").Static("i", "(Ljava/lang/String;Ljava/lang/String;)I", [](const JavaObject&, Args) {
        return JavaValue(std::int32_t{0});
    });
}

void DefineContexts() {
    Definer context("android.content.Context");
    // Makes a new object at each call. The managers hold no fields of their own and read the
    // shared state, so different instances behave alike.
    auto newOf = [](const char* name) { return JavaValue(engine::JavaRuntime::NewInstance(engine::JavaRuntime::Find(name))); };
    context
        .Method("getFilesDir", "()Ljava/io/File;",
                [](const JavaObject&, Args) { return JavaValue(NewFile(FakeAndroidServices::FilesFolder().string())); })
        .Method("getCacheDir", "()Ljava/io/File;",
                [](const JavaObject&, Args) { return JavaValue(NewFile(FakeAndroidServices::CacheFolder().string())); })
        .Method("getPackageName", "()Ljava/lang/String;",
                [](const JavaObject&, Args) { return JavaValue(Brakken::BrakkenApp::ApplicationIdentifier()); })
        .Method("getPackageManager", "()Landroid/content/pm/PackageManager;",
                [newOf](const JavaObject&, Args) { return newOf("android.content.pm.PackageManager"); })
        .Method("getContentResolver", "()Landroid/content/ContentResolver;",
                [newOf](const JavaObject&, Args) { return newOf("android.content.ContentResolver"); })
        .Method("getResources", "()Landroid/content/res/Resources;",
                [newOf](const JavaObject&, Args) { return newOf("android.content.res.Resources"); })
        .Method("getApplicationContext", "()Landroid/content/Context;",
                [](const JavaObject&, Args) {
                    // Looked up when called, so it returns the one application object that the
                    // latest Install created.
                    return JavaValue(engine::JavaClass("android.app.Application").GetStatic<JavaObject>("sInstance"));
                })
        .Method("startActivity", "(Landroid/content/Intent;)V", [](const JavaObject&, Args a) {
            {
                std::lock_guard lock(Mutex());
                // Checked before the intent is looked at, so a forced failure uses up its count
                // even for a null intent. Failed starts are not listed in started.
                if (S().failStarts > 0) {
                    --S().failStarts;
                    throw engine::JavaException("android.content.ActivityNotFoundException", "No Activity found to handle Intent");
                }
            }
            if (a[0].IsNull()) throw engine::JavaException("java.lang.NullPointerException", "startActivity without an intent");
            // The snapshot is taken without the lock, which is held again only for the push.
            FakeAndroidServices::Intent intent = ReadIntent(a[0].Object());
            intent.thread = engine::Threads::CurrentName();
            std::lock_guard lock(Mutex());
            S().started.push_back(std::move(intent));
            return JavaValue();
        });
    engine::JavaRuntime::Define("android.app.Activity").Extends("android.content.Context");
    engine::JavaRuntime::Define("android.app.Application").Extends("android.content.Context");
    // Created after Application has been given its parent class, then published as the static
    // field that getApplicationContext reads.
    JavaObject application = engine::JavaRuntime::NewInstance(engine::JavaRuntime::Find("android.app.Application"));
    engine::JavaRuntime::Define("android.app.Application").AddStaticField("sInstance", "Landroid/app/Application;", application);
}

}  // namespace

void FakeAndroidServices::Install() {
    {
        std::lock_guard lock(Mutex());
        // Drops journal, dialogs, providers, packages, failure counts and folders at once, so a
        // test has to configure these after Install and not before.
        S() = AndroidState{};
    }
    DefineFilesAndUris();
    DefineIntent();
    DefineDialogs();
    DefinePackage();
    DefineContexts();
}

std::vector<FakeAndroidServices::Call> FakeAndroidServices::Journal() {
    std::lock_guard lock(Mutex());
    return S().journal;
}

std::vector<FakeAndroidServices::Call> FakeAndroidServices::Calls(std::string_view className, std::string_view method) {
    std::vector<Call> out;
    // Journal() returns a copy, so moving entries out of it leaves the stored journal intact.
    // Names are compared exactly and no parent classes are considered.
    for (Call& call : Journal())
        if (call.className == className && call.method == method) out.push_back(std::move(call));
    return out;
}

// Clears the journal only; dialog records, and with them their indices, and started activities
// remain.
void FakeAndroidServices::ClearJournal() {
    std::lock_guard lock(Mutex());
    S().journal.clear();
}

// Replaces both folders together. Neither is created here; that happens when its getter is next
// called.
void FakeAndroidServices::SetFolders(fs::path files, fs::path cache) {
    std::lock_guard lock(Mutex());
    S().files = std::move(files);
    S().cache = std::move(cache);
}

fs::path FakeAndroidServices::FilesFolder() {
    std::optional<fs::path> set;
    {
        std::lock_guard lock(Mutex());
        // Copied out so that the directory is created without holding the mutex.
        set = S().files;
    }
    return Folder(set, engine::Application::persistentDataPath() / "files");
}

fs::path FakeAndroidServices::CacheFolder() {
    std::optional<fs::path> set;
    {
        std::lock_guard lock(Mutex());
        set = S().cache;
    }
    return Folder(set, engine::Application::persistentDataPath() / "cache");
}

// Positions in the result are the indices to pass to Press and Back. The copies do not follow
// later changes, so call again after an action.
std::vector<FakeAndroidServices::Dialog> FakeAndroidServices::Dialogs() {
    std::lock_guard lock(Mutex());
    std::vector<Dialog> out;
    for (const DialogRecord& r : S().dialogs) out.push_back(r.dialog);
    return out;
}

// Copies listener and dialog out under the lock and calls back only after releasing it, because a
// listener may well call dismiss, show or another journaled method that locks the same mutex.
bool FakeAndroidServices::Press(std::size_t index, int which) {
    JavaObject listener, dialog;
    {
        std::lock_guard lock(Mutex());
        if (index >= S().dialogs.size()) return false;
        DialogRecord& r = S().dialogs[index];
        auto it = r.clickListeners.find(which);
        // A button can be pressed only while its dialog is on screen: shown, not yet dismissed,
        // and with a listener that is not null.
        if (!r.dialog.shown || r.dialog.dismissed || it == r.clickListeners.end() || !it->second) return false;
        listener = it->second;
        dialog = r.object;
        // Marked before the callback runs, so the listener already finds the dialog dismissed and
        // a second press from inside it returns false.
        r.dialog.dismissed = true;
    }
    listener.CallWithSignature("onClick", "(Landroid/content/DialogInterface;I)V", dialog, which);
    return true;
}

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
    // The listener is optional: without one the dialog is still dismissed and the result is true.
    // The call is made outside the lock for the same reason as in Press.
    if (listener) listener.CallWithSignature("onCancel", "(Landroid/content/DialogInterface;)V", dialog);
    return true;
}

void FakeAndroidServices::FailBuilders(int count) {
    std::lock_guard lock(Mutex());
    // Sets the count rather than adding to it, so 0 cancels failures still outstanding.
    S().failBuilders = count;
}

// Both tables are replaced together because they refer to each other: a provider with
// pathsResource 7 needs an entry for 7 in resourceNames, or getResourceEntryName throws for that
// id.
void FakeAndroidServices::SetProviders(std::vector<Provider> providers, std::map<std::int32_t, std::string> resourceNames) {
    std::lock_guard lock(Mutex());
    S().providers = std::move(providers);
    S().resourceNames = std::move(resourceNames);
}

void FakeAndroidServices::SetInstalled(std::vector<std::string> packages) {
    std::lock_guard lock(Mutex());
    // Replaces the whole list; packages from an earlier call are no longer installed.
    S().installed = std::move(packages);
}

// A copy in the order the starts succeeded. Inner intents appear only inside their chooser, not as
// entries of their own.
std::vector<FakeAndroidServices::Intent> FakeAndroidServices::StartedActivities() {
    std::lock_guard lock(Mutex());
    return S().started;
}

void FakeAndroidServices::FailStartActivity(int count) {
    std::lock_guard lock(Mutex());
    // Overwrites what is left of an earlier count.
    S().failStarts = count;
}
