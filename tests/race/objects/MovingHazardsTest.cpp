// Moving hazards and markers: shipped moving hazards breaking what they run into under the
// physics, growing hazards, the ferris wheel, the slalom glows and the start line.
#include <gtest/gtest.h>

#include <cmath>

#include "core/flow/cGameManager.h"
#include "engine/objects/GameObject.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Texture.h"
#include "presentation/scenery/cTextureGenerationManager.h"
#include "race/types/cRaceTypeManager.h"
#include "race/objects/cStartLine.h"
#include "race/objects/cExpandableHazard.h"
#include "race/objects/cFerrisWheel.h"
#include "race/objects/cMovingObject.h"
#include "race/objects/cSlalomGate.h"
#include "race/track/cSpawnableObject.h"
#include "tests/support/LogCapture.h"
#include "tests/race/objects/TrackObjectsFixture.h"

using namespace track_test;
using T = eObjectTypes;

namespace {

class Hazards : public TrackObjectsFixture {
protected:
    void SetUp() override {
        TrackObjectsFixture::SetUp();
        BuildObjects();
        PlaceRacers(0);
    }
    static cSpawnableObject& Place(T type, engine::Vector3 at) { return *Track().SpawnFurniturePiece(type, at); }
    static bool SameRotation(engine::Quaternion a, engine::Vector3 euler) {
        const engine::Quaternion b = engine::Quaternion::Euler(euler);
        return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 0.9999f;
    }
    static bool Hit(cSpawnableObject& obj) { return obj.m_FurnitureEffects.at(0)->m_bCollisionEffectsTriggered; }
};

}  // namespace

TEST_F(Hazards, AMovingObjectBreaksWhatItCanBreakAndBreaksUpOnWhatItCannot) {
    // MOVING_HAZARD_01 moves at 1.5 a second across the track, +x.
    cSpawnableObject& boat = Place(T::MOVING_HAZARD_01, {-6, 0, 50});
    cSpawnableObject& crate = Place(T::CRATES_01, {-2, 0, 50});
    cSpawnableObject& rock = Place(T::ROCK_02, {4, 0, 50});
    // Placed before the countdown ends, it waits.
    EXPECT_FALSE(boat.m_MovingObject->m_bActive);
    RunSeconds(1);
    EXPECT_EQ(boat.transform().localPosition().x, -6);
    Track().MovingObjects(true);
    RunSeconds(2.5);
    EXPECT_TRUE(Hit(crate));
    EXPECT_FALSE(crate.m_bCollidersEnabled);
    EXPECT_FALSE(Hit(boat));
    RunSeconds(3);
    EXPECT_TRUE(Hit(boat));
    EXPECT_FALSE(Hit(rock));
}

TEST_F(Hazards, AGrowingHazardGrowsAlongItsCurveAndSwitchesItselfOffWhenGrown) {
    engine::GameObject* g = Make(R"({"name": "Wave", "active": false, "components": [{"type": "cExpandableHazard",
      "fields": {"m_StartScale": [1, 1, 1], "m_TargetScale": [5, 1, 3], "m_fExpandTime": 1,
      "m_ScaleMultiplier": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}}}]})");
    cExpandableHazard& wave = *g->GetComponent<cExpandableHazard>();
    g->SetActive(true);
    RunSeconds(0.5);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_NEAR(g->transform().localScale().x, 3, 0.1f);
    RunSeconds(0.5);  // frames of 1/60 s add up to just under 1 s: one more reaches it
    EXPECT_TRUE(g->activeSelf());
    RunFrames(1);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(wave.m_Scale, (engine::Vector3{5, 1, 3}));
    // No expand time: full grown and off in its first frame.
    wave.m_fExpandTime = 0;
    g->SetActive(true);
    EXPECT_EQ(g->transform().localScale(), engine::Vector3::one());
    RunFrames(1);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(wave.m_Scale, (engine::Vector3{5, 1, 3}));
}

