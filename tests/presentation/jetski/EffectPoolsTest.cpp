/*
 * Exercises the pools that lend effects: Pop takes an idle effect out of a kind's m_Pool or makes
 * a new one when none is left, and Push switches it off and puts it back under the pool's holder.
 * m_List holds the loaded effects and does not gain grown ones, so comparing the two tells growth
 * from loading. Later tests cover reloading, low quality, scaling and playback on effects taken
 * from those pools or built by hand.
 */
#include "tests/presentation/PresentationFixture.h"

#include "engine/rendering/Mesh.h"

namespace presentation_test {
namespace {

using testing_support::LogCapture;

class EffectPools : public PresentationFixture {};

TEST_F(EffectPools, PoolsAreFilledByTheSizeTableAndGrowPastIt) {
    EXPECT_EQ(Pool(eEffectsType::WATER_RIPPLE).m_Pool.size(), 50u);
    EXPECT_EQ(Pool(eEffectsType::COIN_COLLECT).m_Pool.size(), 48u);
    EXPECT_EQ(Pool(eEffectsType::DRAGSTER).m_Pool.size(), 3u);
    cEffectsPool& wake = Pool(eEffectsType::JETSKI_WAKE);
    ASSERT_EQ(wake.m_Pool.size(), 3u);
    EXPECT_EQ(wake.m_Parent->name(), "JETSKI_WAKE Holder");

    // A set, so that an effect lent twice would leave fewer than four entries. The pool was loaded
    // with three, so the fourth Pop has to create one.
    std::set<cEffect*> lent;
    for (int i = 0; i < 4; ++i) {
        cEffect* e = Effects().Pop(eEffectsType::JETSKI_WAKE);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->gameObject().activeSelf());
        EXPECT_EQ(e->m_Type, eEffectsType::JETSKI_WAKE);
        lent.insert(e);
    }
    EXPECT_EQ(lent.size(), 4u);
    for (cEffect* e : lent) Effects().Push(e);
    EXPECT_EQ(wake.m_Pool.size(), 4u);
    EXPECT_EQ(wake.m_List.size(), 3u);  // the grown one is not in the load list
    for (const auto& ref : wake.m_Pool) {
        EXPECT_FALSE(ref->gameObject().activeSelf());
        EXPECT_EQ(ref->transform().parent(), &wake.m_Parent->transform());
    }
}

TEST_F(EffectPools, AMissingKindLogsAndLendsNothing) {
    LogCapture log;
    EXPECT_EQ(Effects().Pop(eEffectsType::NOT_USED_1), nullptr);
    EXPECT_TRUE(log.Contains("Missing effect: NOT_USED_1"));
}

TEST_F(EffectPools, TheSharedFolderWinsOverADuplicate) {
    LogCapture log;
    cEffectsPool* shared = Effects().FindPool(eEffectsType::COIN_COLLECT);
    // A second load of the folder offers kinds that already have pools; the registered pool must
    // keep its place, which the unchanged pointer shows.
    Effects().LoadEffectsFromResources("Effects/Island_All");
    EXPECT_EQ(Effects().FindPool(eEffectsType::COIN_COLLECT), shared);
    EXPECT_TRUE(log.Contains("Duplicate found: COIN_COLLECT used in COIN_COLLECT, also used in COIN_COLLECT"));
}

TEST_F(EffectPools, APushWithoutPoolOrAfterARebuildDestroysTheEffect) {
    cEffect* lent = Effects().Pop(eEffectsType::JETSKI_WAKE);
    lent->transform().SetParent(nullptr);  // lent out, as a jetski holds it
    // The reference turns false once the object is destroyed, which the raw pointer cannot show.
    engine::ObjectRef<cEffect> handle = lent;

    // The pools are rebuilt while the effect is out: it does not join the new pool.
    Effects().m_IslandLoaded = Enums::eIsland::NONE;
    for (auto& pool : Effects().m_EffectsPools) pool->DestroyPoolContents();
    // The list and the dictionary are emptied together, so the reload builds new pools instead of
    // meeting the old ones as duplicates.
    Effects().m_EffectsPools.clear();
    Effects().m_EffectPoolsDictionary.clear();
    Effects().LoadEffectsFromResources("Effects/Island_All");
    Effects().Push(lent);
    // Three is the freshly loaded count; had the old effect joined, it would be four.
    EXPECT_EQ(Pool(eEffectsType::JETSKI_WAKE).m_Pool.size(), 3u);
    RunFrames(1);
    EXPECT_FALSE(handle);

    // A kind with no pool at all: destroyed with a warning.
    cEffect* stray = engine::GameObject::Create("Stray")->AddComponent<cEffect>();
    stray->m_Type = eEffectsType::NOT_USED_2;
    engine::ObjectRef<cEffect> strayHandle = stray;
    // Captured from here on, so messages from the rebuild above do not enter the count.
    LogCapture log;
    Effects().Push(stray);
    EXPECT_EQ(log.Lines(engine::LogType::Warning).size(), 1u);
    RunFrames(1);
    EXPECT_FALSE(strayHandle);
}

TEST_F(EffectPools, APushOfAnIdleEffectIsIgnored) {
    cEffect* e = Effects().Pop(eEffectsType::JETSKI_LAND);
    Effects().Push(e);
    // Queued twice, the effect could later be lent to two users at once; the pool has to stay at
    // three.
    Effects().Push(e);
    EXPECT_EQ(Pool(eEffectsType::JETSKI_LAND).m_Pool.size(), 3u);
    EXPECT_TRUE(IdleEffectsAreDistinct(Pool(eEffectsType::JETSKI_LAND)));
}

TEST_F(EffectPools, LowQualitySwitchesPartsAndMeshesAndComesBack) {
    cEffect* crate = Pool(eEffectsType::CRATE_DESTROY).m_List.front().get();
    engine::ParticleSystem* chunks = crate->m_ParticleSystems.front().get();
    // A copy, because switching quality changes the contents of m_Meshes.
    const auto full = chunks->m_Meshes;
    ASSERT_EQ(full.size(), 2u);
    Effects().RefreshLowQualityEffects(true);
    ASSERT_EQ(chunks->m_Meshes.size(), 1u);
    EXPECT_EQ(chunks->m_Meshes.front()->name(), "PlankChunk");
    Effects().RefreshLowQualityEffects(false);
    EXPECT_EQ(chunks->m_Meshes, full);

    cEffect* wake = Pool(eEffectsType::JETSKI_WAKE).m_List.front().get();
    Effects().RefreshLowQualityEffects(true);
    EXPECT_FALSE(wake->transform().Find("Ripples")->gameObject().activeSelf());
    EXPECT_TRUE(wake->transform().Find("Foam")->gameObject().activeSelf());
    // A grown effect is made in the current quality.
    for (int i = 0; i < 4; ++i) Effects().Pop(eEffectsType::JETSKI_WAKE);
    // Three wakes were loaded, so this fifth one was created after low quality came on.
    cEffect* grown = Effects().Pop(eEffectsType::JETSKI_WAKE);
    EXPECT_FALSE(grown->transform().Find("Ripples")->gameObject().activeSelf());
}

TEST_F(EffectPools, ScaleLeavesHierarchyScaledSystemsAlone) {
    cEffect* e = engine::GameObject::Create("Effect")->AddComponent<cEffect>();
    auto* local = engine::GameObject::Create("Local", &e->transform())->AddComponent<engine::ParticleSystem>();
    auto* hierarchy = engine::GameObject::Create("Hierarchy", &e->transform())->AddComponent<engine::ParticleSystem>();
    hierarchy->m_ScalingMode = engine::ParticleSystemScalingMode::Hierarchy;
    // Called by hand now that the children exist, as they were added after the effect component.
    e->Awake();
    e->SetScale(2);
    EXPECT_EQ(local->transform().localScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(hierarchy->transform().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(EffectPools, PlayStopAndAliveFollowTheActiveSystems) {
    cEffect* e = Effects().Pop(eEffectsType::JETSKI_LAND);  // one-shot systems of 0.6 + 0.8 s
    e->Play();
    EXPECT_TRUE(e->IsAlive());
    // Longer than the 0.6 + 0.8 = 1.4 s the systems can last.
    RunSeconds(1.5);
    EXPECT_FALSE(e->IsAlive());
    e->m_ParticleSystems.back()->gameObject().SetActive(false);  // a switched-off low-end part
    e->Play();
    // Play passes over the inactive system: its count stays at 1 from the first Play, while the
    // active front one reaches 2.
    EXPECT_EQ(e->m_ParticleSystems.back()->PlayCount(), 1);
    EXPECT_EQ(e->m_ParticleSystems.front()->PlayCount(), 2);
}

}  // namespace
}  // namespace presentation_test
