// Track streaming with the racers driven along z: the look-ahead is kept filled, every object is
// reported to the phased renderer once when placed and once when taken away, passed objects wait
// for the last racer still racing, the pools are whole after a clear and after ten races, and the
// list-end cases: the infinite loop, the growing survival track and the tutorial loop. Moving
// objects keep the list in z order, and the scenery never repeats a piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "race/objects/cCoin.h"
#include "race/objects/cMovingObject.h"
#include "race/objects/cSlalomGate.h"
#include "tests/support/LogCapture.h"
#include "tests/race/track/TrackFixture.h"

using namespace track_test;
using testing_support::LogCapture;
using T = eObjectTypes;

namespace {

constexpr float kSpeed = 30;  // units per second, a racer at race speed

class Streaming : public TrackFixture {
protected:
    float m_Z = 0;

    // Drives all three racers forward at race speed for `seconds` (AI racers as `aiRacing`),
    // calling `each` after every frame.
    void Drive(float seconds, const std::function<void()>& each = {}, bool aiRacing = true) {
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            m_Z += kSpeed / 60;
            PlaceRacers(m_Z, aiRacing);
            RunFrames(1);
            if (each) each();
        }
    }
    void Start() {
        m_Z = 0;
        PlaceRacers(0);
        Track().GenerateInitialTrack();
    }
    static int ActiveOfKind(T type) {
        int n = 0;
        for (const auto& obj : Track().m_ActiveFurnitureObjects) n += obj && obj->m_Type == type;
        return n;
    }
    // The phased renderer holds exactly one entry for each object in the world.
    static void ExpectOneEntryPerObject() {
        ASSERT_EQ(Phased().m_DirectEnvironmentObjects.size(), Track().m_ActiveEnvironmentObjects.size());
        ASSERT_EQ(Phased().m_DirectFurnitureObjects.size(),
                  Track().m_ActiveFurnitureObjects.size() + Track().m_GhostFurnitureObjects.size());
    }
};

}  // namespace

TEST_F(Streaming, AWholeRaceKeepsTheLookAheadFilledAndGivesEverythingBack) {
    Build([](Record& r) { r.SetNumberOfRaceSuccess(20); });
    LogCapture log;
    Start();
    const int trackLength = Race().m_nTrackLength;
    int finishLines = 0;
    Drive(static_cast<float>(trackLength + 60) / kSpeed, [&] {
        const float ahead = m_Z + Track().m_fTrackLengthTarget;
        ASSERT_GE(Track().m_LastEnvironmentEndNode.z, ahead);
        if (Track().m_bGeneratingFurniture) {
            ASSERT_GE(Track().m_LastSetEndNode.z, ahead);
        }
        ExpectOneEntryPerObject();
        // Objects wait until they are 20 behind the last racer.
        for (const auto& ghost : Track().m_GhostFurnitureObjects) ASSERT_GE(ghost->m_DespawnZ, m_Z - 5);
        finishLines = std::max(finishLines, ActiveOfKind(T::FINISH_LINE_01));
    });
    EXPECT_FALSE(Track().m_bGeneratingFurniture);
    EXPECT_EQ(finishLines, 1);
    EXPECT_EQ(Track().m_LastSetEndNode.z, static_cast<float>(trackLength));
    EXPECT_TRUE(Track().m_ActiveFurnitureObjects.empty());

    Track().StopGeneratingTrack();
    Track().ClearTrack();
    ExpectOneEntryPerObject();
    EXPECT_TRUE(Phased().m_DirectEnvironmentObjects.empty());
    EXPECT_TRUE(Phased().m_DirectFurnitureObjects.empty());
    EXPECT_EQ(LentObjects(), (std::map<std::string, int>{}));
    EXPECT_FALSE(Phased().IsPhasedRenderingOn());
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Count("ran dry"), 0);
}

TEST_F(Streaming, TenRacesInARowLeaveEveryPoolWhole) {
    Build([](Record& r) { r.SetNumberOfRaceSuccess(12); });
    for (int race = 0; race < 10; ++race) {
        Player().SetTrackDifficulty(race % 6);
        Start();
        // Half the races are quit half way.
        Drive((race % 2 ? 0.5f : 1.0f) * static_cast<float>(Race().m_nTrackLength + 40) / kSpeed, [] { ExpectOneEntryPerObject(); });
        Track().StopGeneratingTrack();
        Track().ClearTrack();
        ASSERT_EQ(LentObjects(), (std::map<std::string, int>{})) << "after race " << race;
    }
    for (const auto& pool : Pools().m_IslandObjectPools) EXPECT_EQ(pool->ParkedCount(), pool->m_nPoolCount) << pool->m_PrefabPath;
}

