#pragma once
// The pools of track objects: one cObjectPool per object kind for the selected island, and for a
// boss race one per kind of the boss island's part of the run. Pools are filled when an island is
// loaded, before racing, and lend and take back objects during the race. Registers itself in Main
// when created.
//
// Templates are the resources "Spawnables/Pickups/<TYPE>" for pickups and power-ups (shared by all
// islands) and "Spawnables/Island_<ISLAND>/<TYPE>" for everything else; a kind without a template
// on an island has no pool there.
#include <array>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "race/track/eObjectTypes.h"

class cObjectPool;
class cSpawnableObject;

class cObjectPooling : public engine::Component {
public:
    using PoolTable = std::array<std::shared_ptr<cObjectPool>, ObjectTypes::COUNT>;

    Enums::eIsland m_IslandLoaded = Enums::eIsland::NONE;
    // The low-quality mode applied to the pools.
    bool m_bLowQuality = false;
    std::vector<std::shared_ptr<cObjectPool>> m_IslandObjectPools;
    PoolTable m_IslandPoolDictionary;  // by type value
    engine::ObjectRef<engine::GameObject> m_IslandObjectHolder;
    int m_nDefaultPoolSize = 8;
    std::map<eObjectTypes, int> m_ObjectPoolSizes = DefaultPoolSizes();
    Enums::eIsland m_BossIslandLoaded = Enums::eIsland::NONE;
    std::vector<std::shared_ptr<cObjectPool>> m_BossIslandObjectPools;
    PoolTable m_BossIslandPoolDictionary;
    engine::ObjectRef<engine::GameObject> m_BossIslandObjectHolder;

    static constexpr int COIN_POOL_SIZE = 128;
    static std::map<eObjectTypes, int> DefaultPoolSizes();
    // "Spawnables/Pickups/<TYPE>" or "Spawnables/Island_<ISLAND>/<TYPE>".
    static std::string ResourcePath(Enums::eIsland island, eObjectTypes type);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Loads the selected island's pools (nothing when it is the island loaded): the track gives
    // everything back first, and rebuilds its set bags after.
    void ReloadCurrentIslandObjects();
    // Loads the pools of the active boss race's island for the boss part of its run, or drops them
    // when no boss race is active (nothing when that boss race is the one loaded).
    void ReloadBossIslandObjects();
    void ReloadIslandObjects();
    // Applies the low-quality mode to the island pools and then the boss-island pools.
    void RefreshLowQualityObjects(bool lowQuality);

    // An object of the kind, from the boss-island pool when `bossIsland` is set and the kind is
    // not a pickup or power-up, else from the island pool. Null, with an error line, when the kind
    // has no pool there.
    cSpawnableObject* Pop(eObjectTypes type, bool bossIsland);
    // Gives an object back to the pool that lent it; an object whose pool was rebuilt or dropped
    // since (or that no pool lent) is destroyed.
    void Push(cSpawnableObject* obj, bool bossIsland);

    // The pool of a kind (null when none).
    cObjectPool* GetPool(eObjectTypes type, bool bossIsland) const;

private:
    void LoadSpawnablesFromPath(bool currentIsland, eObjectTypes first, eObjectTypes last);
    void LoadSpawnable(bool currentIsland, eObjectTypes type);
    void RefreshLowQualityObjects(bool currentIsland, bool lowQuality);
    void DestroyPools(bool currentIsland);
    engine::GameObject* Holder(bool currentIsland);
};
