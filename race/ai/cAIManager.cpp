/*
 * Runs the brains of the two opponents and of the autopilot, and keeps the lists of hazard and
 * reward boxes that they share. A brain enters its slot through RegisterAIPlayer, StartRace and
 * ResetAI prepare it for a race, and StartRacing opens the per-frame work in Update. Each such
 * frame first brings the box lists up to date, then asks the brains for a target and passes it to
 * their racers. Much of the code exists to avoid rebuilding the lists: m_Classified records which
 * entries belong to which object, and m_Walk what the track looked like when they were last
 * checked.
 */
#include "race/ai/cAIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "data/remote/cCDNAiBehaviour.h"
#include "data/remote/cCDNManager.h"
#include "data/catalogue/cJetskiData.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Bounds.h"
#include "engine/utilities/EnumNames.h"
#include "progression/cMetagameManager.h"
#include "race/ai/cAI.h"
#include "race/ai/cAIDataSet.h"
#include "race/ai/cAIDifficultyManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"

using Enums::eAIPlayers;
using Enums::eFTUETypes;
using eAINav = cSpawnableObject::eAINav;

namespace {

// The competitive tutorial races: after the racing introduction, before the second competitive race.
bool InCompetitiveTutorial() {
    return GameQueries::FTUEComplete(eFTUETypes::RACING_INTRODUCTION) &&
           !GameQueries::FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02);
}

float TrackLength() {
    const cRaceManager* race = Main::RaceManager.get();
    return race ? static_cast<float>(race->m_nTrackLength) : 250.0f;
}

}  // namespace

void cAIManager::DeclareFields(engine::FieldTable<cAIManager>& f) {
    f.Add("m_bNoRandomness", &cAIManager::m_bNoRandomness);
    f.Add("m_fMaxDistanceAheadOfHuman", &cAIManager::m_fMaxDistanceAheadOfHuman);
    f.Add("m_StartingXPositions", &cAIManager::m_StartingXPositions);
    f.Add("m_fMaxTiltDistance", &cAIManager::m_fMaxTiltDistance);
    f.Add("m_fSmoothingSpeed", &cAIManager::m_fSmoothingSpeed);
}

// The two lists are created once and handed to every brain by shared pointer, so later code must
// change their contents and never put another vector in their place.
cAIManager::cAIManager()
    : m_OnscreenHazards(std::make_shared<std::vector<sFastBounds>>()),
      m_OnscreenRewards(std::make_shared<std::vector<sFastBounds>>()) {
    m_OnscreenHazards->reserve(ONSCREEN_CAPACITY);
    m_OnscreenRewards->reserve(ONSCREEN_CAPACITY);
    m_LastHazards.reserve(ONSCREEN_CAPACITY);
    m_LastRewards.reserve(ONSCREEN_CAPACITY);
}

void cAIManager::Awake() {
    Main::AIManager = this;
    Main::ClassInitialised(this);
    // The three outcomes go in with the same number, so none is favoured.
    for (int outcome : {GREAT_START, GOOD_START, LATE_START}) m_SpeedStartShuffleBag.Add(outcome, 5);
    const cAIDataSet data = cAIDataSet::Load();
    m_AIData = {data.m_AI_1, data.m_AI_2, data.m_AutoplayAIData};
    m_AutoplayAIData = data.m_AutoplayAIData;
    m_TutorialAIData = data.m_TutorialAIData;
    m_BrainSettings = data.m_Brain;
}

// ---------------------------------------------------------------- slots

