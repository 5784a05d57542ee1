/*
 * Turns a LocalNotification into an Android alarm and cancels such alarms again. Schedule and
 * CancelAll both start with Bound, which fills the shared AgentState, then fetch the activity and
 * the system services. Both build their intents and pending broadcasts through the same helpers,
 * because Android finds an alarm to cancel only by an equal intent. User info is converted by
 * templates that pick the Bundle method and the Java value from the C++ type.
 */
#include "platform/notifications/LocalNotificationAgent.h"

#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "engine/objects/Application.h"
#include "engine/objects/World.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/Log.h"
#include "platform/framework/BrakkenApp_AndroidJava.h"

namespace {

using engine::JavaClass;
using engine::JavaObject;
using engine::JavaValue;

// What class initialisation sets up, once per launch, in this order; and the next id.
struct AgentState {
    // True only once every lookup below has succeeded, as Bound installs a finished state in one
    // step.
    bool bound = false;
    JavaClass systemClass, pendingIntentClass, uriClass, receiverClass;
    std::string ID_EXTRA, TITLE_EXTRA, TEXT_EXTRA, USERINFO_EXTRA;
    // Also the number of alarms set since the ids last started at 0, which is what Schedule
    // compares with the limit.
    int nextNotificationId = 0;
};

AgentState& State() {
    static AgentState state;
    return state;
}

// The variable exists only for its initialiser, which adds the hook at program start. A reset
// assigns a fresh state over the old one, so the next Bound call looks everything up again.
[[maybe_unused]] const bool g_NewLaunchAtReset = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { State() = AgentState{}; });
    return true;
}();

// The classes and the receiver's extra names; a missing one throws engine::JavaException (and
// is looked up again next time).
const AgentState& Bound() {
    AgentState& s = State();
    if (s.bound) return s;
    // Filled in a local copy, so a lookup that throws halfway leaves the shared state unbound and
    // unchanged.
    AgentState b;
    b.systemClass = JavaClass("java.lang.System");
    b.pendingIntentClass = JavaClass("android.app.PendingIntent");
    b.uriClass = JavaClass("android.net.Uri");
    b.receiverClass = JavaClass(LocalNotificationAgent::receiverClassName);
    b.ID_EXTRA = b.receiverClass.GetStatic<std::string>("ID_EXTRA");
    b.TITLE_EXTRA = b.receiverClass.GetStatic<std::string>("TITLE_EXTRA");
    b.TEXT_EXTRA = b.receiverClass.GetStatic<std::string>("TEXT_EXTRA");
    b.USERINFO_EXTRA = b.receiverClass.GetStatic<std::string>("USERINFO_EXTRA");
    b.bound = true;
    // Carried over because the move below overwrites the whole state and would otherwise set the
    // id back to 0.
    b.nextNotificationId = s.nextNotificationId;
    s = std::move(b);
    return s;
}

// ---- user info

template <class T>
struct ArrayElement {
    using type = void;
};
// Element type of an array kind; the general template's void marks a scalar. The functions below
// branch on that.
template <class E>
struct ArrayElement<std::vector<E>> {
    using type = E;
};

// The Bundle method of a scalar type; null for a type without a conversion.
template <class T>
constexpr const char* ScalarPut() {
    if constexpr (std::is_same_v<T, bool>) return "putBoolean";
    else if constexpr (std::is_same_v<T, char16_t>) return "putChar";
    else if constexpr (std::is_same_v<T, std::int8_t>) return "putByte";
    else if constexpr (std::is_same_v<T, std::int32_t>) return "putInt";
    else if constexpr (std::is_same_v<T, std::int64_t>) return "putLong";
    else if constexpr (std::is_same_v<T, float>) return "putFloat";
    else if constexpr (std::is_same_v<T, double>) return "putDouble";
    else if constexpr (std::is_same_v<T, std::string>) return "putString";
    else return nullptr;
}

// Whether a value of the type becomes a bundle entry (arrays: of their element type).
template <class T>
constexpr bool Converts() {
    using E = typename ArrayElement<T>::type;
    if constexpr (std::is_void_v<E>) return ScalarPut<T>() != nullptr;
    else return ScalarPut<E>() != nullptr;
}

