// cTrackManager: streaming the track during the race (generation is in cTrackManager.cpp).
#include <algorithm>
#include <limits>
#include <string>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "presentation/scenery/cPhasedRender.h"
#include "race/ai/cAIManager.h"
#include "race/objects/cCoin.h"
#include "race/objects/cMovingObject.h"
#include "race/track/cObjectPooling.h"
#include "race/cRaceManager.h"
#include "race/objects/cSlalomGate.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"

using Enums::eIsland;

namespace {

// Keeps the track around the racers filled in two streams: scenery pieces, and furniture, the
// objects placed mostly by sets. Each stream takes objects from the pool, lays them at an end node
// that moves forward and queues them; a stored z for the queue's front says when it leaves.
// Furniture passes through a second queue: an object behind the player is hidden but kept until
// the rearmost living racer has passed it too. m_ActiveMovingObjectsIndexes holds positions in the
// active queue, so code that removes or reorders entries there must correct it.
cPhasedRender* PhasedRender() { return Main::PhasedRender.get(); }

void CountPowerupAvailable(const cSpawnableObject& obj) {
    if (!ObjectTypes::IsPowerup(obj.m_Type)) return;
    if (auto* stats = Main::SaveDataStats()) stats->PowerupAvailable(ObjectTypes::Value(obj.m_Type));
}

// Drops handles whose objects were destroyed behind the track's back from the front of a list.
template <class List>
cSpawnableObject* LiveFront(List& list) {
    while (!list.empty() && !list.front()) list.pop_front();
    return list.empty() ? nullptr : list.front().get();
}

}  // namespace

// ---------------------------------------------------------------- the frame

void cTrackManager::Update() {
    if (!m_bGeneratingTrack) return;
    // In the boss tunnel UpdateBossTransition makes these calls itself, at intervals, so they must
    // not run here too.
    if (!m_bAsyncRespawnEnabled) {
        const float playerZ = PlayerZ();
        // Leaving comes before spawning in both streams, so a returned object can be lent again in
        // the same frame.
        DespawnEnvironmentStep(playerZ);
        SpawnEnvironmentStep(playerZ, false);
        GhostFurnitureStep(playerZ);
        DespawnFurnitureStep();
        SpawnFurnitureStep(playerZ, false);
        SortMovingObjects();
    }
    if (m_BossIsland != eIsland::NONE) UpdateBossTransition();
}

// ---------------------------------------------------------------- environment

void cTrackManager::PopulateEnvironmentBag() {
    m_EnvironmentBag.Clear();
    // Relies on ENVIRONMENT_01 to ENVIRONMENT_05 having consecutive values.
    for (int t = ObjectTypes::Value(eObjectTypes::ENVIRONMENT_01); t <= ObjectTypes::Value(eObjectTypes::ENVIRONMENT_05); ++t)
        m_EnvironmentBag.Add(static_cast<eObjectTypes>(t));
    const eIsland island = SelectedIsland();
    if (island == eIsland::BORUN || island == eIsland::PIMLO) m_EnvironmentBag.Add(eObjectTypes::ENVIRONMENT_06);
    m_bEnvironmentFallbackLogged = false;
}

