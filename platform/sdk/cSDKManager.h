#pragma once
// Brings the maker's SDK up inside the game scene. At creation it registers itself
// in Main and creates the game's SDK-facing helper objects (purchases, coupons,
// screen events, cloud save, player settings); when destroyed it drops the purchase
// and player-settings helpers from Main.
//
// The SDK's configuration delivery: GameIsWaking (called once by the game state machine at
// its creation) adds the configuration monitor to this object. When the SDK reports its
// back-end configuration ready, the manager marks it ready, builds the merged application
// configuration (the built-in "Configurations/AppConfiguration" with the SDK's remote copy
// overlaid), lets the tuning table re-read the SDK's app configuration and the remote-table
// manager list and download the remote tables. When the SDK reports a configuration error,
// the merged configuration is dropped, the ready flag cleared and the remote tables are
// downloaded again from the list in force.
//
// The cloud user state: at creation the manager adds the user-state monitor to its object and
// hands every answer of it to cCloudSaveDataManager::OnResponse.
//
// Every frame it advances the screen-event helper's page timer (unscaled time and one frame),
// which the UI manager reports in its "screen-enter" events.
//
// It adds no push or purchase monitors and reports no crashes; the configuration events hand no
// purchase packs or update banners on.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace VmSDKResponse {
class cConfigurationMonitor;
class cUserStateMonitor;
}

class cSDKManager : public engine::Component {
public:
    static constexpr const char* BUILT_IN_APP_CONFIGURATION = "Configurations/AppConfiguration";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Adds the configuration monitor to this object and subscribes the two handlers below.
    void GameIsWaking();
    // Before the save data is wiped and the game scene reloaded: destroys the configuration
    // monitor that GameIsWaking added.
    void GameWillBeWiped();

    // True once the SDK reported its back-end configuration ready, and no error since.
    bool BackendConfigurationReady() const { return m_bBackendConfigurationReady; }
    // The merged application configuration: a JSON object, or null while there is none.
    // Readers check BackendConfigurationReady first and fall back to their own defaults.
    const nlohmann::json& ApplicationConfig() const { return m_ApplicationConfig; }

    // The monitor's events (public so that tools can drive them without the SDK).
    void OnBackendConfigurationReady();
    void OnBackendConfigurationError();

    // The built-in application configuration with the SDK's remote one overlaid; null when the
    // built-in text is not a JSON object.
    nlohmann::json SuperimposeApplicationConfig() const;
    // Every key of `overlay` into `dict`: objects meeting objects merge recursively, anything
    // else replaces the value whole (lists are never merged element by element).
    static void OverlayDictionaryEntries(nlohmann::json& dict, const nlohmann::json& overlay);

    // The monitor GameIsWaking added; null before and after GameWillBeWiped.
    VmSDKResponse::cConfigurationMonitor* ConfigurationMonitor() const;

    // ---- cloud user state ----
    // The user-state monitor added at creation.
    VmSDKResponse::cUserStateMonitor* UserStateMonitor() const;
    // An answer of the user-state monitor, handed to the cloud-save data manager.
    void OnRestoreResponse(std::int32_t httpCode, const std::string& response);

private:
    void AddUserStateMonitor();

    engine::ObjectRef<VmSDKResponse::cUserStateMonitor> m_UserStateMonitor;
    bool m_bBackendConfigurationReady = false;
    nlohmann::json m_ApplicationConfig;  // null at start
    engine::ObjectRef<VmSDKResponse::cConfigurationMonitor> m_ConfigurationMonitor;
};
