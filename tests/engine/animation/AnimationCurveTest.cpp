#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/animation/AnimationCurve.h"

using engine::AnimationCurve;
using engine::WrapMode;

TEST(AnimationCurve, HermiteInterpolationAndWrapModes) {
    AnimationCurve lin = AnimationCurve::Linear(0, 0, 2, 4);
    struct Case { float t; float expected; } cases[] = {{0, 0}, {0.5f, 1}, {1, 2}, {2, 4}, {-1, 0}, {3, 4}};
    for (auto c : cases) EXPECT_NEAR(lin.Evaluate(c.t), c.expected, 1e-5f) << c.t;

    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // flat tangents start slowly

    lin.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(lin.Evaluate(2.5f), 1.0f, 1e-5f);
    lin.postWrapMode = WrapMode::PingPong;
    EXPECT_NEAR(lin.Evaluate(3.0f), 2.0f, 1e-5f);
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, EachKeyStartsItsSegment) {
    // Flat tangents: every key is reached exactly and each midpoint is halfway.
    AnimationCurve steps({{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 20, 0, 0}, {3, 30, 0, 0}, {4, 40, 0, 0}});
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(steps.Evaluate(static_cast<float>(k)), 10.0f * static_cast<float>(k)) << k;
        if (k < 4) {
            EXPECT_NEAR(steps.Evaluate(static_cast<float>(k) + 0.5f), 10.0f * static_cast<float>(k) + 5, 1e-4f) << k;
        }
    }
    EXPECT_EQ(steps.Evaluate(-1), 0.0f);
    EXPECT_EQ(steps.Evaluate(9), 40.0f);
    EXPECT_EQ(steps.Evaluate(std::nanf("")), 40.0f);
    // A repeated key time is a jump: from there on the later key holds.
    AnimationCurve jump({{0, 0, 0, 0}, {1, 5, 0, 0}, {1, 7, 0, 0}, {2, 9, 0, 0}});
    EXPECT_NEAR(jump.Evaluate(0.999f), 5.0f, 1e-3f);
    EXPECT_EQ(jump.Evaluate(1), 7.0f);
}

TEST(AnimationCurve, TwoKeyCurveMatchesTheGeneralPathAndFollowsItsKeys) {
    // A third key after the end leaves the first segment's terms as they were, but takes the
    // curve off its two-key path: both give the same bits on that segment.
    const AnimationCurve two({{0, 0.25f, 0, 2.5f}, {1.5f, 3, -1.75f, 0}});
    AnimationCurve general = two;
    general.AddKey({4, 9, 0, 0});
    for (int i = 0; i <= 16; ++i) {
        const float t = 1.5f * static_cast<float>(i) / 16.0f;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(two.Evaluate(t)), std::bit_cast<std::uint32_t>(general.Evaluate(t))) << t;
    }
    // A key added in the middle, a stepped tangent and keys read anew each leave the two-key path.
    AnimationCurve changed = two;
    changed.AddKey({0.75f, 10, 0, 0});
    EXPECT_EQ(changed.Evaluate(0.75f), 10.0f);
    AnimationCurve stepped({{0, 1, 0, INFINITY}, {1, 2, 0, 0}});
    EXPECT_EQ(stepped.Evaluate(0.5f), 1.0f);
    AnimationCurve read;
    std::string error;
    ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [[0, 0, 0, 1], [1, 1, 1, 0]]})"), read, error));
    EXPECT_NEAR(read.Evaluate(0.5f), 0.5f, 1e-6f);
    ASSERT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys": [[0, 0], [0.5, 8], [1, 0]]})"), read, error));
    EXPECT_EQ(read.Evaluate(0.5f), 8.0f);
}

TEST(AnimationCurve, JsonFormRoundTripsAndRejectsGarbage) {
    std::string err;
    AnimationCurve c;
    auto j = nlohmann::json::parse(R"({"keys":[{"time":0,"value":1},[1,3,0,0]],"postWrapMode":"Loop"})");
    ASSERT_TRUE(AnimationCurve::FromJson(j, c, err)) << err;
    EXPECT_EQ(c.length(), 2);
    AnimationCurve back;
    ASSERT_TRUE(AnimationCurve::FromJson(c.ToJson(), back, err));
    EXPECT_EQ(back.keys(), c.keys());
    EXPECT_EQ(back.postWrapMode, WrapMode::Loop);
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys":[{"time":"x"}]})"), c, err));
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(R"({"keys":[],"preWrapMode":"Sideways"})"), c, err));
    EXPECT_NE(err.find("preWrapMode"), std::string::npos);
}
