#pragma once
// The AI racers of a race: the brain and the racer of each AI slot (AI_1 0, AI_2 1, AI_3 2, the
// player's racer while the autopilot drives it) with the AI data stored for it, how many
// opponents take part, their reset on the start lanes with the difficulty offsets, their speed
// starts, and each frame the track objects on screen classified into hazards and rewards (shared
// by every brain), the target of every active brain and the racers' distances to one another.
// Registers itself in Main when created.
//
// The AI data comes from the authored file (cAIDataSet): the opponents' data per slot, the
// autopilot's and the competitive tutorial's. At every reset a brain gets its slot's stored data,
// then, in the competitive tutorial races, the tutorial data (AI_1), then the probabilities that
// the remote AI behaviour table holds for the slot's name, each layer over the one before.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "core/utilities/cShuffleBag.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "race/ai/sAIBrainSettings.h"
#include "race/ai/sAIData.h"
#include "race/ai/sFastBounds.h"
#include "race/track/cSpawnableObject.h"

class cAI;
class cPlayerController;
class cTrackManager;

class cAIManager : public engine::Component {
public:
    static constexpr int SLOTS = 3;
    static constexpr size_t ONSCREEN_CAPACITY = 64;
    // The speed-start outcomes of the bag.
    static constexpr int GREAT_START = 1, GOOD_START = 2, LATE_START = 3;
    // Redraws of the second opponent's start while both drew great; then it gets a good start.
    static constexpr int MAX_GREAT_REDRAWS = 8;

    bool m_bAutoPlay = false;
    bool m_bNoRandomness = false;
    float m_fMaxDistanceAheadOfHuman = 90;
    std::array<float, SLOTS> m_StartingXPositions{-2, 2, 0};
    float m_fMaxTiltDistance = 1;
    float m_fSmoothingSpeed = 15;
    sAIData m_AutoplayAIData;
    sAIData m_TutorialAIData;
    // The distances every brain works with (authored with the AI data).
    sAIBrainSettings m_BrainSettings;
    bool m_bRacing = false;
    int m_nActivePlayers = 0;
    std::array<engine::ObjectRef<cAI>, SLOTS> m_AIPlayers;
    std::array<engine::ObjectRef<cPlayerController>, SLOTS> m_PlayerControllers;
    // The stored AI data per slot (AI_3: the autopilot's).
    std::array<sAIData, SLOTS> m_AIData;
    // This frame's classified track objects, shared with every brain.
    std::shared_ptr<std::vector<sFastBounds>> m_OnscreenHazards, m_OnscreenRewards;
    cShuffleBag<int> m_SpeedStartShuffleBag;
    // How often the track told it that a survival race was extended.
    int m_nRaceExtensions = 0;

    static void DeclareFields(engine::FieldTable<cAIManager>& f);
    cAIManager();
    void Awake() override;
    void Update() override;

    // A brain at its creation: stored with its racer in the racer's slot, given the slot's data
    // (the autopilot's for AI_3) and initialised.
    void RegisterAIPlayer(cAI& brain);
    // A race with that many opponents (0..2): AI_1 and AI_2 taking part are activated, the others
    // deactivated, and every racer with a brain is reset on its lane.
    void StartRace(int numberOfEnemies);
    void ResetAI();
    void StartRacing();
    void StopRacing();
    // The track of a survival race ran out and was extended: the brains avoid indestructible
    // hazards less often.
    void OnRaceExtended();

    cAI* GetAIPlayer(Enums::eAIPlayers player) const;
    // The racer of an AI slot; null when the slot has none.
    cPlayerController* GetAIPlayerController(Enums::eAIPlayers player) const;

    // The boxes of an active track object, added to the hazards or rewards by its navigation class
    // (a ramp to both, NONE to neither).
    static void ClassifyObject(cSpawnableObject& obj, std::vector<sFastBounds>& hazards, std::vector<sFastBounds>& rewards);