eObjectTypes cTrackManager::ChooseEnvironmentPiece() {
    // Bounds the search: with five kinds in the bag at most ten draws are made before the
    // fallback.
    const int draws = 2 * m_EnvironmentBag.GetNumberOfElements();
    if (draws == 0) return eObjectTypes::SELECT;
    eObjectTypes drawn = eObjectTypes::SELECT;
    for (int d = 0; d < draws; ++d) {
        drawn = m_EnvironmentBag.GetNext();
        // No kind normally follows itself; the draw is spent and the next one tried.
        if (drawn == m_LastEnvironmentType) continue;
        if (drawn == eObjectTypes::ENVIRONMENT_06) {
            // Counts the other pieces still due before ENVIRONMENT_06 may return. With a limit of
            // 3, three other pieces bring it from 3 to 0, and the next draw of ENVIRONMENT_06 is
            // accepted; how far it falls below 0 makes no difference.
            if (m_Environment6SpawnLimit > 0) continue;
            m_Environment6SpawnLimit = ENVIRONMENT_6_SPAWN_LIMIT;
        } else {
            --m_Environment6SpawnLimit;
        }
        m_LastEnvironmentType = drawn;
        return drawn;
    }
    // The bag offers nothing else (one kind, or only the limited piece): the last draw is taken.
    if (!m_bEnvironmentFallbackLogged) {
        engine::Log::Error(std::string("The environment bag offers no piece but ") + ObjectTypes::Name(drawn) +
                           ": it follows itself");
        m_bEnvironmentFallbackLogged = true;
    }
    if (drawn == eObjectTypes::ENVIRONMENT_06) m_Environment6SpawnLimit = ENVIRONMENT_6_SPAWN_LIMIT;
    else --m_Environment6SpawnLimit;
    m_LastEnvironmentType = drawn;
    return drawn;
}

bool cTrackManager::SpawnEnvironmentPiece(eObjectTypes type) {
    cObjectPooling* pooling = m_Pooling.get();
    cSpawnableObject* piece = pooling ? pooling->Pop(type, m_bUseBossPool) : nullptr;
    if (!piece) return false;
    // Pieces are placed by their centre: from an end node at 200 a piece of length 50 goes to 225,
    // and the node moves to 250.
    const float half = piece->m_ObjectLength * 0.5f;
    piece->Spawn({m_LastEnvironmentEndNode.x, m_LastEnvironmentEndNode.y, m_LastEnvironmentEndNode.z + half},
                 cSpawnableObject::eAINav::NONE);
    m_ActiveEnvironmentObjects.emplace_back(piece);
    m_LastEnvironmentEndNode.z += 2 * half;
    if (cPhasedRender* phased = PhasedRender()) phased->OnSpawnEnvironment(piece, m_bUseBossPool);
    // Only a piece added to an empty queue sets the limit here; after that it follows the front in
    // DespawnEnvironmentStep.
    if (m_ActiveEnvironmentObjects.size() == 1) m_fNextEnvironmentDespawnZ = piece->m_DespawnZ;
    return true;
}

void cTrackManager::SpawnEnvironmentStep(float playerZ, bool oneStep) {
    // Beyond the tunnel exit the space stays empty until trigger 1 has chosen the new island.
    if (m_BossIsland != eIsland::NONE && m_CurrentBossStage == eBossTransitionStages::APPROACHING) return;
    while (m_LastEnvironmentEndNode.z < playerZ + m_fTrackLengthTarget) {
        // Asked before each piece, so ordinary scenery stops as soon as the tunnel is laid.
        if (m_BossIsland != eIsland::NONE && m_CurrentBossStage == eBossTransitionStages::WAITING_TO_SPAWN &&
            ApplyTunnelRule(playerZ))
            break;
        const float before = m_LastEnvironmentEndNode.z;
        const eObjectTypes type = ChooseEnvironmentPiece();
        if (type == eObjectTypes::SELECT || !SpawnEnvironmentPiece(type)) break;
        // A piece that does not move the end node forward would keep this loop running forever.
        if (m_LastEnvironmentEndNode.z <= before) {
            engine::Log::Error(std::string("The environment piece ") + ObjectTypes::Name(type) +
                               " has no length: the scenery stops here");
            break;
        }
        if (oneStep) break;
    }
}

