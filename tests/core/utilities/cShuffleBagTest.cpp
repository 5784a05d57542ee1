/*
 * Checks a bag that hands out its elements in random order, each once per cycle, and then starts
 * again. A cursor marks the last undrawn element: drawing moves it down and adding puts it back at
 * the end. The order depends only on the seed text and the elements added, so equal seeds give
 * equal sequences. Without a seed text the bag uses the local time to the second, so those tests
 * fix the clock first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/utilities/Point3.h"
#include "core/utilities/cShuffleBag.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"

namespace {

// Midnight UTC at the start of 2020, in ticks. The default-seed test spells out the matching local
// time as text, so the two must change together.
constexpr std::int64_t kTicks2020 = 637134336000000000;

// Fixes the clock for one scope. The destructor restores the system clock even when a test leaves
// early, so later tests do not run on frozen time.
class FixedClock {
public:
    explicit FixedClock(std::int64_t utcTicks = kTicks2020, int offsetMinutes = 60) {
        engine::Clock::UseFixed(utcTicks, offsetMinutes);
    }
    ~FixedClock() { engine::Clock::UseSystem(); }
};

// Keeps the drawn order, so whole sequences can be compared. Tests that care only about the
// contents sort the result first.
template <typename T>
std::vector<T> Draw(cShuffleBag<T>& bag, int n) {
    std::vector<T> out;
    for (int k = 0; k < n; ++k) out.push_back(bag.GetNext());
    return out;
}

}  // namespace

TEST(cShuffleBag, EmptyBagGivesTheDefaultAndDoesNotFinish) {
    cShuffleBag<int> ints("seed");
    cShuffleBag<bool> bools("seed");
    cShuffleBag<float> floats("seed");
    cShuffleBag<Point3> points("seed");
    EXPECT_EQ(ints.GetNext(), 0);
    EXPECT_EQ(bools.GetNext(), false);
    EXPECT_EQ(floats.GetNext(), 0.0f);
    EXPECT_EQ(points.GetNext(), Point3(0, 0, 0));
    // Drawing from an empty bag completes no cycle, so the bag must not report that it has
    // finished.
    EXPECT_FALSE(ints.HasFinished());
    EXPECT_EQ(ints.GetNumberOfElements(), 0);
}

TEST(cShuffleBag, OneElementIsDrawnEveryTimeAndFinishesAtOnce) {
    cShuffleBag<int> bag("x");
    bag.Add(7);
    EXPECT_FALSE(bag.HasFinished());
    EXPECT_EQ(bag.GetNext(), 7);
    EXPECT_TRUE(bag.HasFinished());
    for (int k = 0; k < 5; ++k) EXPECT_EQ(bag.GetNext(), 7);
}

TEST(cShuffleBag, EveryElementOncePerCycle) {
    const char* seeds[] = {"a", "b", "c", "race", "2020-01-01 00:00:00"};
    for (const char* seed : seeds) {
        cShuffleBag<char> bag(seed);
        bag.Add('A');
        bag.Add('B');
        bag.Add('C');
        // Every group of three draws must hold all three letters, so the refill has to fall
        // exactly between cycles. The finished state stays true from the first cycle on.
        for (int cycle = 0; cycle < 4; ++cycle) {
            std::vector<char> got = Draw(bag, 3);
            EXPECT_EQ(bag.HasFinished(), true) << seed;
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, (std::vector<char>{'A', 'B', 'C'})) << seed << " cycle " << cycle;
        }
    }
}

TEST(cShuffleBag, FinishedTurnsTrueOnTheDrawThatCompletesTheFirstCycle) {
    cShuffleBag<int> bag("finish");
    for (int v = 0; v < 10; ++v) bag.Add(v);
    // Nine of the ten elements leave the first cycle open. The tenth draw itself sets the state,
    // not the draw after it.
    for (int k = 0; k < 9; ++k) {
        bag.GetNext();
        EXPECT_FALSE(bag.HasFinished()) << k;
    }
    bag.GetNext();
    EXPECT_TRUE(bag.HasFinished());
    Draw(bag, 25);
    EXPECT_TRUE(bag.HasFinished());
}

TEST(cShuffleBag, RepeatedValuesAreDrawnThatManyTimesPerCycle) {
    cShuffleBag<bool> bag("weights");
    bag.Add(true, 3);
    bag.Add(false, 1);
    for (int cycle = 0; cycle < 5; ++cycle) {
        const auto got = Draw(bag, 4);
        // Only the count is checked, because the place of the single false within a cycle depends
        // on the seed.
        EXPECT_EQ(std::count(got.begin(), got.end(), true), 3);
    }
    cShuffleBag<int> x("x3");
    x.Add(5, 3);
    EXPECT_EQ(Draw(x, 3), (std::vector<int>{5, 5, 5}));
}

TEST(cShuffleBag, AddWithZeroOrNegativeCountAddsNothingButMovesTheCursor) {
    cShuffleBag<int> bag("zero");
    bag.Add(1, 0);
    EXPECT_EQ(bag.GetNumberOfElements(), 0);
    // The cursor is set to the element count minus one, which is -1 for an empty bag. The draw
    // that follows must still give the default.
    EXPECT_EQ(bag.GetCursor(), -1);
    EXPECT_EQ(bag.GetNext(), 0);
    bag.Add(1);
    bag.Add(2);
    bag.GetNext();
    // Two elements put the cursor at 1, and one draw brings it down to 0.
    EXPECT_EQ(bag.GetCursor(), 0);
    bag.Add(3, -2);
    EXPECT_EQ(bag.GetNumberOfElements(), 2);
    EXPECT_EQ(bag.GetCursor(), 1);  // both elements undrawn again
}

TEST(cShuffleBag, AddMidCycleMakesEveryElementUndrawnAgain) {
    cShuffleBag<int> bag("mid");
    bag.Add(1);
    bag.Add(2);
    bag.Add(3);
    bag.GetNext();
    // One element is already drawn here. Adding makes it available again, so the next four draws
    // cover all four values.
    bag.Add(4);
    auto got = Draw(bag, 4);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4}));
}

TEST(cShuffleBag, ClearEmptiesAndResets) {
    cShuffleBag<int> bag(16);
    for (int v = 0; v < 5; ++v) bag.Add(v);
    Draw(bag, 5);
    EXPECT_TRUE(bag.HasFinished());
    bag.Clear();
    EXPECT_FALSE(bag.HasFinished());
    EXPECT_EQ(bag.GetNumberOfElements(), 0);
    // Clearing leaves the cursor at 0, unlike an empty add, which leaves it at -1.
    EXPECT_EQ(bag.GetCursor(), 0);
    EXPECT_EQ(bag.GetNext(), 0);
}

TEST(cShuffleBag, BagsMadeInTheSameSecondDrawAlike) {
    FixedClock clock;
    cShuffleBag<int> a;
    engine::Clock::Advance(0.4);  // still the same second
    // The number passed here does not affect the order: this bag must draw exactly like the one
    // built without arguments.
    cShuffleBag<int> b(16);
    for (int v = 0; v < 20; ++v) {
        a.Add(v);
        b.Add(v);
    }
    // Sixty draws are three full cycles, so the refills must agree as well as the first order.
    EXPECT_EQ(Draw(a, 60), Draw(b, 60));

    engine::Clock::Advance(1.0);  // the next second seeds differently
    cShuffleBag<int> c;
    for (int v = 0; v < 20; ++v) c.Add(v);
    cShuffleBag<int> a2;  // same second as c
    for (int v = 0; v < 20; ++v) a2.Add(v);
    const auto fromC = Draw(c, 20);
    EXPECT_EQ(fromC, Draw(a2, 20));
    // Sixty minutes are added because the fixed clock runs one hour ahead of UTC, which gives the
    // local time at which the first two bags were made.
    cShuffleBag<int> again(engine::DateTime::FromTicks(kTicks2020 + 60 * engine::DateTime::TicksPerMinute)->ToString());
    for (int v = 0; v < 20; ++v) again.Add(v);
    EXPECT_NE(fromC, Draw(again, 20));  // the earlier second's text gives another order
}

TEST(cShuffleBag, DefaultSeedIsTheLocalTimeTextToTheSecond) {
    FixedClock clock(kTicks2020, 60);
    cShuffleBag<int> timed;
    cShuffleBag<int> named("2020-01-01 01:00:00");  // local time at UTC+01:00
    for (int v = 0; v < 20; ++v) {
        timed.Add(v);
        named.Add(v);
    }
    EXPECT_EQ(Draw(timed, 40), Draw(named, 40));
}

TEST(cShuffleBag, SeedTextGivesTheSameSequenceEveryTime) {
    std::vector<float> first;
    for (int run = 0; run < 3; ++run) {
        cShuffleBag<float> bag("m_DropCoins_DistanceBag");
        for (int v = 0; v < 8; ++v) bag.Add(static_cast<float>(v) * 0.5f);
        const auto got = Draw(bag, 24);
        if (run == 0) first = got;
        EXPECT_EQ(got, first);
    }
    cShuffleBag<float> reseeded("other");
    for (int v = 0; v < 8; ++v) reseeded.Add(static_cast<float>(v) * 0.5f);
    // Reseeding after the elements are added, but before any draw, must match a bag built with
    // this seed from the start.
    reseeded.InitialiseRandom("m_DropCoins_DistanceBag");
    EXPECT_EQ(Draw(reseeded, 24), first);
}

TEST(cShuffleBag, DrawsAreRoughlyUniform) {
    cShuffleBag<int> bag("uniform");
    for (int v = 0; v < 4; ++v) bag.Add(v);
    std::map<int, int> firstOfCycle;
    for (int cycle = 0; cycle < 4000; ++cycle) {
        ++firstOfCycle[bag.GetNext()];
        // Draws the rest of the cycle, so each pass of the loop begins with a full bag. Each of
        // the four values should then come first in about 1000 of the 4000 cycles.
        Draw(bag, 3);
    }
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(firstOfCycle[v], 1000, 150) << v;
}
