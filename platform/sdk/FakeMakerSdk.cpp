/*
 * Each Java method in VmSDKJava::kMethods is defined on the engine's Java runtime with a handler
 * that ends in Answer. There the call is journaled and shown to the observers, then a scripted
 * exception, body or answer decides the outcome, with Offline as the fallback. Scripts, monitors
 * and journal form one state that Install replaces whole; observers are kept apart and survive it.
 * One mutex guards both, and it is released before observers and bodies run. Send works the other
 * way: it finds the name a relay gave setMonitor and passes the message to that object.
 */
#include "platform/sdk/FakeMakerSdk.h"

#include <array>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/device/NativeMessages.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"
#include "engine/java/JavaSignature.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Threads.h"

namespace {

using VmSDKJava::eClass;
using VmSDKJava::Method;
using Args = std::span<const engine::JavaValue>;

// At most one member is set, because each setter builds a whole new Script. An empty Script means
// the offline answer.
struct Script {
    std::optional<engine::JavaValue> answer;
    FakeMakerSdk::Body body;
    std::optional<std::pair<std::string, std::string>> exception;  // class, message
};

// What Install resets.
struct SdkState {
    // Keyed by the address of the method's table entry, not by its name, so equally named methods
    // of two classes have separate scripts.
    std::map<const Method*, Script> scripts;
    // Indexed by the numeric value of eClass, which must stay below CLASS_COUNT.
    std::array<std::optional<std::string>, VmSDKJava::CLASS_COUNT> monitors;
    std::vector<FakeMakerSdk::Call> journal;
};

// Entries are removed by token because their positions shift when an earlier one goes.
struct Observers {
    std::vector<std::pair<int, std::function<void(const FakeMakerSdk::Call&)>>> list;
    int next = 1;
};

// Calls come from the main thread and the UI thread.
std::mutex& Mutex() {
    // A local static is built on first use, so this is ready even when called during the static
    // initialisation of another file.
    static std::mutex mutex;
    return mutex;
}
SdkState& S() {
    static SdkState state;
    return state;
}
Observers& O() {
    static Observers observers;
    return observers;
}

// Only the side effect of the initialiser matters: it registers Install during static
// initialisation. The value itself is not read.
[[maybe_unused]] const bool g_StandIn = [] {
    engine::JavaRuntime::AddStandIn(&FakeMakerSdk::Install);
    return true;
}();

// Turns a mistyped method name into an exception where the script is set, instead of a script that
// no call would ever match.
const Method& Known(eClass cls, std::string_view method) {
    if (const Method* m = VmSDKJava::Lookup(cls, method)) return *m;
    throw std::invalid_argument("FakeMakerSdk: " + VmSDKJava::ClassName(cls) + " has no method " + std::string(method));
}

// Which relay's monitor receives a native message.
std::optional<eClass> RelayOf(std::string_view message) {
    static constexpr std::pair<std::string_view, eClass> kMessages[] = {
        {"RestoreResponse", eClass::USER_STATE},       {"CouponResponse", eClass::USER_STATE},
        {"BackendConfiguration", eClass::CONFIGURATION}, {"AdEvent", eClass::ADVERTISING},
        {"SoftPause", eClass::ADVERTISING},            {"_GetNativeAd", eClass::ADVERTISING},
        {"_SetScreenResolution", eClass::ADVERTISING}, {"BillingBecomesAvailable", eClass::PURCHASE},
        {"PurchaseSuccess", eClass::PURCHASE},         {"PurchaseStateChange", eClass::PURCHASE},
        {"PurchasesRestored", eClass::PURCHASE},       {"AgeGateUpdate", eClass::AGE_GATE},
        {"CrossPromoUpdate", eClass::CROSS_PROMO},     {"PushUpdate", eClass::PUSH},
    };
    for (const auto& [name, cls] : kMessages)
        if (name == message) return cls;
    return std::nullopt;
}

// The offline answer.
engine::JavaValue Offline(const Method& m, Args args) {
    // A script for setMonitor is used instead of this branch, so the name is then not recorded and
    // MonitorName keeps its old value.
    if (m.name == "setMonitor") {
        // The mutex is not recursive, so Answer must have released it before it gets here.
        std::lock_guard lock(Mutex());
        S().monitors[static_cast<std::size_t>(m.cls)] =
            args[0].IsNull() ? std::nullopt : std::optional<std::string>(args[0].String());
        return {};
    }
    if (m.name == "update") return engine::JavaValue(FakeMakerSdk::NOTHING_NEW);
    if (m.name == "VersionInfo_getAppVersion") return engine::JavaValue(engine::Application::version());
    // What follows the closing parenthesis is the return type: "(Ljava/lang/String;)Z" leaves "Z".
    // Objects and arrays reach the default case and answer null.
    const std::string_view result = m.signature.substr(m.signature.find(')') + 1);
    switch (result[0]) {
        case 'Z': return engine::JavaValue(false);
        case 'I': return engine::JavaValue(std::int32_t{0});
        case 'J': return engine::JavaValue(std::int64_t{0});
        case 'V': return {};
        default: return engine::JavaValue(nullptr);
    }
}

FakeMakerSdk::Call Journaled(const Method& m, Args args) {
    FakeMakerSdk::Call call{m.cls, VmSDKJava::ClassName(m.cls), std::string(m.name), {}, engine::Threads::CurrentName()};
    // Types come from the declared signature, so a null argument still has one. The signature must
    // parse and declare at least as many parameters as there are arguments, since neither is
    // checked below.
    const std::optional<engine::JavaSignature> signature = engine::JavaSignature::Parse(m.signature);
    for (std::size_t i = 0; i < args.size(); ++i)
        call.args.push_back({engine::JavaSignature::ClassNameOf(signature->parameters()[i]), args[i]});
    return call;
}

engine::JavaValue Answer(const Method& m, Args args) {
    const FakeMakerSdk::Call call = Journaled(m, args);
    Script script;
    std::vector<std::function<void(const FakeMakerSdk::Call&)>> observers;
    {
        // The script and the observers are copied under the lock so that both can call back into
        // this class without a deadlock. An observer removed by another thread just after the copy
        // can therefore still be told of this call.
        std::lock_guard lock(Mutex());
        S().journal.push_back(call);
        if (auto it = S().scripts.find(&m); it != S().scripts.end()) script = it->second;
        for (const auto& [token, observer] : O().list) observers.push_back(observer);
    }
    // The script was chosen before the observers run, so one that an observer sets applies from
    // the next call. Calls that end in an exception are journaled and observed too.
    for (const auto& observer : observers) observer(call);
    if (script.exception) throw engine::JavaException(script.exception->first, script.exception->second);
    if (script.body) return script.body(args);
    if (script.answer) return *script.answer;
    return Offline(m, args);
}

void SetScript(eClass cls, std::string_view method, Script script) {
    // An unknown name throws before anything changes. A known one has its script replaced whole:
    // SetAnswer after Throw also drops the exception.
    const Method& m = Known(cls, method);
    std::lock_guard lock(Mutex());
    S().scripts[&m] = std::move(script);
}

std::optional<std::string> Text(const engine::JavaValue& v) {
    if (v.IsNull()) return std::nullopt;
    return v.String();
}

}  // namespace

