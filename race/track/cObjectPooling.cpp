/*
 * Loads one pool per object kind for the selected island and, separately, for the island of an
 * active boss race, then routes requests to them. Each side keeps a list, used to refresh and
 * destroy its pools, and a table indexed by type value for lookup. Reloading drops the old pools,
 * builds new ones under that side's holder and applies the quality mode. Pop picks a pool by kind
 * and side, while Push follows the pool the object itself remembers. The loaded-island fields must
 * be set before loading, because LoadSpawnable reads the island from them.
 */
#include "race/track/cObjectPooling.h"

#include "core/Main.h"
#include "core/flow/cQualityManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/Log.h"
#include "race/track/cObjectPool.h"
#include "race/cRaceManager.h"
#include "race/track/cSetData.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"

namespace {

using Enums::eIsland;

eIsland SelectedIsland() {
    auto* record = Main::SaveDataPlayer();
    return record ? record->IslandSelected() : eIsland::RUKO;
}

bool QualityIsLow() {
    cQualityManager* quality = Main::QualityManager.get();
    return quality && quality->GetQualityLevel() == cQualityManager::LOW;
}

// Compares numeric values, so it relies on the enum keeping the boss islands in one unbroken range
// from SELVA to TAVI.
bool IsBossIsland(eIsland island) {
    return static_cast<int>(island) >= static_cast<int>(eIsland::SELVA) && static_cast<int>(island) <= static_cast<int>(eIsland::TAVI);
}

}  // namespace

std::map<eObjectTypes, int> cObjectPooling::DefaultPoolSizes() {
    using T = eObjectTypes;
    // A passed coin stays lent until the rearmost racer still racing has passed it too, so the
    // coins out at once are those from that racer to the look-ahead in front of the player. In
    // the competitive tutorial races the player leaves the tutorial's opponents up to 180 m
    // behind, and our tracks then hold up to 76 coins at once (44 to 52 in the other races); a
    // rider with the gold crown doubles a race's coins. 128 lets the races run on the coins
    // made up front.
    std::map<eObjectTypes, int> sizes = {
        {T::ENVIRONMENT_TUNNEL_01, 1}, {T::ENVIRONMENT_TUNNEL_02, 1}, {T::ENVIRONMENT_TUNNEL_03, 1},
        {T::PICKUP_GOLD_COIN_01, COIN_POOL_SIZE}, {T::WOODEN_POST_01, 16}, {T::BUOY_02, 24}, {T::BARREL_01, 10},
        {T::PICKUP_FRUIT_WATERMELON_01, 16}, {T::FINISH_LINE_01, 1}, {T::START_LINE_01, 1},
        {T::POWERUP_GLIDER_01, 4}, {T::POWERUP_MAGNET_01, 4}, {T::POWERUP_SUBMARINE_01, 4},
        {T::POWERUP_DOUBLE_COINS_01, 4},
    };
    // SEA_BOMB_01 is kept out of the waterslide sizes, so it has no entry here and gets
    // m_nDefaultPoolSize.
    for (int t = ObjectTypes::Value(T::WATERSLIDE_01); t <= ObjectTypes::Value(T::WATERSLIDE_12); ++t)
        if (static_cast<T>(t) != T::SEA_BOMB_01) sizes[static_cast<T>(t)] = 2;
    return sizes;
}

std::string cObjectPooling::ResourcePath(eIsland island, eObjectTypes type) {
    if (ObjectTypes::IsShared(type)) return std::string("Spawnables/Pickups/") + ObjectTypes::Name(type);
    return "Spawnables/Island_" + engine::EnumToString(island) + "/" + ObjectTypes::Name(type);
}

void cObjectPooling::Awake() {
    Main::ObjectPooling = this;
    Main::ClassInitialised(this);
}

void cObjectPooling::Start() {
    Holder(true);
    Holder(false);
    m_bLowQuality = QualityIsLow();
    ReloadCurrentIslandObjects();
}