// Used only for kinds that Converts rejects, so after the integers the date is the one kind left
// for the last branch.
template <class T>
constexpr const char* TypeName() {
    if constexpr (std::is_same_v<T, std::uint8_t>) return "uint8_t";
    else if constexpr (std::is_same_v<T, std::int16_t>) return "int16_t";
    else if constexpr (std::is_same_v<T, std::uint16_t>) return "uint16_t";
    else if constexpr (std::is_same_v<T, std::uint32_t>) return "uint32_t";
    else if constexpr (std::is_same_v<T, std::uint64_t>) return "uint64_t";
    else return "engine::DateTime";
}

// Characters and signed bytes are wrapped explicitly, since putChar and putByte take Java's char
// and byte rather than an int.
template <class T>
JavaValue ScalarValue(const T& v) {
    if constexpr (std::is_same_v<T, char16_t>) return JavaValue::Char(v);
    else if constexpr (std::is_same_v<T, std::int8_t>) return JavaValue::Byte(v);
    else return JavaValue(v);
}

template <class T>
JavaValue ValueOf(const T& v) {
    using E = typename ArrayElement<T>::type;
    if constexpr (std::is_void_v<E>) {
        return ScalarValue(v);
    } else if constexpr (std::is_same_v<E, std::int8_t>) {
        // The bit pattern is kept: -1 becomes 255, which Java reads as the byte -1 again.
        return JavaValue(std::vector<std::uint8_t>(v.begin(), v.end()));  // byte[]
    } else {
        std::vector<JavaValue> elements;
        elements.reserve(v.size());
        // The cast matters for std::vector<bool>, whose elements may be proxy objects; it makes
        // ScalarValue see a plain bool.
        for (const auto& e : v) elements.push_back(ScalarValue(static_cast<E>(e)));
        return JavaValue::ArrayOf(std::move(elements));
    }
}

[[noreturn]] void NoConversion(const char* type) {
    throw std::invalid_argument(std::string("No conversion provided for userInfo of type ") + type);
}

}  // namespace

int LocalNotificationAgent::nextNotificationId() { return State().nextNotificationId; }

// Everything that can fail comes before the id is advanced, so a failed call leaves the same id
// for the next one.
bool LocalNotificationAgent::Schedule(const LocalNotification& notification) {
    try {
        const AgentState& s = Bound();
        const JavaObject context = Brakken::BrakkenApp_AndroidJava::GetCurrentActivity();
        const Services services = getServices(context);
        if (s.nextNotificationId >= maxNotifications) {
            engine::Log::Error("More local notifications set up than anticipated");
            return false;
        }
        if (!services.alarmManager || !services.notificationManager) return false;
        const int id = s.nextNotificationId;
        const JavaObject intent = makeModelIntent(context);
        // Android ignores extras when it compares intents. Without its own data, a second
        // notification would match the first one's pending broadcast and cancel it.
        setIntentUri(intent, id);
        intent.Call<JavaObject>("putExtra", s.ID_EXTRA, static_cast<std::int32_t>(id));
        intent.Call<JavaObject>("putExtra", s.TITLE_EXTRA, engine::Application::productName());
        intent.Call<JavaObject>("putExtra", s.TEXT_EXTRA, notification.alertBody);
        // A value without a conversion throws here, before any alarm is set.
        intent.Call<JavaObject>("putExtra", s.USERINFO_EXTRA, convertUserInfo(notification.userInfo));
        const std::int64_t trigger = convertFireDate(notification.fireDate);
        const JavaObject pending = getBroadcast(context, intent, false);
        if (!pending) throw engine::JavaException("java.lang.IllegalStateException", "no pending broadcast for notify:" + std::to_string(id));
        services.alarmManager.Call("set", ALARM_TYPE_RTC, trigger, pending);
        ++State().nextNotificationId;
        return true;
    } catch (const std::invalid_argument& e) {
        engine::Log::Error(e.what());
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("Local notification not scheduled: ") + e.what());
    }
    return false;
}

