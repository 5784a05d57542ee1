// The AI manager: the classification of track objects, the AI data each brain races with, the
// track length the miss curves use, the speed starts, the survival extension and the autopilot.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/race/ai/AIScene.h"
#include "tests/race/RaceSceneFixture.h"
#include "data/remote/cCDNAiBehaviour.h"
#include "data/remote/cCDNManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "race/ai/cAI.h"
#include "race/ai/cAIDebug.h"
#include "race/ai/cAIDataSet.h"
#include "race/ai/cAIDifficultyManager.h"
#include "race/track/cTrackManager.h"
#include "tests/support/LogCapture.h"

namespace {

using N = cSpawnableObject::eAINav;

// ---------------------------------------------------------------- classification

struct ClassifyCase {
    N nav;
    // The boxes expected in each list for an object that has two, so a class that belongs to a
    // list puts 2 there.
    size_t hazards, rewards;
};

class AIClassify : public ai_scene::AIScene, public testing::WithParamInterface<ClassifyCase> {};

TEST_P(AIClassify, EachBoxGoesToTheListsOfItsClass) {
    const ClassifyCase& c = GetParam();
    cSpawnableObject* obj = AddObject({c.nav, {-1, 0, 10}, {1, 1, 11}});
    // A second box on another child.
    auto* second = engine::GameObject::Create("Second", &obj->transform());
    second->AddComponent<engine::BoxCollider>()->setCenter({3, 0.5f, 10.5f});
    // The new collider is entered in the object's own list by hand, because adding the component
    // to a child does not do that in this test.
    obj->m_Colliders.push_back(second->GetComponent<engine::BoxCollider>());
    std::vector<sFastBounds> hazards, rewards;
    cAIManager::ClassifyObject(*obj, hazards, rewards);
    EXPECT_EQ(hazards.size(), c.hazards);
    EXPECT_EQ(rewards.size(), c.rewards);
    for (const auto* list : {&hazards, &rewards})
        for (size_t i = 0; i < list->size(); ++i) {
            EXPECT_EQ((*list)[i].owner.get(), obj);
            // The index counts the boxes of one object within one list. A ramp, which goes to both
            // lists, is therefore numbered 0 and 1 in each of them, with a total of 2.
            EXPECT_EQ((*list)[i].siblingIndex, static_cast<int>(i));
            EXPECT_EQ((*list)[i].siblingTotal, 2);
        }
    if (!hazards.empty()) {
        // The first box must keep the exact corners the object was made with, which shows that the
        // bounds are in world space and are not widened.
        EXPECT_EQ(hazards[0].min, engine::Vector3(-1, 0, 10));
        EXPECT_EQ(hazards[0].max, engine::Vector3(1, 1, 11));
    }
    // An object that is not active is not on screen.
    obj->SetColliders(false);
    // Both lists are emptied before the second call, so that boxes left from the first one cannot
    // be taken for its result.
    hazards.clear();
    rewards.clear();
    cAIManager::ClassifyObject(*obj, hazards, rewards);
    EXPECT_TRUE(hazards.empty() && rewards.empty());
}

// A ramp is both something to avoid and something to aim for, so it gives two boxes to each list.
// The finish line is listed with the hazards, and NONE is listed nowhere.
INSTANTIATE_TEST_SUITE_P(
    EveryNavigationClass, AIClassify,
    testing::Values(ClassifyCase{N::NONE, 0, 0}, ClassifyCase{N::HAZARD_INDESTRUCTIBLE, 2, 0},
                    ClassifyCase{N::HAZARD_DESTRUCTABLE, 2, 0}, ClassifyCase{N::HAZARD_SLOWDOWN, 2, 0},
                    ClassifyCase{N::HAZARD_WOBBLE, 2, 0}, ClassifyCase{N::REWARD, 0, 2}, ClassifyCase{N::RAMP, 2, 2},
                    ClassifyCase{N::FINISH_LINE, 2, 0}, ClassifyCase{N::POWERUP, 0, 2}),
    [](const testing::TestParamInfo<ClassifyCase>& info) { return engine::EnumToString(info.param.nav); });

// ---------------------------------------------------------------- the debug overlay

class AIDebugOverlay : public testing_support::WorldFixture {};

TEST_F(AIDebugOverlay, ShowsALineForEachActiveRacerOnlyWhilePlaying) {
    // Only two of the three racers are made, so the overlay has to cope with a missing AI_2: it
    // writes no line for it and keeps an empty reference.
    for (const char* name : {"Player", "AI_1"}) engine::GameObject::Create(name)->AddComponent<cPlayerController>();
    engine::GameObject* overlay = engine::GameObject::Create("AIDebug");
    // The overlay stays inactive while it is put together, so that the debug component starts with
    // its canvas group and text child already there.
    overlay->SetActive(false);
    auto* group = overlay->AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject::Create("Text", &overlay->transform())->AddComponent<engine::ui::Text>();
    auto* debug = overlay->AddComponent<cAIDebug>();
    overlay->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(group->alpha(), 0);  // no game in PLAYING
    // The text is filled in even though the group is transparent, so hiding the overlay does not
    // stop its update.
    EXPECT_EQ(debug->m_TextMesh->text(), "PLA 00.0 + 00.0 + 00.0\nAI1 00.0 + 00.0 + 00.0\n");
    EXPECT_EQ(debug->m_AI2Controller.get(), nullptr);
    // Numbers are padded to two digits before the point and rounded to one after it. The minus
    // sign comes before the padding, and larger numbers simply grow: 123.46 becomes 123.5.
    EXPECT_EQ(cAIDebug::Format(5.3f), "05.3");
    EXPECT_EQ(cAIDebug::Format(-3.5f), "-03.5");
    EXPECT_EQ(cAIDebug::Format(123.46f), "123.5");
}

// ---------------------------------------------------------------- in the game scene

using namespace race_scene;

class AIManagerInRace : public RaceSceneFixture {
protected:
    static cAIManager& AI() { return *Main::AIManager; }
    // Dereferences the brain without a check, so it may be used only once a race has been prepared
    // and for a racer that has a brain.
    static cAI& Brain(eAIPlayers who) { return *AI().GetAIPlayer(who); }
};

TEST_F(AIManagerInRace, TheOpponentsRaceWithTheShippedDataOfTheirSlots) {
    PrepareRace();
    const cAIDataSet shipped = cAIDataSet::Load();
    EXPECT_EQ(Brain(eAIPlayers::AI_1).AIData().m_fRewardIgnoreProbability, shipped.m_AI_1.m_fRewardIgnoreProbability);
    EXPECT_EQ(Brain(eAIPlayers::AI_2).AIData().m_fRewardIgnoreProbability, shipped.m_AI_2.m_fRewardIgnoreProbability);
    // The keys of a whole curve are compared as well, so that data which took over only the plain
    // numbers would not pass.
    EXPECT_EQ(Brain(eAIPlayers::AI_2).AIData().m_WobbleHazardIgnoreVariation.keys(),
              shipped.m_AI_2.m_WobbleHazardIgnoreVariation.keys());
}

TEST_F(AIManagerInRace, InTheCompetitiveTutorialTheTutorialDataAndThenTheRemoteTableLayerOverTheStoredData) {
    BootSettled([](Record& r) {
        // The tutorial is opened again after Veteran has filled in the record, so that this later
        // write is the one that stands.
        Veteran(r);
        r.SetFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02, false);
    });
    // Each layer gets its own number for the same field, so the value a brain ends up with tells
    // which layer it came from.
    AI().m_AIData[0].m_fSlowdownHazardIgnoreProbability = 0.11f;
    AI().m_AIData[1].m_fSlowdownHazardIgnoreProbability = 0.12f;
    AI().m_TutorialAIData.m_fSlowdownHazardIgnoreProbability = 0.21f;
    AI().m_TutorialAIData.m_fWobbleHazardIgnoreProbability = 0.22f;
    cCDNManager& cdn = *Main::CDNManager;
    // Remote tables are let in before one is processed, and both happen before the race is
    // prepared, because that is when the brains are given their data.
    cdn.m_OnlyUseLocalConfigurations = false;
    cdn.AIBehaviour->ProcessConfiguration(R"([{"aI":"AI_1","wIP":0.31},{"aI":"AI_2","sIP":0.32}])", false);
    Game().StartState(cGameManager::PREPARING_RACE);

