#pragma once
// The one owner of the race track. Before every race it composes the track-set list from the set
// library (cSetData) by a difficulty pattern: the boss run, the tutorial runs, or sets drawn by
// rating with the feature locks and introductions, then coin groups and power-ups. During the
// race it streams the track: scenery pieces laid end to end and the listed sets placed one after
// another up to the look-ahead distance ahead of the player, and everything the last racer still
// racing has passed goes back to the object pools. Infinite tracks loop, survival tracks grow and
// the first tutorial track repeats its loop until the player's first touch. Registers itself in
// Main when created.
//
// Generation is in cTrackManager.cpp, streaming in cTrackManager_Streaming.cpp.
#include <array>
#include <deque>
#include <vector>

#include "core/Enums.h"
#include "core/utilities/Point3.h"
#include "core/utilities/cShuffleBag.h"
#include "data/sTrackDifficultyPattern.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"
#include "race/cSetData.h"
#include "race/eObjectTypes.h"

class cObjectPooling;
class cSpawnableObject;
class cTweakablesManager;

class cTrackManager : public engine::Component {
public:
    using sTrackDifficultyPattern = ::sTrackDifficultyPattern;

    // One entry of the track-set list. Its text form is the set index.
    struct sTrackSet {
        int m_nSetIndex = 0;
        int m_nSetGroups = 0;   // bit g: objects of group g are spawned (group 0 or less always)
        int m_nSetEndingZ = 0;  // z at which the set ends
        std::string ToString() const { return std::to_string(m_nSetIndex); }
        bool operator==(const sTrackSet&) const = default;
    };

    enum class eRacingIntroFTUEStages : int { NONE = 0, INIT = 1, WAIT_FOR_INPUT = 2, PLAYING = 3, COMPLETE = 4 };
    enum class eBossTransitionStages : int { NONE = 0, WAITING_TO_SPAWN = 1, APPROACHING = 2, RESPAWNING = 3, FADING = 4, DONE = 5 };

    static constexpr int DEFAULT_SET_GROUPS = 65473;  // 0xFFC1: every group but the coin and power-up groups
    static constexpr int FTUE_SET_GROUPS = 65;        // 0x41: DEFAULT and RAMP_GROUP_01
    static constexpr int ENVIRONMENT_6_SPAWN_LIMIT = 10;

    static void DeclareFields(engine::FieldTable<cTrackManager>& f);

    // --- links and settings ---
    engine::ObjectRef<cObjectPooling> m_Pooling;
    engine::ObjectRef<engine::GameObject> m_PlayerTransform;  // the human racer's object
    float m_fTrackWidth = 9;
    // Look-ahead: how far ahead of the player's z the track is built.
    float m_fTrackLengthTarget = 160;
    bool m_bInfiniteTrack = false;
    bool m_bGeneratingTrack = false;
    bool m_bGeneratingFurniture = false;

    // --- environment stream ---
    cShuffleBag<eObjectTypes> m_EnvironmentBag;
    std::deque<engine::ObjectRef<cSpawnableObject>> m_ActiveEnvironmentObjects;
    engine::Vector3 m_LastEnvironmentEndNode;
    float m_fNextEnvironmentDespawnZ = 0;
    eObjectTypes m_LastEnvironmentType = eObjectTypes::SELECT;
    int m_Environment6SpawnLimit = ENVIRONMENT_6_SPAWN_LIMIT;

    // --- the set library and its bags ---
    cSetData m_SetData;
    std::array<cShuffleBag<int>, cSetData::MAX_RATING + 1> m_SetBags;  // by rating 1..5

    // --- boss race ---
    Enums::eIsland m_BossIsland = Enums::eIsland::NONE;
    int m_nBossTransitionSplitDistance = 0;
    engine::Vector2 m_BossTransitionCurveLerpBetween;
    eBossTransitionStages m_CurrentBossStage = eBossTransitionStages::NONE;

    // --- the track-set list ---
    sTrackSet m_NewTrackSet;
    std::vector<sTrackSet> m_TrackSets;
    int m_NextTrackSetIndex = 0;
    int m_nDefaultSetGroups = 0;
    int m_nFTUESetGroups = 0;
    cShuffleBag<Point3> m_CoinGroups;  // (entry index, coin group, objects in that group)
    bool m_bInvestorAbilityEnabled = false;
    bool m_bDoubleCoinsEnabled = false;
    // The track's moving objects move (MovingObjects).
    bool m_bMovingObjects = false;
    std::vector<Point3> m_PowerupGroups;  // (entry index, POWERUP_GROUP_01, entry end z)
    engine::Vector3 m_LastSetEndNode;     // the spawn cursor
    int m_nStartLineIndex = -1;
    std::vector<int> m_nFinishLineIndex;
    int m_nFinishLineCount = 0;
    int m_nFinishLineLength = 0;
    int m_nSlalomGateCount = 0;

    // --- furniture stream ---
    std::deque<engine::ObjectRef<cSpawnableObject>> m_ActiveFurnitureObjects;
    std::deque<engine::ObjectRef<cSpawnableObject>> m_GhostFurnitureObjects;
    float m_fNextFurnitureGhostZ = 0;
    float m_fNextFurnitureDespawnZ = 0;
    std::vector<int> m_ActiveMovingObjectsIndexes;

