#include "platform/notifications/cUserNotificationManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Main.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/ComponentType.h"
#include "engine/device/PlayerPrefs.h"

namespace Brakken {

void cUserNotificationManager::Awake() {
    Main::UserNotificationManager = this;
    Main::ClassInitialised(this);
}

bool cUserNotificationManager::CheckRules() const {
    if (m_bRegisteredForPush) return false;
    return m_TimeLastAsked != 0 ? m_bPassRulesForReRequest : m_bPassRulesForFirstRequest;
}

void cUserNotificationManager::UpdateTimeAsked() {
    const double seconds = std::floor(engine::Clock::UtcNow().ToUnixSeconds());
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    m_TimeLastAsked = static_cast<std::int32_t>(std::clamp(seconds, 0.0, hi));
    engine::PlayerPrefs::SetInt(m_TimeLastAskedKey, m_TimeLastAsked);
}

bool cUserNotificationManager::ShowLocalNotificationRequestPopup() {
    if (!m_bHasRules || !m_RequestPermissionsBeforeShowing || m_bRegisteredForPush || !CheckRules()) return false;
    UpdateTimeAsked();
    return true;
}

JETRACE_COMPONENT(cUserNotificationManager)

}  // namespace Brakken
