// The racers meeting the shipped track objects on an empty sea: the objects come from the track's
// pools, the racer drives into them under the fixed step, and both sides react: the object's hit
// effects, the rides carrying the racer, the slalom glows, the tunnel's island change and the
// jigsaw piece's credit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/race/racer/RacerEventsFixture.h"
#include "activities/TessarDoubleDayData.h"
#include "engine/animation/Animator.h"
#include "engine/utilities/Clock.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Prefab.h"
#include "presentation/jetski/cAnimationManager.h"
#include "presentation/camera/cCamera.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"
#include "progression/characters/cCharacter.h"
#include "publisher/common/TessarSingleton.h"
#include "race/objects/cPinballBumper.h"
#include "race/objects/cSlalomGate.h"
#include "race/objects/cTrampoline.h"
#include "race/objects/cWaterslide.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace race_scene;
using T = eObjectTypes;
using Sound = cJetskiSounds::eSounds;
using Stage = cTrackManager::eBossTransitionStages;
using Enums::ePowerups;

class ObjectContacts : public RacerEvents {
protected:
    void SetUp() override {
        RacerEvents::SetUp();
        StartOnEmptySea();
        GiveSpeedRoom(20);
    }
    // A shipped object from the track's pools, `ahead` in front of the racer in its lane.
    static cSpawnableObject& Place(const cPlayerController& r, T type, float ahead = kAhead) {
        cSpawnableObject* obj = Main::TrackManager->SpawnFurniturePiece(type, {r.transform().position().x, 0, Z(r) + ahead});
        EXPECT_NE(obj, nullptr) << ObjectTypes::Name(type);
        return *obj;
    }
    static cFurnitureEffects& Effects(cSpawnableObject& obj) { return *obj.GetComponentInChildren<cFurnitureEffects>(true); }
    // The effect the object holds from its last hit, when it is playing.
    static const cEffect* Playing(cSpawnableObject& obj) {
        const cEffect* effect = Effects(obj).m_CollisionEffect.get();
        return effect && effect->IsAlive() ? effect : nullptr;
    }
    // The tunnel entrance as shipped, its first trigger just ahead of the racer.
    static engine::GameObject* Tunnel(const cPlayerController& r) {
        engine::GameObject* tunnel = engine::Prefab::Instantiate(std::string("Spawnables/Kinds/ENVIRONMENT_TUNNEL_01"));
        if (tunnel) tunnel->transform().setPosition({r.transform().position().x, 0, Z(r) + 15 + kAhead});
        return tunnel;
    }
};

// ---------------------------------------------------------------- hit effects

struct HitCase {
    const char* name;
    T type;
    eEffectsType effect;  // the hit effect seen playing (NONE: the object has none)
    int deathBlend;       // a hazard: the rider's fall its death animations choose; -1: no death
};

