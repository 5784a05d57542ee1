// The boost lists on their own: each boost decays along its own curve, a held step stands its
// time still, a boost whose time is up leaves all three lists, and a restart renews every time.
#include <gtest/gtest.h>

#include <vector>

#include "race/racer/sSpeedBoosts.h"

namespace {

using engine::AnimationCurve;
using Curve = sSpeedBoosts::eSpeedBoostDecayCurves;

TEST(SpeedBoosts, EachBoostDecaysAlongItsCurveAndLeavesWhenItsTimeIsUp) {
    const AnimationCurve standard = AnimationCurve::Linear(0, 1, 1, 0);  // 1 down to 0 over the boost
    const AnimationCurve bumper = AnimationCurve::Constant(0, 1, 2);
    sSpeedBoosts b;
    b.AppendSpeedBoost(4, 1.0f, Curve::STANDARD);
    b.AppendSpeedBoost(3, 0.5f, Curve::PINBALL_BUMPER);

    EXPECT_FLOAT_EQ(b.DecaySpeedBoosts(0.25f, false, standard, bumper), 4 * 0.75f + 3 * 2);
    EXPECT_FLOAT_EQ(b.DecaySpeedBoosts(0.25f, true, standard, bumper), 4 * 0.75f + 3 * 2);  // held: no time passes
    EXPECT_EQ(b.m_SpeedBoostTimers[0].x, 0.25f);

    // The bumper's boost reaches its half second and goes from all three lists.
    EXPECT_FLOAT_EQ(b.DecaySpeedBoosts(0.25f, false, standard, bumper), 4 * 0.5f);
    EXPECT_EQ(b.m_fSpeedBoosts, std::vector<float>{4});
    EXPECT_EQ(b.m_SpeedBoostCurveTypes, std::vector<Curve>{Curve::STANDARD});
    ASSERT_EQ(b.m_SpeedBoostTimers.size(), 1u);

    b.RestartSpeedBoosts();
    EXPECT_EQ(b.m_SpeedBoostTimers[0].x, 0.0f);
    EXPECT_FLOAT_EQ(b.DecaySpeedBoosts(1.0f, false, standard, bumper), 0);
    EXPECT_TRUE(b.m_fSpeedBoosts.empty() && b.m_SpeedBoostTimers.empty() && b.m_SpeedBoostCurveTypes.empty());
}

}  // namespace
