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
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "core/utilities/Point3.h"
#include "core/utilities/cShuffleBag.h"
#include "data/remote/sTrackDifficultyPattern.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/rendering/MaterialPropertyBlock.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/utilities/Math.h"
#include "race/track/cSetData.h"
#include "race/track/eObjectTypes.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine
class cObjectPooling;
class cSpawnableObject;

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

    // The kinds of Double Day jigsaw piece.
    enum class JigsawType : int { None = 0, A = 1, B = 2, C = 3, D = 4 };
    // The look of a pickup dressed as a jigsaw piece, to put back before it returns to its pool:
    // per mesh filter (child order) its mesh, local position and angles and its parent's local
    // position and angles; per mesh renderer its material.
    struct OriginalPickupData {
        engine::ObjectRef<cSpawnableObject> o_Obj;
        std::string o_Name;
        std::vector<std::shared_ptr<engine::Mesh>> o_Meshs;
        std::vector<std::shared_ptr<engine::Material>> o_Materials;
        std::vector<engine::Vector3> o_LocalPositions;
        std::vector<engine::Vector3> o_LocalEulerAngles;
        std::vector<engine::Vector3> o_ParentLocalPositions;
        std::vector<engine::Vector3> o_ParentLocalEulerAngles;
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
    // Changes whenever the objects of the two lists above, the ghosts followed by the active
    // ones, change or change order.
    uint32_t m_nFurnitureListsVersion = 0;
    // How many objects left the front of the ghosts for their pools; each is a change of the
    // version above too, so a reader can tell a change that was only these returns.
    uint32_t m_nFurnitureFrontReturns = 0;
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

    // --- Double Day jigsaw pieces ---
    static constexpr float originalEachDistance = 600;
    static constexpr const char* saveJigsawAKey = "saveJigsawAKey";
    static constexpr const char* saveJigsawBKey = "saveJigsawBKey";
    static constexpr const char* saveJigsawCKey = "saveJigsawCKey";
    static constexpr const char* saveJigsawDKey = "saveJigsawDKey";
    // The look-ahead z at which the next piece may be placed; back to 600 for every new track and
    // when the track manager is created or destroyed.
    static float eachDiatance;
    OriginalPickupData opData;  // the look of the pickup dressed last
    JigsawType jigsawType = JigsawType::None;  // the kind dressed last, credited when a piece is collected

    // --- boss transition and asynchronous respawn ---
    engine::Vector2 m_BossTransitionDarkenLerpBetween;  // z range of the screen darkening and clearing
    float m_fBossTransitionDarkenLerpDistance = 40;
    engine::Vector2 m_BossTransitionFadeLerpBetween;    // z range of the tunnel fade
    float m_fBossTransitionFadeLerpDistance = 25;
    // The tunnel's fade plane, handed over by the tunnel when it is enabled; "_Opacity" is set
    // through the property block.
    engine::ObjectRef<engine::MeshRenderer> m_BossTransitionTunnelFade;
    engine::MaterialPropertyBlock m_BossTransitionTunnelFadePropertyBlock;
    bool m_bAsyncRespawnEnabled = false;
    float m_fAsyncRespawnIntervalTime = 0.1f;
    float m_fAsyncRespawnIntervalTimer = 0;
    bool m_bUseBossPool = false;
    bool m_bPushToOppositeEnvironmentPool = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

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

    // --- boss race island transition (cTrackManager_BossTransition.cpp) ---
    // The human racer passed the tunnel's first trigger: the selected island goes up by one, the
    // old island is cleared and the boss island streamed in one item per stream every 0.1 s
    // while the screen darkens.
    void OnBossTransitionTrigger01();
    // The second trigger: the new island's settings apply and the screen, the tunnel and the
    // world bend fade back.
    void OnBossTransitionTrigger02();
    void SetBossTransitionTunnelFadeRenderer(engine::MeshRenderer* fadeRenderer);
    // The frame's work of the current stage.
    void UpdateBossTransition();

    // --- Double Day jigsaw pieces (cTrackManager_Jigsaw.cpp) ---
    // While the activity runs, a fruit, inflatable or luggage pickup placed once the look-ahead
    // has reached eachDiatance is dressed as a jigsaw piece of a random kind.
    void ApplyJigsawRule(cSpawnableObject& obj);
    // A dressed piece gets its own look back (nothing for any other object).
    void RestoreJigsawPiece(cSpawnableObject& obj);

    // The human racer's local z (0 without one).
    float PlayerZ();
    // The track length written by the last generation.
    int TrackLength() const { return m_nTrackLength; }

private:
    // --- generation helpers ---
    Enums::eIsland SelectedIsland() const;
    static Enums::eRaceTypes CurrentRaceType();
    void AddEntry(int setIndex, int groups, int endZ);
    void AddRun(const std::vector<int>& run, size_t first, size_t last, int groups, int& z, bool advance, bool ftue);
    bool DetermineBossSets(int& z);
    void DetermineOrdinarySets(int& z, int target);
    bool Rejected(const cSetData::cSet& set, int z, const std::array<bool, 7>& locked, int introPosition) const;

    // --- streaming helpers ---
    bool SpawnEnvironmentPiece(eObjectTypes type);
    // Spawns the tunnel once the look-ahead passes the split; true when spawning stops here.
    bool ApplyTunnelRule(float playerZ);
    // The opposite-pool rule for a piece about to despawn; true when it was the piece it
    // applied to.
    bool TakeOppositePoolFlag();
    void FinishBossTransition();
    void SetTunnelFadeOpacity(float opacity);
    static void SetScreenFade(float value);
    void PlaceFurniture(cSpawnableObject& obj, const cSetData::cSetObject* source);
    bool TakeNextTrackSet(sTrackSet& entry);
    void ReturnFurniture(cSpawnableObject* obj);
    static float SortZ(const cSpawnableObject& obj);

    bool m_bSetDataAssigned = false;
    int m_nTrackLength = 0;
    cShuffleBag<int> m_GroupBag;
    bool m_bEnvironmentFallbackLogged = false;
    // The saved look of every dressed piece still out.
    std::vector<OriginalPickupData> m_DressedPieces;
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
