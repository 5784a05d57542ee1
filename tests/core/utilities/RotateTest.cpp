// The small scene component that spins its object about its forward axis.
#include <gtest/gtest.h>

#include <cmath>

#include "core/utilities/Rotate.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "tests/support/WorldFixture.h"

namespace {

class RotateTest : public testing_support::WorldFixture {};

engine::Vector3 Forward(const engine::Transform& t) { return t.forward(); }

}  // namespace

TEST_F(RotateTest, TurnsAboutItsOwnForwardAxisByScaledTime) {
    // The authored quarter turn moves forward off its default direction, so a spin about the wrong
    // axis would show up as a change in forward.
    auto* g = engine::Prefab::Instantiate(nlohmann::json::parse(
        R"({"name": "Spinner", "rotation": [0, 90, 0], "components": [{"type": "Rotate", "fields": {"speed": 90}}]})"));
    ASSERT_NE(g, nullptr);
    // Both axes are saved by value before any time runs, because the checks compare directions
    // across the turn.
    const engine::Vector3 forwardBefore = Forward(g->transform());
    const engine::Vector3 upBefore = g->transform().up();
    // At a speed of 90, one second makes a quarter turn.
    RunSeconds(1.0);

    // A quarter turn about the forward axis: forward stays, up turns by 90 degrees.
    const engine::Vector3 forwardAfter = Forward(g->transform());
    const engine::Vector3 upAfter = g->transform().up();
    EXPECT_NEAR(forwardAfter.x, forwardBefore.x, 1e-3f);
    EXPECT_NEAR(forwardAfter.y, forwardBefore.y, 1e-3f);
    EXPECT_NEAR(forwardAfter.z, forwardBefore.z, 1e-3f);
    // The dot product of two perpendicular unit vectors is 0. This proves the size of the turn but
    // not its direction, since +90 and -90 degrees both pass.
    EXPECT_NEAR(upAfter.x * upBefore.x + upAfter.y * upBefore.y + upAfter.z * upBefore.z, 0.0f, 2e-3f);

    // With the time scale at 0 the same run must leave up where it was, which shows that the spin
    // follows scaled time and not real time.
    engine::Time::setTimeScale(0.0f);
    const engine::Vector3 upPaused = g->transform().up();
    RunSeconds(1.0);
    EXPECT_NEAR(g->transform().up().x, upPaused.x, 1e-6f);
    EXPECT_NEAR(g->transform().up().y, upPaused.y, 1e-6f);
}

TEST_F(RotateTest, DefaultSpeedIsTenDegreesPerSecond) {
    // Adding the component directly, without authored fields, leaves the speed at its built-in
    // default.
    auto* r = engine::GameObject::Create("Spinner")->AddComponent<Rotate>();
    EXPECT_FLOAT_EQ(r->speed, 10.0f);
}