void FakeMakerSdk::Install() {
    {
        std::lock_guard lock(Mutex());
        S() = SdkState{};
    }
    // The handler holds a reference to the table entry rather than a copy, because Answer looks
    // scripts up by that address.
    for (const Method& m : VmSDKJava::kMethods)
        engine::JavaRuntime::Define(VmSDKJava::ClassName(m.cls))
            .AddStaticMethod(std::string(m.name), std::string(m.signature),
                             [&m](const engine::JavaObject&, Args args) { return Answer(m, args); });
}

void FakeMakerSdk::SetAnswer(eClass cls, std::string_view method, engine::JavaValue answer) {
    SetScript(cls, method, Script{std::move(answer), {}, {}});
}

void FakeMakerSdk::SetBody(eClass cls, std::string_view method, Body body) {
    SetScript(cls, method, Script{{}, std::move(body), {}});
}

void FakeMakerSdk::Throw(eClass cls, std::string_view method, std::string exceptionClass, std::string message) {
    SetScript(cls, method, Script{{}, {}, std::make_pair(std::move(exceptionClass), std::move(message))});
}

void FakeMakerSdk::ClearScript(eClass cls, std::string_view method) {
    const Method& m = Known(cls, method);
    std::lock_guard lock(Mutex());
    S().scripts.erase(&m);
}