TEST_F(Streaming, PassedObjectsWaitForTheLastRacerStillRacing) {
    Build();
    Start();
    // The human and AI_2 drive on; AI_1 stays at the start, still racing.
    auto holdAI1 = [&] {
        Racer(1).transform().setLocalPosition({0, 0, 0});
    };
    for (int f = 0; f < 300; ++f) {
        m_Z += kSpeed / 60;
        PlaceRacers(m_Z);
        holdAI1();
        RunFrames(1);
    }
    const size_t held = Track().m_GhostFurnitureObjects.size();
    EXPECT_GT(held, 20u);
    EXPECT_EQ(Race().GetLastAlivePlayerPosition().z, 0);
    // Once AI_1 is out of the race it holds nothing back: the backlog goes, one object a frame.
    Racer(1).m_bRacing = false;
    for (int f = 0; f < 120; ++f) {
        m_Z += kSpeed / 60;
        Racer(0).transform().setLocalPosition({0, 0, m_Z});
        Racer(2).transform().setLocalPosition({0, 0, m_Z});
        RunFrames(1);
    }
    for (const auto& ghost : Track().m_GhostFurnitureObjects) EXPECT_GE(ghost->m_DespawnZ, m_Z - 5);
    EXPECT_LT(Track().m_GhostFurnitureObjects.size(), held);
}

TEST_F(Streaming, AnInfiniteTrackLoopsWithoutEverShowingItsFinish) {
    Build([](Record& r) { r.SetNumberOfRaceSuccess(20); });
    Start();
    Track().m_bInfiniteTrack = true;
    const int trackLength = Race().m_nTrackLength;
    int wraps = 0, last = 0;
    Drive(static_cast<float>(2 * trackLength + 300) / kSpeed, [&] {
        ASSERT_EQ(ActiveOfKind(T::FINISH_LINE_01), 0);
        if (Track().m_NextTrackSetIndex < last) ++wraps;
        last = Track().m_NextTrackSetIndex;
        ExpectOneEntryPerObject();
    });
    EXPECT_EQ(wraps, 2);
    EXPECT_TRUE(Track().m_bGeneratingFurniture);
    EXPECT_GE(Track().m_LastSetEndNode.z, m_Z + Track().m_fTrackLengthTarget);
}

TEST_F(Streaming, ASurvivalTrackGrowsHarderEachTimeItRunsOut) {
    Build([](Record& r) {
        r.SetNumberOfRaceSuccess(20);
        SetRaceType(r, eRaceTypes::SURVIVAL_RACE);
    });
    LogCapture log;
    Start();
    EXPECT_EQ(Track().m_TrackDifficulty, 0);
    const int firstLength = Race().m_nTrackLength;
    Drive(static_cast<float>(3 * firstLength) / kSpeed, [&] {
        ASSERT_EQ(ActiveOfKind(T::FINISH_LINE_01), 0);
        ASSERT_GE(Track().m_LastSetEndNode.z, m_Z + Track().m_fTrackLengthTarget);
        ExpectOneEntryPerObject();
    });
    const int extensions = log.Count("Generating more track");
    EXPECT_GE(extensions, 2);
    EXPECT_EQ(Main::AIManager->m_nRaceExtensions, extensions);
    EXPECT_EQ(Track().m_TrackDifficulty, extensions);
    EXPECT_EQ(Track().m_CurrentDifficultyPattern, Main::TweakablesManager->m_TrackDifficultyPatterns[static_cast<size_t>(extensions)]);
    // The new list counts its end z from 0.
    EXPECT_LT(Track().m_TrackSets.front().m_nSetEndingZ, 70);
}