    // AI_1 goes through three layers. Its slowdown value is stored as 0.11 and covered by the
    // tutorial's 0.21, and the remote row does not mention it. Its wobble value goes from the
    // tutorial's 0.22 to the remote 0.31.
    const sAIData& first = Brain(eAIPlayers::AI_1).AIData();
    EXPECT_EQ(first.m_fSlowdownHazardIgnoreProbability, 0.21f);  // tutorial over stored
    EXPECT_EQ(first.m_fWobbleHazardIgnoreProbability, 0.31f);    // remote over tutorial
    const sAIData& second = Brain(eAIPlayers::AI_2).AIData();
    EXPECT_EQ(second.m_fSlowdownHazardIgnoreProbability, 0.32f);  // remote over stored
    // AI_2 skips the tutorial layer: a field that its remote row leaves out keeps the stored value
    // and does not become 0.22.
    EXPECT_EQ(second.m_fWobbleHazardIgnoreProbability, AI().m_AIData[1].m_fWobbleHazardIgnoreProbability);

    // Once the tutorial is done AI_1 races with its stored data again (and the remote values).
    Player().SetFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02, true);
    // The reset builds the data again from the stored set. That 0.11 returns shows that the layers
    // were put on a copy and not written into the stored data.
    AI().ResetAI();
    EXPECT_EQ(Brain(eAIPlayers::AI_1).AIData().m_fSlowdownHazardIgnoreProbability, 0.11f);
    EXPECT_EQ(Brain(eAIPlayers::AI_1).AIData().m_fWobbleHazardIgnoreProbability, 0.31f);
}