void cTrackManager::DespawnEnvironmentStep(float playerZ) {
    cSpawnableObject* front = LiveFront(m_ActiveEnvironmentObjects);
    if (!front || playerZ <= m_fNextEnvironmentDespawnZ) return;
    m_ActiveEnvironmentObjects.pop_front();
    if (cPhasedRender* phased = PhasedRender()) phased->OnDespawnEnvironment(front);
    // The piece goes back to the pool that lent it, whichever m_bUseBossPool names.
    const bool opposite = TakeOppositePoolFlag();
    if (cObjectPooling* pooling = m_Pooling.get()) pooling->Push(front, m_bUseBossPool);
    if (cSpawnableObject* next = LiveFront(m_ActiveEnvironmentObjects)) m_fNextEnvironmentDespawnZ = next->m_DespawnZ;
    if (opposite && m_CurrentBossStage != eBossTransitionStages::DONE) FinishBossTransition();
}

// Leaves m_LastEnvironmentEndNode where it is, so the next piece continues from there unless the
// caller moves it.
void cTrackManager::DespawnAllEnvironment() {
    cObjectPooling* pooling = m_Pooling.get();
    while (!m_ActiveEnvironmentObjects.empty()) {
        cSpawnableObject* piece = m_ActiveEnvironmentObjects.front().get();
        m_ActiveEnvironmentObjects.pop_front();
        if (!piece) continue;
        if (cPhasedRender* phased = PhasedRender()) phased->OnDespawnEnvironment(piece);
        TakeOppositePoolFlag();
        if (pooling) pooling->Push(piece, m_bUseBossPool);
    }
}

// ---------------------------------------------------------------- furniture

void cTrackManager::PlaceFurniture(cSpawnableObject& obj, const cSetData::cSetObject* source) {
    const int index = static_cast<int>(m_ActiveFurnitureObjects.size());
    m_ActiveFurnitureObjects.emplace_back(&obj);
    ++m_nFurnitureListsVersion;
    if (cPhasedRender* phased = PhasedRender()) phased->OnSpawnFurniture(&obj, m_bUseBossPool);
    if (obj.m_MovingObject) m_ActiveMovingObjectsIndexes.push_back(index);
    switch (obj.m_Type) {
        case eObjectTypes::PICKUP_GOLD_COIN_01:
            if (cCoin* coin = obj.m_Coin.get()) coin->SetCoinValue(m_bDoubleCoinsEnabled, m_bInvestorAbilityEnabled, true);
            break;
        case eObjectTypes::SLALOM_GATE_01:
        case eObjectTypes::SLALOM_GATE_02:
            // Gates are counted as the sets place them and the total goes to the finish gate:
            // three gates give it 3, and the count restarts at 0. A loose object, with a null
            // source, is not counted.
            if (source) ++m_nSlalomGateCount;
            break;
        case eObjectTypes::SLALOM_FINISH_GATE_01:
            if (!source) break;
            if (cSlalomGate* gate = obj.m_SlalomGate.get()) gate->m_nGatesInSlalomRun = m_nSlalomGateCount;
            m_nSlalomGateCount = 0;
            break;
        default:
            break;
    }
    if (m_ActiveFurnitureObjects.size() == 1) m_fNextFurnitureGhostZ = obj.m_DespawnZ;
    if (source) obj.m_nAdditionalInfo = source->m_nAdditionalInfo;
}

void cTrackManager::SpawnFurniture(int setIndex, int groupFilter) {
    const cSetData::cSet* set = m_SetData.GetSet(setIndex);
    // The end node does not move here, so SpawnFurnitureStep, when filling the whole look-ahead,
    // takes this for a set without length and stops.
    if (!set) {
        engine::Log::Error("SpawnFurniture: the set " + std::to_string(setIndex) + " is not in the library");
        return;
    }
    cObjectPooling* pooling = m_Pooling.get();
    // Object positions are relative to the middle of the set: with the node at 1000 and a length
    // of 200 the middle is 1100, and an object at -80 lands at 1020.
    const engine::Vector3 centre = m_LastSetEndNode + engine::Vector3{0, 0, static_cast<float>(set->m_nSetLength) * 0.5f};
    for (const cSetData::cSetObject& source : set->m_SetObjects) {
        // Group 0 is always placed; a higher group needs its bit in the filter.
        if (source.m_nGroup > 0 && (groupFilter & cSetData::Bit(source.m_nGroup)) == 0) continue;
        cSpawnableObject* obj = pooling ? pooling->Pop(source.m_Type, m_bUseBossPool) : nullptr;
        if (!obj) continue;
        // Before Spawn, and for set objects only: SpawnFurniturePiece does not dress what it
        // places.
        ApplyJigsawRule(*obj);
        obj->Spawn(centre + source.m_Position, source.m_MissChanceType);
        obj->transform().setLocalEulerAngles(source.m_Rotation);
        obj->transform().setLocalScale(source.m_Scale);
        PlaceFurniture(*obj, &source);
    }
    // Moves by the full length even when the pool had nothing to lend, so the sets after it keep
    // their places.
    m_LastSetEndNode.z += static_cast<float>(set->m_nSetLength);
}