void LocalNotificationAgent::CancelAll() {
    try {
        Bound();
        const JavaObject context = Brakken::BrakkenApp_AndroidJava::GetCurrentActivity();
        const Services services = getServices(context);
        if (services.alarmManager) {
            const JavaObject intent = makeModelIntent(context);
            // Runs over all possible ids, not just those below nextNotificationId: alarms set by
            // an earlier launch can still be waiting while the counter has started at 0 again.
            for (int id = 0; id < maxNotifications; ++id) {
                setIntentUri(intent, id);
                // Null means that no broadcast is pending for this id, so there is nothing to
                // cancel.
                if (const JavaObject pending = getBroadcast(context, intent, true))
                    services.alarmManager.Call("cancel", pending);
            }
        }
        if (services.notificationManager) services.notificationManager.Call("cancelAll");
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("Local notifications not cancelled: ") + e.what());
    }
    // Placed after the try block so that it also runs when a Java call has thrown.
    State().nextNotificationId = 0;
}

LocalNotificationAgent::Services LocalNotificationAgent::getServices(const JavaObject& context) {
    return Services{context.Call<JavaObject>("getSystemService", "alarm"),
                    context.Call<JavaObject>("getSystemService", "notification")};
}

JavaObject LocalNotificationAgent::makeModelIntent(const JavaObject& context) {
    return JavaObject::New("android.content.Intent", context, Bound().receiverClass);
}

// For id 5 the data becomes "notify:5". setData replaces earlier data, which lets CancelAll reuse
// one intent for all ids.
void LocalNotificationAgent::setIntentUri(const JavaObject& intent, int id) {
    const JavaObject uri = Bound().uriClass.CallStatic<JavaObject>("fromParts", "notify", std::to_string(id), JavaValue(nullptr));
    intent.Call<JavaObject>("setData", uri);
}

// The request code is 0 for every id, so the intent's data alone tells the broadcasts apart.
// Scheduling passes 0x50000000, cancelling 0x60000000; ONE_SHOT is in both because Android
// includes it in the match.
JavaObject LocalNotificationAgent::getBroadcast(const JavaObject& context, const JavaObject& intent, bool cancelling) {
    const std::int32_t flags = FLAG_ONE_SHOT | (cancelling ? FLAG_NO_CREATE : FLAG_CANCEL_CURRENT);
    return Bound().pendingIntentClass.CallStatic<JavaObject>("getBroadcast", context, std::int32_t{0}, intent, flags);
}

std::int64_t LocalNotificationAgent::convertFireDate(const engine::DateTime& fireDate) {
    const std::int64_t now = Bound().systemClass.CallStatic<std::int64_t>("currentTimeMillis");
    return now + (fireDate.Ticks() - engine::Clock::Now().Ticks()) / engine::DateTime::TicksPerMillisecond;
}

JavaObject LocalNotificationAgent::convertUserInfo(const std::map<std::string, LocalNotification::UserInfoValue>& userInfo) {
    const JavaObject bundle = JavaObject::New("android.os.Bundle");
    for (const auto& entry : userInfo) {
        const std::string& key = entry.first;  // a named reference: clang captures no structured binding
        // Throws for a kind without a conversion, so the visit below is reached only for
        // convertible values; its compile-time test just keeps the other kinds from being
        // instantiated.
        const std::string method = putMethodForType(entry.second);
        std::visit(
            [&](const auto& v) {
                if constexpr (Converts<std::remove_cvref_t<decltype(v)>>()) bundle.Call(method, key, ValueOf(v));
            },
            entry.second);
    }
    return bundle;
}

// The name follows from the type alone: an int32_t gives "putInt", a vector of them "putIntArray",
// even when it is empty. A uint8_t throws.
std::string LocalNotificationAgent::putMethodForType(const LocalNotification::UserInfoValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::remove_cvref_t<decltype(v)>;
            using E = typename ArrayElement<T>::type;
            if constexpr (!Converts<T>()) NoConversion(TypeName<T>());
            else if constexpr (std::is_void_v<E>) return ScalarPut<T>();
            else return std::string(ScalarPut<E>()) + "Array";
        },
        value);
}
