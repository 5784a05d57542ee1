// The effect pools as the track objects use them, the racers' shock wave in a prepared race, and
// the trampoline and jellyfish bouncers.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/objects/Prefab.h"
#include "engine/physics/SphereCollider.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"
#include "tests/race/RaceSceneFixture.h"
#include "race/objects/cJellyfish.h"
#include "race/racer/cRadialAttack.h"
#include "race/objects/cTrampoline.h"
#include "tests/support/LogCapture.h"

using namespace race_scene;

namespace {

class Bouncers : public RaceSceneFixture {
protected:
    void SetUp() override {
        RaceSceneFixture::SetUp();
        PrepareRace();
    }
    static cEffectsManager& Effects() { return *Main::EffectsManager; }
    static engine::GameObject* Make(const std::string& tree) { return engine::Prefab::Instantiate(nlohmann::json::parse(tree)); }
};

}  // namespace

TEST_F(Bouncers, AnEffectIsLentByItsTypesPoolAndGoesBackToIt) {
    const int out = Effects().LentCount();
    cEffect* first = Effects().Pop(eEffectsType::CRATE_DESTROY);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Type, eEffectsType::CRATE_DESTROY);
    EXPECT_TRUE(first->gameObject().activeSelf());
    first->Play();
    EXPECT_EQ(Effects().LentCount(), out + 1);
    Effects().Push(first);
    Effects().Push(first);  // a second return changes nothing
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->IsAlive());
    EXPECT_EQ(first->transform().parent()->parent(), &Effects().transform());  // under its pool's holder
    EXPECT_EQ(Effects().LentCount(), out);
    EXPECT_EQ(Effects().Pop(eEffectsType::CRATE_DESTROY), first);
    Effects().Push(first);
    // Types without a pool.
    testing_support::LogCapture log;
    EXPECT_EQ(Effects().Pop(eEffectsType::NONE), nullptr);
    EXPECT_EQ(Effects().Pop(static_cast<eEffectsType>(5)), nullptr);
    EXPECT_EQ(log.Count("Missing effect: NONE"), 1);
    EXPECT_EQ(log.Count("Missing effect: 5"), 1);
}

TEST_F(Bouncers, AShockWaveGrowsWithItsEffectAndEndsWhenTheEffectDies) {
    ASSERT_TRUE(RunUntilRacing());
    const int out = Effects().LentCount();
    cPlayerController& attacker = Opponent(eAIPlayers::AI_1);
    Race().StartRadialAttack(eAIPlayers::AI_1);
    ASSERT_TRUE(attacker.IsRadialAttackActive());
    cRadialAttack& wave = *attacker.m_RadialAttack.get()->GetComponent<cRadialAttack>();
    EXPECT_EQ(wave.m_Player.get(), &attacker);
    ASSERT_NE(wave.m_Effect.get(), nullptr);
    EXPECT_EQ(wave.m_Effect->m_Type, eEffectsType::RADIAL_ATTACK);
    EXPECT_EQ(Effects().LentCount(), out + 1);
    const engine::Transform& volume = *wave.transform().Find("Volume");
    EXPECT_EQ(volume.localScale(), engine::Vector3::one());
    RunSeconds(0.5);
    EXPECT_NEAR(volume.localScale().x, 7, 0.3f);
    // The effect has died: the race manager is asked to stop the wave, and the effect goes back.
    wave.m_Effect->Stop();
    RunSeconds(1.0);  // the particles already out live their lifetime (0.8 s) after the stop
    EXPECT_FALSE(attacker.IsRadialAttackActive());
    EXPECT_EQ(Effects().LentCount(), out);
    // Stopped by the race manager while it plays, it gives its effect back too.
    Race().StartRadialAttack(eAIPlayers::AI_1);
    Race().StopRadialAttack(eAIPlayers::AI_1);
    EXPECT_EQ(Effects().LentCount(), out);
}

TEST_F(Bouncers, ATrampolineLandsRacersOnTheTopOfItsSphereAsTheObjectIsScaled) {
    engine::GameObject* g = Make(R"({"name": "Trampoline", "components": [{"type": "SphereCollider",
      "fields": {"isTrigger": true, "center": [0, 1, 0], "radius": 2}}, {"type": "cTrampoline"}]})");
    cTrampoline& trampoline = *g->GetComponent<cTrampoline>();
    EXPECT_FLOAT_EQ(trampoline.GetLandHeight(), 3);
    g->transform().setLocalScale({2, 2, 2});
    EXPECT_FLOAT_EQ(trampoline.GetLandHeight(), 6);
    g->transform().setLocalPosition({0, -1, 0});
    g->transform().setLocalScale({1, 0.5f, 1});
    EXPECT_FLOAT_EQ(trampoline.GetLandHeight(), 1.5f);
}

TEST_F(Bouncers, AJellyfishBobsOncePerWobbleTimeAndNeverWithoutAPeriod) {
    engine::GameObject* g = Make(R"({"name": "Jellyfish", "components": [{"type": "cJellyfish", "fields": {"m_Jellyfish": "Body"}}],
      "children": [{"name": "Body", "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 1}}]}]})");
    cJellyfish& jelly = *g->GetComponent<cJellyfish>();
    EXPECT_NE(jelly.m_SphereCollider.get(), nullptr);
    // The tuning table's movement curve and wobble range.
    EXPECT_GT(jelly.m_fMovementTime, 0);
    EXPECT_GE(jelly.m_fWobbleTime, 1.2f);
    EXPECT_LE(jelly.m_fWobbleTime, 2.0f);
    jelly.m_WobbleTimeRange = {1, 1};
    jelly.m_fWobbleTime = 1;
    jelly.m_fWobbleTimer = 0;
    engine::Transform& body = *g->transform().Find("Body");
    RunSeconds(0.25);
    const float y = body.localPosition().y;
    RunSeconds(1);
    EXPECT_NEAR(body.localPosition().y, y, 1e-3f);
    EXPECT_NEAR(jelly.m_fWobbleTime, 1, 1e-6f);
    // A range of zero is held at the shortest wobble: the bob stays finite.
    jelly.m_WobbleTimeRange = {0, 0};
    RunSeconds(2);
    EXPECT_GE(jelly.m_fWobbleTime, cJellyfish::MIN_WOBBLE_TIME);
    EXPECT_TRUE(std::isfinite(body.localPosition().y));
}