class Hit : public ObjectContacts, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hit, DrivingIntoTheShippedObjectPlaysItsHit) {
    const HitCase& c = GetParam();
    cPlayerController& r = Human();
    cSpawnableObject& obj = Place(r, c.type);
    // One fall per kind of hazard, none for any hazard: the fall shows which kinds the hit named.
    cAnimationManager& falls = *Main::AnimationManager;
    using Kind = Enums::eDeathAnimationType;
    falls.m_DeathAnimations.clear();
    for (Kind kind : {Kind::ISLAND, Kind::FLAT, Kind::ROUND}) falls.m_DeathAnimations.push_back({kind});
    falls.Setup();
    ASSERT_TRUE(RunUntil([&] { return Effects(obj).m_bCollisionEffectsTriggered; }, 0.8f));
    if (c.effect == eEffectsType::NONE) {
        EXPECT_EQ(Playing(obj), nullptr);
    } else {
        ASSERT_NE(Playing(obj), nullptr);
        EXPECT_EQ(Playing(obj)->m_Type, c.effect);
    }
    RunSeconds(0.5);  // through it, or dead
    EXPECT_EQ(r.IsRacing(), c.deathBlend < 0);
    if (c.deathBlend >= 0) {
        EXPECT_EQ(r.m_Character->m_Animator->GetFloat(r.ANIM_DEATH_BLEND), c.deathBlend);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Hit,
                         ::testing::Values(HitCase{"Barrel", T::BARREL_01, eEffectsType::BARREL_DESTROY, -1},
                                           HitCase{"SeaBomb", T::SEA_BOMB_01, eEffectsType::MINE_EXPLOSION, 2},
                                           HitCase{"Rock", T::ROCK_01, eEffectsType::NONE, 2},
                                           HitCase{"Barrier", T::BARRIER_01, eEffectsType::NONE, 1},
                                           HitCase{"Buoy", T::BUOY_01, eEffectsType::NONE, -1},
                                           HitCase{"Coin", T::PICKUP_GOLD_COIN_01, eEffectsType::COIN_COLLECT, -1},
                                           HitCase{"Suitcase", T::PICKUP_LUGGAGE_01, eEffectsType::LUGGAGE_DESTROY, -1},
                                           HitCase{"Pineapple", T::PICKUP_FRUIT_PINEAPPLE_01, eEffectsType::PINEAPPLE_DESTROY, -1}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(ObjectContacts, AnInvincibleRacerPlaysTheHazardsHitAndRidesOn) {
    cPlayerController& r = Human();
    r.m_bPerpetualInvincibility = true;
    cSpawnableObject& bomb = Place(r, T::SEA_BOMB_01);
    RunSeconds(0.8);
    ASSERT_NE(Playing(bomb), nullptr);
    EXPECT_TRUE(r.IsRacing());
    EXPECT_GT(Z(r), bomb.transform().position().z);
}

// ---------------------------------------------------------------- trampolines

TEST_F(ObjectContacts, TheShippedTrampolineSteersAJumpingRacerOntoItAndBouncesIt) {
    cPlayerController& r = Human();
    cSpawnableObject& obj = Place(r, T::TRAMPOLINE_01, 14);
    cTrampoline* trampoline = obj.GetComponent<cTrampoline>();
    ASSERT_NE(trampoline, nullptr);
    RunSteps(2);  // inside its approach volume
    ASSERT_EQ(r.m_TrampolinesInRange.size(), 1u);
    r.m_Rigidbody->setVelocity({0, 6, r.m_fSpeed});  // a jump
    ASSERT_TRUE(RunUntil([&] { return r.m_ApproachingTrampoline.get() == trampoline; }, 0.5f));
    ASSERT_TRUE(RunUntil([&] { return Played(r, Sound::TRAMPOLINE) > 0; }, 3));
    EXPECT_NEAR(Z(r), obj.transform().position().z, 1.6f);
    EXPECT_EQ(r.m_fTrampolineBounceHeight, 25);  // an air bounce
    // The object plays its hit and the trampoline effect.
    ASSERT_NE(Playing(obj), nullptr);
    EXPECT_EQ(Playing(obj)->m_Type, eEffectsType::TRAMPOLINE);
    EXPECT_TRUE(r.m_TrampolinesInRange.empty());
    EXPECT_EQ(r.m_ApproachingTrampoline.get(), nullptr);
}

// ---------------------------------------------------------------- rides

TEST_F(ObjectContacts, AShippedWaterslideCarriesTheRacerToItsEndAndLetsItGo) {
    cPlayerController& r = Human();
    cWaterslide& slide = *Place(r, T::WATERSLIDE_01).m_Waterslides.at(0);
    ASSERT_TRUE(RunUntil([&] { return r.m_bOnWaterslide; }, 1));
    EXPECT_TRUE(slide.m_bOnRide[0]);
    EXPECT_TRUE(r.m_Rigidbody->isKinematic());
    EXPECT_FALSE(r.m_bLandedAfterWaterslide);
    const engine::Transform& target = slide.Ride(0)->m_PlayerTarget->transform();
    RunSteps(3);
    EXPECT_LT((r.transform().position() - target.position()).magnitude(), 1e-3f);  // on the holder
    ASSERT_TRUE(RunUntil([&] { return !r.m_bOnWaterslide; }, 5));
    EXPECT_FALSE(slide.m_bOnRide[0]);
    EXPECT_FALSE(r.m_Rigidbody->isKinematic());
    EXPECT_TRUE(r.IsRacing());
}

// The submarine keeps the body off the water with gravity off; leaving a slide in it used to turn
// gravity back on, so the racer sank and, once the submarine ended under the surface, fell on.
TEST_F(ObjectContacts, ARacerLeavingAWaterslideInTheSubmarineStaysAtTheSurface) {
    cPlayerController& r = Human();
    r.SetPowerupActive(ePowerups::SUBMARINE, true);
    ASSERT_TRUE(r.IsPowerupActive(ePowerups::SUBMARINE));
    Place(r, T::WATERSLIDE_01);
    ASSERT_TRUE(RunUntil([&] { return r.m_bOnWaterslide; }, 2));
    r.UnattachFromWaterslide();  // as the slide's ride ends
    ASSERT_TRUE(r.IsPowerupActive(ePowerups::SUBMARINE));
    EXPECT_FALSE(r.m_Rigidbody->useGravity());
    float lowest = Y(r);
    ASSERT_TRUE(RunUntil([&] {
        lowest = std::min(lowest, Y(r));
        return !r.IsPowerupActive(ePowerups::SUBMARINE);
    }, 5));
    EXPECT_TRUE(r.m_Rigidbody->useGravity());
    RunFrames(60);
    lowest = std::min(lowest, Y(r));
    EXPECT_GT(lowest, -1.0f);
    EXPECT_FALSE(r.IsInAir());
    EXPECT_TRUE(r.IsRacing());
}

TEST_F(ObjectContacts, AShippedBumperHoldsTheRacerWithTheCameraPausedAndThrowsItOut) {
    cPlayerController& r = Human();
    cSpawnableObject& obj = Place(r, T::PINBALL_BUMPER_01);
    cPinballBumper& bumper = *obj.m_PinballBumpers.at(0);
    ASSERT_TRUE(RunUntil([&] { return r.m_bOnPinballBumper; }, 1));
    EXPECT_TRUE(bumper.m_bOnRide[0]);
    EXPECT_TRUE(Main::Camera->m_bGameCameraPaused);
    EXPECT_EQ(r.m_PinballBumperPlayerHolder.get(), &bumper.Ride(0)->m_PlayerTarget.get()->transform().gameObject());
    // An effect volume under the bumper above the held racer: the bumper's impact plays where the
    // ray from the racer meets the volume.
    engine::GameObject* body = &Effects(obj).gameObject();
    const engine::Vector3 at = r.transform().position() + engine::Vector3{0, 3, 0};
    engine::GameObject* volume = Volume("Collision_PinballBumperEffect", at, {2, 2, 2}, body);
    r.OnTriggerEnter(*volume->GetComponent<engine::BoxCollider>());
    ASSERT_NE(Playing(obj), nullptr);
    EXPECT_EQ(Playing(obj)->m_Type, eEffectsType::PINBALL_BUMPER_IMPACT);
    EXPECT_NEAR(Playing(obj)->transform().position().y, at.y - 1, 0.05f);  // the volume's near face
    EXPECT_EQ(Played(r, Sound::PINBALL_BUMPER), 1);
    // The ride's end throws the racer out with the bumper's jump and boost.
    ASSERT_TRUE(RunUntil([&] { return !r.m_bOnPinballBumper; }, 2));
    EXPECT_FALSE(Main::Camera->m_bGameCameraPaused);
    EXPECT_FALSE(r.m_Rigidbody->isKinematic());
    EXPECT_FALSE(r.m_fSpeedBoosts.empty());
}

// ---------------------------------------------------------------- slalom glows

TEST_F(ObjectContacts, TheHumansSlalomRunLightsEachNextGateAndPutsEveryGlowOut) {
    cPlayerController& r = Human();
    const int lent = Main::EffectsManager->LentCount();
    cSlalomGate& first = *Place(r, T::SLALOM_GATE_01, 6).GetComponent<cSlalomGate>();
    cSlalomGate& second = *Place(r, T::SLALOM_GATE_02, 12).GetComponent<cSlalomGate>();
    cSlalomGate& finish = *Place(r, T::SLALOM_FINISH_GATE_01, 18).GetComponent<cSlalomGate>();
    // A glow is lit while its particles are emitting (once put out they fade before it goes back).
    auto lit = [](const cSlalomGate& g) {
        const cEffect* glow = g.m_GlowEffect.get();
        return glow && std::any_of(glow->m_ParticleSystems.begin(), glow->m_ParticleSystems.end(),
                                   [](const auto& p) { return p && p->isPlaying(); });
    };
    ASSERT_TRUE(RunUntil([&] { return r.m_NextSlalomGate.get() != nullptr; }, 1));
    EXPECT_EQ(r.m_NextSlalomGate.get(), second.GetComponent<cSpawnableObject>());
    EXPECT_TRUE(lit(second));
    EXPECT_FALSE(lit(first) || lit(finish));
    ASSERT_TRUE(RunUntil([&] { return lit(finish); }, 1));
    EXPECT_FALSE(lit(second));
    const int coins = Race().m_nCoins;
    ASSERT_TRUE(RunUntil([&] { return r.m_NextSlalomGate.get() == nullptr; }, 1));
    EXPECT_EQ(Race().m_nCoins - coins, 50);
    EXPECT_FALSE(lit(first) || lit(second) || lit(finish));
    // Every glow goes back to its pool once its particles have died.
    EXPECT_TRUE(RunUntil([&] { return Main::EffectsManager->LentCount() == lent; }, 5));
}

TEST_F(ObjectContacts, AnAIRacersSlalomLightsNoGate) {
    cPlayerController& ai = Opponent(eAIPlayers::AI_1);
    Place(ai, T::SLALOM_GATE_01, 6);
    cSlalomGate& next = *Place(ai, T::SLALOM_GATE_02, 12).GetComponent<cSlalomGate>();
    ASSERT_TRUE(RunUntil([&] { return ai.m_NextSlalomGate.get() != nullptr; }, 1));
    EXPECT_EQ(next.m_GlowEffect.get(), nullptr);
}

// ---------------------------------------------------------------- the island change

TEST_F(ObjectContacts, TheHumanDrivingThroughTheTunnelsTriggersChangesTheIsland) {
    cPlayerController& human = Human();
    human.m_bPerpetualInvincibility = true;
    cTrackManager& track = *Main::TrackManager;
    track.m_BossIsland = Enums::eIsland::SELVA;
    track.m_CurrentBossStage = Stage::APPROACHING;
    const auto island = Main::SaveDataPlayer()->IslandSelected();
    ASSERT_NE(Tunnel(human), nullptr);
    testing_support::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return track.m_CurrentBossStage != Stage::APPROACHING; }, 1.5f));
    EXPECT_EQ(track.m_CurrentBossStage, Stage::RESPAWNING);
    EXPECT_EQ(static_cast<int>(Main::SaveDataPlayer()->IslandSelected()), static_cast<int>(island) + 1);
    ASSERT_TRUE(RunUntil([&] { return track.m_CurrentBossStage != Stage::RESPAWNING; }, 4));
    EXPECT_EQ(track.m_CurrentBossStage, Stage::FADING);
    EXPECT_FALSE(log.Contains("outside the"));  // no trigger met twice, none out of its stage
}

