/*
 * Checks the integer point types against hand-worked results. The cases pin how a float vector is
 * cut to whole numbers before it is combined, how int overflow wraps while float conversion
 * saturates, and how the hash weights each coordinate. The sets depend on equality and hash
 * agreeing, so a duplicate point collapses to one entry.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <unordered_set>

#include "core/utilities/Point2.h"
#include "core/utilities/Point3.h"

TEST(Point2, ArithmeticAndTruncatedVectors) {
    // The vector is truncated toward zero before the sum: -1.9 becomes -1, so y is 4 - 1 = 3.
    // Adding first would give 2.1 and then 2.
    EXPECT_EQ(Point2(3, 4) + engine::Vector2(1.9f, -1.9f), Point2(4, 3));
    EXPECT_EQ(Point2(3, 4) - engine::Vector2(1.9f, -1.9f), Point2(2, 5));
    EXPECT_EQ(Point2(3, 4) + Point2(-1, 2), Point2(2, 6));
    EXPECT_EQ(Point2(3, 4) - Point2(-1, 2), Point2(4, 2));
    EXPECT_EQ(Point2(3, -4) * 3, Point2(9, -12));
    EXPECT_EQ(Point2(INT_MAX, 0) + Point2(1, 0), Point2(INT_MIN, 0));  // wraps around
    // A float that is not a number converts to 0, and one beyond the int range stops at INT_MAX
    // instead of wrapping.
    EXPECT_EQ(Point2(0, 0) + engine::Vector2(NAN, 1e20f), Point2(0, INT_MAX));
    EXPECT_TRUE(Point2(1, 2).Equals(Point2(1, 2)));
    EXPECT_NE(Point2(1, 2), Point2(2, 1));
}

TEST(Point2, HashAndText) {
    struct Case { Point2 p; int hash; const char* text; };
    const Case cases[] = {{{0, 0}, 0, "(0, 0)"},
                          {{3, 4}, 40003, "(3, 4)"},
                          {{-5, 2}, 19995, "(-5, 2)"},
                          {{0, 300000}, -1294967296, "(0, 300000)"}};  // 3e9 wraps
    for (const Case& c : cases) {
        EXPECT_EQ(c.p.GetHashCode(), c.hash) << c.text;
        EXPECT_EQ(c.p.ToString(), c.text);
    }
    std::unordered_set<Point2> set{{1, 2}, {1, 2}, {2, 1}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Point3, ArithmeticConversionsHashAndText) {
    const Point3 p(1, 2, 3);
    EXPECT_EQ(p.GetHashCode(), 1 + 2 * 10000 + 3 * 100000000);
    EXPECT_EQ(p.ToString(), "(1, 2, 3)");
    EXPECT_EQ(Point3(-1, 0, 7).ToString(), "(-1, 0, 7)");
    // 5,000,000,000 does not fit in 32 bits, so the expected value is computed unsigned, where
    // wrapping is defined, and gives 705032704.
    EXPECT_EQ(Point3(0, 0, 50).GetHashCode(), static_cast<int>(static_cast<unsigned>(50u * 100000000u)));
    EXPECT_EQ(p * 2, Point3(2, 4, 6));
    EXPECT_EQ(2 * p, Point3(2, 4, 6));
    EXPECT_EQ(p + Point3(1, 1, 1), Point3(2, 3, 4));
    EXPECT_EQ(p - Point3(1, 1, 1), Point3(0, 1, 2));
    EXPECT_EQ(p + engine::Vector3(0.9f, -0.9f, 2.5f), Point3(1, 2, 5));
    EXPECT_EQ(p - engine::Vector3(0.9f, -0.9f, 2.5f), Point3(1, 2, 1));
    EXPECT_EQ(Point3(engine::Vector3(1.99f, -2.99f, 0.5f)), Point3(1, -2, 0));
    EXPECT_EQ(p.ToVector3(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(static_cast<engine::Vector3>(p), engine::Vector3(1, 2, 3));
    EXPECT_TRUE(p.Equals(Point3(1, 2, 3)));
    EXPECT_NE(p, Point3(1, 2, 4));
    std::unordered_set<Point3> set{{1, 2, 3}, {1, 2, 3}, {3, 2, 1}};
    EXPECT_EQ(set.size(), 2u);
}
