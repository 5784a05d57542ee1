/*
 * Decides when the rating prompt may show and records the player's answer. Start has to run first,
 * as it creates the rules and loads the stored values; until then CheckRules answers false.
 * TryShowRateMePopupAndClearConditions stamps a showing, and the answer arrives through
 * UpdateStatus. The members mirror the preferences, so each Update method changes both together.
 */
#include "platform/framework/cRateMeManager.h"

#include <cmath>
#include <exception>

#include "core/Main.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/Log.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/VmSDK.h"

namespace Brakken {
namespace {

std::int64_t UtcSeconds() { return static_cast<std::int64_t>(std::floor(engine::Clock::UtcNow().ToUnixSeconds())); }

int BuildNumber() {
    const BrakkenApp* app = Main::BrakkenApp.get();
    return app ? app->GetP4Version() : 0;
}

}  // namespace

void cRateMeManager::Awake() {
    Main::RateMeManager = this;
    Main::ClassInitialised(this);
}

void cRateMeManager::Start() {
    m_RateMeRules = std::make_unique<cRateMeRules>();
    SetupRateMeManager();
    SetEnabled(false);
}

void cRateMeManager::SetupRateMeManager() {
    using engine::PlayerPrefs;
    const int build = BuildNumber();
    if (PlayerPrefs::HasKey(m_RateMeLastAskedKey)) {
        m_RateMeLastAsked = PlayerPrefs::GetInt(m_RateMeLastAskedKey);
    } else {
        m_RateMeLastAsked = 0;
        PlayerPrefs::SetInt(m_RateMeLastAskedKey, 0);
    }
    if (PlayerPrefs::HasKey(m_RateMeVersionKey)) {
        m_RateMeVersion = PlayerPrefs::GetInt(m_RateMeVersionKey);
    } else {
        // A first run stores the running build, so the comparison further down finds no change and
        // m_IsAppUpdate stays false.
        m_RateMeVersion = build;
        PlayerPrefs::SetInt(m_RateMeVersionKey, build);
    }
    // Valid numbers are -1 to 1; a stored 2, for example, is replaced before it can be cast to a
    // status.
    if (!PlayerPrefs::HasKey(m_RateMeStatusKey)) {
        UpdateStatus(eRateMeStatus::NOT_ASKED);
    } else if (const int stored = PlayerPrefs::GetInt(m_RateMeStatusKey);
               stored < static_cast<int>(eRateMeStatus::NOT_ASKED) || stored > static_cast<int>(eRateMeStatus::DENIED)) {
        engine::Log::Warning("[cRateMeManager] The stored RateMeStatus " + std::to_string(stored) + " is not a status; NOT_ASKED is used");
        UpdateStatus(eRateMeStatus::NOT_ASKED);
    } else {
        m_Status = static_cast<eRateMeStatus>(stored);
    }
    // Any difference counts, a lower build too. With 119 stored and 120 running, status and time
    // return to their first-run values, and 120 is stored so that the next start sees no change.
    if (build != m_RateMeVersion) {
        m_IsAppUpdate = true;
        UpdateStatus(eRateMeStatus::NOT_ASKED);
        m_RateMeLastAsked = 0;
        PlayerPrefs::SetInt(m_RateMeLastAskedKey, 0);
        PlayerPrefs::SetInt(m_RateMeStatusKey, static_cast<int>(m_Status));
        UpdateVersionAsked();
    }
}

// True means the time and build are already saved, so call this only when the prompt will follow.
// The status stays as it was until the player answers.
bool cRateMeManager::TryShowRateMePopupAndClearConditions() {
    if (!m_RateMeRules || !CheckRules()) return false;
    UpdateTimeAsked();
    UpdateVersionAsked();
    return true;
}

bool cRateMeManager::CheckRules() const {
    if (m_Status == eRateMeStatus::RATED) return false;
    return m_RateMeRules && m_RateMeRules->PassRulesForFirstRequest();
}

// The answer is saved before the SDK is called, so it does not depend on what the call does.
void cRateMeManager::PlayerResponse_DoRateMe() {
    UpdateStatus(eRateMeStatus::RATED);
    VmSDK::openRateThisApp();
}

void cRateMeManager::UpdateStatus(eRateMeStatus status) {
    m_Status = status;
    engine::PlayerPrefs::SetInt(m_RateMeStatusKey, static_cast<int>(status));
}

void cRateMeManager::UpdateTimeAsked() {
    m_RateMeLastAsked = static_cast<std::int32_t>(UtcSeconds());
    engine::PlayerPrefs::SetInt(m_RateMeLastAskedKey, m_RateMeLastAsked);
}

void cRateMeManager::UpdateVersionAsked() {
    m_RateMeVersion = BuildNumber();
    engine::PlayerPrefs::SetInt(m_RateMeVersionKey, m_RateMeVersion);
}

// Before any showing the last time is 0, so the result is the full Unix time.
std::int64_t cRateMeManager::GetTimeSinceLastAsked() const { return UtcSeconds() - m_RateMeLastAsked; }

void cRateMeManager::OpenRateMeViaURL() {
    try {
        const std::string url = BrakkenApp::RATE_APP_URL();
        if (!url.empty()) BrakkenApp::OpenURL(url);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[cRateMeManager] ") + e.what());
    }
}

JETRACE_COMPONENT(cRateMeManager)

}  // namespace Brakken
