/*
 * Creates the SDK helpers and monitors and routes the monitors' answers to the managers that use
 * them. Awake sets up what lasts as long as this component, while GameIsWaking and GameWillBeWiped
 * add and remove the configuration and push monitors and start and stop purchases. The
 * configuration events then switch the ready flag and the merged configuration together and push
 * the change to purchases, remote tables and banners. The managers reached through Main may be
 * absent, so they are looked up and checked at each use.
 */
#include "platform/sdk/cSDKManager.h"

#include <memory>
#include <optional>
#include <string>

#include "core/Main.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/cloud/cCloudSaveHelper.h"
#include "data/remote/cCDNManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "data/tuning/cTweakablesRemoteConfig.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/JsonReader.h"
#include "engine/utilities/JsonText.h"
#include "engine/utilities/Log.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/sdk/VmSDKCrashReporting.h"
#include "platform/sdk/cConfigurationMonitor.h"
#include "platform/sdk/cPushMonitor.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "platform/sdk/cUserStateMonitor.h"
#include "progression/settings/cCouponHelper.h"
#include "progression/store/cIAPHelper.h"
#include "social/profile/cPlayerSettingsHelper.h"

void cSDKManager::Awake() {
    Main::SDKManager = this;
    Main::ClassInitialised(this);
    VmSDKCrashReporting::RegisterForExceptions();
    Main::IAPHelper = std::make_shared<cIAPHelper>();
    Main::CouponHelper = std::make_shared<cCouponHelper>();
    Main::ScreenEventHelper = std::make_shared<cScreenEventHelper>();
    Main::SaveHelper = std::make_shared<cCloudSaveHelper>();
    Main::PlayerSettings = std::make_shared<cPlayerSettingsHelper>();
    Main::PlayerSettings->Start();
    AddUserStateMonitor();
}

void cSDKManager::Update() {
    // The helper is created in Awake and held in Main, so it is checked for null each frame.
    if (cScreenEventHelper* helper = Main::ScreenEventHelper.get()) helper->Timer.update();
    VmSDKCrashReporting::Poll();
}

void cSDKManager::OnDestroy() {
    Main::IAPHelper.reset();
    Main::PlayerSettings.reset();
}

// ---- the monitors: their events die with them, so the handlers hold this manager weakly

void cSDKManager::AddUserStateMonitor() {
    auto* monitor = gameObject().AddComponent<VmSDKResponse::cUserStateMonitor>();
    m_UserStateMonitor = monitor;
    // Each handler copies this reference and asks it again when the event fires; once the manager
    // is gone the answer is dropped instead of reaching a dead object.
    const engine::ObjectRef<cSDKManager> self(this);
    monitor->onResponse.Subscribe([self](std::int32_t httpCode, const std::string& response) {
        if (cSDKManager* sdk = self.get()) sdk->OnRestoreResponse(httpCode, response);
    });
    monitor->onCouponResponse.Subscribe([self](VmSDK::CouponVerificationStatus status, const std::string& payload) {
        if (cSDKManager* sdk = self.get()) sdk->OnCouponResponse(status, payload);
    });
}

void cSDKManager::OnRestoreResponse(std::int32_t httpCode, const std::string& response) {
    // Without a cloud-save manager the answer is lost, not queued; the warning is its only trace.
    if (cCloudSaveDataManager* cloud = Main::CloudSaveDataManager.get())
        cloud->OnResponse(httpCode, response);
    else
        engine::Log::Warning("cSDKManager: a cloud user-state answer arrived but no cloud-save data manager is registered");
}

void cSDKManager::OnCouponResponse(VmSDK::CouponVerificationStatus status, const std::string& payload) {
    // Unlike a cloud answer, a coupon answer without a helper is dropped without a log entry.
    if (cCouponHelper* coupons = Main::CouponHelper.get()) coupons->OnResponse(status, payload);
}

void cSDKManager::GameIsWaking() {
    // The configuration monitor's reference stands for the whole woken state. A second call while
    // it is set would otherwise add duplicate monitors and start purchases again.
    if (m_ConfigurationMonitor) return;  // woken already
    const engine::ObjectRef<cSDKManager> self(this);
    auto* configuration = gameObject().AddComponent<VmSDKResponse::cConfigurationMonitor>();
    m_ConfigurationMonitor = configuration;
    // Subscribed right after the monitor is added and before purchases start, on a monitor that is
    // new at each waking, so handlers do not pile up.
    configuration->onBackendConfigurationError.Subscribe([self] {
        if (cSDKManager* sdk = self.get()) sdk->OnBackendConfigurationError();
    });
    configuration->onBackendConfigurationReady.Subscribe([self] {
        if (cSDKManager* sdk = self.get()) sdk->OnBackendConfigurationReady();
    });
    // The game does not act on push notifications.
    auto* push = gameObject().AddComponent<VmSDKResponse::cPushMonitor>();
    m_PushMonitor = push;
    push->onRequestPauseGame.Subscribe([](bool) {});
    push->onSubscribedToPushNotifications.Subscribe([](bool) {});
    if (cIAPHelper* purchases = Main::IAPHelper.get()) purchases->Start();
}