cSpawnableObject* cTrackManager::SpawnFurniturePiece(eObjectTypes type, engine::Vector3 position) {
    cObjectPooling* pooling = m_Pooling.get();
    cSpawnableObject* obj = pooling ? pooling->Pop(type, m_bUseBossPool) : nullptr;
    if (!obj) return nullptr;
    obj->Spawn(position, cSpawnableObject::eAINav::NONE);
    // A loose object takes no set's rotation or scale.
    obj->transform().setLocalEulerAngles({});
    obj->transform().setLocalScale(engine::Vector3::one());
    PlaceFurniture(*obj, nullptr);
    return obj;
}

// Copies the next planned set into entry and decides at once what follows the last one. False
// means there is nothing to place; true with m_bGeneratingFurniture cleared means this was the
// last set.
bool cTrackManager::TakeNextTrackSet(sTrackSet& entry) {
    int count = static_cast<int>(m_TrackSets.size());
    if (count == 0) return false;
    if (m_NextTrackSetIndex < 0 || m_NextTrackSetIndex >= count) {
        if (!m_bInfiniteTrack) return false;
        m_NextTrackSetIndex = 0;
    }
    entry = m_TrackSets[static_cast<size_t>(m_NextTrackSetIndex++)];
    if (m_NextTrackSetIndex < count) return true;
    if (m_bInfiniteTrack) {
        m_NextTrackSetIndex = 0;
        // An endless track skips a finish line in last place: the sets A, B, finish come out as A,
        // B, A, B.
        if (IsFinishLineSet(entry.m_nSetIndex)) {
            entry = m_TrackSets[0];
            m_NextTrackSetIndex = 1;
        }
    } else if (m_RacingIntroFTUEStage == eRacingIntroFTUEStages::WAIT_FOR_INPUT) {
        // While the intro waits for input, the sets from m_FTUELoopingStartIndex to the end
        // repeat.
        m_NextTrackSetIndex = m_FTUELoopingStartIndex;
    } else if (CurrentRaceType() == Enums::eRaceTypes::SURVIVAL_RACE) {
        m_NextTrackSetIndex = 0;
        // The list is planned anew from nothing, and the set just taken from the old list gives
        // way to the first of the new one.
        m_TrackSets.clear();
        DetermineTrackDifficultyPattern(false);
        DetermineTrackSets(0);
        DetermineCoinGroups();
        DeterminePowerups();
        if (m_TrackSets.empty()) {
            m_bGeneratingFurniture = false;
            return false;
        }
        entry = m_TrackSets[0];
        m_NextTrackSetIndex = 1;
        if (cAIManager* ai = Main::AIManager.get()) ai->OnRaceExtended();
        engine::Log::Info("Generating more track");
    } else {
        // The entry still counts: the caller places it, and its loop then ends on this flag.
        m_bGeneratingFurniture = false;
    }
    return true;
}

