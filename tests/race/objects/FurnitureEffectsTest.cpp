// Furniture effects on small scenes: a hit with its effect, animation, enabled object, squash and
// one-hit rule; the timed respawn; ripples and ability glows; the one collision effect of low
// quality; hazards breaking furniture.
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "race/track/cSpawnableObject.h"
#include "tests/support/LogCapture.h"
#include "tests/race/objects/TrackObjectsFixture.h"

using namespace track_test;
using Ability = Enums::eJetskiAbilities;

namespace {

// A crate: one hit, back 0.5 s later; a squash curve 1 -> 2 over the second; a ripple, a glow
// and a debris object switched on by the hit.
constexpr const char* kCrate = R"({"name": "Crate", "components": [{"type": "cSpawnableObject",
  "fields": {"m_Type": "CRATES_01"}}], "children": [{"name": "Body", "components": [
  {"type": "cFurnitureEffects", "fields": {"m_FurnitureCollisionType": "DESTRUCTABLE", "m_bOneCollisionOnly": true,
   "m_fRespawnTime": 0.5, "m_CollisionEffectType": "CRATE_DESTROY", "m_CollisionEffectOffset": [0, 1, 0],
   "m_EnableObject": "Debris", "m_RescaleableObject": "Mesh",
   "m_RescaleCurve": {"keys": [{"time": 0, "value": 1, "outTangent": 1}, {"time": 1, "value": 2, "inTangent": 1}]},
   "m_DeathAnimationTypes": ["GENERAL", "FLAT"], "m_bHasWaterRipples": true,
   "m_WaterRippleEffectTypes": ["WATER_RIPPLE"], "m_WaterRippleEffectHolders": [""],
   "m_WaterRippleEffectOffsets": [[0, 0, 0]], "m_ExtraEffects": [{"Type": "FRUIT_GLOW", "Holder": "Mesh"}]}}],
  "children": [{"name": "Mesh", "scale": [2, 2, 2]}, {"name": "Debris", "active": false},
  {"name": "Volume", "tag": "Collision_Destructable", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]}]}]})";

// Scenes here build their own crate and run on the shared track fixture. EffectsOut() is the
// common measure: it counts effects currently handed out, so a test can tell that a ripple, glow
// or hit effect was taken and later given back.
class Furniture : public TrackObjectsFixture {
protected:
    // The base set-up has to run first, because BuildObjects works on the scene it prepares.
    void SetUp() override {
        TrackObjectsFixture::SetUp();
        BuildObjects();
    }
    // Spawns the object where it already stands, with no AI navigation. The component is
    // dereferenced unchecked, so the object passed in must carry a cSpawnableObject on its root.
    static cSpawnableObject& Spawned(engine::GameObject* g) {
        auto& spawnable = *g->GetComponent<cSpawnableObject>();
        spawnable.Spawn(g->transform().localPosition(), cSpawnableObject::eAINav::NONE);
        return spawnable;
    }
};

}  // namespace

