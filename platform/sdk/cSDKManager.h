#pragma once
// Brings the maker's SDK up inside the game scene.
//
// At creation, in this order: registers itself in Main; registers crash reporting
// (VmSDKCrashReporting); creates the purchase, coupon, screen-event, cloud-save and player-settings
// helpers into Main (and starts the last at once); adds the user-state monitor to its object,
// whose cloud answers go to cCloudSaveDataManager::OnResponse and coupon answers to
// cCouponHelper::OnResponse.
//
// GameIsWaking (the game state machine at its creation) adds the configuration and push
// monitors, then starts the purchase helper. GameWillBeWiped (before the save data are wiped)
// destroys those two monitors, tells the banners and stops the purchase helper.
//
// When the SDK reports its back-end configuration ready: ready; the merged application
// configuration (the built-in "Configurations/AppConfiguration" with the SDK's remote copy
// overlaid); the purchase packs from the SDK; the tuning table re-reads the SDK's configuration;
// the remote tables are listed from the SDK and downloaded; the update banners refresh. On a
// configuration error: no configuration; not ready; no packs; the remote tables of the stored
// list; the update banners refresh. The tuning table is left alone on error.
//
// Every frame: the screen-event helper's page timer (unscaled time and one frame), then the
// crash queue (VmSDKCrashReporting::Poll).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "platform/sdk/VmSDK.h"

namespace VmSDKResponse {
class cConfigurationMonitor;
class cPushMonitor;
class cUserStateMonitor;
}  // namespace VmSDKResponse

class cSDKManager : public engine::Component {
public:
    static constexpr const char* BUILT_IN_APP_CONFIGURATION = "Configurations/AppConfiguration";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void GameIsWaking();
    void GameWillBeWiped();

    // True once the SDK reported its back-end configuration ready, and no error since.
    bool BackendConfigurationReady() const { return m_bBackendConfigurationReady; }
    // The merged application configuration: a JSON object, or null while there is none.
    // Readers check BackendConfigurationReady first and fall back to their own defaults.
    const nlohmann::json& ApplicationConfig() const { return m_ApplicationConfig; }

    // The configuration monitor's two events.
    void OnBackendConfigurationReady();
    void OnBackendConfigurationError();

    // The built-in application configuration with the SDK's remote one overlaid; null when the
    // built-in text is not a JSON object.
    nlohmann::json SuperimposeApplicationConfig() const;
    // Every key of `overlay` into `dict`: objects meeting objects merge recursively, anything
    // else replaces the value whole (lists are never merged element by element).
    static void OverlayDictionaryEntries(nlohmann::json& dict, const nlohmann::json& overlay);

    // The monitors on this object; null while absent.
    VmSDKResponse::cUserStateMonitor* UserStateMonitor() const;
    VmSDKResponse::cConfigurationMonitor* ConfigurationMonitor() const;
    VmSDKResponse::cPushMonitor* PushMonitor() const;

    // The user-state monitor's answers, handed on.
    void OnRestoreResponse(std::int32_t httpCode, const std::string& response);
    void OnCouponResponse(VmSDK::CouponVerificationStatus status, const std::string& payload);

private:
    void AddUserStateMonitor();

    bool m_bBackendConfigurationReady = false;
    nlohmann::json m_ApplicationConfig;  // null at start
    engine::ObjectRef<VmSDKResponse::cUserStateMonitor> m_UserStateMonitor;
    engine::ObjectRef<VmSDKResponse::cConfigurationMonitor> m_ConfigurationMonitor;
    engine::ObjectRef<VmSDKResponse::cPushMonitor> m_PushMonitor;
};
