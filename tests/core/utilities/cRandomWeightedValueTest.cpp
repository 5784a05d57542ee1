/*
 * Checks weighted picking over one static list, which each test must reset before adding its
 * weights. A random value from 0 to 1 is scaled by the total weight, and the first item whose
 * running sum exceeds that target is picked. The returned index is the order in which the weights
 * were added.
 */
#include <gtest/gtest.h>

#include "core/utilities/cRandomWeightedValue.h"
#include "engine/utilities/Random.h"

TEST(cRandomWeightedValue, ZeroWeightIsNeverPicked) {
    cRandomWeightedValue::Reset();
    cRandomWeightedValue::AddWeighting(1);
    cRandomWeightedValue::AddWeighting(0);
    cRandomWeightedValue::AddWeighting(3);
    EXPECT_EQ(cRandomWeightedValue::GetTotalWeighting(), 4.0f);
    // r -> target = 4r
    struct Case { float r; int index; };
    // The running sums are 1, 1 and 4. At 0.25 the target is 1, which is not below 1, so items 0
    // and 1 are passed over and item 2 is picked. At 1.0 the target equals the total, and the last
    // item is still returned.
    const Case cases[] = {{0.0f, 0}, {0.2f, 0}, {0.2499f, 0}, {0.25f, 2}, {0.5f, 2}, {0.9f, 2}, {1.0f, 2}};
    for (const Case& c : cases) EXPECT_EQ(cRandomWeightedValue::GetItemForRandom(c.r), c.index) << c.r;

    // A fixed seed makes the counts repeatable. Weights 1 and 3 out of 4 predict 1000 and 3000 of
    // the 4000 draws.
    engine::Random::InitState(11);
    int counts[3] = {};
    for (int k = 0; k < 4000; ++k) ++counts[cRandomWeightedValue::GetRandomItem()];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[0], 1000, 150);
    EXPECT_NEAR(counts[2], 3000, 150);
}

TEST(cRandomWeightedValue, EmptyAndSingleLists) {
    cRandomWeightedValue::Reset();
    EXPECT_EQ(cRandomWeightedValue::GetRandomItem(), -1);
    EXPECT_EQ(cRandomWeightedValue::GetItemForRandom(0.5f), -1);
    cRandomWeightedValue::AddWeighting(2.5f);
    for (float r : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(cRandomWeightedValue::GetItemForRandom(r), 0);
    EXPECT_EQ(cRandomWeightedValue::GetRandomItem(), 0);
}

TEST(cRandomWeightedValue, ResetStartsAFreshList) {
    cRandomWeightedValue::Reset();
    cRandomWeightedValue::AddWeighting(5);
    cRandomWeightedValue::AddWeighting(5);
    cRandomWeightedValue::Reset();
    EXPECT_EQ(cRandomWeightedValue::GetNumberOfItems(), 0);
    EXPECT_EQ(cRandomWeightedValue::GetTotalWeighting(), 0.0f);
    cRandomWeightedValue::AddWeighting(0);
    cRandomWeightedValue::AddWeighting(1);
    EXPECT_EQ(cRandomWeightedValue::GetItemForRandom(0.0f), 1);  // 0 < 0 fails: the zero weight is skipped
}