// The manager's lists against a fresh classification of the track's objects as they are now.
testing::AssertionResult KeptListsAreFresh(std::vector<sFastBounds>* freshHazards = nullptr) {
    const cTrackManager& track = *Main::TrackManager;
    std::vector<sFastBounds> hazards, rewards;
    // The ghosts come before the active objects. The lists are compared index by index, so this
    // order has to be the one the manager uses.
    for (const auto* list : {&track.m_GhostFurnitureObjects, &track.m_ActiveFurnitureObjects})
        for (const auto& ref : *list)
            if (cSpawnableObject* obj = ref.get()) cAIManager::ClassifyObject(*obj, hazards, rewards);
    const cAIManager& ai = *Main::AIManager;
    for (auto [kept, fresh] : {std::pair{ai.m_OnscreenHazards.get(), &hazards}, std::pair{ai.m_OnscreenRewards.get(), &rewards}}) {
        // The sizes are compared first, because the loop below uses one index for both lists.
        if (kept->size() != fresh->size())
            return testing::AssertionFailure() << kept->size() << " boxes kept, " << fresh->size() << " now";
        for (size_t i = 0; i < kept->size(); ++i) {
            const sFastBounds &a = (*kept)[i], &b = (*fresh)[i];
            if (!(a.min == b.min && a.max == b.max && a.owner == b.owner && a.siblingIndex == b.siblingIndex &&
                  a.siblingTotal == b.siblingTotal))
                return testing::AssertionFailure() << a.ToString() << " kept, " << b.ToString() << " now";
        }
    }
    // Each kept reward knows the smallest min z from it to the list's end.
    const std::vector<sFastBounds>& kept = *ai.m_OnscreenRewards;
    // Walks from the back and carries the smallest min z along. Rewards starting at z 30, 10 and
    // 20 must note 10, 10 and 20. The list need not be sorted by z, so the note can differ from a
    // reward's own start.
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = kept.size(); i-- > 0;) {
        nearest = std::min(nearest, kept[i].min.z);
        if (kept[i].minZToEnd != nearest)
            return testing::AssertionFailure() << kept[i].ToString() << " notes " << kept[i].minZToEnd << " to the end, not " << nearest;
    }
    if (freshHazards) *freshHazards = hazards;
    return testing::AssertionSuccess();
}

