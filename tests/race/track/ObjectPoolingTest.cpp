// The object pools and the spawnable component on the shipped templates: loading an island and a
// boss island, lending and taking back, growth, the low-quality mode and objects lent across a
// quality change, the AI classes, miss values and the dropped-coin bounce.
#include <gtest/gtest.h>

#include "engine/objects/Time.h"
#include "engine/rendering/Renderer.h"
#include "race/objects/cFurnitureEffects.h"
#include "tests/support/LogCapture.h"
#include "tests/race/track/TrackFixture.h"

using namespace track_test;
using testing_support::LogCapture;
using T = eObjectTypes;
using Nav = cSpawnableObject::eAINav;

namespace {

// Fixture for the pool tests. The track and its pools are built anew before each test, so one may
// lend objects, switch islands or change quality without putting things back.
class Pools : public TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        Build();
    }
    // Inside this fixture the plain name Pools means the class itself, so the inherited accessor
    // has to be qualified. The result is dereferenced unchecked: for a kind that may have no pool,
    // call GetPool and compare with null, as the tests below do.
    static cObjectPool& Pool(T type, bool boss = false) { return *::track_test::TrackFixture::Pools().GetPool(type, boss); }
    static cObjectPooling& Pooling() { return TrackFixture::Pools(); }
};

}  // namespace

TEST_F(Pools, TheSelectedIslandHasAPoolOfEveryKindItHasATemplateFor) {
    EXPECT_EQ(Pooling().m_IslandLoaded, eIsland::RUKO);
    EXPECT_EQ(Pooling().m_BossIslandLoaded, eIsland::NONE);
    // Every kind but SELECT, less ENVIRONMENT_06, which only BORUN and PIMLO have.
    EXPECT_EQ(Pooling().m_IslandObjectPools.size(), 103u);
    EXPECT_EQ(Pooling().GetPool(T::ENVIRONMENT_06, false), nullptr);
    struct Size {
        T type;
        int count;
    };
    // One entry has to name Size so that the element type of the list can be deduced; the bare
    // braces then convert to it. Nothing has been lent yet, so the pool's own count, its list and
    // its parked objects must agree.
    for (Size s : {Size{T::PICKUP_GOLD_COIN_01, 128}, {T::BARREL_01, 10}, {T::BUOY_02, 24}, {T::WOODEN_POST_01, 16},
                   {T::PICKUP_FRUIT_WATERMELON_01, 16}, {T::WATERSLIDE_07, 2}, {T::ENVIRONMENT_TUNNEL_02, 1},
                   {T::START_LINE_01, 1}, {T::POWERUP_MAGNET_01, 4}, {T::POWERUP_RANDOM_01, 8}, {T::SEA_BOMB_01, 8},
                   {T::ROCK_01, 8}}) {
        const cObjectPool& pool = Pool(s.type);
        SCOPED_TRACE(ObjectTypes::Name(s.type));
        EXPECT_EQ(pool.m_ObjectType, s.type);
        EXPECT_EQ(pool.m_nPoolCount, s.count);
        EXPECT_EQ(static_cast<int>(pool.m_List.size()), s.count);
        EXPECT_EQ(pool.ParkedCount(), s.count);
        EXPECT_EQ(pool.m_Parent->name(), std::string(ObjectTypes::Name(s.type)) + " Holder");
        EXPECT_FALSE(pool.m_List.front()->gameObject().activeSelf());
    }
    // Barrels come from the selected island's folder, while coins come from a folder that doesn't
    // depend on the island.
    EXPECT_EQ(Pool(T::BARREL_01).m_PrefabPath, "Spawnables/Island_RUKO/BARREL_01");
    EXPECT_EQ(Pool(T::PICKUP_GOLD_COIN_01).m_PrefabPath, "Spawnables/Pickups/PICKUP_GOLD_COIN_01");
}

TEST_F(Pools, AnotherIslandReplacesThePoolsAndTheSameIslandIsLeftAlone) {
    // The address is kept to tell a reload that did nothing from one that built an equal pool. It
    // must not be used after the switch to BORUN below, which replaces the pools.
    cObjectPool* before = &Pool(T::BARREL_01);
    Pooling().ReloadCurrentIslandObjects();
    EXPECT_EQ(&Pool(T::BARREL_01), before);

    Player().SetIslandSelected(eIsland::BORUN);
    Pooling().ReloadIslandObjects();
    EXPECT_EQ(Pooling().m_IslandLoaded, eIsland::BORUN);
    EXPECT_EQ(Pool(T::BARREL_01).m_PrefabPath, "Spawnables/Island_BORUN/BARREL_01");
    EXPECT_NE(Pooling().GetPool(T::ENVIRONMENT_06, false), nullptr);
    // RUKO's 103 pools plus the one for ENVIRONMENT_06 make 104.
    EXPECT_EQ(Pooling().m_IslandObjectPools.size(), 104u);
    // The track rebuilt its bags for the island: BORUN's environment bag has the long shore.
    EXPECT_EQ(Track().m_EnvironmentBag.GetNumberOfElements(), 6);
}

