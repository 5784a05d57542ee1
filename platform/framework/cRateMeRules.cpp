/*
 * Answers from saved progress, SDK readiness and tuning whether a rating request may appear,
 * changing none of them. The number of earlier showings picks the threshold that
 * CountHouseUpgrades has to reach.
 */
#include "platform/framework/cRateMeRules.h"

#include <limits>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "platform/sdk/cSDKManager.h"

namespace Brakken {

bool cRateMeRules::PassRulesForFirstRequest() const {
    const auto* record = Main::SaveDataPlayer();
    const cSDKManager* sdk = Main::SDKManager.get();
    if (!record || !record->IsFTUETypeComplete(Enums::eFTUETypes::CHEST) || !sdk || !sdk->BackendConfigurationReady())
        return false;
    const auto* stats = Main::SaveDataStats();
    const int shown = stats ? stats->GetRateMeShowCount() : 0;
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    // Reaching the threshold exactly is enough. Without stats the first threshold applies; from
    // two showings on it is the largest int, which ends the requests in practice.
    const int needed = shown == 0   ? tuning.m_NumberOfHouseUpgradesForFirstRateMe
                       : shown == 1 ? tuning.m_NumberOfHouseUpgradesForSecondRateMe
                                    : std::numeric_limits<int>::max();
    return CountHouseUpgrades() >= needed;
}

int cRateMeRules::CountHouseUpgrades() {
    const auto* record = Main::SaveDataPlayer();
    if (!record) return 0;
    int total = 0;
    // Islands that are not owned add nothing, whatever levels are saved for them.
    for (int i = 0; i <= 4; ++i) {
        const auto island = static_cast<Enums::eIsland>(i);
        if (record->GetIslandOwned(island))
            total += record->GetIslandHouseUpgradeLevel(island) + record->GetIslandPropsUpgradeLevel(island);
    }
    return total;
}

}  // namespace Brakken