void cObjectPooling::OnDestroy() {
    // The holders go with this object; the pools only let go of their objects.
    m_IslandObjectPools.clear();
    m_BossIslandObjectPools.clear();
    // List and table both hold shared pointers, so a pool is not released until it has left both.
    m_IslandPoolDictionary.fill(nullptr);
    m_BossIslandPoolDictionary.fill(nullptr);
}

engine::GameObject* cObjectPooling::Holder(bool currentIsland) {
    auto& holder = currentIsland ? m_IslandObjectHolder : m_BossIslandObjectHolder;
    if (!holder) holder = engine::GameObject::Create(currentIsland ? "Island Object Holder" : "Boss Island Object Holder", &transform());
    return holder.get();
}

void cObjectPooling::DestroyPools(bool currentIsland) {
    auto& list = currentIsland ? m_IslandObjectPools : m_BossIslandObjectPools;
    for (auto& pool : list) pool->DestroyPoolContents();
    list.clear();
    (currentIsland ? m_IslandPoolDictionary : m_BossIslandPoolDictionary).fill(nullptr);
}

void cObjectPooling::ReloadCurrentIslandObjects() {
    const eIsland island = SelectedIsland();
    if (island == m_IslandLoaded) return;
    m_IslandLoaded = island;
    // Taken before the refresh below, which then sees no change of mode and sets the flags without
    // rebuilding the pools just loaded.
    m_bLowQuality = QualityIsLow();
    cTrackManager* track = Main::TrackManager.get();
    // Must come before DestroyPools, so that spawned objects are given back while the pools that
    // lent them still exist.
    if (track) track->DespawnEverything();
    DestroyPools(true);
    LoadSpawnablesFromPath(true, eObjectTypes::ENVIRONMENT_TUNNEL_01, eObjectTypes::JELLY_FISH_01);
    RefreshLowQualityObjects(true, m_bLowQuality);
    if (track) track->PopulateSetBags();
}

void cObjectPooling::ReloadBossIslandObjects() {
    const cRaceManager* race = Main::RaceManager.get();
    const eIsland boss = race ? race->m_ActiveBossRace : eIsland::NONE;
    if (boss == m_BossIslandLoaded) return;
    DestroyPools(false);
    // Remembered even when the value turns out not to be a boss island, so the next call with it
    // returns early instead of logging again.
    m_BossIslandLoaded = boss;
    if (boss == eIsland::NONE) return;
    if (!IsBossIsland(boss)) {
        engine::Log::Error("No boss race on island " + engine::EnumToString(boss) + ": no boss-island objects are loaded");
        return;
    }
    LoadSpawnablesFromPath(false, eObjectTypes::ENVIRONMENT_01, eObjectTypes::ENVIRONMENT_06);
    const cTrackManager* track = Main::TrackManager.get();
    const cSetData* sets = track ? &track->m_SetData : nullptr;
    const std::vector<int>* run = sets ? sets->GetBossRaceRunIndexes(boss) : nullptr;
    if (run) {
        // A negative split would become a huge size_t, so it is raised to 0. The scan includes the
        // split position itself: a run of 10 sets with split 4 looks at positions 4 to 9.
        const int split = std::max(0, sets->GetBossRaceSplitIndex(boss));
        for (size_t k = static_cast<size_t>(split); k < run->size(); ++k) {
            const cSetData::cSet* set = sets->GetSet((*run)[k]);
            if (!set) continue;
            // Shared kinds are skipped because GetPool takes them from the island table. Once a
            // kind has a pool, later objects of that kind are passed over.
            for (const cSetData::cSetObject& obj : set->m_SetObjects)
                if (!ObjectTypes::IsShared(obj.m_Type) && !m_BossIslandPoolDictionary[ObjectTypes::Value(obj.m_Type)])
                    LoadSpawnable(false, obj.m_Type);
        }
    }
    RefreshLowQualityObjects(false, m_bLowQuality);
}

void cObjectPooling::ReloadIslandObjects() {
    ReloadCurrentIslandObjects();
    ReloadBossIslandObjects();
}

