#include "engine/java/FakeAndroidServices.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaInstance.h"
#include "engine/java/JavaRuntime.h"
#include "engine/java/JavaSignature.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Threads.h"

namespace engine {
namespace {

using Args = std::span<const JavaValue>;
using Extra = FakeAndroidServices::Extra;

constexpr const char* kContext = "android.content.Context";
constexpr const char* kSystem = "java.lang.System";
constexpr const char* kUri = "android.net.Uri";
constexpr const char* kBundle = "android.os.Bundle";
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kPendingIntent = "android.app.PendingIntent";
constexpr const char* kAlarmManager = "android.app.AlarmManager";
constexpr const char* kNotificationManager = "android.app.NotificationManager";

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

struct ServicesState {
    std::mutex mutex;
    FakeAndroidServices::System system;
    std::map<std::uint64_t, std::vector<Extra>> bundles;  // the entries of each Bundle object
    std::set<std::string, std::less<>> switchedOff;
    std::vector<FakeAndroidServices::Call> journal;
    JavaObject alarmManager, notificationManager;
};

ServicesState& S() {
    static ServicesState state;
    return state;
}

std::uint64_t IdOf(const JavaObject& object) { return object.instance() ? object.instance()->id : 0; }

// ---------------------------------------------------------------- the journal

std::string UriText(const JavaObject& uri) {
    if (!uri) return "null";
    std::string text = uri.Get<std::string>("mScheme") + ":" + uri.Get<std::string>("mSsp");
    if (const JavaValue fragment = uri.GetField("mFragment", 'T'); !fragment.IsNull()) text += "#" + fragment.String();
    return text;
}

std::string Describe(const JavaValue& v) {
    if (v.kind() != JavaValue::Kind::Object) return v.ToString();
    const JavaObject object = v.Object();
    const std::string name = object.ClassName();
    if (name == kUri) return UriText(object);
    if (name == kIntent)
        return "Intent(" + object.Get<std::string>("mComponent") + ", " + UriText(object.Get<JavaObject>("mData")) + ")";
    if (name == kPendingIntent) return "PendingIntent#" + std::to_string(object.Get<std::int32_t>("mToken"));
    if (name == kBundle) {
        std::lock_guard lock(S().mutex);
        return "Bundle(" + std::to_string(S().bundles[IdOf(object)].size()) + ")";
    }
    return name;
}

void Journal(const char* cls, const char* method, Args args, std::string result) {
    FakeAndroidServices::Call call{cls, method, {}, std::move(result), Threads::CurrentName()};
    for (const JavaValue& a : args) call.args.push_back(Describe(a));
    std::lock_guard lock(S().mutex);
    S().journal.push_back(std::move(call));
}

[[noreturn]] void NullArgument(const char* method, const char* what) {
    throw JavaException("java.lang.NullPointerException", std::string(method) + " with a null " + what);
}

// ---------------------------------------------------------------- bundles and intents

std::vector<Extra> EntriesOf(const JavaObject& bundle);

// The entries of a bundle with the bundles inside read out, as the system copies them.
std::vector<Extra> CopyOf(std::vector<Extra> entries) {
    for (Extra& e : entries)
        if (e.put == "putBundle" && !e.value.IsNull()) {
            e.bundle = EntriesOf(e.value.Object());
            e.value = JavaValue(nullptr);
        }
    return entries;
}

std::vector<Extra> EntriesOf(const JavaObject& bundle) {
    std::vector<Extra> entries;
    {
        std::lock_guard lock(S().mutex);
        entries = S().bundles[IdOf(bundle)];
    }
    return CopyOf(std::move(entries));
}

void Put(const JavaObject& bundle, std::string key, std::string put, JavaValue value) {
    std::lock_guard lock(S().mutex);
    std::vector<Extra>& entries = S().bundles[IdOf(bundle)];
    std::erase_if(entries, [&](const Extra& e) { return e.key == key; });
    entries.push_back(Extra{std::move(key), std::move(put), std::move(value), {}});
}

// Each element of an array must be of the array's element type.
void CheckElements(const char* method, const char* descriptor, const JavaValue& array) {
    if (array.IsNull() || descriptor == std::string_view("[B")) return;
    const std::string_view element = std::string_view(descriptor).substr(1);
    const auto& elements = *array.Array();
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!JavaSignature::Accepts(element, elements[i]))
            throw JavaException("java.lang.IllegalArgumentException", std::string(method) + ": element " +
                                                                           std::to_string(i) + " is a " +
                                                                           elements[i].Descriptor());
}

JavaObject ExtrasOf(const JavaObject& intent, bool create) {
    JavaObject extras = intent.Get<JavaObject>("mExtras");
    if (!extras && create) {
        extras = JavaClass(kBundle).New();
        intent.Set("mExtras", extras);
    }
    return extras;
}

// ---------------------------------------------------------------- pending intents and alarms

struct Identity {
    std::int32_t requestCode = 0, flags = 0;
    std::string component, action, data;
    bool Matches(const FakeAndroidServices::PendingIntent& p) const {
        return p.requestCode == requestCode && (p.flags & ~kLookupFlags) == flags && p.component == component &&
               p.action == action && p.data == data;
    }
};

Identity IdentityOf(const JavaObject& intent, std::int32_t requestCode, std::int32_t flags) {
    return Identity{requestCode, flags & ~kLookupFlags, intent.Get<std::string>("mComponent"),
                    intent.Get<std::string>("mAction"), UriText(intent.Get<JavaObject>("mData"))};
}

// Removes the pending intent of that token and its alarms. Under the lock.
void CancelPendingIntent(FakeAndroidServices::System& system, int token) {
    std::erase_if(system.pendingIntents, [token](const auto& p) { return p.token == token; });
    std::erase_if(system.alarms, [token](const auto& a) { return a.operation.token == token; });
}

JavaObject PendingIntentObject(int token) {
    JavaObject pending = JavaClass(kPendingIntent).New();
    pending.Set("mToken", static_cast<std::int32_t>(token));
    return pending;
}

int TokenOf(const JavaValue& pending, const char* method) {
    if (pending.IsNull()) NullArgument(method, "PendingIntent");
    return pending.Object().Get<std::int32_t>("mToken");
}

// The answer of getBroadcast: the token of the pending intent, or none (null).
std::optional<int> GetBroadcast(const JavaObject& intent, std::int32_t requestCode, std::int32_t flags) {
    const Identity identity = IdentityOf(intent, requestCode, flags);
    const JavaObject bundle = ExtrasOf(intent, false);
    std::vector<Extra> extras = bundle ? EntriesOf(bundle) : std::vector<Extra>{};
    std::lock_guard lock(S().mutex);
    FakeAndroidServices::System& system = S().system;
    auto existing = std::find_if(system.pendingIntents.begin(), system.pendingIntents.end(),
                                 [&](const auto& p) { return identity.Matches(p); });
    const bool found = existing != system.pendingIntents.end();
    if (flags & FakeAndroidServices::FLAG_NO_CREATE) return found ? std::optional<int>(existing->token) : std::nullopt;
    if (found && (flags & FakeAndroidServices::FLAG_CANCEL_CURRENT)) {
        CancelPendingIntent(system, existing->token);
    } else if (found) {
        if (flags & FakeAndroidServices::FLAG_UPDATE_CURRENT) existing->extras = std::move(extras);
        return existing->token;
    }
    const int token = system.nextToken++;
    system.pendingIntents.push_back({token, requestCode, flags, identity.component, identity.action, identity.data,
                                     std::move(extras)});
    return token;
}

// ---------------------------------------------------------------- the classes

void DefineContextAndSystem() {
    JavaRuntime::Define(kContext).AddMethod(
        "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;", [](const JavaObject&, Args a) {
            const std::string& name = a[0].String();
            JavaObject service;
            {
                std::lock_guard lock(S().mutex);
                if (!S().switchedOff.contains(name)) {
                    if (name == "alarm") service = S().alarmManager;
                    if (name == "notification") service = S().notificationManager;
                }
            }
            Journal(kContext, "getSystemService", a, service ? service.ClassName() : "null");
            return JavaValue(service);
        });
    JavaRuntime::Define(kSystem).AddStaticMethod("currentTimeMillis", "()J", [](const JavaObject&, Args a) {
        const std::int64_t millis = (Clock::UtcNow().Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerMillisecond;
        Journal(kSystem, "currentTimeMillis", a, std::to_string(millis));
        return JavaValue(millis);
    });
}

void DefineUriAndBundle() {
    JavaRuntime::Define(kUri)
        .AddField("mScheme", "Ljava/lang/String;")
        .AddField("mSsp", "Ljava/lang/String;")
        .AddField("mFragment", "Ljava/lang/String;")
        .AddStaticMethod("fromParts", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Landroid/net/Uri;",
                         [](const JavaObject&, Args a) {
                             if (a[0].IsNull()) NullArgument("Uri.fromParts", "scheme");
                             if (a[1].IsNull()) NullArgument("Uri.fromParts", "scheme-specific part");
                             JavaObject uri = JavaClass(kUri).New();
                             uri.Set("mScheme", a[0]);
                             uri.Set("mSsp", a[1]);
                             uri.Set("mFragment", a[2]);
                             Journal(kUri, "fromParts", a, UriText(uri));
                             return JavaValue(uri);
                         })
        .AddMethod("toString", "()Ljava/lang/String;",
                   [](const JavaObject& self, Args) { return JavaValue(UriText(self)); });

    auto& bundle = JavaRuntime::Define(kBundle);
    for (const auto& [method, descriptor] : kPutMethods)
        bundle.AddMethod(method, std::string("(Ljava/lang/String;") + descriptor + ")V",
                         [method, descriptor](const JavaObject& self, Args a) {
                             if (descriptor[0] == '[') CheckElements(method, descriptor, a[1]);
                             Journal(kBundle, method, a, "");
                             Put(self, a[0].String(), method, a[1]);
                             return JavaValue();
                         });
    bundle.AddMethod("size", "()I", [](const JavaObject& self, Args) {
        std::lock_guard lock(S().mutex);
        return JavaValue(static_cast<std::int32_t>(S().bundles[IdOf(self)].size()));
    });
}

void DefineIntent() {
    auto putExtra = [](const char* put) {
        return [put](const JavaObject& self, Args a) {
            Journal(kIntent, "putExtra", a, "");
            Put(ExtrasOf(self, true), a[0].String(), put, a[1]);
            return JavaValue(self);
        };
    };
    JavaRuntime::Define(kIntent)
        .AddField("mComponent", "Ljava/lang/String;")
        .AddField("mAction", "Ljava/lang/String;")
        .AddField("mData", "Landroid/net/Uri;")
        .AddField("mExtras", "Landroid/os/Bundle;")
        .AddConstructor("()V", nullptr)
        .AddConstructor("(Landroid/content/Context;Ljava/lang/Class;)V",
                        [](const JavaObject& self, Args a) {
                            if (a[0].IsNull()) NullArgument("new Intent", "Context");
                            if (a[1].IsNull()) NullArgument("new Intent", "Class");
                            self.Set("mComponent", a[1].Class().name());
                            Journal(kIntent, "<init>", a, "");
                            return JavaValue();
                        })
        .AddMethod("setAction", "(Ljava/lang/String;)Landroid/content/Intent;",
                   [](const JavaObject& self, Args a) {
                       self.Set("mAction", a[0]);
                       return JavaValue(self);
                   })
        .AddMethod("setData", "(Landroid/net/Uri;)Landroid/content/Intent;",
                   [](const JavaObject& self, Args a) {
                       Journal(kIntent, "setData", a, "");
                       self.Set("mData", a[0]);
                       return JavaValue(self);
                   })
        .AddMethod("getData", "()Landroid/net/Uri;",
                   [](const JavaObject& self, Args) { return JavaValue(self.Get<JavaObject>("mData")); })
        .AddMethod("putExtra", "(Ljava/lang/String;I)Landroid/content/Intent;", putExtra("putInt"))
        .AddMethod("putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;", putExtra("putString"))
        .AddMethod("putExtra", "(Ljava/lang/String;Landroid/os/Bundle;)Landroid/content/Intent;", putExtra("putBundle"))
        .AddMethod("getExtras", "()Landroid/os/Bundle;",
                   [](const JavaObject& self, Args) { return JavaValue(ExtrasOf(self, false)); });
}

void DefineAlarmsAndNotifications() {
    JavaRuntime::Define(kPendingIntent)
        .AddField("mToken", "I")
        .AddStaticMethod("getBroadcast",
                         "(Landroid/content/Context;ILandroid/content/Intent;I)Landroid/app/PendingIntent;",
                         [](const JavaObject&, Args a) {
                             if (a[0].IsNull()) NullArgument("PendingIntent.getBroadcast", "Context");
                             if (a[2].IsNull()) NullArgument("PendingIntent.getBroadcast", "Intent");
                             const std::optional<int> token = GetBroadcast(a[2].Object(), a[1].Int(), a[3].Int());
                             const JavaObject pending = token ? PendingIntentObject(*token) : JavaObject();
                             Journal(kPendingIntent, "getBroadcast", a, pending ? Describe(pending) : "null");
                             return JavaValue(pending);
                         })
        .AddMethod("cancel", "()V", [](const JavaObject& self, Args a) {
            Journal(kPendingIntent, "cancel", a, "");
            const int token = self.Get<std::int32_t>("mToken");
            std::lock_guard lock(S().mutex);
            CancelPendingIntent(S().system, token);
            return JavaValue();
        });

    JavaRuntime::Define(kAlarmManager)
        .AddMethod("set", "(IJLandroid/app/PendingIntent;)V",
                   [](const JavaObject&, Args a) {
                       const int token = TokenOf(a[2], "AlarmManager.set");
                       std::string result;
                       {
                           std::lock_guard lock(S().mutex);
                           FakeAndroidServices::System& system = S().system;
                           std::erase_if(system.alarms, [token](const auto& alarm) { return alarm.operation.token == token; });
                           auto p = std::find_if(system.pendingIntents.begin(), system.pendingIntents.end(),
                                                 [token](const auto& pi) { return pi.token == token; });
                           if (p != system.pendingIntents.end())
                               system.alarms.push_back({a[0].Int(), a[1].Long(), *p});
                           else
                               result = "the pending intent was cancelled: no alarm";
                       }
                       Journal(kAlarmManager, "set", a, result);
                       return JavaValue();
                   })
        .AddMethod("cancel", "(Landroid/app/PendingIntent;)V", [](const JavaObject&, Args a) {
            const int token = TokenOf(a[0], "AlarmManager.cancel");
            std::size_t removed = 0;
            {
                std::lock_guard lock(S().mutex);
                removed = std::erase_if(S().system.alarms, [token](const auto& alarm) { return alarm.operation.token == token; });
            }
            Journal(kAlarmManager, "cancel", a, std::to_string(removed) + (removed == 1 ? " alarm" : " alarms") + " removed");
            return JavaValue();
        });

    JavaRuntime::Define(kNotificationManager).AddMethod("cancelAll", "()V", [](const JavaObject&, Args a) {
        Journal(kNotificationManager, "cancelAll", a, "");
        return JavaValue();
    });

    JavaRuntime::Define("android.content.BroadcastReceiver");
    JavaRuntime::Define(FakeAndroidServices::ReceiverClass)
        .Extends("android.content.BroadcastReceiver")
        .AddStaticField("ID_EXTRA", "Ljava/lang/String;", FakeAndroidServices::IdExtra)
        .AddStaticField("TITLE_EXTRA", "Ljava/lang/String;", FakeAndroidServices::TitleExtra)
        .AddStaticField("TEXT_EXTRA", "Ljava/lang/String;", FakeAndroidServices::TextExtra)
        .AddStaticField("USERINFO_EXTRA", "Ljava/lang/String;", FakeAndroidServices::UserInfoExtra);
}

}  // namespace

const Extra* FakeAndroidServices::PendingIntent::Find(std::string_view key) const {
    for (const Extra& e : extras)
        if (e.key == key) return &e;
    return nullptr;
}

void FakeAndroidServices::Install() {
    {
        ServicesState& s = S();
        std::lock_guard lock(s.mutex);
        s.system = System{};
        s.bundles.clear();
        s.switchedOff.clear();
        s.journal.clear();
    }
    DefineContextAndSystem();
    DefineUriAndBundle();
    DefineIntent();
    DefineAlarmsAndNotifications();
    const JavaObject alarms = JavaClass(kAlarmManager).New();
    const JavaObject notifications = JavaClass(kNotificationManager).New();
    std::lock_guard lock(S().mutex);
    S().alarmManager = alarms;
    S().notificationManager = notifications;
}

std::vector<FakeAndroidServices::Alarm> FakeAndroidServices::Alarms() {
    std::lock_guard lock(S().mutex);
    return S().system.alarms;
}

std::size_t FakeAndroidServices::AlarmCount() {
    std::lock_guard lock(S().mutex);
    return S().system.alarms.size();
}

std::vector<FakeAndroidServices::PendingIntent> FakeAndroidServices::PendingIntents() {
    std::lock_guard lock(S().mutex);
    return S().system.pendingIntents;
}

FakeAndroidServices::System FakeAndroidServices::TakeSystem() {
    std::lock_guard lock(S().mutex);
    return S().system;
}

void FakeAndroidServices::RestoreSystem(System system) {
    std::lock_guard lock(S().mutex);
    S().system = std::move(system);
}

void FakeAndroidServices::SetServiceAvailable(std::string_view name, bool available) {
    std::lock_guard lock(S().mutex);
    if (available) {
        if (auto it = S().switchedOff.find(name); it != S().switchedOff.end()) S().switchedOff.erase(it);
    } else {
        S().switchedOff.emplace(name);
    }
}

std::vector<FakeAndroidServices::Call> FakeAndroidServices::Journal() {
    std::lock_guard lock(S().mutex);
    return S().journal;
}

std::vector<FakeAndroidServices::Call> FakeAndroidServices::Calls(std::string_view className, std::string_view method) {
    std::vector<Call> out;
    for (Call& call : Journal())
        if (call.className == className && call.method == method) out.push_back(std::move(call));
    return out;
}

int FakeAndroidServices::Count(std::string_view className, std::string_view method) {
    return static_cast<int>(Calls(className, method).size());
}

void FakeAndroidServices::ClearJournal() {
    std::lock_guard lock(S().mutex);
    S().journal.clear();
}

}  // namespace engine
