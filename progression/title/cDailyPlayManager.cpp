#include "progression/title/cDailyPlayManager.h"

#include "core/Main.h"
#include "data/remote/cCDNDailyPlayRewards.h"
#include "data/remote/cCDNManager.h"
#include "engine/objects/ComponentType.h"

void cDailyPlayManager::Awake() {
    Main::DailyPlayManager = this;
    Main::ClassInitialised(this);
}

void cDailyPlayManager::RewardConsumed() { ++m_nRewardsConsumed; }

void cDailyPlayManager::UpdateRewards() {
    m_DailyPlayRewards.clear();
    cCDNManager* cdn = Main::CDNManager.get();
    const cCDNDailyPlayRewards* table = cdn ? cdn->DailyPlayRewards.get() : nullptr;
    if (!table) return;
    for (const auto& [type, amount] : table->BuildRewardList(eRewardType::CHEST)) m_DailyPlayRewards.push_back({type, amount});
}

JETRACE_COMPONENT(cDailyPlayManager)