TEST_F(AIManagerInRace, TheKeptListsAreWhatAFreshClassificationGivesEveryFrame) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    const cTrackManager& track = *Main::TrackManager;
    int changes = 0;
    std::vector<sFastBounds> hazards, lastHazards;
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames(1);
        // One object on screen moves sideways, as moving hazards do; on every third frame one of
        // its colliders moves on its own instead, as the moving part of an object does.
        for (const auto& ref : track.m_ActiveFurnitureObjects)
            if (cSpawnableObject* obj = ref.get(); obj && obj->IsActive() && obj->m_AiNavType != N::NONE) {
                // The last collider is the part that moves on its own. An object without colliders
                // is moved as a whole on those frames too.
                engine::Collider* part = obj->m_Colliders.empty() ? nullptr : obj->m_Colliders.back().get();
                engine::Transform& moved = frame % 3 == 2 && part ? part->transform() : obj->transform();
                // The direction changes with each frame, so the object sways by 0.05 and does not
                // drift off the track over 600 frames.
                moved.Translate({frame % 2 ? 0.05f : -0.05f, 0, 0});
                break;
            }
        // And one reward moves along the track, back and forth.
        for (const auto& ref : track.m_ActiveFurnitureObjects)
            if (cSpawnableObject* obj = ref.get(); obj && obj->IsActive() && obj->m_AiNavType == N::REWARD) {
                // A move of 2 along the track can change which reward is nearest, so the smallest
                // z noted by the rewards before it in the list has to be worked out again as well.
                obj->transform().Translate({0, 0, frame % 2 ? 2.0f : -2.0f});
                break;
            }
        // The frame just run has already updated the lists, but the moves came after it. This
        // extra update has to notice them before the comparison.
        AI().Update();  // the lists as the brains read them, then the track as it is now
        ASSERT_TRUE(KeptListsAreFresh(&hazards)) << "frame " << frame;
        // The sizes are compared first, which also keeps std::equal from reading past the shorter
        // list of the frame before.
        changes += hazards.size() != lastHazards.size() ||
                   !std::equal(hazards.begin(), hazards.end(), lastHazards.begin(),
                               [](const sFastBounds& x, const sFastBounds& y) { return x.min == y.min && x.max == y.max; });
        lastHazards = hazards;
    }
    // Guards the test itself: if nothing had moved or come into view, lists that are never updated
    // would pass every comparison.
    EXPECT_GT(changes, 10);  // objects came, went and moved meanwhile
}