TEST_F(ObjectContacts, AnAIRacerThroughTheTunnelsTriggersLeavesTheTransitionAlone) {
    cPlayerController& ai = Opponent(eAIPlayers::AI_2);
    // The human far behind, nowhere near the tunnel.
    Human().transform().setPosition({Human().transform().position().x, 0, Z(ai) - 200});
    cTrackManager& track = *Main::TrackManager;
    track.m_BossIsland = Enums::eIsland::SELVA;
    track.m_CurrentBossStage = Stage::APPROACHING;
    engine::GameObject* tunnel = Tunnel(ai);
    ASSERT_NE(tunnel, nullptr);
    RunSeconds(3.5);
    EXPECT_GT(Z(ai), tunnel->transform().position().z + 10);  // past both triggers
    EXPECT_EQ(track.m_CurrentBossStage, Stage::APPROACHING);
}

// ---------------------------------------------------------------- jigsaw pieces

class JigsawPieces : public ObjectContacts {
protected:
    void SetUp() override {
        ObjectContacts::SetUp();
        Open(true);
        cTrackManager::eachDiatance = 0;
    }
    void TearDown() override {
        Open(false);
        ObjectContacts::TearDown();
    }
    // The Double Day window around the clock's now (or no window).
    static void Open(bool open) {
        auto& data = TessarSingleton<TessarDoubleDayData>::Instance();
        const engine::DateTime now = engine::Clock::Now();
        const std::int64_t day = 864'000'000'000LL;
        data.StartTime = open ? engine::DateTime::FromTicksClamped(now.Ticks() - day) : engine::DateTime();
        data.EndTime = open ? engine::DateTime::FromTicksClamped(now.Ticks() + day) : engine::DateTime();
    }
    // A fruit in the racer's lane, dressed as a jigsaw piece of the kind.
    static cSpawnableObject& Piece(const cPlayerController& r, cTrackManager::JigsawType kind) {
        cSpawnableObject& piece = Place(r, T::PICKUP_FRUIT_ORANGE_01);
        Main::TrackManager->ApplyJigsawRule(piece);
        EXPECT_EQ(piece.gameObject().name(), "Jigsaw");
        Main::TrackManager->jigsawType = kind;
        return piece;
    }
};