void cAIManager::RegisterAIPlayer(cAI& brain) {
    cPlayerController* racer = brain.m_PlayerController.get();
    if (!racer) return;
    const int slot = Slot(racer->m_AIPlayer);
    if (slot < 0 || slot >= SLOTS) return;
    const auto s = static_cast<size_t>(slot);
    m_AIPlayers[s] = &brain;
    m_PlayerControllers[s] = racer;
    // The opponents race with the data stored for their slot, the autopilot with its own.
    if (slot == Slot(eAIPlayers::AI_3)) m_AIData[s] = m_AutoplayAIData;
    // The autopilot's brain lives from its take-over to the next race reset, so it never passes
    // through ResetAI: it takes the layers over the stored data (the remote table's "AI_3" row) here.
    brain.SetAIData(ComposeAIData(slot));

    sAIInitializationInfo info;
    info.noMiss = m_bNoRandomness;
    info.trackLength = TrackLength();
    const cTrackManager* track = Main::TrackManager.get();
    info.trackWidth = track ? track->m_fTrackWidth : 9.0f;
    const cJetskiData* catalogue = cMetagameManager::RegisteredJetskiData();
    info.horizontalSpeed = (catalogue ? *catalogue : cJetskiData::BuiltIn()).m_JetskiMovement_Standard.m_fMaxHorizontalSpeed;
    info.smoothingSpeed = m_fSmoothingSpeed;
    // The brain gets the manager's own lists, not copies, so what Update classifies is what the
    // brain sees.
    info.onscreenHazards = m_OnscreenHazards;
    info.onscreenRewards = m_OnscreenRewards;
    m_BrainSettings.ApplyTo(brain);
    brain.Initialize(info);
    // Ready to decide at once (the autopilot takes over a racer in the middle of a race): on the
    // racer's own x, with the racer's size and the current offsets.
    ResetBrain(brain, racer->transform().localPosition().x);
}

// The six offsets are passed by position in the order destructible, indestructible, slowdown,
// wobble, reward, powerup. Without a difficulty manager they are all zero, which leaves the
// brain's probabilities unshifted.
void cAIManager::ResetBrain(cAI& brain, float x) const {
    if (const cAIDifficultyManager* d = Main::AIDifficultyManager.get())
        brain.Reset(x, d->m_fDestructibleHazardDifference, d->m_fIndestructibleHazardDifference, d->m_fSlowdownHazardDifference,
                    d->m_fWobbleHazardDifference, d->m_fRewardDifference, d->m_fPowerupDifference);
    else
        brain.Reset(x, 0, 0, 0, 0, 0, 0);
}

// A brain whose destruction has been requested counts as gone even while its reference still
// resolves. The slot is not checked here; callers have to pass one within the table.
cAI* cAIManager::LiveBrain(int slot) const {
    cAI* brain = m_AIPlayers[static_cast<size_t>(slot)].get();
    return brain && !brain->IsDestroyRequested() ? brain : nullptr;
}

cAI* cAIManager::GetAIPlayer(eAIPlayers player) const {
    const int slot = Slot(player);
    return slot >= 0 && slot < SLOTS ? LiveBrain(slot) : nullptr;
}

cPlayerController* cAIManager::GetAIPlayerController(eAIPlayers player) const {
    const int slot = Slot(player);
    return slot >= 0 && slot < SLOTS ? m_PlayerControllers[static_cast<size_t>(slot)].get() : nullptr;
}

// ---------------------------------------------------------------- race set-up

void cAIManager::StartRace(int numberOfEnemies) {
    m_nActivePlayers = numberOfEnemies;
    // The slot number is compared with the count: one enemy activates slot 0 only, two activate
    // both. The autopilot's slot is not touched.
    for (int slot = 0; slot < 2; ++slot)
        if (cAI* brain = LiveBrain(slot)) brain->SetAIActive(numberOfEnemies > slot);
    ResetAI();
}

// Builds a slot's data in layers, the later winning: the stored data, the tutorial data for AI_1
// during the competitive tutorial, then the remote table's row for the slot's enum name. It works
// on a copy, so the stored data stays as loaded and each call starts from it again.
sAIData cAIManager::ComposeAIData(int slot) const {
    sAIData data = m_AIData.at(static_cast<size_t>(slot));
    if (slot == Slot(eAIPlayers::AI_1) && InCompetitiveTutorial()) data = m_TutorialAIData;
    const cCDNManager* cdn = Main::CDNManager.get();
    if (const cCDNAiBehaviour* table = cdn ? cdn->AIBehaviour.get() : nullptr)
        table->ApplyToAI(engine::EnumToString(static_cast<eAIPlayers>(slot)), data.m_fDestructibleHazardIgnoreProbability,
                         data.m_fIndestructibleHazardIgnoreProbability, data.m_fSlowdownHazardIgnoreProbability,
                         data.m_fWobbleHazardIgnoreProbability, data.m_fRewardIgnoreProbability,
                         data.m_fPowerupIgnoreProbability);
    return data;
}