// m_bLowQuality changes last because the two-argument overload compares the new mode with it. On a
// switch from false to true both sides see a difference and rebuild; if it were updated first,
// neither would.
void cObjectPooling::RefreshLowQualityObjects(bool lowQuality) {
    RefreshLowQualityObjects(true, lowQuality);
    RefreshLowQualityObjects(false, lowQuality);
    m_bLowQuality = lowQuality;
}

void cObjectPooling::RefreshLowQualityObjects(bool currentIsland, bool lowQuality) {
    for (auto& pool : currentIsland ? m_IslandObjectPools : m_BossIslandObjectPools) {
        // Init refills m_List, so it has to come before the loop that sets the mode on the listed
        // instances.
        if (lowQuality != m_bLowQuality) pool->Init(&Holder(currentIsland)->transform());
        pool->m_bLowQuality = lowQuality;
        for (auto& obj : pool->m_List)
            if (obj) obj->EnableLowQuality(lowQuality, lowQuality);
    }
}

void cObjectPooling::LoadSpawnablesFromPath(bool currentIsland, eObjectTypes first, eObjectTypes last) {
    for (int t = ObjectTypes::Value(first); t <= ObjectTypes::Value(last); ++t) LoadSpawnable(currentIsland, static_cast<eObjectTypes>(t));
}

// A kind with no resource is passed over silently, which lets callers try a whole range of types.
// The pool is registered only after Init succeeds, and under the kind found in the template rather
// than the one asked for, so a mismatch is logged and the pool is found by the template's kind.
void cObjectPooling::LoadSpawnable(bool currentIsland, eObjectTypes type) {
    const eIsland island = currentIsland ? m_IslandLoaded : m_BossIslandLoaded;
    const std::string path = ResourcePath(island, type);
    if (!engine::Resources::Exists(path)) return;
    auto prefab = engine::Resources::LoadJson(path);
    if (!prefab) return;
    auto it = m_ObjectPoolSizes.find(type);
    auto pool = std::make_shared<cObjectPool>(path, prefab, it != m_ObjectPoolSizes.end() ? it->second : m_nDefaultPoolSize);
    if (!pool->Init(&Holder(currentIsland)->transform())) return;
    if (pool->m_ObjectType != type)
        engine::Log::Error(path + ": the template is of kind " + ObjectTypes::Name(pool->m_ObjectType));
    (currentIsland ? m_IslandObjectPools : m_BossIslandObjectPools).push_back(pool);
    (currentIsland ? m_IslandPoolDictionary : m_BossIslandPoolDictionary)[ObjectTypes::Value(pool->m_ObjectType)] = pool;
}

// The IsObject test guards the array index. The returned pointer does not own the pool, so it must
// not be kept across a reload.
cObjectPool* cObjectPooling::GetPool(eObjectTypes type, bool bossIsland) const {
    if (!ObjectTypes::IsObject(type)) return nullptr;
    const bool boss = bossIsland && !ObjectTypes::IsShared(type);
    return (boss ? m_BossIslandPoolDictionary : m_IslandPoolDictionary)[ObjectTypes::Value(type)].get();
}

cSpawnableObject* cObjectPooling::Pop(eObjectTypes type, bool bossIsland) {
    cObjectPool* pool = GetPool(type, bossIsland);
    if (!pool) {
        engine::Log::Error(std::string("No object pool for ") + ObjectTypes::Name(type) + (bossIsland ? " on the boss island" : "") +
                           ": the object is left out");
        return nullptr;
    }
    return pool->GetFromPool();
}

void cObjectPooling::Push(cSpawnableObject* obj, [[maybe_unused]] bool bossIsland) {
    if (!obj) return;
    // The local shared pointer keeps the pool alive through the return. The bossIsland argument
    // plays no part, since the object knows its lender.
    if (std::shared_ptr<cObjectPool> pool = obj->LendingPool()) pool->ReturnToPool(obj);
    else engine::Destroy(&obj->gameObject());
}

JETRACE_COMPONENT(cObjectPooling)
