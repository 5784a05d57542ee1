// The brain's decision in small synthetic scenes with exact expected targets, its misses, and
// what it does with missing data and degenerate input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/race/ai/AIScene.h"
#include "engine/objects/Time.h"
#include "race/cRaceManager.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace ai_scene;
using engine::Vector2;
using engine::Vector3;
using N = eAINav;

constexpr float H = 4.5f;  // half the track width

struct SceneCase {
    const char* name;
    float racerX;
    std::vector<sBox> boxes;
    Enums::eJetskiAbilities ability;
    float targetX, targetZ;
    std::vector<Vector2> zones;
};

class AIRacerScenes : public AIScene, public testing::WithParamInterface<SceneCase> {};

// The racer's box is x racerX ± 0.5, z -1..1; its half width with the safety margin is 0.9. At
// speed 20 and sideways speed 10 a hazard 20 ahead leaves 0.95 s to move 9.5 sideways, so the
// racer can always get past either side: the blocked interval is the hazard widened by 0.9.
TEST_P(AIRacerScenes, AimAtTheExpectedPoint) {
    const SceneCase& c = GetParam();
    PlaceRacer(c.racerX);
    racer->m_JetskiAbility = c.ability;
    Decide(c.boxes);
    EXPECT_NEAR(brain->m_Target.x, c.targetX, 1e-4f);
    EXPECT_NEAR(brain->m_Target.z, c.targetZ, 1e-4f);
    ASSERT_EQ(brain->m_FreeZones.size(), c.zones.size());
    for (size_t i = 0; i < c.zones.size(); ++i) {
        EXPECT_NEAR(brain->m_FreeZones[i].x, c.zones[i].x, 1e-4f) << "zone " << i;
        EXPECT_NEAR(brain->m_FreeZones[i].y, c.zones[i].y, 1e-4f) << "zone " << i;
    }
}

const sBox kCoin{N::REWARD, {1.75f, 0, 2}, {2.25f, 1, 3}, eObjectTypes::PICKUP_GOLD_COIN_01};
const sBox kSubmarine{N::POWERUP, {-2.5f, 0, 5}, {-1.5f, 1, 6}, eObjectTypes::POWERUP_SUBMARINE_01};
const sBox kBanana{N::REWARD, {1.75f, 0, 5}, {2.25f, 1, 6}, eObjectTypes::PICKUP_FRUIT_BANANA_01};

