/*
 * Registers the daily play component in Main and counts the rewards reported as consumed.
 */
#include "progression/cDailyPlayManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cDailyPlayManager::Awake() {
    Main::DailyPlayManager = this;
    Main::ClassInitialised(this);
}

void cDailyPlayManager::RewardConsumed() { ++m_nRewardsConsumed; }

JETRACE_COMPONENT(cDailyPlayManager)