void cAIManager::ResetAI() {
    m_OnscreenHazards->clear();
    m_OnscreenRewards->clear();
    for (int slot = 0; slot < SLOTS; ++slot) {
        cAI* brain = LiveBrain(slot);
        if (!brain) continue;
        const float x = m_StartingXPositions[static_cast<size_t>(slot)];
        ResetBrain(*brain, x);
        if (cPlayerController* racer = m_PlayerControllers[static_cast<size_t>(slot)].get())
            racer->ResetPlayer(static_cast<int>(x));
        // The racer's reset takes the autopilot's brain away (at once outside a frame): the brain
        // is looked up again.
        if ((brain = LiveBrain(slot))) brain->SetAIData(ComposeAIData(slot));
    }
}

// ---------------------------------------------------------------- start and stop

void cAIManager::StartRacing() {
    m_bRacing = true;
    // The track is generated by now: the miss curves run over its real length.
    for (int slot = 0; slot < SLOTS; ++slot)
        if (cAI* brain = LiveBrain(slot)) brain->SetTrackLength(TrackLength());
    // Both limits matter: the count may be lower than the two opponent slots, and slot 2 belongs
    // to the autopilot, whose racer is not started here.
    for (int slot = 0; slot < m_nActivePlayers && slot < 2; ++slot)
        if (cPlayerController* racer = m_PlayerControllers[static_cast<size_t>(slot)].get()) racer->StartRacing();

    // Before the racing introduction is complete nobody gets a speed start, the autopilot
    // included.
    if (!GameQueries::FTUEComplete(eFTUETypes::RACING_INTRODUCTION)) return;
    cPlayerController* ai1 = GetAIPlayerController(eAIPlayers::AI_1);
    cPlayerController* ai2 = GetAIPlayerController(eAIPlayers::AI_2);
    if (GameQueries::FTUEComplete(eFTUETypes::SPEED_START) && GameQueries::FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02)) {
        int first = m_SpeedStartShuffleBag.GetNext();
        int second = m_SpeedStartShuffleBag.GetNext();
        // The two opponents never both get a great start.
        for (int redraw = 0; first == GREAT_START && second == GREAT_START; ++redraw) {
            if (redraw == MAX_GREAT_REDRAWS) {
                second = GOOD_START;
                break;
            }
            first = m_SpeedStartShuffleBag.GetNext();
            second = m_SpeedStartShuffleBag.GetNext();
        }
        GiveSpeedStart(ai1, first);
        GiveSpeedStart(ai2, second);
    } else {
        GiveSpeedStart(ai1, GOOD_START);
        GiveSpeedStart(ai2, GOOD_START);
    }
    if (m_bAutoPlay) GiveSpeedStart(GetAIPlayerController(eAIPlayers::AI_3), GREAT_START);
}

// A missing racer is passed over, so callers need not check. Any outcome other than great or good
// counts as late.
void cAIManager::GiveSpeedStart(cPlayerController* racer, int outcome) {
    if (!racer) return;
    if (outcome == GREAT_START) racer->SpeedStart_Great();
    else if (outcome == GOOD_START) racer->SpeedStart_Good();
    else racer->SpeedStart_Late();
}

void cAIManager::StopRacing() {
    m_bRacing = false;
    for (int slot = 0; slot < m_nActivePlayers && slot < 2; ++slot)
        if (cPlayerController* racer = m_PlayerControllers[static_cast<size_t>(slot)].get()) racer->StopRacing();
}

// Extensions are counted in every kind of race, but only a survival race raises the probability
// offset of ignoring indestructible hazards. The loop covers the autopilot as well as the
// opponents.
void cAIManager::OnRaceExtended() {
    ++m_nRaceExtensions;
    const auto* record = Main::SaveDataPlayer();
    if (!record || record->CurrentRaceType() != Enums::eRaceTypes::SURVIVAL_RACE) return;
    const float step = cTweakablesManager::RegisteredOrDefaults().m_fIndestructibleHazardDifferenceAfterRaceExtended;
    // Steps add up over repeated extensions and stop at 1: an offset of 0.95 with a step of 0.1
    // becomes 1, not 1.05.
    for (int slot = 0; slot < SLOTS; ++slot)
        if (cAI* brain = LiveBrain(slot))
            brain->m_fIndestructibleHazardIgnoreOffset = std::min(brain->m_fIndestructibleHazardIgnoreOffset + step, 1.0f);
}