TEST_F(Furniture, AOneHitObjectPlaysOnceThenComesBackAfterItsRespawnTime) {
    // The crate's FRUIT_GLOW needs this ability. It is set before the spawn, which is when the
    // glow is chosen; without it the count below would be 1.
    SetHumanAbility(Ability::MELON_LOVER);
    engine::GameObject* crate = Make(kCrate);
    cSpawnableObject& spawnable = Spawned(crate);
    auto& fx = Of<cFurnitureEffects>(crate);
    // The two listed names, GENERAL and FLAT, are combined into a single number.
    EXPECT_EQ(fx.m_nDeathAnimationTypes, 3);
    EXPECT_EQ(EffectsOut(), 2);  // the ripple and the glow
    cEffect* hit = fx.PlayCollisionEffects();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->m_Type, eEffectsType::CRATE_DESTROY);
    EXPECT_TRUE(hit->IsAlive());
    // No holder is named for the hit effect, so it hangs on the furniture component's own
    // transform, and the configured offset is local to that.
    EXPECT_EQ(hit->transform().parent(), &fx.transform());
    EXPECT_EQ(hit->transform().localPosition(), (engine::Vector3{0, 1, 0}));
    EXPECT_TRUE(crate->transform().Find("Body/Debris")->gameObject().activeSelf());
    EXPECT_FALSE(spawnable.m_bCollidersEnabled);
    EXPECT_EQ(EffectsOut(), 1);  // ripple and glow went with the colliders; the hit effect is out
    // A second contact before the respawn plays nothing.
    EXPECT_EQ(fx.PlayCollisionEffects(), nullptr);
    // The squash follows its curve from the recorded scale.
    RunSeconds(0.25);
    // After 0.25 s the curve gives about 1.25, and the recorded scale is 2, so x should be near
    // 2.5. The band of 0.2 either way absorbs frame stepping.
    const float squashed = crate->transform().Find("Body/Mesh")->localScale().x;
    EXPECT_GT(squashed, 2.3f);
    EXPECT_LT(squashed, 2.7f);
    RunSeconds(0.3);
    // Respawned: the hit is undone, the colliders are on and the ripple and the glow are back.
    EXPECT_TRUE(spawnable.m_bCollidersEnabled);
    // With the flag cleared, the one-hit rule accepts a new hit, as the call further down shows.
    // That second hit is still in progress when the object despawns, so the final count of 0
    // covers an interrupted hit too.
    EXPECT_FALSE(fx.m_bCollisionEffectsTriggered);
    EXPECT_EQ(crate->transform().Find("Body/Mesh")->localScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(EffectsOut(), 2);
    EXPECT_NE(fx.PlayCollisionEffects(), nullptr);
    spawnable.Despawn();
    EXPECT_EQ(EffectsOut(), 0);
}

TEST_F(Furniture, WithoutARespawnTimeAHitObjectStaysHitUntilItDespawns) {
    engine::GameObject* crate = Make(kCrate);
    cSpawnableObject& spawnable = Spawned(crate);
    auto& fx = Of<cFurnitureEffects>(crate);
    // Overrides the crate's 0.5 s after spawning but before the hit, so the value in force at the
    // hit decides. The 3 s run is six times the normal delay.
    fx.m_fRespawnTime = -1;
    fx.PlayCollisionEffects();
    RunSeconds(3);
    EXPECT_FALSE(spawnable.m_bCollidersEnabled);
    EXPECT_TRUE(fx.m_bCollisionEffectsTriggered);
    // Despawning resets the hit state even though no respawn ever ran, so a reused object can be
    // hit again.
    spawnable.Despawn();
    EXPECT_FALSE(fx.m_bCollisionEffectsTriggered);
    EXPECT_EQ(EffectsOut(), 0);
}

// One row of the glow table: the human's ability, the effect configured on the crate, and whether
// it should appear.
struct GlowCase {
    const char* name;
    Ability ability;
    eEffectsType glow;
    bool shown;
};

class Glows : public Furniture, public testing::WithParamInterface<GlowCase> {};

TEST_P(Glows, APickupGlowShowsOnlyForTheMatchingAbilityOfTheHumansJetski) {
    SetHumanAbility(GetParam().ability);
    engine::GameObject* crate = Make(kCrate);
    auto& fx = Of<cFurnitureEffects>(crate);
    // Ripples are switched off so that the count at the end is the glow alone, 1 or 0. Both this
    // and the glow type must be changed before Spawned, which starts these effects.
    fx.m_bHasWaterRipples = false;
    fx.m_ExtraEffects[0].Type = GetParam().glow;
    Spawned(crate);
    EXPECT_EQ(EffectsOut(), GetParam().shown ? 1 : 0);
}