void FakeMakerSdk::SetOnline(bool online) { SetAnswer(eClass::RELAY, "Util_isOnline", engine::JavaValue(online)); }

void FakeMakerSdk::SetSubscribedToPush(bool subscribed) {
    SetAnswer(eClass::RELAY, "VmSDK_getIsSubscribedToPush", engine::JavaValue(subscribed));
}

std::optional<std::string> FakeMakerSdk::MonitorName(eClass cls) {
    std::lock_guard lock(Mutex());
    return S().monitors[static_cast<std::size_t>(cls)];
}

// A message missing from the table throws, as a mistake of the caller; a missing monitor is a
// normal state and gives false. MonitorName has released the lock by the time the message is sent.
bool FakeMakerSdk::Send(const std::string& message, const std::string& text) {
    const std::optional<eClass> relay = RelayOf(message);
    if (!relay) throw std::invalid_argument("FakeMakerSdk: no relay sends the message " + message);
    const std::optional<std::string> monitor = MonitorName(*relay);
    if (!monitor) return false;
    engine::NativeMessages::Send(*monitor, message, text);
    return true;
}

std::vector<FakeMakerSdk::Call> FakeMakerSdk::Journal() {
    std::lock_guard lock(Mutex());
    return S().journal;
}

// Only the method name is compared, so calls of equally named methods in different classes come
// back together. Moving the entries out is fine because Journal returns a copy.
std::vector<FakeMakerSdk::Call> FakeMakerSdk::Calls(std::string_view method) {
    std::vector<Call> out;
    for (Call& call : Journal())
        if (call.method == method) out.push_back(std::move(call));
    return out;
}

int FakeMakerSdk::Count(std::string_view method) { return static_cast<int>(Calls(method).size()); }

void FakeMakerSdk::ClearJournal() {
    std::lock_guard lock(Mutex());
    S().journal.clear();
}

std::optional<FakeMakerSdk::AnalyticsEvent> FakeMakerSdk::DecodeEvent(const Call& call) {
    const bool queued = call.method == "VmSDK_addEvent";
    if ((!queued && call.method != "VmSDK_addAndSendEvent") || call.cls != eClass::RELAY || call.args.size() != 11)
        return std::nullopt;
    const auto& a = call.args;
    AnalyticsEvent e;
    e.mask = a[0].value.Int();
    e.eid = Text(a[1].value);
    e.gid = Text(a[2].value);
    e.p1 = Text(a[3].value);
    e.p2 = Text(a[4].value);
    // Bits 1, 2 and 4 of the mask mark p3, p4 and res as present. A mask of 5 reads p3 and res and
    // leaves p4 none, whatever number was passed for it.
    if (e.mask & 1) e.p3 = a[5].value.Long();
    if (e.mask & 2) e.p4 = a[6].value.Long();
    e.p5 = Text(a[7].value);
    if (e.mask & 4) e.res = a[8].value.Long();
    e.data = Text(a[9].value);
    e.isOnDemand = a[10].value.Bool();
    e.sentAtOnce = !queued;
    e.thread = call.thread;
    return e;
}

std::vector<FakeMakerSdk::AnalyticsEvent> FakeMakerSdk::Events() {
    std::vector<AnalyticsEvent> out;
    for (const Call& call : Journal())
        if (std::optional<AnalyticsEvent> e = DecodeEvent(call)) out.push_back(std::move(*e));
    return out;
}

std::vector<FakeMakerSdk::AnalyticsEvent> FakeMakerSdk::Events(std::string_view eid) {
    std::vector<AnalyticsEvent> out;
    for (AnalyticsEvent& e : Events())
        if (e.eid == eid) out.push_back(std::move(e));
    return out;
}

engine::Subscription FakeMakerSdk::Observe(std::function<void(const Call&)> observer) {
    std::lock_guard lock(Mutex());
    const int token = O().next++;
    O().list.emplace_back(token, std::move(observer));
    // The lambda takes the mutex itself, so a subscription must not be ended while holding it.
    // Ending one from inside an observer works, since Answer calls observers unlocked.
    return engine::Subscription([token] {
        std::lock_guard lock(Mutex());
        std::erase_if(O().list, [token](const auto& entry) { return entry.first == token; });
    });
}