TEST_F(Streaming, TheFirstTutorialTrackRepeatsItsLoopUntilTheFirstTouch) {
    Build([](Record& r) { SetTutorialDone(r, false); });
    Start();
    std::vector<int> taken;
    int previous = Track().m_NextTrackSetIndex;
    auto track = [&] {
        if (Track().m_NextTrackSetIndex != previous) taken.push_back(Track().m_NextTrackSetIndex);
        previous = Track().m_NextTrackSetIndex;
    };
    Drive(20, track);
    // Past 600 units the loop still runs: entries 1 and 2 over and over.
    EXPECT_TRUE(Track().m_bGeneratingFurniture);
    EXPECT_GT(taken.size(), 10u);
    for (size_t i = 0; i < taken.size(); ++i) EXPECT_TRUE(taken[i] == 1 || taken[i] == 2) << i;

    Track().FTUEInputReceived();
    taken.clear();
    previous = Track().m_NextTrackSetIndex;
    Drive(12, track);
    EXPECT_FALSE(Track().m_bGeneratingFurniture);
    EXPECT_EQ(taken, (std::vector<int>{4, 5, 6}));
    Track().ClearTrack();
    EXPECT_EQ(LentObjects(), (std::map<std::string, int>{}));
}

TEST_F(Streaming, MovingObjectsKeepTheListInOrderAndGhostingDropsTheirEntries) {
    Build();
    cSetData library = Track().m_SetData;
    cSetData::cSet set;
    set.m_Name = "BOATS";
    set.m_nSetLength = 30;
    auto add = [&](T type, float z) {
        cSetData::cSetObject o;
        o.m_Type = type;
        o.m_Position = {0, 0, z};
        set.m_SetObjects.push_back(o);
    };
    add(T::ROCK_01, -10);
    add(T::MOVING_HAZARD_01, -5);
    add(T::MOVING_HAZARD_02, 0);
    add(T::ROCK_02, 5);
    library.m_Sets.push_back(set);
    Track().SetSetData(library);
    Track().m_LastSetEndNode = {0, 0, 100};
    Track().SpawnFurniture(static_cast<int>(library.m_Sets.size()) - 1, 0);
    auto& active = Track().m_ActiveFurnitureObjects;
    ASSERT_EQ(active.size(), 4u);
    ASSERT_EQ(Track().m_ActiveMovingObjectsIndexes, (std::vector<int>{1, 2}));
    cSpawnableObject* first = active[1].get();
    cSpawnableObject* second = active[2].get();

    // The second boat moves ahead of the first: both entries follow their objects.
    second->transform().setLocalPosition({0, 0, 107});
    Track().SortMovingObjects();
    EXPECT_EQ(active[1].get(), second);
    EXPECT_EQ(active[2].get(), first);
    std::vector<int> indexes = Track().m_ActiveMovingObjectsIndexes;
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<int>{1, 2}));
    for (int i : Track().m_ActiveMovingObjectsIndexes) EXPECT_NE(active[static_cast<size_t>(i)]->m_MovingObject, nullptr);

    // A boat overtakes the first rock: it leads the list, and ghosting takes it and its entry.
    second->transform().setLocalPosition({0, 0, 80});
    Track().SortMovingObjects();
    EXPECT_EQ(active.front().get(), second);
    EXPECT_FLOAT_EQ(Track().m_fNextFurnitureGhostZ, second->m_DespawnZ);
    PlaceRacers(second->m_DespawnZ + 1);
    Track().GhostFurnitureStep(second->m_DespawnZ + 1);
    EXPECT_EQ(Track().m_GhostFurnitureObjects.back().get(), second);
    ASSERT_EQ(Track().m_ActiveMovingObjectsIndexes.size(), 1u);
    EXPECT_EQ(active[static_cast<size_t>(Track().m_ActiveMovingObjectsIndexes[0])].get(), first);

    // Moving objects wait for the countdown's end, and the track switches them on.
    EXPECT_FALSE(first->m_MovingObject->m_bActive);
    Track().MovingObjects(true);
    EXPECT_TRUE(first->m_MovingObject->m_bActive);
}

