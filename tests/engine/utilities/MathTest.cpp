#include <bit>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/utilities/Math.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// A rotation about an axis the long way: normalised axis, sine and cosine called.
Quaternion Reference(float deg, Vector3 axis) {
    const Vector3 n = axis.normalized();
    volatile float half = deg * engine::Mathf::Deg2Rad * 0.5f;  // computed at run time, as Euler does
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Euler takes shortcuts for its unit axes and its zero angles: it must give, bit for bit (signs
// of zero included), the product of the rotations about each axis computed the long way.
TEST(MathTest, EulerMatchesTheProductOfItsAxisRotations) {
    const Vector3 cases[] = {{0, 0, 0},    {-0.0f, 0, -0.0f}, {0, 37.5f, 0}, {0, -90, 0},   {0, 0, 12},
                             {-30, 0, 0},  {10, 20, 30},      {-45, 0, 170}, {360, -0.0f, 1e-30f},
                             {0, 720.25f, -0.0f}};
    for (const Vector3& e : cases) {
        const Quaternion general =
            Reference(e.y, Vector3::up()) * Reference(e.x, Vector3::right()) * Reference(e.z, Vector3::forward());
        const Quaternion q = Quaternion::Euler(e);
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        EXPECT_EQ(Bits(q.x), Bits(general.x));
        EXPECT_EQ(Bits(q.y), Bits(general.y));
        EXPECT_EQ(Bits(q.z), Bits(general.z));
        EXPECT_EQ(Bits(q.w), Bits(general.w));
    }
}

TEST(MathTest, AngleAxisNormalisesItsAxis) {
    const Quaternion q = Quaternion::AngleAxis(90, {0, 2, 0});
    const Quaternion unit = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_EQ(q, unit);
    const Vector3 turned = q * Vector3::forward();
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
}

}  // namespace