void cTrackManager::SpawnFurnitureStep(float playerZ, bool oneStep) {
    if (!m_bGeneratingFurniture) return;
    if (m_BossIsland != eIsland::NONE && m_CurrentBossStage == eBossTransitionStages::APPROACHING) return;
    while (m_bGeneratingFurniture && m_LastSetEndNode.z < playerZ + m_fTrackLengthTarget) {
        sTrackSet entry;
        if (!TakeNextTrackSet(entry)) {
            m_bGeneratingFurniture = false;
            break;
        }
        const float before = m_LastSetEndNode.z;
        SpawnFurniture(entry.m_nSetIndex, entry.m_nSetGroups);
        if (oneStep) break;
        if (m_LastSetEndNode.z <= before) {
            engine::Log::Error("The set " + std::to_string(entry.m_nSetIndex) + " has no length: set spawning stops");
            m_bGeneratingFurniture = false;
        }
    }
}

void cTrackManager::GhostFurnitureStep(float playerZ) {
    cSpawnableObject* first = LiveFront(m_ActiveFurnitureObjects);
    if (!first || playerZ <= m_fNextFurnitureGhostZ) return;
    // The ghost list followed by the active one keeps its objects in their order.
    m_ActiveFurnitureObjects.pop_front();
    m_GhostFurnitureObjects.emplace_back(first);
    CountPowerupAvailable(*first);
    // Hidden from view but still kept for the racers further back.
    first->SetRenderers(false);
    // The ghosted object's own entry goes; every other index moves down by one.
    std::erase(m_ActiveMovingObjectsIndexes, 0);
    // With moving objects at 0, 3 and 7, the first entry is dropped and the others become 2 and 6.
    for (int& index : m_ActiveMovingObjectsIndexes) --index;
    if (cSpawnableObject* next = LiveFront(m_ActiveFurnitureObjects)) m_fNextFurnitureGhostZ = next->m_DespawnZ;
    // Size 1 means the ghost queue was empty, so its limit has to be set here.
    if (m_GhostFurnitureObjects.size() == 1) m_fNextFurnitureDespawnZ = first->m_DespawnZ;
}

// Removing the object from its list and undressing it with RestoreJigsawPiece are the callers'
// work; the undressing must come before this call.
void cTrackManager::ReturnFurniture(cSpawnableObject* obj) {
    if (cPhasedRender* phased = PhasedRender()) phased->OnDespawnFurniture(obj);
    obj->Despawn();
    if (cObjectPooling* pooling = m_Pooling.get()) pooling->Push(obj, m_bUseBossPool);
}

void cTrackManager::DespawnFurnitureStep() {
    cSpawnableObject* ghost = LiveFront(m_GhostFurnitureObjects);
    if (!ghost) return;
    const cRaceManager* race = Main::RaceManager.get();
    // The rearmost racer still alive decides, so that objects stay until that racer is past them;
    // without a race manager the player's own position serves.
    const float rearmost = race ? race->GetLastAlivePlayerPosition().z : PlayerZ();
    if (rearmost <= m_fNextFurnitureDespawnZ) return;
    RestoreJigsawPiece(*ghost);
    m_GhostFurnitureObjects.pop_front();
    ++m_nFurnitureListsVersion;
    ++m_nFurnitureFrontReturns;
    CountPowerupAvailable(*ghost);
    ReturnFurniture(ghost);
    if (cSpawnableObject* next = LiveFront(m_GhostFurnitureObjects)) m_fNextFurnitureDespawnZ = next->m_DespawnZ;
}

void cTrackManager::DespawnAllFurniture() {
    // No pool ever lends a dressed piece.
    for (auto* list : {&m_ActiveFurnitureObjects, &m_GhostFurnitureObjects})
        for (auto& entry : *list)
            if (cSpawnableObject* obj = entry.get()) RestoreJigsawPiece(*obj);
    opData = OriginalPickupData();
    eachDiatance = originalEachDistance;
    for (auto* list : {&m_ActiveFurnitureObjects, &m_GhostFurnitureObjects}) {
        for (auto& entry : *list)
            if (cSpawnableObject* obj = entry.get()) ReturnFurniture(obj);
        list->clear();
    }
    ++m_nFurnitureListsVersion;
    // The indexes point into the active list, which is empty now.
    m_ActiveMovingObjectsIndexes.clear();
}

