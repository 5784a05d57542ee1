// Twenty races in a row through the game scene on the shipped content: the racers drive the
// generated tracks under the physics and meet what lies in their way (hits, pickups, glowing
// slalom gates, bumper rides), and after each race no pool has grown and every object and effect
// has gone back.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>

#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/World.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"
#include "presentation/jetski/cJetski.h"
#include "progression/characters/cCharacter.h"
#include "race/objects/cFurnitureEffects.h"
#include "race/objects/cSlalomGate.h"
#include "race/track/cObjectPool.h"
#include "race/track/cObjectPooling.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/cTrackManager.h"
#include "tests/race/RaceSceneFixture.h"
#include "tests/support/SeededRaces.h"

namespace race_scene {
namespace {

// On the fixed clock, so the seeded races are the same on every run.
class TrackObjectsRaces : public FixedClockRaceScene {
protected:
    // What the racers met in one race: the objects whose effects a contact played, the slalom
    // gates lit for the human, and the rides begun on a pinball bumper.
    struct sMet {
        std::set<const cSpawnableObject*> hit, lit;
        int rides = 0;
        std::array<bool, 3> riding{};
    };
    static void Look(sMet& met) {
        for (const auto& entry : Main::TrackManager->m_ActiveFurnitureObjects) {
            const cSpawnableObject* obj = entry.get();
            if (!obj) continue;
            for (const auto& fx : obj->m_FurnitureEffects)
                if (fx && fx->m_bCollisionEffectsTriggered) met.hit.insert(obj);
            if (const cSlalomGate* gate = obj->GetComponent<cSlalomGate>(); gate && gate->m_GlowEffect) met.lit.insert(obj);
        }
        const std::array<cPlayerController*, 3> racers = Racers();
        for (size_t i = 0; i < racers.size(); ++i) {
            const bool riding = racers[i]->m_bOnPinballBumper;
            met.rides += riding && !met.riding[i];
            met.riding[i] = riding;
        }
    }
    // Every pool's objects, by template: what each holds and what is out on loan.
    static std::map<std::string, int> PoolSizes() {
        std::map<std::string, int> sizes;
        for (const auto& pool : Main::ObjectPooling->m_IslandObjectPools) sizes[pool->m_PrefabPath] = static_cast<int>(pool->m_List.size());
        return sizes;
    }
    // The nearest slalom gate ahead of the racer, or none within reach.
    static const cSpawnableObject* NextGate(const cPlayerController& racer) {
        const float z = racer.transform().position().z;
        const cSpawnableObject* next = nullptr;
        for (const cSpawnableObject* gate : Main::TrackManager->GetActiveFurnitureObjects(
                 {eObjectTypes::SLALOM_GATE_01, eObjectTypes::SLALOM_GATE_02, eObjectTypes::SLALOM_FINISH_GATE_01})) {
            const float gz = gate->transform().position().z;
            if (gz > z && gz < z + 20 && (!next || gz < next->transform().position().z)) next = gate;
        }
        return next;
    }
    // The effects the racers' jetskis hold in their slots: the only ones lent between races.
    // The effects the models keep: the racers' jetskis in their slots, and every rider model its
    // boots (a rider takes them at its first activation and keeps them, in the pool too).
    static int HeldByModels() {
        int held = 0;
        for (cPlayerController* racer : Racers())
            for (int slot = 0; slot < static_cast<int>(cJetski::eSlot::COUNT); ++slot)
                held += racer->m_Jetski->EffectIn(static_cast<cJetski::eSlot>(slot)) != nullptr;
        for (engine::Scene* scene : {&engine::World::Get().activeScene(), &engine::World::Get().persistentScene()})
            for (engine::GameObject* root : scene->GetRootGameObjects())
                for (const cCharacter* rider : root->GetComponentsInChildren<cCharacter>(true))
                    held += (rider->m_LeftBootEffect.get() != nullptr) + (rider->m_RightBootEffect.get() != nullptr);
        return held;
    }
    static std::array<cPlayerController*, 3> Racers() {
        return {&Human(), &Opponent(eAIPlayers::AI_1), &Opponent(eAIPlayers::AI_2)};
    }
    // The way home from a finished race: the chest won closed (if any), then the results page
    // once it has counted the race up (Continue after a boss beaten, Close otherwise).
    void ResultsToTitle() {
        const cRaceManager::sRaceBooking booked = Race().m_LastBooking;
        if (booked.chest != Enums::eChestType::NOT_SET) {
            ASSERT_TRUE(PressWhenShown(cPage::CHEST_REWARD_SCREEN, cButton::CHEST_REWARD_CLOSE));
        }
        for (double t = 0; t < 10 && !UI().IsPageActive(cPage::LEADER_BOARD_SCREEN); t += 1.0 / 60.0) RunFrames(1);
        ASSERT_TRUE(PressWhenShown(cPage::RESULTS_SCREEN, booked.bossBeaten ? cButton::RESULTS_CONTINUE : cButton::RESULTS_CLOSE));
    }
    static std::map<std::string, int> LentObjects() {
        std::map<std::string, int> lent;
        for (auto* pools : {&Main::ObjectPooling->m_IslandObjectPools, &Main::ObjectPooling->m_BossIslandObjectPools})
            for (const auto& pool : *pools)
                if (pool->LentCount() != 0) lent[pool->m_PrefabPath] = pool->LentCount();
        return lent;
    }
};

TEST_F(TrackObjectsRaces, TwentyRacesLeaveEveryPoolAsItWasAndEveryEffectBack) {
    BootSettled();
    const std::map<std::string, int> sizes = PoolSizes();
    int hits = 0, lit = 0, rides = 0;
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("race " + std::to_string(n + 1));
        // A normal race on each of the track patterns in turn, every feature of the track open;
        // every fifth race the one that introduces the slalom (its gates come in no other set).
        const bool slalom = n % 5 == 4;
        testing_support::SeededRaces::PrepareRecord(n);
        Player().SetNumberOfRaceSuccess(slalom ? Main::TweakablesManager->m_nSuccessfulRacesToSlalom : 12);
        Player().SetVitalitys(Player().MaxVitalitys());
        engine::Random::InitState(3000 + n);
        Game().StartState(cGameManager::PREPARING_RACE);
        ASSERT_TRUE(RunUntilRacing());
        // The human drives invincible, so it meets the whole track: on the autopilot, or on the
        // slalom's race steered through each gate in turn as the player's finger would. On every
        // other race it loves fruit. Its opponents meet the hazards as they come.
        cPlayerController& human = Human();
        if (!slalom) human.AddAiComponent();
        human.m_bPerpetualInvincibility = true;
        if (n % 2) {
            human.m_JetskiAbility = Enums::eJetskiAbilities::MELON_LOVER;
            human.ResolveAbilities();
        }
        // Every third race is given up half way, from the pause page.
        const bool giveUp = n % 3 == 2;
        const float half = 0.5f * static_cast<float>(Race().m_nTrackLength);
        sMet met;
        for (double t = 0; t < 240 && Race().m_RaceState != RaceState::FINISHED; t += 1.0 / 60.0) {
            if (slalom)
                if (const cSpawnableObject* gate = NextGate(human)) human.m_TargetPosition.x = gate->transform().position().x;
            RunFrames(1);
            Look(met);
            if (giveUp && human.transform().position().z > half) break;
        }
        if (giveUp) {
            ASSERT_TRUE(PressWhenShown(cPage::GAMEPLAY_SCREEN, cButton::PAUSE_OPEN));
            ASSERT_TRUE(PressWhenShown(cPage::PAUSE_SCREEN, cButton::PAUSE_GIVE_UP));
        } else {
            ASSERT_EQ(Race().m_RaceState, RaceState::FINISHED);
            EXPECT_TRUE(human.m_bCrossedFinishLine);
            ResultsToTitle();
        }
        ASSERT_TRUE(RunUntilState(cGameManager::TITLE_SCREEN, 5));
        RunFrames(30);
        ASSERT_EQ(LentObjects(), (std::map<std::string, int>{}));
        ASSERT_EQ(Main::EffectsManager->LentCount(), HeldByModels());
        hits += static_cast<int>(met.hit.size());
        lit += static_cast<int>(met.lit.size());
        rides += met.rides;
    }
    EXPECT_GT(hits, 500);
    EXPECT_GT(lit, 0);
    EXPECT_GT(rides, 0);
    EXPECT_EQ(PoolSizes(), sizes);
    for (const auto& pool : Main::ObjectPooling->m_IslandObjectPools) EXPECT_EQ(pool->ParkedCount(), pool->m_nPoolCount) << pool->m_PrefabPath;
}

}  // namespace
}  // namespace race_scene