TEST_F(Hazards, TheFerrisWheelTurnsOncePerAnimationTimeWithItsCarsUpright) {
    engine::GameObject* g = Make(R"({"name": "Wheel", "components": [{"type": "cFerrisWheel", "fields":
      {"m_MainHolder": "Wheel", "m_AnimatedObjects": ["Wheel/Car1", "Wheel/Car2"], "m_fAnimationTime": 10}}],
      "children": [{"name": "Wheel", "children": [{"name": "Car1"}, {"name": "Car2"}]}]})");
    cFerrisWheel& wheel = *g->GetComponent<cFerrisWheel>();
    RunSeconds(2.5);
    EXPECT_NEAR(wheel.m_LocalRotation.x, 270, 0.05f);
    const engine::Transform& holder = *g->transform().Find("Wheel");
    const engine::Transform& car = *g->transform().Find("Wheel/Car1");
    EXPECT_TRUE(SameRotation(holder.localRotation(), {270, 0, 0}));
    EXPECT_TRUE(SameRotation(car.localRotation(), {90, 0, 0}));
    // A whole turn and more wraps into 0..360.
    RunSeconds(10);
    EXPECT_GE(wheel.m_LocalRotation.x, 0);
    EXPECT_LT(wheel.m_LocalRotation.x, 360);
    // Low quality removes a car: the wheel drops it.
    wheel.OnDestroyingObjectsForLowQuality({&car.gameObject()});
    EXPECT_EQ(wheel.m_AnimatedObjects.size(), 1u);
    // Without cars it logs and stands still; a non-positive time also stands still.
    testing_support::LogCapture log;
    engine::GameObject* bare = Make(R"({"name": "Bare", "components": [{"type": "cFerrisWheel"}]})");
    EXPECT_EQ(log.Count("Ferris wheel -> animations list is empty..."), 1);
    EXPECT_FALSE(bare->GetComponent<cFerrisWheel>()->enabled());
    wheel.m_fAnimationTime = 0;
    const float x = wheel.m_LocalRotation.x;
    RunSeconds(1);
    EXPECT_EQ(wheel.m_LocalRotation.x, x);
}

TEST_F(Hazards, EveryGlowOfASlalomRunGoesBackToItsPool) {
    std::vector<cSlalomGate*> gates;
    for (int i = 0; i < 4; ++i)
        gates.push_back(Place(i == 3 ? T::SLALOM_FINISH_GATE_01 : T::SLALOM_GATE_01, {0, 0, 30.0f + 10 * i}).GetComponent<cSlalomGate>());
    // A gate shown twice gives its first glow back at once.
    gates[0]->ShowGlow();
    gates[0]->ShowGlow();
    EXPECT_EQ(EffectsOut(), 1);
    // The racer shows the next gate's glow and hides it when passing; the stopped glow stays
    // held while its particles live and goes back once they have died.
    for (cSlalomGate* gate : gates) {
        gate->ShowGlow();
        EXPECT_TRUE(gate->m_GlowEffect->IsAlive());
        gate->HideGlow();
        RunFrames(1);
        ASSERT_NE(gate->m_GlowEffect.get(), nullptr);
        EXPECT_TRUE(gate->m_GlowEffect->IsAlive());
        for (const auto& system : gate->m_GlowEffect->m_ParticleSystems) EXPECT_FALSE(system->isPlaying());
        RunSeconds(5);
        EXPECT_EQ(gate->m_GlowEffect.get(), nullptr);
    }
    EXPECT_EQ(EffectsOut(), 0);
    // A glow still shown when an ordinary gate despawns goes back with it.
    gates[1]->ShowGlow();
    Track().ClearTrack();
    EXPECT_EQ(EffectsOut(), 0);
}