// ---------------------------------------------------------------- per frame

namespace {

// RAMP is both a hazard and a reward, so a ramp's boxes stand in both lists; the finish line is a
// hazard only.
bool IsHazard(eAINav nav) {
    return nav == eAINav::HAZARD_INDESTRUCTIBLE || nav == eAINav::HAZARD_DESTRUCTABLE || nav == eAINav::HAZARD_SLOWDOWN ||
           nav == eAINav::HAZARD_WOBBLE || nav == eAINav::FINISH_LINE || nav == eAINav::RAMP;
}
bool IsReward(eAINav nav) { return nav == eAINav::REWARD || nav == eAINav::POWERUP || nav == eAINav::RAMP; }

}  // namespace

// Adds one entry per box, each with its index and the object's box count. A ramp with two boxes
// therefore adds two entries to each list. Inactive objects and other kinds add nothing.
void cAIManager::ClassifyObject(cSpawnableObject& obj, std::vector<sFastBounds>& hazards, std::vector<sFastBounds>& rewards) {
    if (!obj.IsActive()) return;
    const eAINav nav = obj.m_AiNavType;
    const bool hazard = IsHazard(nav), reward = IsReward(nav);
    if (!hazard && !reward) return;
    const std::vector<engine::Bounds>& boxes = obj.bounds();
    const int count = static_cast<int>(boxes.size());
    for (int i = 0; i < count; ++i) {
        const sFastBounds box(boxes[static_cast<size_t>(i)].min(), boxes[static_cast<size_t>(i)].max(), &obj, i, count);
        if (hazard) hazards.push_back(box);
        if (reward) rewards.push_back(box);
    }
}

// Tries the cheapest way first. Objects returned from the front are cut off, then the noted state
// tells whether nothing changed, whether only transforms moved, or more. Moves rewrite just the
// boxes concerned; if that fails, or more has changed, the objects are walked and the state is
// noted anew.
void cAIManager::ClassifyOnscreenObjects() {
    const cTrackManager* track = Main::TrackManager.get();
    if (track && m_OnscreenHazards->size() == m_nClassifiedHazards && m_OnscreenRewards->size() == m_nClassifiedRewards) {
        DropReturned(*track);
        const eSinceWalk since = SinceLastWalk(*track);
        if (since == eSinceWalk::NOTHING) return;
        m_bRewardsRewritten = false;
        if (since == eSinceWalk::MOVES && RewriteMovedBoxes()) {
            const engine::Transform& holder = m_Walk.holder->transform();
            // The epoch is moved on only after the boxes were rewritten, so the next frame looks
            // just for changes made since. The version of the holder is taken with it for moves at
            // or above the holder.
            m_Walk.epoch = engine::Transform::ChangeEpoch();
            m_Walk.holderVersion = holder.worldVersion();
            if (m_bRewardsRewritten) NoteRewardsToEnd();
            return;
        }
    }
    WalkOnscreenObjects(track);
    NoteWalk(track);
    NoteRewardsToEnd();
}

// Walks backwards and gives each reward box the lowest min.z found from itself to the end of the
// list. Boxes at 12, 8 and 20 get 8, 8 and 20. It has to run again whenever reward boxes are
// added, dropped from the end or moved.
void cAIManager::NoteRewardsToEnd() {
    float nearest = std::numeric_limits<float>::infinity();
    std::vector<sFastBounds>& rewards = *m_OnscreenRewards;
    for (auto it = rewards.rbegin(); it != rewards.rend(); ++it) {
        // A box without a number makes every bound before it unknown.
        nearest = std::isnan(it->min.z) ? -std::numeric_limits<float>::infinity() : std::min(nearest, it->min.z);
        it->minZToEnd = nearest;
    }
}