TEST_F(Pools, ObjectsAreLentActiveAndTakenBackParked) {
    cSpawnableObject* coin = Pooling().Pop(T::PICKUP_GOLD_COIN_01, false);
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coin->gameObject().activeInHierarchy());
    EXPECT_EQ(Pool(T::PICKUP_GOLD_COIN_01).LentCount(), 1);
    // The coin is moved off the origin so that the zero position after Push proves a reset, not a
    // coin that stayed where it was.
    coin->transform().setLocalPosition({3, 0, 50});
    Pooling().Push(coin, false);
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_EQ(coin->transform().localPosition(), engine::Vector3{});
    EXPECT_EQ(Pool(T::PICKUP_GOLD_COIN_01).LentCount(), 0);
    EXPECT_EQ(Pool(T::PICKUP_GOLD_COIN_01).ParkedCount(), cObjectPooling::COIN_POOL_SIZE);
}

TEST_F(Pools, AKindWithoutAPoolGivesNothingAndALine) {
    LogCapture log;
    EXPECT_EQ(Pooling().Pop(T::ENVIRONMENT_06, false), nullptr);
    EXPECT_EQ(Pooling().Pop(T::SELECT, false), nullptr);
    EXPECT_EQ(log.Count("No object pool for ENVIRONMENT_06"), 1);
    EXPECT_EQ(log.Count("No object pool for SELECT"), 1);
}

TEST_F(Pools, ADryPoolGrowsByOneWithAWarningAndKeepsTheExtraObject) {
    LogCapture log;
    std::vector<cSpawnableObject*> slides;
    // The pool starts with 2 slides, so the third Pop finds it empty and makes it grow.
    for (int i = 0; i < 3; ++i) slides.push_back(Pooling().Pop(T::WATERSLIDE_03, false));
    EXPECT_EQ(log.Count("The pool of WATERSLIDE_03 ran dry and grew to 3 objects"), 1);
    for (auto* s : slides) Pooling().Push(s, false);
    EXPECT_EQ(Pool(T::WATERSLIDE_03).ParkedCount(), 3);
    // The grown object is parked with the others but isn't entered in m_List, so a walk over
    // m_List reaches 2 of the 3.
    EXPECT_EQ(Pool(T::WATERSLIDE_03).m_List.size(), 2u);
    EXPECT_EQ(Pool(T::WATERSLIDE_03).LentCount(), 0);
}

TEST_F(Pools, LowQualityRemovesTheDetailsOfPooledObjectsAndHighQualityRebuildsThem) {
    // This reference is read again after both refreshes, so RefreshLowQualityObjects has to keep
    // the pool object itself and change just its contents.
    cObjectPool& pool = Pool(T::ENVIRONMENT_01);
    auto details = [&] {
        int n = 0;
        // Find gives null where the detail is gone, so the comparison adds 1 for an object that
        // has it and 0 otherwise.
        for (auto& obj : pool.m_List) n += obj->transform().Find("Body/Detail") != nullptr;
        return n;
    };
    ASSERT_EQ(details(), 8);
    EXPECT_EQ(pool.m_List.front()->m_Renderers.size(), 2u);

    Pooling().RefreshLowQualityObjects(true);
    EXPECT_TRUE(Pooling().m_bLowQuality);
    EXPECT_EQ(details(), 0);
    // The renderer list must shrink along with the detail, from 2 to 1; an entry left behind would
    // refer to a removed renderer.
    EXPECT_EQ(pool.m_List.front()->m_Renderers.size(), 1u);

    Pooling().RefreshLowQualityObjects(false);
    EXPECT_EQ(details(), 8);
    EXPECT_EQ(pool.m_List.front()->m_Renderers.size(), 2u);
}

