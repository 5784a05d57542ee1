// The boss race's island transition on the shipped content: a scripted boss race through the
// tunnel, in which the test plays the human racer's part at the tunnel's two triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/device/RenderSettings.h"
#include "engine/objects/GameObject.h"
#include "race/track/cObjectPool.h"
#include "race/track/cSpawnableObject.h"
#include "tests/support/LogCapture.h"
#include "tests/race/objects/TrackObjectsFixture.h"

using namespace track_test;
using T = eObjectTypes;
using Stage = cTrackManager::eBossTransitionStages;

namespace {

class Boss : public TrackObjectsFixture {
protected:
    // A boss race from BORUN to PIMLO.
    void SetUp() override {
        TrackObjectsFixture::SetUp();
        BuildObjects([](Record& r) {
            r.SetIslandSelected(eIsland::BORUN);
            r.SetNumberOfRaceSuccess(20);
        });
        Race().m_ActiveBossRace = eIsland::PIMLO;
        Pools().ReloadIslandObjects();
        StartRace();
    }
    // The world z of a trigger of the tunnel entrance, or a large value while there is none.
    static float TriggerZ(const char* name) {
        for (const auto& piece : Track().m_ActiveEnvironmentObjects)
            if (piece && piece->m_Type == T::ENVIRONMENT_TUNNEL_01)
                return piece->transform().Find(std::string("Body/") + name)->position().z;
        return 1e9f;
    }
    // The racer's part: each trigger once, as the human racer passes it.
    bool m_bPassed01 = false, m_bPassed02 = false;
    void PassTriggers() {
        if (!m_bPassed01 && m_Z >= TriggerZ("Trigger01")) {
            m_bPassed01 = true;
            Track().OnBossTransitionTrigger01();
        }
        if (m_bPassed01 && !m_bPassed02 && m_Z >= TriggerZ("Trigger02")) {
            m_bPassed02 = true;
            Track().OnBossTransitionTrigger02();
        }
    }
    static bool FromBossPool(const cSpawnableObject& obj) {
        return ObjectTypes::IsShared(obj.m_Type) || obj.LendingPool().get() == Pools().GetPool(obj.m_Type, true);
    }
    static float Opacity() {
        engine::MaterialPropertyBlock block;
        Track().m_BossTransitionTunnelFade->GetPropertyBlock(block);
        return block.GetFloat("_Opacity").value_or(-1);
    }
};

}  // namespace

TEST_F(Boss, ABossRaceCrossesToTheBossIslandThroughTheTunnel) {
    testing_support::LogCapture log;
    std::vector<Stage> stages{Track().m_CurrentBossStage};
    float darkest = 0;
    int piecesBefore = 0;
    bool checkedRespawn = false;
    Drive(static_cast<float>(Race().m_nTrackLength + 60) / 30, [&] {
        const size_t pieces = Track().m_ActiveEnvironmentObjects.size();
        PassTriggers();
        if (Track().m_CurrentBossStage != stages.back()) stages.push_back(Track().m_CurrentBossStage);
        darkest = std::max(darkest, Main::GameplayScreen->m_fBossTransitionFadeAlpha);
        if (Track().m_CurrentBossStage == Stage::RESPAWNING) {
            // While dark, at most one piece of scenery comes in each frame, and no old-island
            // object is out.
            EXPECT_LE(static_cast<int>(pieces) - piecesBefore, 1);
            for (const auto& obj : Track().m_ActiveFurnitureObjects) EXPECT_TRUE(FromBossPool(*obj)) << obj->gameObject().name();
            EXPECT_EQ(engine::RenderSettings::fogColor(), engine::Color::black());
            checkedRespawn = checkedRespawn || !Track().m_ActiveFurnitureObjects.empty();
        }
        piecesBefore = static_cast<int>(Track().m_ActiveEnvironmentObjects.size());
    });
    EXPECT_EQ(stages, (std::vector<Stage>{Stage::WAITING_TO_SPAWN, Stage::APPROACHING, Stage::RESPAWNING, Stage::FADING, Stage::DONE}));
    EXPECT_TRUE(checkedRespawn);
    // Right afterwards: the boss's island is selected, the world, fog and screen are back, and the
    // rest of the race came from the boss-island pools.
    EXPECT_EQ(Player().IslandSelected(), eIsland::PIMLO);
    EXPECT_FLOAT_EQ(darkest, Main::GameplayScreen->m_fBossTransitionMaxScreenFadeAlpha);
    EXPECT_EQ(Main::GameplayScreen->m_fBossTransitionFadeAlpha, 0);
    EXPECT_FALSE(Main::GameplayScreen->m_bBossTransitionFadeShown);
    const cIslandManager::sIslandSettings& look = Main::IslandManager->m_CurrentIslandSettings;
    EXPECT_EQ(look.m_Island, eIsland::PIMLO);
    EXPECT_EQ(engine::RenderSettings::fogColor(), look.m_FogColor);
    EXPECT_EQ(Main::IslandManager->m_CurveWorldBendSizeLerp, look.m_CurveWorldBendSize);
    EXPECT_EQ(Opacity(), 0);
    EXPECT_FALSE(Track().m_bAsyncRespawnEnabled);
    EXPECT_TRUE(Track().m_bUseBossPool);
    for (const auto& piece : Track().m_ActiveEnvironmentObjects) EXPECT_TRUE(FromBossPool(*piece)) << piece->gameObject().name();
    EXPECT_EQ(log.Lines(engine::LogType::Error), std::vector<std::string>{});
    // Everything goes back to the pool that lent it.
    Track().StopGeneratingTrack();
    Track().ClearTrack();
    EXPECT_EQ(LentObjects(), (std::map<std::string, int>{}));
    EXPECT_EQ(EffectsOut(), 0);
}

TEST_F(Boss, ARaceQuitWhileTheNewIslandStreamsInLeavesTheNextTrackOrdinary) {
    for (int step = 0; step < 600 && Track().m_CurrentBossStage != Stage::RESPAWNING; ++step) Drive(0.1f, [&] {
        if (Track().m_CurrentBossStage != Stage::RESPAWNING) PassTriggers();
    });
    ASSERT_EQ(Track().m_CurrentBossStage, Stage::RESPAWNING);
    // The triggers are the tunnel's: passed out of turn they are ignored.
    testing_support::LogCapture log;
    Track().OnBossTransitionTrigger01();
    EXPECT_EQ(log.Count("Boss transition trigger 1 outside the tunnel approach"), 1);
    EXPECT_EQ(Player().IslandSelected(), eIsland::PIMLO);
    Track().StopGeneratingTrack();
    Track().ClearTrack();
    Race().m_ActiveBossRace = eIsland::NONE;
    StartRace();
    EXPECT_FALSE(Track().m_bAsyncRespawnEnabled);
    EXPECT_FALSE(Track().m_bUseBossPool);
    EXPECT_EQ(Track().m_CurrentBossStage, Stage::NONE);
    Drive(5);
    EXPECT_EQ(LentObjects().count("ENVIRONMENT_TUNNEL_01"), 0u);
}