// Handles the case where the only change to the track's lists is objects taken from the front,
// without walking them all. When a condition fails it leaves everything as it was, and
// SinceLastWalk then compares against the old note.
void cAIManager::DropReturned(const cTrackManager& track) {
    const uint32_t returned = track.m_nFurnitureFrontReturns - m_Walk.frontReturns;
    const size_t objects = track.m_GhostFurnitureObjects.size() + track.m_ActiveFurnitureObjects.size();
    // Each front return must account for one change of the lists' version. If both counters rose
    // by 3, only returns happened; a version that rose by 4 means something else changed too. The
    // unsigned subtraction holds even when a counter wraps round.
    if (returned == 0 || !m_Walk.holder || m_Walk.trackId != track.GetInstanceID() ||
        track.m_nFurnitureListsVersion - m_Walk.listsVersion != returned || m_Walk.objects != objects + returned ||
        m_Walk.collidersSwitches != cSpawnableObject::CollidersSwitches() || returned > m_Classified.size())
        return;
    // The entries that stay start with the first object on screen now (as the walk would find).
    const cSpawnableObject* first = nullptr;
    for (const auto* list : {&track.m_GhostFurnitureObjects, &track.m_ActiveFurnitureObjects}) {
        for (const engine::ObjectRef<cSpawnableObject>& ref : *list)
            if ((first = ref.get())) break;
        if (first) break;
    }
    // With three objects noted and one returned, the first one left must be the noted entry 1.
    // When all were returned, no object may be left at all.
    if (returned < m_Classified.size() ? !first || first->GetInstanceID() != m_Classified[returned].id : first != nullptr)
        return;
    DropFront(returned);
    m_nClassifiedHazards = m_OnscreenHazards->size();
    m_nClassifiedRewards = m_OnscreenRewards->size();
    // The note is brought up to the present lists, so that SinceLastWalk does not take the returns
    // just handled for a further change.
    m_Walk.listsVersion = track.m_nFurnitureListsVersion;
    m_Walk.frontReturns = track.m_nFurnitureFrontReturns;
    m_Walk.objects = objects;
}

// Sorts what happened since the note was taken. MORE means that the track, its lists, the object
// count or the collider switches differ, or that there is no holder to watch. Otherwise the
// holder's transform tells NOTHING from MOVES.
cAIManager::eSinceWalk cAIManager::SinceLastWalk(const cTrackManager& track) const {
    const engine::GameObject* holder = m_Walk.holder.get();
    if (!holder || m_Walk.trackId != track.GetInstanceID() || m_Walk.listsVersion != track.m_nFurnitureListsVersion ||
        m_Walk.objects != track.m_GhostFurnitureObjects.size() + track.m_ActiveFurnitureObjects.size() ||
        m_Walk.collidersSwitches != cSpawnableObject::CollidersSwitches())
        return eSinceWalk::MORE;
    const engine::Transform& t = holder->transform();
    // Two checks are needed: the epoch covers changes below the holder, the world version covers a
    // move of the holder itself or of something above it.
    return t.changedBelowEpoch() < m_Walk.epoch && t.worldVersion() == m_Walk.holderVersion ? eSinceWalk::NOTHING
                                                                                             : eSinceWalk::MOVES;
}

// Brings the boxes of moved objects up to date through their list entries, without going over the
// track's lists. False means that an object cannot be followed this way; the caller then does the
// full walk, which copes with entries already rewritten.
bool cAIManager::RewriteMovedBoxes() {
    std::vector<sFastBounds>& hazards = *m_OnscreenHazards;
    std::vector<sFastBounds>& rewards = *m_OnscreenRewards;
    const engine::Transform& holder = m_Walk.holder->transform();
    for (sClassified& c : m_Classified) {
        if (!c.listed) continue;
        // The object is reached through its first box (one without boxes needs the walk).
        if (c.count == 0) return false;
        // An object may stand in either list or both; one entry is enough, as each carries its
        // owner. The id check then makes sure that it is still the object noted.
        const sFastBounds& first = c.hazardsAt >= 0 ? hazards[static_cast<size_t>(c.hazardsAt)] : rewards[static_cast<size_t>(c.rewardsAt)];
        cSpawnableObject* obj = first.owner.get();
        if (!obj || obj->GetInstanceID() != c.id) return false;
        // Changed since the last look: still below the holder (else its later moves go unseen).
        const engine::Transform& t = obj->transform();
        const bool sameBelow = t.changedBelowEpoch() < m_Walk.epoch;
        if (!sameBelow && !t.IsChildOf(&holder)) return false;
        // Nothing changed at or below the object since the last look, nor above it: its boxes stay.
        const uint32_t above = t.worldVersion();
        if (sameBelow && above == c.rootVersion) continue;
        c.rootVersion = above;
        // The transform moved but the version of the boxes is the same, so there is nothing to
        // write.
        if (c.boundsVersion == obj->boundsVersion()) continue;
        if (!RewriteBoxes(c, *obj)) return false;
    }
    return true;
}