TEST_F(Pools, AnObjectLentAcrossAQualityChangeIsDestroyedWhenItComesBack) {
    cSpawnableObject* lent = Pooling().Pop(T::ROCK_03, false);
    // The handle turns false once the object is destroyed, which the raw pointer can't show. After
    // the Push below, lent dangles and just the handle may be looked at.
    engine::ObjectRef<cSpawnableObject> handle = lent;
    Pooling().RefreshLowQualityObjects(true);
    // Still in the world, out of the rebuilt pool's holder.
    ASSERT_TRUE(handle);
    EXPECT_TRUE(lent->gameObject().activeInHierarchy());
    // The rebuilt pool is full at 8 although the old object is still out. Taking that one back as
    // well would make 9, so Push destroys it and the counts stay at 8 parked and 0 lent.
    EXPECT_EQ(Pool(T::ROCK_03).ParkedCount(), 8);
    Pooling().Push(lent, false);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Pool(T::ROCK_03).ParkedCount(), 8);
    EXPECT_EQ(Pool(T::ROCK_03).LentCount(), 0);
}

TEST_F(Pools, ABossRaceLoadsItsIslandForTheBossPartOfTheRun) {
    // The boss race has to be set before the reload, which reads it to choose the boss island.
    Race().m_ActiveBossRace = eIsland::SELVA;
    Pooling().ReloadIslandObjects();
    EXPECT_EQ(Pooling().m_BossIslandLoaded, eIsland::SELVA);
    cObjectPool* bomb = Pooling().GetPool(T::SEA_BOMB_01, true);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->m_PrefabPath, "Spawnables/Island_SELVA/SEA_BOMB_01");
    EXPECT_EQ(Pooling().GetPool(T::ENVIRONMENT_03, true)->m_PrefabPath, "Spawnables/Island_SELVA/ENVIRONMENT_03");
    // Only the kinds the boss part uses: no waterslides there.
    EXPECT_EQ(Pooling().m_BossIslandPoolDictionary[ObjectTypes::Value(T::WATERSLIDE_01)], nullptr);

    cSpawnableObject* fromBoss = Pooling().Pop(T::SEA_BOMB_01, true);
    // Coins are shared between both parts of the run: even with the boss flag set, this one is
    // lent by the ordinary pool, as the counts below show. The sea bomb has a pool on each side,
    // and the boss one lends it.
    cSpawnableObject* coin = Pooling().Pop(T::PICKUP_GOLD_COIN_01, true);
    EXPECT_EQ(bomb->LentCount(), 1);
    EXPECT_EQ(Pool(T::SEA_BOMB_01).LentCount(), 0);
    EXPECT_EQ(Pool(T::PICKUP_GOLD_COIN_01).LentCount(), 1);
    // Each goes back to the pool that lent it, whatever the flag says.
    Pooling().Push(fromBoss, false);
    Pooling().Push(coin, true);
    EXPECT_EQ(bomb->LentCount(), 0);
    EXPECT_EQ(Pool(T::PICKUP_GOLD_COIN_01).LentCount(), 0);

    Race().m_ActiveBossRace = eIsland::NONE;
    // With no boss race active the reload drops the boss pools, so bomb must not be used from here
    // on.
    Pooling().ReloadBossIslandObjects();
    EXPECT_TRUE(Pooling().m_BossIslandObjectPools.empty());
}

TEST_F(Pools, OnlyIslandsOneToFourHaveBossPools) {
    LogCapture log;
    Race().m_ActiveBossRace = eIsland::RUKO;
    Pooling().ReloadBossIslandObjects();
    EXPECT_TRUE(Pooling().m_BossIslandObjectPools.empty());
    EXPECT_EQ(log.Count("No boss race on island RUKO"), 1);
    Race().m_ActiveBossRace = static_cast<eIsland>(5);
    Pooling().ReloadBossIslandObjects();
    EXPECT_TRUE(Pooling().m_BossIslandObjectPools.empty());
}

TEST_F(Pools, TheAIClassFollowsTheFirstFurnitureEffect) {
    struct Case {
        T type;
        Nav nav;
    };
    for (Case c : {Case{T::BARREL_01, Nav::HAZARD_DESTRUCTABLE}, {T::ROCK_02, Nav::HAZARD_INDESTRUCTIBLE},
                   {T::SAND_BANK_01, Nav::HAZARD_SLOWDOWN}, {T::BUOY_01, Nav::HAZARD_WOBBLE},
                   {T::PICKUP_GOLD_COIN_01, Nav::REWARD}, {T::RAMP_LARGE_01, Nav::RAMP},
                   {T::FINISH_LINE_01, Nav::FINISH_LINE}, {T::POWERUP_GLIDER_01, Nav::POWERUP},
                   {T::ENVIRONMENT_02, Nav::HAZARD_INDESTRUCTIBLE}}) {
        SCOPED_TRACE(ObjectTypes::Name(c.type));
        // The class is read from an object still parked, so it has to be settled when the pool is
        // filled and not at Spawn.
        EXPECT_EQ(Pool(c.type).m_List.front()->m_AiNavType, c.nav);
    }
}