TEST_F(AIManagerInRace, AFrameWithNothingChangedKeepsTheListsAndAnyChangeAfterItIsSeen) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    RunFrames(30);
    const cTrackManager& track = *Main::TrackManager;
    // A hazard or reward without boxes sends every frame of moves to the walk: those are switched
    // off, so that the changes below meet the boxes rewritten in place.
    for (const auto* list : {&track.m_GhostFurnitureObjects, &track.m_ActiveFurnitureObjects})
        for (const auto& ref : *list)
            if (cSpawnableObject* obj = ref.get(); obj && obj->IsActive() && obj->m_AiNavType != N::NONE && obj->bounds().empty())
                obj->SetColliders(false);
    // The first, second... active hazard or reward on screen with boxes.
    auto listed = [&](size_t which) -> cSpawnableObject* {
        // The counter goes down only for an object that meets all the other conditions, as it is
        // the last of them. An index of 1 therefore gives the second object that qualifies.
        for (const auto& ref : track.m_ActiveFurnitureObjects)
            if (cSpawnableObject* obj = ref.get(); obj && obj->IsActive() && obj->m_AiNavType != N::NONE &&
                                                   !obj->m_Colliders.empty() && !obj->bounds().empty() && which-- == 0)
                return obj;
        return nullptr;
    };
    // Each entry changes an object in another way: its colliders, its own transform, a child's,
    // its parent's, its place in the hierarchy or its existence. An update that watches only the
    // object's own transform would miss several of them.
    const std::pair<const char*, void (*)(cSpawnableObject&)> changes[] = {
        {"switched off", [](cSpawnableObject& obj) { obj.SetColliders(false); }},
        {"moved", [](cSpawnableObject& obj) { obj.transform().Translate({0.5f, 0, 0}); }},
        {"a collider moved", [](cSpawnableObject& obj) { obj.m_Colliders.back()->transform().Translate({0, 0, 0.5f}); }},
        {"what holds it moved", [](cSpawnableObject& obj) { obj.transform().parent()->Translate({0.5f, 0, 0}); }},
        {"taken out of its holder", [](cSpawnableObject& obj) { obj.transform().SetParent(nullptr); }},
        {"destroyed", [](cSpawnableObject& obj) { engine::DestroyImmediate(&obj.gameObject()); }},
    };
    // Goes up with each change, so the changes are spread over different objects along the track.
    size_t which = 0;
    for (const auto& [name, change] : changes) {
        // A quiet frame first: the lists stay as they were.
        AI().Update();
        // No frames are run in this loop, so the test moves the transforms' change epoch on
        // itself. Without that, the moves before and after an update would fall into the same
        // epoch, and the quiet frame would not be a quiet one.
        engine::Transform::AdvanceChangeEpoch();
        AI().Update();
        ASSERT_TRUE(KeptListsAreFresh()) << "before: " << name;
        cSpawnableObject* obj = listed(which++);
        ASSERT_NE(obj, nullptr) << name;
        // The number of boxes is noted before the change, because matching a fresh classification
        // alone would not show that the object had been listed and then left.
        const size_t boxes = AI().m_OnscreenHazards->size() + AI().m_OnscreenRewards->size();
        change(*obj);
        engine::Transform::AdvanceChangeEpoch();
        AI().Update();
        EXPECT_TRUE(KeptListsAreFresh()) << name;
        // These two changes take the object's boxes away, so the total has to fall. The loop goes
        // on from here because a destroyed object must not be touched again.
        if (std::string(name) == "switched off" || std::string(name) == "destroyed") {
            EXPECT_LT(AI().m_OnscreenHazards->size() + AI().m_OnscreenRewards->size(), boxes) << name;
            continue;
        }
        // A move on a later frame is seen too, wherever the object now hangs.
        AI().Update();
        engine::Transform::AdvanceChangeEpoch();
        AI().Update();
        // The second move comes after a quiet update, so it is seen only if the manager still
        // follows the object under its new parent, or under none.
        obj->transform().Translate({-0.25f, 0, 0});
        engine::Transform::AdvanceChangeEpoch();
        AI().Update();
        EXPECT_TRUE(KeptListsAreFresh()) << name << ", then moved";
    }
}