INSTANTIATE_TEST_SUITE_P(
    Table, AIRacerScenes,
    testing::Values(
        // Nothing on screen: the whole width is free; the aim is its middle, the danger distance ahead.
        SceneCase{"EmptyScreen", 1, {}, Enums::eJetskiAbilities::NONE, 0, 3, {{-H, H}}},
        // A wall with one gap between x 1 and 3.5: the gap less the racer's half width each side.
        SceneCase{"WallWithOneGap", 0,
                  {{N::HAZARD_INDESTRUCTIBLE, {-4.5f, 0, 20}, {1, 1.5f, 21}},
                   {N::HAZARD_INDESTRUCTIBLE, {3.5f, 0, 20}, {4.5f, 1.5f, 21}}},
                  Enums::eJetskiAbilities::NONE, 2.25f, 24, {{1.9f, 2.6f}}},
        // Crates over the whole width close every gap, so only the deadly rock counts.
        SceneCase{"FullWidthWallOnlyDeadlyCount", 0.3f,
                  {{N::HAZARD_DESTRUCTABLE, {-4.5f, 0, 20}, {4.5f, 1, 21}},
                   {N::HAZARD_INDESTRUCTIBLE, {-1, 0, 20}, {1, 2, 21}}},
                  Enums::eJetskiAbilities::NONE, 3.2f, 24, {{-H, -1.9f}, {1.9f, H}}},
        // A ramp before a full-width barrier opens a zone over the ramp; the ramp is also the
        // reward wanted, so the racer, off to the side, aims at its centre.
        SceneCase{"RampAhead", 3,
                  {{N::RAMP, {-1.5f, 0, 10}, {1.5f, 1, 14}, eObjectTypes::RAMP_SMALL_01},
                   {N::HAZARD_INDESTRUCTIBLE, {-4.5f, 0, 14}, {4.5f, 2, 15}}},
                  Enums::eJetskiAbilities::NONE, 0, 10, {{-0.6f, 0.6f}}},
        // A submarine 5 ahead is a priority reward and beats a coin 2 ahead.
        SceneCase{"SubmarineBeyondACoin", 0, {kCoin, kSubmarine}, Enums::eJetskiAbilities::NONE, -2, 5, {{-H, H}}},
        // Fruit needs MELON_LOVER (or SCAVENGER): without it the racer does not chase it.
        SceneCase{"FruitWithoutTheAbility", 0, {kBanana}, Enums::eJetskiAbilities::NONE, 0, 3, {{-H, H}}},
        SceneCase{"FruitWithTheAbility", 0, {kBanana}, Enums::eJetskiAbilities::MELON_LOVER, 2, 5, {{-H, H}}},
        SceneCase{"FruitForAScavenger", 0, {kBanana}, Enums::eJetskiAbilities::SCAVENGER, 2, 5, {{-H, H}}},
        // A hazard that cannot be reached sideways before it is passed is no hazard.
        SceneCase{"OutOfReachSideways", -4,
                  {{N::HAZARD_INDESTRUCTIBLE, {3, 0, 2}, {4, 1, 3}}}, Enums::eJetskiAbilities::NONE, 0, 3, {{-H, H}}},
        // A hazard above the racer (a walkway) is no hazard either.
        SceneCase{"AboveTheRacer", 0,
                  {{N::HAZARD_INDESTRUCTIBLE, {-4.5f, 3, 20}, {4.5f, 4, 21}}}, Enums::eJetskiAbilities::NONE, 0, 3, {{-H, H}}}),
    [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

TEST_F(AIScene, ACompletelyClosedTrackKeepsTheTarget) {
    // Even the deadly hazards close every gap and no reward is wanted: the target stays.
    brain->m_Target = {1.5f, 0.5f, 7};
    Decide({{N::HAZARD_INDESTRUCTIBLE, {-4.5f, 0, 20}, {4.5f, 2, 21}}});
    EXPECT_TRUE(brain->m_FreeZones.empty());
    EXPECT_EQ(brain->m_Target.x, 1.5f);
    EXPECT_EQ(brain->m_Target.z, 7);
}

TEST_F(AIScene, HazardsBeyondTheFirstGroupWaitForTheirTurn) {
    Decide({{N::HAZARD_INDESTRUCTIBLE, {-4.5f, 0, 20}, {0, 1, 21}},
            {N::HAZARD_INDESTRUCTIBLE, {0, 0, 23}, {4.5f, 1, 24}},      // within 3 of the first: same group
            {N::HAZARD_INDESTRUCTIBLE, {-4.5f, 0, 40}, {4.5f, 1, 41}}});  // a later group
    EXPECT_EQ(brain->m_HazardsInRange.size(), 2u);
    EXPECT_EQ(brain->ClosestHazard().owner.get(), objects[0]);
    EXPECT_EQ(brain->FurthestHazard().owner.get(), objects[1]);
}

TEST_F(AIScene, TheSmoothedAimMovesFastNearObjectsAndSlowlyFarFromThem) {
    RunFrames(1);
    const float dt = engine::Time::deltaTime();
    ASSERT_GT(dt, 0);
    // No hazard: the closest z counts as 0, behind the racer's front, so the fastest rate.
    PlaceRacer(2);
    Vector3 aim = Decide({});
    EXPECT_NEAR(aim.x, 2 - 15 * dt, 1e-4f);
    EXPECT_EQ(aim.y, 0.5f);
    EXPECT_EQ(aim.z, 3);
    // A hazard 30 or more ahead of the racer's front: a tenth of the rate.
    PlaceRacer(2);
    aim = Decide({{N::HAZARD_INDESTRUCTIBLE, {-4.5f, 0, 40}, {-3, 1, 41}}});
    EXPECT_NEAR(aim.x, 2 - 1.5f * dt, 1e-4f);
}

TEST_F(AIScene, ANewGroupOfHazardsDrawsANewZoneOffset) {
    brain->m_bNoRandomness = false;
    Decide({{N::HAZARD_INDESTRUCTIBLE, {-1, 0, 20}, {1, 1, 21}}});
    const float first = brain->m_fHazardOffset;
    EXPECT_EQ(brain->m_PreviousSet.owner.get(), objects[0]);
    // The same group again: no new draw.
    brain->m_fHazardOffset = 0.25f;
    brain->DecideTarget(20);
    EXPECT_EQ(brain->m_fHazardOffset, 0.25f);
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 1.0f);
}

// ---------------------------------------------------------------- misses

TEST_F(AIScene, MissesFollowProbabilityOffsetAndProgress) {
    brain->SetAIData(FlatAIData(0));
    brain->EditAIData().m_IndestructibleHazardIgnoreVariation = engine::AnimationCurve::Linear(0, 0, 1, 1);
    cSpawnableObject* rock = AddObject({N::HAZARD_INDESTRUCTIBLE, {-1, 0, 125}, {1, 1, 126}});
    rock->m_fMissValue = {0.3f, 0.3f, 0.3f};
    const sFastBounds box({-1, 0, 125}, {1, 1, 126}, rock, 0, 1);
    // Half way along the track the curve gives 0.5: (0.4 + 0.3) x 0.5 = 0.35 > 0.3.
    brain->EditAIData().m_fIndestructibleHazardIgnoreProbability = 0.4f;
    brain->m_fIndestructibleHazardIgnoreOffset = 0.3f;
    EXPECT_TRUE(brain->IsIgnored(box));
    brain->m_fIndestructibleHazardIgnoreOffset = 0.1f;  // 0.25
    EXPECT_FALSE(brain->IsIgnored(box));
    // A ramp uses the indestructible values; a finish line is never ignored.
    rock->m_AiNavType = N::RAMP;
    brain->m_fIndestructibleHazardIgnoreOffset = 0.3f;
    EXPECT_TRUE(brain->IsIgnored(box));
    rock->m_AiNavType = N::FINISH_LINE;
    EXPECT_FALSE(brain->IsIgnored(box));
    // The miss-chance class of the placement wins over the object's own class.
    rock->m_AiMissChanceType = N::HAZARD_INDESTRUCTIBLE;
    EXPECT_TRUE(brain->IsIgnored(box));
}

TEST_F(AIScene, InABossRaceOnlyTheOffsetsCanMakeTheAIMiss) {
    auto* race = engine::GameObject::Create("Race")->AddComponent<cRaceManager>();
    race->m_ActiveBossRace = Enums::eIsland::PIMLO;
    brain->SetAIData(FlatAIData(1));
    cSpawnableObject* crate = AddObject({N::HAZARD_DESTRUCTABLE, {-1, 0, 20}, {1, 1, 21}});
    crate->m_fMissValue = {0.05f, 0.05f, 0.05f};
    const sFastBounds box({-1, 0, 20}, {1, 1, 21}, crate, 0, 1);
    EXPECT_EQ(brain->AIData().GetDestructibleHazardIgnoreProbability(), 0);
    EXPECT_FALSE(brain->IsIgnored(box));
    brain->m_fDestructibleHazardIgnoreOffset = 0.1f;
    EXPECT_TRUE(brain->IsIgnored(box));
    race->m_ActiveBossRace = Enums::eIsland::NONE;
    EXPECT_EQ(brain->AIData().GetDestructibleHazardIgnoreProbability(), 1);
}

TEST_F(AIScene, EachObjectDrawsItsMissValueOncePerRacer) {
    brain->SetAIData(FlatAIData(0.5f));
    cSpawnableObject* crate = AddObject({N::HAZARD_DESTRUCTABLE, {-1, 0, 20}, {1, 1, 21}});
    const sFastBounds box({-1, 0, 20}, {1, 1, 21}, crate, 0, 1);
    const bool first = brain->IsIgnored(box);
    const float drawn = crate->m_fMissValue[0];
    for (int i = 0; i < 5; ++i) EXPECT_EQ(brain->IsIgnored(box), first);
    EXPECT_EQ(crate->m_fMissValue[0], drawn);
    EXPECT_EQ(crate->m_fMissValue[1], -1);  // AI_2 has not looked at it
}

TEST_F(AIScene, ADecisionKeptForABoxIsMadeAgainOnceWhatDecidesItChanges) {
    cSpawnableObject* rock = AddObject({N::HAZARD_INDESTRUCTIBLE, {-1, 0, 20}, {1, 1, 21}});
    rock->m_fMissValue = {0.5f, 0.5f, 0.5f};
    Classify();
    // The same box every frame; whether it is seen follows the data, the offsets and the class.
    auto seen = [&] {
        brain->DecideTarget(20);
        return brain->m_HazardsInRange.size() == 1;
    };
    EXPECT_TRUE(seen());
    brain->EditAIData().m_fIndestructibleHazardIgnoreProbability = 1;
    EXPECT_FALSE(seen());
    brain->EditAIData().m_fIndestructibleHazardIgnoreProbability = 0;
    EXPECT_TRUE(seen());
    brain->EditAIData().m_IndestructibleHazardIgnoreVariation = engine::AnimationCurve::Constant(0, 1, 0);
    brain->m_fIndestructibleHazardIgnoreOffset = 1;
    EXPECT_TRUE(seen());  // scaled by a curve of 0
    brain->EditAIData().m_IndestructibleHazardIgnoreVariation = engine::AnimationCurve::Constant(0, 1, 1);
    EXPECT_FALSE(seen());
    brain->m_fIndestructibleHazardIgnoreOffset = 0;
    EXPECT_TRUE(seen());
    brain->EditAIData().m_fWobbleHazardIgnoreProbability = 1;
    EXPECT_TRUE(seen());
    // Data set as a whole is looked at again too.
    sAIData data = brain->AIData();
    data.m_fIndestructibleHazardIgnoreProbability = 1;
    brain->SetAIData(data);
    EXPECT_FALSE(seen());
    data.m_fIndestructibleHazardIgnoreProbability = 0;
    brain->SetAIData(data);
    EXPECT_TRUE(seen());
    // A new placement, in place and as a wobble hazard, draws a new miss value when its box is
    // looked at again.
    rock->Spawn(rock->transform().localPosition(), N::HAZARD_WOBBLE);
    Classify();
    EXPECT_FALSE(seen());
    EXPECT_GE(rock->m_fMissValue[0], 0);
    EXPECT_NE(rock->m_fMissValue[0], 0.5f);
}

// ---------------------------------------------------------------- faults

TEST_F(AIScene, MissingAIDataIsALogLineAndNoDecision) {
    testing_support::LogCapture log;
    brain->SetAIData(sAIData{});  // no curves at all
    const Vector3 aim = Decide({{N::HAZARD_INDESTRUCTIBLE, {-1, 0, 20}, {1, 1, 21}}});
    EXPECT_TRUE(std::isfinite(aim.x));
    EXPECT_EQ(log.Count("Missing AI data"), 1);  // once until the next reset
    // Only the curve of one branch missing: that branch decides nothing, the others still do.
    log.Clear();
    brain->SetAIData(FlatAIData(1));
    brain->EditAIData().m_RewardIgnoreVariation = engine::AnimationCurve();
    brain->Reset(0, 0, 0, 0, 0, 0, 0);
    cSpawnableObject* coin = AddObject(kCoin);
    objects[0]->m_fMissValue = {0.5f, 0.5f, 0.5f};
    EXPECT_FALSE(brain->IsIgnored({kCoin.min, kCoin.max, coin, 0, 1}));
    EXPECT_TRUE(log.Contains("Missing AI data"));
    EXPECT_TRUE(brain->IsIgnored({{-1, 0, 20}, {1, 1, 21}, objects[0], 0, 1}));
}

TEST_F(AIScene, AStandingRacerAndAZeroLengthTrackDivideByASmallMinimum) {
    InitializeBrain(0, 0);
    const Vector3 aim = Decide({{N::HAZARD_INDESTRUCTIBLE, {-1, 0, 20}, {1, 1, 21}}}, 0);
    EXPECT_TRUE(std::isfinite(brain->m_fInverseTrackLength));
    EXPECT_TRUE(std::isfinite(brain->m_fInverseHorizontalSpeed));
    EXPECT_TRUE(std::isfinite(brain->m_fInverseForwardSpeed));
    EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.z));
}