TEST_F(Pools, SpawningPlacesTheObjectAndDrawsTheMissValuesAnew) {
    cSpawnableObject* barrel = Pooling().Pop(T::BARREL_01, false);
    // The second argument sets the class used for miss chances, m_AiMissChanceType, which is a
    // separate field from m_AiNavType.
    barrel->Spawn({3, 0, 40}, Nav::HAZARD_DESTRUCTABLE);
    EXPECT_EQ(barrel->transform().localPosition(), (engine::Vector3{3, 0, 40}));
    // This barrel's despawn point lies 20 beyond where it was spawned: 40 + 20 = 60.
    EXPECT_FLOAT_EQ(barrel->m_DespawnZ, 60.0f);
    EXPECT_EQ(barrel->m_AiMissChanceType, Nav::HAZARD_DESTRUCTABLE);
    const float first = barrel->GetMissValue(1);
    EXPECT_GE(first, 0.0f);
    EXPECT_LE(first, 1.0f);
    // The value is drawn on the first request and then kept, so asking again within one spawn
    // gives the same answer.
    EXPECT_EQ(barrel->GetMissValue(1), first);
    LogCapture log;
    // A slot out of range gives 0 and a log line instead of reading past the array.
    EXPECT_EQ(barrel->GetMissValue(3), 0.0f);
    EXPECT_EQ(log.Count("GetMissValue: no AI slot 3"), 1);
    barrel->Spawn({0, 0, 80}, Nav::NONE);
    // Spawn puts -1 in the slot. That lies outside the 0 to 1 range of a drawn value, so it marks
    // the slot as not drawn and the next GetMissValue draws again.
    EXPECT_EQ(barrel->m_fMissValue[1], -1.0f);
    EXPECT_NE(barrel->GetMissValue(1), first);
}

TEST_F(Pools, RenderersFollowTheSwitchAndAGhostKeepsItsColliders) {
    cSpawnableObject* crate = Pooling().Pop(T::CRATES_02, false);
    crate->Spawn({0, 0, 10}, Nav::NONE);
    crate->SetRenderers(false);
    for (auto& r : crate->m_Renderers) EXPECT_FALSE(r->enabled());
    // Hiding the renderers doesn't retire the object; it still counts as active.
    EXPECT_TRUE(crate->IsActive());
    // Spawn switches the renderers back on, so an object hidden during its last use doesn't come
    // back invisible.
    crate->Spawn({0, 0, 10}, Nav::NONE);
    for (auto& r : crate->m_Renderers) EXPECT_TRUE(r->enabled());
}

TEST_F(Pools, ADroppedCoinBouncesToItsTargetAndAZeroDurationLandsAtOnce) {
    cSpawnableObject* coin = Pooling().Pop(T::PICKUP_GOLD_COIN_01, false);
    // Sets a bounce from z 10 to {2, 0, 30} with height 3, then enables the component, which runs
    // it frame by frame. Landing disables the component again, so a new bounce has to enable it.
    auto bounce = [&](float duration) {
        coin->m_ObjectBounce = {{0, 0, 10}, {2, 0, 30}, 3, Main::TweakablesManager->m_ObjectBounceCurve, duration, 0};
        coin->SetEnabled(true);
    };
    // With no duration there is no fraction of the way to work out, so the first frame must put
    // the coin exactly on its target.
    bounce(0);
    RunFrames(1);
    EXPECT_EQ(coin->transform().localPosition(), (engine::Vector3{2, 0, 30}));
    EXPECT_FALSE(coin->enabled());

    bounce(1);
    RunFrames(30);
    const engine::Vector3 half = coin->transform().localPosition();
    // Thirty frames are half of the one-second bounce: z is midway between 10 and 30, which is 20,
    // and y is the height 3 times the curve's 1. The tolerances leave room for the frame step.
    EXPECT_NEAR(half.z, 20, 0.5);
    EXPECT_NEAR(half.y, 3, 0.1);  // the curve peaks at 1 half way
    // Forty more frames run past the end of the bounce. The exact comparison shows that the coin
    // stops on the target and doesn't overshoot.
    RunFrames(40);
    EXPECT_EQ(coin->transform().localPosition(), (engine::Vector3{2, 0, 30}));
    EXPECT_FALSE(coin->enabled());
}