// Moves an object's entries in place, box i to position i of its run in each list, so the rest of
// each entry is kept. A changed box count returns false before anything is written, because the
// positions of all later entries would shift.
bool cAIManager::RewriteBoxes(sClassified& c, cSpawnableObject& obj) {
    const std::vector<engine::Bounds>& boxes = obj.bounds();
    if (static_cast<int>(boxes.size()) != c.count) return false;
    c.boundsVersion = obj.boundsVersion();
    for (int i = 0; i < c.count; ++i) {
        const engine::Bounds& box = boxes[static_cast<size_t>(i)];
        if (c.hazardsAt >= 0) (*m_OnscreenHazards)[static_cast<size_t>(c.hazardsAt + i)].MoveTo(box.min(), box.max());
        if (c.rewardsAt >= 0) (*m_OnscreenRewards)[static_cast<size_t>(c.rewardsAt + i)].MoveTo(box.min(), box.max());
    }
    if (c.rewardsAt >= 0) m_bRewardsRewritten = true;
    return true;
}

void cAIManager::NoteWalk(const cTrackManager* track) {
    // The note is emptied first and its holder set last, so each early return leaves no holder.
    // SinceLastWalk then answers MORE, and the objects are walked again in the next frame.
    m_Walk = {};
    if (!track) return;
    // The lowest transform above every object on screen (none when they have no common one).
    engine::Transform* holder = nullptr;
    const engine::Transform* lastParent = nullptr;
    bool first = true;
    for (const auto* list : {&track->m_GhostFurnitureObjects, &track->m_ActiveFurnitureObjects})
        for (const engine::ObjectRef<cSpawnableObject>& ref : *list) {
            const cSpawnableObject* obj = ref.get();
            if (!obj) continue;
            const engine::Transform* parent = obj->transform().parent();
            if (first) {
                holder = obj->transform().parent();
                first = false;
            } else if (parent != lastParent) {
                while (holder && !(parent && parent->IsChildOf(holder))) holder = holder->parent();
            }
            lastParent = parent;
            if (!holder) return;
        }
    if (!holder) return;
    m_Walk.trackId = track->GetInstanceID();
    m_Walk.listsVersion = track->m_nFurnitureListsVersion;
    m_Walk.frontReturns = track->m_nFurnitureFrontReturns;
    m_Walk.objects = track->m_GhostFurnitureObjects.size() + track->m_ActiveFurnitureObjects.size();
    m_Walk.collidersSwitches = cSpawnableObject::CollidersSwitches();
    m_Walk.epoch = engine::Transform::ChangeEpoch();
    m_Walk.holderVersion = holder->worldVersion();
    m_Walk.holder = &holder->gameObject();
}