// The three glow types each depend on their own ability; PETALS stands for effects with no such
// condition and appears even with NONE.
INSTANTIATE_TEST_SUITE_P(Table, Glows,
                         testing::Values(GlowCase{"FruitWithMelonLover", Ability::MELON_LOVER, eEffectsType::FRUIT_GLOW, true},
                                         GlowCase{"FruitWithSuitcaseLover", Ability::SUITCASE_LOVER, eEffectsType::FRUIT_GLOW, false},
                                         GlowCase{"LuggageWithSuitcaseLover", Ability::SUITCASE_LOVER, eEffectsType::LUGGAGE_GLOW, true},
                                         GlowCase{"InflatableWithoutAbility", Ability::NONE, eEffectsType::INFLATABLE_GLOW, false},
                                         GlowCase{"InflatableWithInflatableLover", Ability::INFLATABLE_LOVER, eEffectsType::INFLATABLE_GLOW, true},
                                         GlowCase{"AnyOtherEffectAlways", Ability::NONE, eEffectsType::PETALS, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Furniture, LowQualityShowsNoRipplesAndOneCollisionEffectAtATime) {
    engine::GameObject* first = Make(kCrate);
    engine::GameObject* second = Make(kCrate, {0, 0, 5});
    // Low quality is set before spawning, since the ripples would otherwise start with the spawn.
    for (auto* g : {first, second}) g->GetComponent<cSpawnableObject>()->EnableLowQuality(true, false);
    Spawned(first);
    Spawned(second);
    EXPECT_EQ(EffectsOut(), 0);  // no ripples; the glow has no ability to match
    cEffect* a = Of<cFurnitureEffects>(first).PlayCollisionEffects();
    ASSERT_NE(a, nullptr);
    cEffect* b = Of<cFurnitureEffects>(second).PlayCollisionEffects();
    ASSERT_NE(b, nullptr);
    // The slot is static and shared by all furniture: the second hit takes the first object's
    // effect away and records the new user, leaving one effect out instead of two.
    EXPECT_EQ(Of<cFurnitureEffects>(first).m_CollisionEffect.get(), nullptr);
    EXPECT_EQ(cFurnitureEffects::m_CollisionEffectUser.get(), &Of<cFurnitureEffects>(second));
    EXPECT_EQ(EffectsOut(), 1);
    // The holder of the slot destroyed: the slot reads as empty.
    engine::Destroy(second);
    // One frame lets the destruction take effect before the slot is read.
    RunFrames(1);
    EXPECT_EQ(cFurnitureEffects::m_CollisionEffectUser.get(), nullptr);
}

TEST_F(Furniture, ATrampolineLandingPlaysItsEffectAtTheFirstFurnitureEffect) {
    engine::GameObject* crate = Make(kCrate);
    cSpawnableObject& spawnable = Spawned(crate);
    // The caller supplies the effect type, so TRAMPOLINE plays instead of the crate's configured
    // CRATE_DESTROY.
    spawnable.PlayUnpredefinedCollisionEffect(eEffectsType::TRAMPOLINE);
    auto& fx = Of<cFurnitureEffects>(crate);
    ASSERT_NE(fx.m_CollisionEffect.get(), nullptr);
    EXPECT_EQ(fx.m_CollisionEffect->m_Type, eEffectsType::TRAMPOLINE);
    EXPECT_TRUE(fx.m_bCollisionEffectsTriggered);
    EXPECT_TRUE(spawnable.m_bCollidersEnabled);  // no collider change, no respawn
    // The crate has a respawn time of 0.5, yet the timer stays at 0: this path marks the hit
    // without starting the countdown.
    EXPECT_EQ(fx.m_fRespawnTimer, 0);
}

TEST_F(Furniture, ADestructibleVolumeWithoutEffectsOnItsParentIsLoggedAndLeftAlone) {
    testing_support::LogCapture log;
    engine::GameObject* bare = Make(R"({"name": "Bare", "children": [{"name": "Volume", "tag": "Collision_Destructable",
      "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]}]})");
    // The collider's parent, Bare, has no cFurnitureEffects. The call must return after logging
    // once, without dereferencing the absent component.
    cFurnitureEffects::PlayParentCollisionEffects(Of<engine::BoxCollider>(bare));
    EXPECT_EQ(log.Count("has no furniture effects on its parent"), 1);
}