    // The AI data a brain of the slot races with now: the stored data, then the tutorial data
    // (AI_1 in the competitive tutorial races), then the remote table's probabilities where read.
    sAIData ComposeAIData(int slot) const;

private:
    static int Slot(Enums::eAIPlayers player) { return static_cast<int>(player); }
    cAI* LiveBrain(int slot) const;
    // The brain back at x with the difficulty's current offsets.
    void ResetBrain(cAI& brain, float x) const;
    void GiveSpeedStart(cPlayerController* racer, int outcome);
    // The on-screen lists brought up to date: rebuilt when other objects are on screen (or one
    // was switched on or off), else only the boxes of the objects that moved are rewritten; left
    // as they are when nothing the last walk looked at changed since.
    void ClassifyOnscreenObjects();

    // An on-screen object as the lists hold it: which object, the version of its boxes and the
    // world version of its transform when last looked at, whether it was active, whether its
    // boxes are listed (an active hazard or reward), and where its boxes start in each list (-1:
    // not in that list).
    struct sClassified {
        uint64_t id = 0;
        uint32_t boundsVersion = 0, rootVersion = 0;
        bool active = false, listed = false;
        cSpawnableObject::eAINav nav = cSpawnableObject::eAINav::NONE;
        int hazardsAt = -1, rewardsAt = -1, count = 0;
    };
    std::vector<sClassified> m_Classified;
    size_t m_nClassifiedHazards = 0, m_nClassifiedRewards = 0;  // the lists' lengths as built
    // The lists before the last rebuild (their storage is reused by the next one).
    std::vector<sClassified> m_LastClassified;
    std::vector<sFastBounds> m_LastHazards, m_LastRewards;
    void ClassifyAll(const cTrackManager* track);
    // The entry of an object classified now, its boxes added to the lists' ends by addBoxes(entry).
    template <class AddBoxes>
    sClassified ClassifyNew(cSpawnableObject& obj, AddBoxes addBoxes);
    // The entries of the first `gone` objects and their boxes taken away.
    void DropFront(size_t gone);

    // What the last walk over the on-screen objects was made on, so that a frame on which none of
    // it changed skips the walk: the track and its furniture lists (version and length), the
    // switches of track objects' colliders, and the lowest object holding every object on screen
    // with the change epoch of the walk and its world version (a move, a shape change, an object
    // added or taken away below it stamps it with a later epoch).
    struct sWalk {
        uint64_t trackId = 0;
        uint32_t listsVersion = 0, frontReturns = 0, collidersSwitches = 0, epoch = 0, holderVersion = 0;
        size_t objects = 0;  // ghosts and active ones
        engine::ObjectRef<engine::GameObject> holder;  // null: no walk to rely on
    };
    sWalk m_Walk;
    // When the only change to the track's lists since the last walk is objects returned from their
    // front, their entries and boxes are dropped and the walk's record follows.
    void DropReturned(const cTrackManager& track);
    // Since the last walk: nothing changed, or only objects below the holder may have moved, or more.
    enum class eSinceWalk { NOTHING, MOVES, MORE };
    eSinceWalk SinceLastWalk(const cTrackManager& track) const;
    // The boxes of the listed objects that moved rewritten, the objects reached through their
    // boxes; false when the walk is needed (an object without boxes, one gone, one that left the
    // holder or whose count of boxes changed).
    bool RewriteMovedBoxes();
    // The object's boxes rewritten in place; false when their count changed.
    bool RewriteBoxes(sClassified& c, cSpawnableObject& obj);
    bool m_bRewardsRewritten = false;  // by RewriteBoxes, since the flag was cleared
    void NoteWalk(const cTrackManager* track);
    // Every reward box told the smallest min z from it to the list's end (sFastBounds::minZToEnd).
    void NoteRewardsToEnd();
    void WalkOnscreenObjects(const cTrackManager* track);
};