float cTrackManager::SortZ(const cSpawnableObject& obj) {
    // An object without colliders has no bounds: its position stands in for them.
    return obj.m_nColliderCount > 0 ? obj.GetMinZBound() : obj.transform().position().z;
}

// An insertion sort driven by the moving objects: each is swapped toward the front until the
// object before it has a smaller z. Objects that stand still change place only through such swaps.
void cTrackManager::SortMovingObjects() {
    auto& active = m_ActiveFurnitureObjects;
    for (int& index : m_ActiveMovingObjectsIndexes) {
        if (index <= 0 || index >= static_cast<int>(active.size()) || !active[static_cast<size_t>(index)]) continue;
        const float m = SortZ(*active[static_cast<size_t>(index)]);
        while (index > 0) {
            const cSpawnableObject* before = active[static_cast<size_t>(index - 1)].get();
            if (before && SortZ(*before) < m) break;
            std::swap(active[static_cast<size_t>(index)], active[static_cast<size_t>(index - 1)]);
            ++m_nFurnitureListsVersion;
            // The object moved back by the swap may be a moving one too: its entry follows it.
            for (int& other : m_ActiveMovingObjectsIndexes)
                if (&other != &index && other == index - 1) other = index;
            --index;
        }
        // A new front brings its own limit, since GhostFurnitureStep looks at the stored value and
        // not at the object.
        if (index == 0 && active.front()) m_fNextFurnitureGhostZ = active.front()->m_DespawnZ;
    }
}

// ---------------------------------------------------------------- operations

void cTrackManager::ClearTrack() {
    if (cPhasedRender* phased = PhasedRender()) phased->SetBucketSize(std::numeric_limits<int>::max());
    DespawnAllEnvironment();
    DespawnAllFurniture();
    m_TrackSets.clear();
    m_NextTrackSetIndex = 0;
}

// Unlike ClearTrack, this keeps the planned sets and the position among them.
void cTrackManager::DespawnEverything() {
    DespawnAllEnvironment();
    DespawnAllFurniture();
}

void cTrackManager::MovingObjects(bool enable) {
    m_bMovingObjects = enable;
    // Ghosted objects are not reached: their index was removed when the player passed them.
    for (int index : m_ActiveMovingObjectsIndexes) {
        if (index < 0 || index >= static_cast<int>(m_ActiveFurnitureObjects.size())) continue;
        if (cSpawnableObject* obj = m_ActiveFurnitureObjects[static_cast<size_t>(index)].get())
            if (cMovingObject* moving = obj->m_MovingObject.get()) moving->m_bActive = enable;
    }
}

void cTrackManager::DoubleCoins(bool enable) {
    m_bDoubleCoinsEnabled = enable;
    // Coins already placed are updated here; later ones read the flag in PlaceFurniture. Ghosted
    // coins keep their value.
    for (auto& entry : m_ActiveFurnitureObjects)
        if (cSpawnableObject* obj = entry.get(); obj && obj->m_Type == eObjectTypes::PICKUP_GOLD_COIN_01)
            if (cCoin* coin = obj->m_Coin.get()) coin->SetCoinValue(m_bDoubleCoinsEnabled, m_bInvestorAbilityEnabled, false);
}

// The active objects come first and the ghosts after them, so the result is not in track order.
// Destroyed objects are left out, and an empty list of types finds nothing.
std::vector<cSpawnableObject*> cTrackManager::GetActiveFurnitureObjects(const std::vector<eObjectTypes>& types) const {
    std::vector<cSpawnableObject*> found;
    for (const auto* list : {&m_ActiveFurnitureObjects, &m_GhostFurnitureObjects})
        for (const auto& entry : *list)
            if (cSpawnableObject* obj = entry.get(); obj && std::find(types.begin(), types.end(), obj->m_Type) != types.end())
                found.push_back(obj);
    return found;
}