// Undoes GameIsWaking so that it can run again. The user-state monitor from Awake stays.
void cSDKManager::GameWillBeWiped() {
    if (VmSDKResponse::cConfigurationMonitor* monitor = m_ConfigurationMonitor.get()) engine::Destroy(monitor);
    // Cleared by hand so that the guard in GameIsWaking sees no monitor, whether or not Destroy
    // takes effect at once.
    m_ConfigurationMonitor.reset();
    if (VmSDKResponse::cPushMonitor* monitor = m_PushMonitor.get()) engine::Destroy(monitor);
    m_PushMonitor.reset();
    if (cAdvertsManager* adverts = Main::AdvertsManager.get()) adverts->Banners.GameWillBeWiped();
    if (cIAPHelper* purchases = Main::IAPHelper.get()) purchases->Stop();
}

VmSDKResponse::cUserStateMonitor* cSDKManager::UserStateMonitor() const { return m_UserStateMonitor.get(); }
VmSDKResponse::cConfigurationMonitor* cSDKManager::ConfigurationMonitor() const { return m_ConfigurationMonitor.get(); }
VmSDKResponse::cPushMonitor* cSDKManager::PushMonitor() const { return m_PushMonitor.get(); }

// ---- the configuration

void cSDKManager::OnBackendConfigurationReady() {
    // The flag and the merged configuration are both set before the calls below, so code that
    // reads them back through this manager sees the new state.
    m_bBackendConfigurationReady = true;
    m_ApplicationConfig = SuperimposeApplicationConfig();
    // When the SDK has no packs the helper gets an empty text, the same as after an error.
    if (cIAPHelper* purchases = Main::IAPHelper.get()) purchases->SetIAPuPacks(VmSDK::getIAPuPacks().value_or(std::string()));
    if (cTweakablesManager* tweakables = Main::TweakablesManager.get())
        cTweakablesRemoteConfig::UpdateConfigurations(*tweakables);
    if (cCDNManager* cdn = Main::CDNManager.get()) cdn->UpdateConfigurations(false);
    if (cAdvertsManager* adverts = Main::AdvertsManager.get()) adverts->Banners.UpdateAvailable(false);
}

void cSDKManager::OnBackendConfigurationError() {
    // Assigning nullptr makes the JSON value null; it is not a pointer. An error after an earlier
    // ready therefore withdraws the configuration that was in use.
    m_ApplicationConfig = nullptr;
    m_bBackendConfigurationReady = false;
    if (cIAPHelper* purchases = Main::IAPHelper.get()) purchases->SetIAPuPacks({});
    if (cCDNManager* cdn = Main::CDNManager.get()) cdn->UpdateConfigurations(true);
    if (cAdvertsManager* adverts = Main::AdvertsManager.get()) adverts->Banners.UpdateAvailable(true);
}

nlohmann::json cSDKManager::SuperimposeApplicationConfig() const {
    nlohmann::json base;
    // Without the built-in copy there is no configuration: every reader takes its own default.
    const std::string file = BUILT_IN_APP_CONFIGURATION;
    std::string error;
    // The text declared in this condition stays in scope for the else branches, so each step runs
    // only if the one before succeeded.
    if (std::optional<std::string> text = engine::Resources::LoadText(file); !text)
        engine::Log::Error(file + ": the file is missing; there is no app configuration and its readers use their defaults");
    else if (!engine::JsonText::Parse(*text, base, error))
        engine::Log::Error(file + ": not readable as JSON (" + error + "); there is no app configuration");
    else if (!base.is_object())
        engine::Log::Error(file + ": expected an object; there is no app configuration");
    // One exit for the failures above. A built-in text such as [1,2] parses but is no object, and
    // the remote copy is then not even asked for, since it only overlays and cannot stand alone.
    if (!base.is_object()) return nlohmann::json();
    std::optional<std::string> remote = VmSDK::getAppConfiguration();
    if (remote && !remote->empty() && !base.is_null()) {
        engine::JsonReader overlay = engine::JsonReader::Parse(*remote);
        // A remote text that is not an object leaves the built-in values untouched.
        if (overlay.IsObject()) OverlayDictionaryEntries(base, *overlay.Node());
    }
    return base;
}

// Changes dict in place; keys missing from the overlay keep their values. For example
// {"a":{"x":1,"y":2},"b":[1,2]} overlaid with {"a":{"y":3},"b":[4]} becomes
// {"a":{"x":1,"y":3},"b":[4]}. A null in the overlay is stored as null and does not remove the
// key.
void cSDKManager::OverlayDictionaryEntries(nlohmann::json& dict, const nlohmann::json& overlay) {
    // Asking an array's iterator for a key throws, so both sides must be objects before the loop.
    if (!dict.is_object() || !overlay.is_object()) return;
    for (auto it = overlay.begin(); it != overlay.end(); ++it) {
        auto existing = dict.find(it.key());
        // The end test must come first, because a key new to dict has no value to inspect; it goes
        // to the else branch, which inserts it. The loop walks the overlay, so inserting into dict
        // does not disturb it.
        if (existing != dict.end() && existing->is_object() && it->is_object())
            OverlayDictionaryEntries(*existing, *it);
        else
            dict[it.key()] = *it;
    }
}

JETRACE_COMPONENT(cSDKManager)