TEST_F(JigsawPieces, TheHumanTakingAPieceStoresTheTracksKindUnderItsKey) {
    cPlayerController& r = Human();
    engine::PlayerPrefs::DeleteKey(cTrackManager::saveJigsawBKey);
    cSpawnableObject& piece = Piece(r, cTrackManager::JigsawType::B);
    RunSeconds(0.8);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(cTrackManager::saveJigsawBKey), 2);
    for (const char* other : {cTrackManager::saveJigsawAKey, cTrackManager::saveJigsawCKey, cTrackManager::saveJigsawDKey})
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(other)) << other;
    // Then the pickup its type says: the fruit breaks.
    EXPECT_TRUE(Effects(piece).m_bCollisionEffectsTriggered);
    EXPECT_EQ(Played(r, Sound::FRUIT), 1);
}

TEST_F(JigsawPieces, AnAIRacerTouchingAPieceIsRefusedAndLeavesItInPlace) {
    cPlayerController& ai = Opponent(eAIPlayers::AI_1);
    testing_support::LogCapture log;
    cSpawnableObject& piece = Piece(ai, cTrackManager::JigsawType::C);
    RunSeconds(0.8);
    EXPECT_TRUE(log.Contains("AI不能吃拼图碎片"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(cTrackManager::saveJigsawCKey));
    EXPECT_FALSE(Effects(piece).m_bCollisionEffectsTriggered);
    EXPECT_EQ(Played(ai, Sound::FRUIT), 0);
}

}  // namespace