TEST_F(AIManagerInRace, ObjectsReturnedFromTheFrontLeaveTheListsWithWhatElseChangedOnTheirFrame) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    RunFrames(120);
    cTrackManager& track = *Main::TrackManager;
    // The first active hazard or reward with boxes, after the first `skip` of them.
    auto listed = [&](int skip) -> cSpawnableObject* {
        // Looks through the active objects only, while the object sent back to its pool is taken
        // from the ghosts, so the object to be changed is still there afterwards.
        for (const auto& ref : track.m_ActiveFurnitureObjects)
            if (cSpawnableObject* obj = ref.get();
                obj && obj->IsActive() && obj->m_AiNavType != N::NONE && !obj->bounds().empty() && skip-- == 0)
                return obj;
        return nullptr;
    };
    // What happens on the same frame as the removal. Taking an object from the front shifts the
    // boxes of all those behind it, so another change on that frame has to be applied to the right
    // boxes.
    const std::pair<const char*, void (*)(cTrackManager&, cSpawnableObject&)> alongside[] = {
        {"nothing else", [](cTrackManager&, cSpawnableObject&) {}},
        {"an object moved", [](cTrackManager&, cSpawnableObject& obj) { obj.transform().Translate({0.5f, 0, 0}); }},
        {"an object switched off", [](cTrackManager&, cSpawnableObject& obj) { obj.SetColliders(false); }},
        {"an object placed", [](cTrackManager& t, cSpawnableObject& obj) {
             // The coin is placed 80 units beyond the object, so the lists lose boxes at the front
             // and have to take in a new object on one frame.
             t.SpawnFurniturePiece(eObjectTypes::PICKUP_GOLD_COIN_01, obj.transform().localPosition() + engine::Vector3{0, 0, 80});
         }},
    };
    int skip = 0;
    for (const auto& [name, change] : alongside) {
        // Every object goes on to the ghosts, so that the front one can go back to its pool.
        while (!track.m_ActiveFurnitureObjects.empty() && track.m_GhostFurnitureObjects.size() < 2) {
            // A threshold of minus infinity lets the step go ahead wherever the racers are. It is
            // set again on each pass so that a value left by the step before cannot hold it up.
            track.m_fNextFurnitureGhostZ = -std::numeric_limits<float>::infinity();
            track.GhostFurnitureStep(0);
        }
        // The lists are brought up to date with the new ghosts first, so that the removal and the
        // change beside it are all that the next update finds.
        AI().Update();
        ASSERT_TRUE(KeptListsAreFresh()) << "before: " << name;
        cSpawnableObject* obj = listed(skip++);
        ASSERT_NE(obj, nullptr) << name;
        const size_t objects = track.m_GhostFurnitureObjects.size() + track.m_ActiveFurnitureObjects.size();
        track.m_fNextFurnitureDespawnZ = -std::numeric_limits<float>::infinity();
        track.DespawnFurnitureStep();
        // Exactly one object must have gone. Otherwise the case would test an ordinary frame and
        // still pass.
        ASSERT_EQ(track.m_GhostFurnitureObjects.size() + track.m_ActiveFurnitureObjects.size(), objects - 1) << name;
        // The change is made between the removal and the update, so that both reach the manager
        // together.
        change(track, *obj);
        engine::Transform::AdvanceChangeEpoch();
        AI().Update();
        EXPECT_TRUE(KeptListsAreFresh()) << name;
    }
}

TEST_F(AIManagerInRace, TheMissCurvesRunOverTheGeneratedTrack) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    const float length = static_cast<float>(Race().m_nTrackLength);
    // The brain keeps the inverse, which turns a distance into progress from 0 to 1, the range of
    // the curves' key times. On a track of 500 units it would be 0.002, and a length left from
    // before the generation would stretch or cut the curves.
    EXPECT_FLOAT_EQ(Brain(eAIPlayers::AI_1).m_fInverseTrackLength, 1.0f / length);
    EXPECT_FLOAT_EQ(Brain(eAIPlayers::AI_2).m_fInverseTrackLength, 1.0f / length);
}

TEST_F(AIManagerInRace, ANewRaceStraightAfterAnAutopilotRaceTakesTheAutopilotOffSafely) {
    // A harness that prepares the next race straight after one on the autopilot, without the
    // title between them: outside a frame the reset frees the autopilot's brain at once, and
    // nothing is written to it afterwards.
    PrepareRace();
    Human().AddAiComponent();
    ASSERT_TRUE(RunUntilRacing());
    RunFrames(60);
    // The reference turns empty when its object is freed, so the brain can be checked after the
    // reset without touching its memory.
    const engine::ObjectRef<cAI> autopilot = AI().GetAIPlayer(eAIPlayers::AI_3);
    ASSERT_TRUE(autopilot);
    Game().StartState(cGameManager::PREPARING_RACE);
    EXPECT_FALSE(autopilot);
    EXPECT_EQ(AI().GetAIPlayer(eAIPlayers::AI_3), nullptr);
    // The player's controller also has to drop the autopilot's slot. If it kept it, the racer
    // would still count as driven by a brain that no longer exists.
    EXPECT_EQ(Human().m_AIPlayer, eAIPlayers::NOT_SET);
    EXPECT_FALSE(AI().m_bAutoPlay);
    // The opponents' brains stay and are set back to their own start lanes, at x -2 and 2.
    EXPECT_EQ(Brain(eAIPlayers::AI_1).m_SmoothedTarget.x, -2);
    EXPECT_EQ(Brain(eAIPlayers::AI_2).m_SmoothedTarget.x, 2);
    EXPECT_TRUE(RunUntilRacing());
}