// Goes through the objects on screen in step with m_Classified, which has the same order. Matching
// entries are kept or rewritten, objects beyond the last entry are added, and a mismatch hands
// over to ClassifyAll.
void cAIManager::WalkOnscreenObjects(const cTrackManager* track) {
    std::vector<sFastBounds>& hazards = *m_OnscreenHazards;
    std::vector<sFastBounds>& rewards = *m_OnscreenRewards;
    // The lists are rewritten in place while the same objects are on screen in the same states
    // and the lists are as this manager left them. Objects taken from the front since (the track
    // returns the rearmost first) drop their entries; objects placed after the last one add theirs.
    if (!track || hazards.size() != m_nClassifiedHazards || rewards.size() != m_nClassifiedRewards) return ClassifyAll(track);
    size_t gone = 0, n = 0;
    bool first = true;
    for (const auto* list : {&track->m_GhostFurnitureObjects, &track->m_ActiveFurnitureObjects}) {
        for (const engine::ObjectRef<cSpawnableObject>& ref : *list) {
            cSpawnableObject* obj = ref.get();
            if (!obj) continue;
            if (first) {
                first = false;
                while (gone < m_Classified.size() && m_Classified[gone].id != obj->GetInstanceID()) ++gone;
                if (gone == m_Classified.size()) gone = 0;
                n = gone;
            }
            if (n == m_Classified.size()) {
                m_Classified.push_back(ClassifyNew(*obj, [&](const sClassified&) { ClassifyObject(*obj, hazards, rewards); }));
                ++n;
                continue;
            }
            sClassified& c = m_Classified[n++];
            if (c.id != obj->GetInstanceID() || c.active != obj->IsActive() || c.nav != obj->m_AiNavType)
                return ClassifyAll(track);
            // Only the boxes of an active hazard or reward are in the lists.
            if (!c.listed) continue;
            c.rootVersion = obj->transform().worldVersion();
            if (c.boundsVersion == obj->boundsVersion()) continue;
            if (!RewriteBoxes(c, *obj)) return ClassifyAll(track);
        }
    }
    // Entries are left over, so objects vanished from the end, or none is on screen any more.
    if (n != m_Classified.size()) return ClassifyAll(track);
    // The front is cut only after the walk, because the positions used and noted during it count
    // from the old start; DropFront shifts them all together.
    if (gone > 0) DropFront(gone);
    m_nClassifiedHazards = hazards.size();
    m_nClassifiedRewards = rewards.size();
}

void cAIManager::DropFront(size_t gone) {
    // The entries of the first `gone` objects lead both lists.
    size_t h = 0, r = 0;
    // The last dropped object with boxes in a list sets how much of that list goes. If the first
    // has two hazard boxes and the second one reward box, two hazards and one reward are cut, and
    // a survivor's hazard position 2 becomes 0. A position of -1 stays, as it means no entry.
    for (size_t k = 0; k < gone; ++k) {
        const sClassified& c = m_Classified[k];
        if (c.hazardsAt >= 0) h = static_cast<size_t>(c.hazardsAt + c.count);
        if (c.rewardsAt >= 0) r = static_cast<size_t>(c.rewardsAt + c.count);
    }
    m_OnscreenHazards->erase(m_OnscreenHazards->begin(), m_OnscreenHazards->begin() + static_cast<std::ptrdiff_t>(h));
    m_OnscreenRewards->erase(m_OnscreenRewards->begin(), m_OnscreenRewards->begin() + static_cast<std::ptrdiff_t>(r));
    m_Classified.erase(m_Classified.begin(), m_Classified.begin() + static_cast<std::ptrdiff_t>(gone));
    for (sClassified& c : m_Classified) {
        if (c.hazardsAt >= 0) c.hazardsAt -= static_cast<int>(h);
        if (c.rewardsAt >= 0) c.rewardsAt -= static_cast<int>(r);
    }
}

// Notes an object's state and lets the caller's function append its boxes, then finds the
// positions by comparing the list sizes before and after. The function must therefore only append.
// It receives the note with id, state and versions filled in, but not yet the count or positions.
template <class AddBoxes>
cAIManager::sClassified cAIManager::ClassifyNew(cSpawnableObject& obj, AddBoxes addBoxes) {
    sClassified c;
    c.id = obj.GetInstanceID();
    c.active = obj.IsActive();
    c.nav = obj.m_AiNavType;
    c.listed = c.active && (IsHazard(c.nav) || IsReward(c.nav));
    c.boundsVersion = c.listed ? obj.boundsVersion() : 0;
    c.rootVersion = obj.transform().worldVersion();
    std::vector<sFastBounds>& hazards = *m_OnscreenHazards;
    std::vector<sFastBounds>& rewards = *m_OnscreenRewards;
    const size_t h = hazards.size(), r = rewards.size();
    addBoxes(c);
    // The larger growth is the box count: a ramp grows both lists equally, other listed kinds just
    // one.
    c.count = static_cast<int>(std::max(hazards.size() - h, rewards.size() - r));
    c.hazardsAt = hazards.size() > h ? static_cast<int>(h) : -1;
    c.rewardsAt = rewards.size() > r ? static_cast<int>(r) : -1;
    return c;
}