TEST_F(Streaming, SetObjectsAreDressedByKind) {
    Build();
    Track().m_bInvestorAbilityEnabled = true;
    const cSetData& sets = Track().m_SetData;
    Track().m_LastSetEndNode = {0, 0, 100};
    Track().SpawnFurniture(sets.FindSetByName("SLALOM_INTRO"), cTrackManager::DEFAULT_SET_GROUPS | cSetData::Bit(1));
    // The finish gate learns how many gates came before it.
    auto gates = Track().GetActiveFurnitureObjects({T::SLALOM_FINISH_GATE_01});
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(gates[0]->m_SlalomGate->m_nGatesInSlalomRun, 3);
    EXPECT_EQ(Track().m_nSlalomGateCount, 0);
    EXPECT_EQ(Track().m_LastSetEndNode.z, 150);
    // Coins show their value as they are placed, and again (without the placing flag) when the
    // doubler starts.
    auto coins = Track().GetActiveFurnitureObjects({T::PICKUP_GOLD_COIN_01});
    ASSERT_EQ(coins.size(), 10u);
    EXPECT_TRUE(coins[0]->m_Coin->m_bSpawning);
    EXPECT_TRUE(coins[0]->m_Coin->m_bInvestorAbility);
    Track().DoubleCoins(true);
    for (auto* coin : coins) {
        EXPECT_TRUE(coin->m_Coin->m_bDoubleCoins);
        EXPECT_FALSE(coin->m_Coin->m_bSpawning);
    }
    // A dropped coin takes no rotation or scale from the sets before it.
    cSpawnableObject* dropped = Track().SpawnFurniturePiece(T::PICKUP_GOLD_COIN_01, {1, 0, 200});
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->transform().localPosition(), (engine::Vector3{1, 0, 200}));
    EXPECT_EQ(dropped->transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(Track().GetActiveFurnitureObjects({T::PICKUP_GOLD_COIN_01}).back(), dropped);
    // Active objects first, then the passed ones.
    Track().GhostFurnitureStep(1000);
    auto all = Track().GetActiveFurnitureObjects({T::SLALOM_GATE_01, T::SLALOM_GATE_02, T::SLALOM_FINISH_GATE_01});
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all.back(), Track().m_GhostFurnitureObjects.front().get());
}

TEST_F(Streaming, TheSceneryNeverRepeatsAPieceAndTheLongShoreComesRarely) {
    Build([](Record& r) { r.SetIslandSelected(eIsland::BORUN); });
    Pools().ReloadIslandObjects();
    std::vector<T> pieces;
    Track().m_LastEnvironmentType = T::SELECT;
    for (int i = 0; i < 500; ++i) pieces.push_back(Track().ChooseEnvironmentPiece());
    int longShores = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            ASSERT_NE(pieces[i], pieces[i - 1]) << i;
        }
        if (pieces[i] != T::ENVIRONMENT_06) continue;
        ++longShores;
        for (size_t j = i + 1; j < pieces.size() && j <= i + 10; ++j) ASSERT_NE(pieces[j], T::ENVIRONMENT_06) << i;
    }
    EXPECT_GT(longShores, 20);
}

TEST_F(Streaming, ABagThatOffersNothingElseStillGivesAPieceWithOneLine) {
    Build();
    LogCapture log;
    for (T only : {T::ENVIRONMENT_03, T::ENVIRONMENT_06}) {
        Track().PopulateEnvironmentBag();
        Track().m_EnvironmentBag.Clear();
        Track().m_EnvironmentBag.Add(only);
        Track().m_LastEnvironmentType = only;
        Track().m_Environment6SpawnLimit = 5;
        EXPECT_EQ(Track().ChooseEnvironmentPiece(), only);
        EXPECT_EQ(Track().ChooseEnvironmentPiece(), only);
    }
    EXPECT_EQ(log.Count("The environment bag offers no piece but ENVIRONMENT_03: it follows itself"), 1);
    EXPECT_EQ(log.Count("The environment bag offers no piece but ENVIRONMENT_06: it follows itself"), 1);
    // A kind without a pool stops the scenery for the frame instead of spinning.
    Track().m_EnvironmentBag.Clear();
    Track().m_EnvironmentBag.Add(T::ENVIRONMENT_06);
    Track().m_EnvironmentBag.Add(T::ENVIRONMENT_02);
    Start();
    RunFrames(3);
    EXPECT_GT(log.Count("No object pool for ENVIRONMENT_06"), 0);
}

TEST_F(Streaming, AQualityChangeDuringARaceLosesNoObject) {
    Build();
    Start();
    Drive(4);
    cObjectPool& coins = *Pools().GetPool(T::PICKUP_GOLD_COIN_01, false);
    EXPECT_GT(coins.LentCount(), 0);
    Pools().RefreshLowQualityObjects(true);
    EXPECT_EQ(coins.LentCount(), 0);  // a new build: what was lent belongs to no pool now
    Drive(10, [] { ExpectOneEntryPerObject(); });
    Track().ClearTrack();
    EXPECT_EQ(LentObjects(), (std::map<std::string, int>{}));
    // Nothing lent before the change is left in the world: the island holder holds only pools.
    RunFrames(1);
    for (engine::Transform* child : Pools().m_IslandObjectHolder->transform().children())
        EXPECT_TRUE(child->gameObject().name().ends_with(" Holder")) << child->gameObject().name();
}