namespace {

struct FlagCase {
    const char* name;
    Enums::eRaceTypes type;
    const char* texture;
    engine::Vector2 tiling;
    const char* nameTexture;
    bool banner;
};

class StartLines : public Hazards, public testing::WithParamInterface<FlagCase> {
protected:
    // The game in race preparation, without its flow: the start line only reads the state.
    static void GameState(cGameManager::eState state) {
        auto* g = engine::GameObject::Create("Game");
        g->SetActive(false);
        Main::GameManager = g->AddComponent<cGameManager>();
        Main::GameManager->m_State = state;
    }
    // The name of the texture the renderer's property block sets ("" for a null one).
    static std::optional<std::string> Flag(const cStartLine& line, const std::string& property) {
        engine::MaterialPropertyBlock block;
        line.m_Renderer->GetPropertyBlock(block);
        const auto texture = block.GetTexture(property);
        if (!texture) return std::nullopt;
        return *texture ? (*texture)->name() : std::string();
    }
};

}  // namespace

TEST_P(StartLines, TheStartLineWearsTheRaceTypesFlagAndBanner) {
    const FlagCase& c = GetParam();
    cRaceType giant;
    giant.m_Type = Enums::eRaceTypes::GIANT;
    giant.m_ChequeredFlagTexture = "Textures/StartLine";  // any texture resource serves as the type's flag
    giant.m_ChequeredFlagTint = {1, 0.5f, 0, 1};
    giant.m_ChequeredFlagTile = {2, 1};
    Race().GetComponent<cRaceTypeManager>()->m_RaceTypes = {giant};
    auto* names = engine::GameObject::Create("Names")->AddComponent<cTextureGenerationManager>();
    names->m_RaceNameTextures = {std::make_shared<engine::Texture>("Name_GIANT", 64, 16), std::make_shared<engine::Texture>("Name_SMALL", 64, 16)};
    SetRaceType(Player(), c.type);
    GameState(cGameManager::LEVEL_STARTING);
    cSpawnableObject& obj = Place(T::START_LINE_01, {0, 0, 10});
    cStartLine& line = *obj.GetComponentInChildren<cStartLine>();
    EXPECT_EQ(Flag(line, "_RaceTypeBackground"), std::optional<std::string>(c.texture));
    EXPECT_EQ(line.m_ChequeredFlagMaterial->GetTextureScale("_RaceTypeBackground"), c.tiling);
    EXPECT_EQ(Flag(line, "_RenderedText"), c.nameTexture ? std::optional<std::string>(c.nameTexture) : std::nullopt);
    EXPECT_EQ(line.m_Effect.get() != nullptr, c.banner);
    if (c.banner) {
        EXPECT_EQ(line.m_Effect->m_Type, eEffectsType::RACE_TYPE_BANNER_RUKO);
        EXPECT_EQ(line.m_Effect->transform().parent()->gameObject().name(), "Banner");
    }
    // Back to its pool, it gives its banner back.
    Track().ClearTrack();
    EXPECT_EQ(EffectsOut(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartLines,
    testing::Values(FlagCase{"Normal", Enums::eRaceTypes::NORMAL, "ChequeredFlag", {1, 1}, nullptr, false},
                    FlagCase{"GiantWithItsRecord", Enums::eRaceTypes::GIANT, "StartLine", {2, 1}, "Name_GIANT", true},
                    FlagCase{"SmallWithoutARecord", Enums::eRaceTypes::SMALL, "ChequeredFlag", {1, 1}, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartLines, AStartLineIsNotDressedOnTheTitleScreenOrWithoutItsFlagMaterial) {
    SetRaceType(Player(), Enums::eRaceTypes::GIANT);
    GameState(cGameManager::TITLE_SCREEN);
    cStartLine& line = *Place(T::START_LINE_01, {0, 0, 10}).GetComponentInChildren<cStartLine>();
    EXPECT_EQ(Flag(line, "_RaceTypeBackground"), std::nullopt);
    EXPECT_EQ(line.m_Effect.get(), nullptr);
    testing_support::LogCapture log;
    Make(R"({"name": "Bare", "components": [{"type": "MeshRenderer", "fields": {"m_Materials": ["StartLine"]}},
      {"type": "cStartLine"}]})");
    EXPECT_EQ(log.Count("needs a renderer with two materials"), 1);
}