// Rebuilds both lists and m_Classified from the track, reusing what it can. Without a track
// everything ends up empty.
void cAIManager::ClassifyAll(const cTrackManager* track) {
    // The lists as they were stay at hand: an object still on screen in the same state, with the
    // same boxes, brings its entries along (with the brains' kept decisions) instead of new ones.
    std::vector<sFastBounds>& hazards = *m_OnscreenHazards;
    std::vector<sFastBounds>& rewards = *m_OnscreenRewards;
    // Swapping exchanges the contents while the shared vectors themselves stay the same, so the
    // brains still look at the right lists. It also reuses the memory of both sets instead of
    // allocating.
    hazards.swap(m_LastHazards);
    rewards.swap(m_LastRewards);
    m_Classified.swap(m_LastClassified);
    hazards.clear();
    rewards.clear();
    m_Classified.clear();
    m_nClassifiedHazards = m_nClassifiedRewards = 0;
    if (!track) return;
    size_t from = 0;  // the objects keep their order: the search for the last entry goes on from the one found
    for (const auto* list : {&track->m_GhostFurnitureObjects, &track->m_ActiveFurnitureObjects})
        for (const engine::ObjectRef<cSpawnableObject>& ref : *list) {
            cSpawnableObject* obj = ref.get();
            if (!obj) continue;
            m_Classified.push_back(ClassifyNew(*obj, [&](const sClassified& c) {
                const sClassified* last = nullptr;
                // The search only goes forward, so an old entry is taken at most once and may be
                // moved from. An object that is not found leaves the start where it was, and the
                // next object searches from there.
                for (size_t k = from; k < m_LastClassified.size(); ++k)
                    if (m_LastClassified[k].id == c.id) {
                        last = &m_LastClassified[k];
                        from = k + 1;
                        break;
                    }
                if (last && last->active == c.active && last->nav == c.nav && last->boundsVersion == c.boundsVersion) {
                    for (int i = 0; i < last->count; ++i) {
                        if (last->hazardsAt >= 0) hazards.push_back(std::move(m_LastHazards[static_cast<size_t>(last->hazardsAt + i)]));
                        if (last->rewardsAt >= 0) rewards.push_back(std::move(m_LastRewards[static_cast<size_t>(last->rewardsAt + i)]));
                    }
                } else {
                    ClassifyObject(*obj, hazards, rewards);
                }
            }));
        }
    m_nClassifiedHazards = hazards.size();
    m_nClassifiedRewards = rewards.size();
}

void cAIManager::Update() {
    // The box lists and targets stay as they are until StartRacing has been called, and again
    // after StopRacing.
    if (!m_bRacing) return;
    // This comes before the decisions, since the brains work on the lists it updates.
    ClassifyOnscreenObjects();
    const cRaceManager* race = Main::RaceManager.get();
    cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
    for (int slot = 0; slot < m_nActivePlayers && slot < 2; ++slot) {
        cAI* brain = LiveBrain(slot);
        cPlayerController* racer = m_PlayerControllers[static_cast<size_t>(slot)].get();
        if (!brain || !racer) continue;
        racer->SetTarget(brain->DecideTarget(racer->GetSpeed()));
        // With two opponent slots, 1 - slot is the other one: slot 0 gets the racer of slot 1 and
        // the reverse. Either argument may be null, when there is no human or no second opponent.
        racer->CalculateDistanceFromOtherPlayers(human, m_PlayerControllers[static_cast<size_t>(1 - slot)].get());
    }
    if (human)
        human->CalculateDistanceFromOtherPlayers(m_PlayerControllers[0].get(), m_PlayerControllers[1].get());
    if (m_bAutoPlay) {
        // The autopilot is handled apart from the opponents because it does not depend on their
        // number, only on m_bAutoPlay. A slot without a live brain or racer is passed over.
        cAI* autopilot = LiveBrain(2);
        cPlayerController* racer = m_PlayerControllers[2].get();
        if (autopilot && racer) racer->SetTarget(autopilot->DecideTarget(racer->GetSpeed()));
    }
}

JETRACE_COMPONENT(cAIManager)
