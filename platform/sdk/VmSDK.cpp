#include "platform/sdk/VmSDK.h"

#include "core/Main.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "engine/objects/Application.h"
#include "engine/objects/World.h"
#include "engine/utilities/JsonReader.h"
#include "engine/utilities/Log.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaException.h"
#include "platform/framework/BrakkenApp.h"

namespace {
VmSDK::EventListener& Listener() {
    static VmSDK::EventListener listener;
    return listener;
}

struct DeviceState {
    bool online = false;
    VmSDK::Requests requests;
};
DeviceState& Device() {
    static DeviceState state;
    return state;
}

[[maybe_unused]] const bool g_ResetHook = [] {
    engine::World::Get().AddServiceHook(engine::FramePhase::WorldReset, [] { Device() = DeviceState{}; });
    return true;
}();
}  // namespace

std::string VmSDK::getAppVersion() {
    // The relay answers with the version of the installed application.
    return engine::Application::version();
}

void VmSDK::addEvent(const std::string& eid, const std::string& gid, std::optional<std::string> p1,
                     std::optional<std::string> p2, std::optional<std::int64_t> p3, std::optional<std::int64_t> p4,
                     std::optional<std::string> p5, std::optional<std::int64_t> res, std::optional<std::string> data,
                     bool isOnDemand) {
    AnalyticsEvent e{eid, gid, std::move(p1), std::move(p2), p3, p4, std::move(p5), res, std::move(data), isOnDemand, false};
    if (auto listener = Listener()) listener(e);
}

void VmSDK::addAndSendEvent(const std::string& eid, const std::string& gid, std::optional<std::string> p1,
                            std::optional<std::string> p2, std::optional<std::int64_t> p3, std::optional<std::int64_t> p4,
                            std::optional<std::string> p5, std::optional<std::int64_t> res,
                            std::optional<std::string> data, bool isOnDemand) {
    AnalyticsEvent e{eid, gid, std::move(p1), std::move(p2), p3, p4, std::move(p5), res, std::move(data), isOnDemand, true};
    if (auto listener = Listener()) listener(e);
}

bool VmSDK::isOnline() { return Device().online; }
void VmSDK::SetOnline(bool online) { Device().online = online; }
void VmSDK::disableAdTracking(bool disable) { Device().requests.adTrackingEnabled = !disable; }
void VmSDK::openRateThisApp() { ++Device().requests.rateThisAppOpened; }
void VmSDK::openVideoGallery(const std::string& sourceScreenName) { Device().requests.videoGallerySource = sourceScreenName; }
const VmSDK::Requests& VmSDK::LastRequests() { return Device().requests; }

void VmSDK::SetNexoShowBanner() { ++Device().requests.bannerShown; }

int VmSDK::PresenceMask(const AnalyticsEvent& e) { return (e.p3 ? 1 : 0) | (e.p4 ? 2 : 0) | (e.res ? 4 : 0); }

void VmSDK::SetEventListener(EventListener listener) { Listener() = std::move(listener); }

// ---------------------------------------------------------------- remote configuration

namespace {

constexpr const char* kSDKClass = "com.velmora.vmsdk.VmSDK";
constexpr const char* kRelayClass = "com.brakken.vmbridge.RLY";

// A static text-returning method of a Java class; none without the class, for a null answer
// or when the call fails.
std::optional<std::string> CallText(const char* className, const char* method) {
    engine::JavaClass cls = engine::JavaClass::Find(className);
    if (!cls) return std::nullopt;
    try {
        engine::JavaValue result = cls.CallStatic<engine::JavaValue>(method);
        if (result.IsNull()) return std::nullopt;
        return result.String();
    } catch (const engine::JavaException& e) {
        engine::Log::Error(std::string("VmSDK: ") + method + " failed: " + e.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> VmSDK::getAppConfiguration() { return CallText(kSDKClass, "getExtConfig"); }

std::optional<std::string> VmSDK::getCDNItemsConfiguration() { return CallText(kSDKClass, "getCDNItemsConfiguration"); }

std::optional<std::vector<std::string>> VmSDK::getOnDemandEventsList() {
    std::optional<std::string> text = CallText(kRelayClass, "VmSDK_getOnDemandEventsList");
    if (!text) return std::nullopt;
    engine::JsonReader root = engine::JsonReader::Parse(*text);
    if (!root) return std::nullopt;
    if (!root.IsArray()) {
        engine::Log::Error("VmSDK: the on-demand events list is not a JSON array");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const engine::JsonReader& element : root.Elements()) names.push_back(element.AsText().value_or(std::string()));
    return names;
}

// ---------------------------------------------------------------- cloud user state

bool VmSDK::restoreStateForApp(const std::string& endpoint, const std::string& signatureMagic,
                               const std::string& forceOverwriteMode, const std::string& payloadString) {
    engine::JavaClass service = engine::JavaClass::Find(USER_STATE_CLASS);
    if (!service) {
        engine::Log::Warning("VmSDK: restoreStateForApp: there is no user-state service on this platform; nothing sent");
        return false;
    }
    try {
        service.CallStatic("restoreStateForApp", endpoint, signatureMagic, forceOverwriteMode, payloadString);
        return true;
    } catch (const engine::JavaException& e) {
        // The exception's class only: its message may repeat the arguments.
        engine::Log::Error("VmSDK: restoreStateForApp failed: " + e.className());
        return false;
    }
}

// ---------------------------------------------------------------- the edition's host

namespace {

// One static call on the edition's bridge class; a Java failure is logged after the prefix.
template <class... A>
void CallEdition(const std::string& failurePrefix, const char* method, A&&... args) {
    try {
        engine::JavaClass edition(VmSDK::EditionBridgeClassName());
        edition.CallStatic(method, std::forward<A>(args)...);
    } catch (const engine::JavaException& e) {
        engine::Log::Error(failurePrefix + e.what());
    }
}

void ShowWebView(const char* page) {
    CallEdition(std::string("调用") + page + "出错===", "showWebView", std::string(page));
}

}  // namespace

std::string VmSDK::EditionBridgeClassName() { return Brakken::BrakkenApp::ApplicationIdentifier() + ".NexoNativeJava"; }

void VmSDK::GotoPermissionSetting() { CallEdition("调用GotoPermissionSetting出错===", "setUpPermissions"); }

void VmSDK::GotoDeleteUserDataByAndroid() {
    if (const cClearUserDataSecondScreen* page = Main::ClearUserDataSecondScreen.get(); page && page->cantDeleteData)
        return;
    CallEdition("调用clearApplicationData出错===", "clearApplicationData");
}

void VmSDK::OpenProbabilitesByAndroid() { ShowWebView("probabilities"); }
void VmSDK::OpenInfoListByAndroid() { ShowWebView("person_info"); }
void VmSDK::OpenThirdShareListByAndroid() { ShowWebView("info_shared"); }