TEST_F(AIManagerInRace, ResetTakesTheDifficultyOffsetsAndTheStartLanes) {
    BootSettled();
    cAIDifficultyManager& difficulty = *Main::AIDifficultyManager;
    // The offsets are set after the boot, so that nothing done while starting replaces them, and
    // before the race is prepared, which is when the brains take them over.
    difficulty.m_fWobbleHazardDifference = 0.07f;
    difficulty.m_fPowerupDifference = -0.03f;
    Game().StartState(cGameManager::PREPARING_RACE);
    for (eAIPlayers who : {eAIPlayers::AI_1, eAIPlayers::AI_2}) {
        EXPECT_EQ(Brain(who).m_fWobbleHazardIgnoreOffset, 0.07f);
        EXPECT_EQ(Brain(who).m_fPowerupIgnoreOffset, -0.03f);
        // A kind whose difference was not set must stay at 0, which shows that the offsets are not
        // mixed up between the kinds.
        EXPECT_EQ(Brain(who).m_fDestructibleHazardIgnoreOffset, 0);
    }
    EXPECT_EQ(Brain(eAIPlayers::AI_1).m_SmoothedTarget.x, -2);
    EXPECT_EQ(Brain(eAIPlayers::AI_2).m_SmoothedTarget.x, 2);
}

TEST_F(AIManagerInRace, WhileBothDrawGreatTheyDrawAgainAndAfterTheBoundTheSecondStartsGood) {
    PrepareRace();
    AI().m_SpeedStartShuffleBag = cShuffleBag<int>("only great");
    // With nothing but great starts in the bag, drawing again can never give two different
    // results. The test gets past this point only because the number of tries is limited.
    AI().m_SpeedStartShuffleBag.Add(cAIManager::GREAT_START, 4);
    ASSERT_TRUE(RunUntilRacing());
    // A great start boosts by 10, a good one by 3.
    EXPECT_EQ(Opponent(eAIPlayers::AI_1).m_fSpeedBoosts, std::vector<float>{10});
    EXPECT_EQ(Opponent(eAIPlayers::AI_2).m_fSpeedBoosts, std::vector<float>{3});
}

TEST_F(AIManagerInRace, EachSurvivalExtensionMakesIndestructibleHazardsEasierToMissUpToTheCap) {
    PrepareRace([](Record& r) {
        Veteran(r);
        // The record is set up so that the next race is of the survival type. The assertion below
        // makes sure it is, since in another type an extension has no effect.
        r.SetRacesSinceNonNormalRaceType(1000);
        r.SetNextRaceType(Enums::eRaceTypes::SURVIVAL_RACE);
    });
    ASSERT_EQ(Player().CurrentRaceType(), Enums::eRaceTypes::SURVIVAL_RACE);
    // One brain starts at 0.2 and the other at 0. Both end at 1, so the step is added to what is
    // there and the sum is held at the cap, whatever the offset was before.
    Brain(eAIPlayers::AI_1).m_fIndestructibleHazardIgnoreOffset = 0.2f;
    AI().OnRaceExtended();
    EXPECT_EQ(Brain(eAIPlayers::AI_1).m_fIndestructibleHazardIgnoreOffset, 1);  // 0.2 + 1, capped
    EXPECT_EQ(Brain(eAIPlayers::AI_2).m_fIndestructibleHazardIgnoreOffset, 1);
}