    // --- difficulty and tutorial ---
    int m_TrackDifficulty = 0;
    sTrackDifficultyPattern m_CurrentDifficultyPattern;
    int m_nDifficultyPatternIndex = 0;
    eRacingIntroFTUEStages m_RacingIntroFTUEStage = eRacingIntroFTUEStages::NONE;
    int m_FTUELoopingStartIndex = -1;
    int m_FTUELoopingLastIndex = -1;
    // The first tutorial race: the player's first long touch ended its introduction loop.
    bool m_bFTUEInputReceived = false;

    // --- boss transition and asynchronous respawn ---
    bool m_bAsyncRespawnEnabled = false;
    bool m_bUseBossPool = false;
    bool m_bPushToOppositeEnvironmentPool = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- generation (cTrackManager.cpp) ---
    // Rebuilds the rating bags and the start and finish sets for the selected island, then the
    // environment bag.
    void PopulateSetBags();
    // Builds a whole new track and starts streaming.
    void GenerateInitialTrack();
    void DetermineTrackDifficultyPattern(bool start);
    // Appends the track's entries from z `nodePosition` and writes the race's track length.
    void DetermineTrackSets(float nodePosition);
    void DetermineCoinGroups();
    void DeterminePowerups();
    // The first touch of the first tutorial race: the rest of its run follows the loop.
    void FTUEInputReceived();
    bool IsFinishLineSet(int index) const;
    void StopGeneratingTrack() { m_bGeneratingTrack = false; }
    // The set library in use (a new library rebuilds the bags).
    void SetSetData(cSetData data);

    // --- streaming (cTrackManager_Streaming.cpp) ---
    // Phased rendering off, everything back to the pools, the list emptied.
    void ClearTrack();
    void DespawnEverything();
    void DespawnAllEnvironment();
    void DespawnAllFurniture();
    void PopulateEnvironmentBag();
    // Places one set at the spawn cursor with a group filter; the cursor moves past it.
    void SpawnFurniture(int setIndex, int groupFilter);
    // Places one loose object (a dropped coin); null when the kind has no pool.
    cSpawnableObject* SpawnFurniturePiece(eObjectTypes type, engine::Vector3 position);
    void MovingObjects(bool enable);
    void DoubleCoins(bool enable);
    // The active objects of those kinds, then the passed ones, each in list order.
    std::vector<cSpawnableObject*> GetActiveFurnitureObjects(const std::vector<eObjectTypes>& types) const;
    int GetLastSetEndPosition() const { return static_cast<int>(m_LastSetEndNode.z); }

    // One step of each stream; with `oneStep` at most one piece and one set are spawned (the
    // asynchronous respawn of a boss transition).
    void DespawnEnvironmentStep(float playerZ);
    void SpawnEnvironmentStep(float playerZ, bool oneStep);
    void GhostFurnitureStep(float playerZ);
    void DespawnFurnitureStep();
    void SpawnFurnitureStep(float playerZ, bool oneStep);
    void SortMovingObjects();
    // The next scenery piece from the environment bag: never the last one again, and
    // ENVIRONMENT_06 at most once in 11 pieces. A bag that offers nothing else gives its last
    // draw (one error line per fill of the bag).
    eObjectTypes ChooseEnvironmentPiece();

    // The human racer's local z (0 without one).
    float PlayerZ();
    // The track length written by the last generation.
    int TrackLength() const { return m_nTrackLength; }

private:
    // --- generation helpers ---
    const cTweakablesManager& Tuning() const;
    Enums::eIsland SelectedIsland() const;
    static Enums::eRaceTypes CurrentRaceType();
    void AddEntry(int setIndex, int groups, int endZ);
    void AddRun(const std::vector<int>& run, size_t first, size_t last, int groups, int& z, bool advance, bool ftue);
    bool DetermineBossSets(int& z);
    void DetermineOrdinarySets(int& z, int target);
    bool Rejected(const cSetData::cSet& set, int z, const std::array<bool, 7>& locked, int introPosition) const;

    // --- streaming helpers ---
    bool SpawnEnvironmentPiece(eObjectTypes type);
    void PlaceFurniture(cSpawnableObject& obj, const cSetData::cSetObject* source);
    bool TakeNextTrackSet(sTrackSet& entry);
    void ReturnFurniture(cSpawnableObject* obj);
    static float SortZ(const cSpawnableObject& obj);

    bool m_bSetDataAssigned = false;
    int m_nTrackLength = 0;
    cShuffleBag<int> m_GroupBag;
    bool m_bEnvironmentFallbackLogged = false;
};

template <>
struct engine::EnumNames<cTrackManager::eRacingIntroFTUEStages> {
    using E = cTrackManager::eRacingIntroFTUEStages;
    static constexpr EnumEntry<E> entries[] = {
        {E::NONE, "NONE"}, {E::INIT, "INIT"}, {E::WAIT_FOR_INPUT, "WAIT_FOR_INPUT"}, {E::PLAYING, "PLAYING"},
        {E::COMPLETE, "COMPLETE"},
    };
};

template <>
struct engine::EnumNames<cTrackManager::eBossTransitionStages> {
    using E = cTrackManager::eBossTransitionStages;
    static constexpr EnumEntry<E> entries[] = {
        {E::NONE, "NONE"}, {E::WAITING_TO_SPAWN, "WAITING_TO_SPAWN"}, {E::APPROACHING, "APPROACHING"},
        {E::RESPAWNING, "RESPAWNING"}, {E::FADING, "FADING"}, {E::DONE, "DONE"},
    };
};