TEST_F(AIScene, ANonFiniteTargetKeepsTheLastTarget) {
    brain->m_Target = {1, 0.5f, 9};
    // A box with a non-finite far edge (a broken object) would put the aim at a non-finite z.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    cSpawnableObject* broken = AddObject({N::HAZARD_INDESTRUCTIBLE, {-1, 0, 20}, {1, 1, 21}});
    manager->m_OnscreenHazards->push_back(sFastBounds({-1, 0, 20}, {1, 1, nan}, broken, 0, 1));
    const Vector3 aim = brain->DecideTarget(20);
    EXPECT_EQ(brain->m_Target.x, 1);
    EXPECT_EQ(brain->m_Target.z, 9);
    EXPECT_TRUE(std::isfinite(aim.x) && std::isfinite(aim.z));
}

TEST_F(AIScene, BoxesNameTheirOwnerAndTheirPlaceAmongItsBoxes) {
    cSpawnableObject* rock = AddObject({N::HAZARD_INDESTRUCTIBLE, {-1, 0, 20}, {1, 1, 21}});
    EXPECT_EQ(sFastBounds({}, {}, rock, 0, 1).ToString(), rock->gameObject().name());
    EXPECT_EQ(sFastBounds({}, {}, rock, 1, 3).ToString(), rock->gameObject().name() + " #2/3");
    EXPECT_EQ(sFastBounds().GetNavType(), N::NONE);
    EXPECT_EQ(sFastBounds().GetMissChanceType(), N::NONE);
}

}  // namespace