TEST_F(AIManagerInRace, AnExtensionOutsideASurvivalRaceChangesNothing) {
    PrepareRace();
    // The same call as in the survival race, so the type of the race alone decides whether the
    // offset moves.
    AI().OnRaceExtended();
    EXPECT_EQ(Brain(eAIPlayers::AI_1).m_fIndestructibleHazardIgnoreOffset, 0);
}

TEST_F(AIManagerInRace, TheAutopilotDrivesThePlayersRacerWithItsOwnData) {
    PrepareRace();
    ASSERT_TRUE(RunUntilRacing());
    // The autopilot is added once the race is running, so it cannot rely on the reset that gives
    // the opponents' brains their values and has to be set up as it takes over.
    Human().AddAiComponent();
    RunFrames(1);
    cAI* autopilot = AI().GetAIPlayer(eAIPlayers::AI_3);
    ASSERT_NE(autopilot, nullptr);
    // The third AI slot has no racer of its own: its brain is tied to the controller of the
    // player's racer.
    EXPECT_EQ(AI().GetAIPlayerController(eAIPlayers::AI_3), &Human());
    EXPECT_EQ(autopilot->AIData().m_fRewardIgnoreProbability, AI().m_AutoplayAIData.m_fRewardIgnoreProbability);
    EXPECT_FLOAT_EQ(autopilot->m_fInverseTrackLength, 1.0f / static_cast<float>(Race().m_nTrackLength));
    // Taking over in the middle of a race, it starts from the racer's x with the racer's size
    // and the authored distances.
    const sAIBrainSettings& authored = cAIDataSet::Load().m_Brain;
    EXPECT_EQ(autopilot->m_fRewardDangerDistance, authored.m_fRewardDangerDistance);
    // The reach to each side is the racer's half width of 0.5 plus the authored safety distance.
    // It is compared with data loaded anew, so a brain left on its default settings is found out.
    EXPECT_FLOAT_EQ(autopilot->m_PlayerExtents.x, 0.5f + authored.m_fHorizontalSafetyDistance);
    // Its decision reaches the racer's steering target.
    RunFrames(30);
    EXPECT_EQ(Human().m_TargetPosition.x, autopilot->m_SmoothedTarget.x);
}

TEST_F(AIManagerInRace, TheAutopilotTakesTheRemoteTablesRowAtItsTakeOver) {
    PrepareRace();
    cCDNManager& cdn = *Main::CDNManager;
    cdn.m_OnlyUseLocalConfigurations = false;
    // The table arrives after the race was prepared but before the autopilot takes over. The row
    // of AI_1 gives the same field as 0.9, which would show if the wrong row were applied.
    cdn.AIBehaviour->ProcessConfiguration(R"([{"aI":"AI_3","dIP":0.41,"rIP":0.42},{"aI":"AI_1","rIP":0.9}])", false);
    ASSERT_TRUE(RunUntilRacing());
    Human().AddAiComponent();
    RunFrames(1);
    cAI* autopilot = AI().GetAIPlayer(eAIPlayers::AI_3);
    ASSERT_NE(autopilot, nullptr);
    EXPECT_EQ(autopilot->AIData().m_fDestructibleHazardIgnoreProbability, 0.41f);
    EXPECT_EQ(autopilot->AIData().m_fRewardIgnoreProbability, 0.42f);
    // The rest is the autopilot's own data, and the stored data of its slot stays unlayered.
    EXPECT_EQ(autopilot->AIData().m_fWobbleHazardIgnoreProbability, AI().m_AutoplayAIData.m_fWobbleHazardIgnoreProbability);
    // The remote values go into the brain's own copy. If they were written into the stored slot,
    // they would remain there even after the remote table had changed.
    EXPECT_EQ(AI().m_AIData[2].m_fRewardIgnoreProbability, AI().m_AutoplayAIData.m_fRewardIgnoreProbability);
}

}  // namespace
