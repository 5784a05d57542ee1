/*
 * Checks that random draws can be repeated, stay within their ranges and do not leak between
 * streams, and that a text hash is stable. Random is one static generator shared by the whole
 * program, so each test that draws from it seeds it first and relies on nothing left by another
 * test. RandomGenerator objects hold their own state, which lets tests set exact states and pin
 * known outputs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/utilities/Random.h"
#include "engine/utilities/RandomGenerator.h"

using engine::Random;
using engine::RandomGenerator;

TEST(Random, SameSeedGivesSameSequence) {
    Random::InitState(123);
    std::vector<float> a;
    for (int k = 0; k < 50; ++k) a.push_back(Random::value());
    Random::InitState(123);
    for (int k = 0; k < 50; ++k) EXPECT_EQ(Random::value(), a[static_cast<size_t>(k)]);
    Random::InitState(124);
    int same = 0;
    for (int k = 0; k < 50; ++k) same += Random::value() == a[static_cast<size_t>(k)];
    // Different seeds may still agree on a few draws by chance, so up to 4 of 50 are allowed.
    EXPECT_LT(same, 5);
}

TEST(Random, StateCanBeSavedAndRestored) {
    Random::InitState(7);
    // One draw moves the state off its seeded value, so the restore is tried from the middle of a
    // sequence.
    Random::value();
    const auto saved = Random::state();
    const int first = Random::Range(0, 1000000);
    Random::setState(saved);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

TEST(Random, SoundDrawsLeaveTheGamesDrawsAsTheyAre) {
    std::vector<int> quiet, heard, sounds, again;
    Random::InitState(11);
    for (int i = 0; i < 8; ++i) quiet.push_back(Random::Range(0, 1000));
    Random::InitState(11);
    for (int i = 0; i < 8; ++i) {
        // The sound draw comes first in each round, so if it advanced the game's state, `heard`
        // would already differ from `quiet` at the first element.
        sounds.push_back(Random::SoundRange(0, 1000));
        heard.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(heard, quiet);
    Random::InitState(11);  // the sound stream is seeded too
    // No game draws are mixed in this time, so equality with `sounds` also shows that game draws
    // do not move the sound stream.
    for (int i = 0; i < 8; ++i) again.push_back(Random::SoundRange(0, 1000));
    EXPECT_EQ(again, sounds);
}

TEST(Random, ValuesStayInTheirRanges) {
    Random::InitState(99);
    for (int k = 0; k < 20000; ++k) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The int range excludes its upper bound while the float range below may return it, hence
        // ASSERT_LT here and ASSERT_LE there.
        const int i = Random::Range(-3, 4);
        ASSERT_GE(i, -3);
        ASSERT_LT(i, 4);
        const float f = Random::Range(2.5f, 3.5f);
        ASSERT_GE(f, 2.5f);
        ASSERT_LE(f, 3.5f);
        const engine::Vector2 p = Random::insideUnitCircle();
        // The small excess over 1 allows for float rounding when the length is computed.
        ASSERT_LE(p.sqrMagnitude(), 1.0001f);
    }
}

TEST(Random, IntRangeCoversEveryValueAndHandlesEmptyRanges) {
    Random::InitState(5);
    int seen[5] = {};
    for (int k = 0; k < 1000; ++k) ++seen[Random::Range(0, 5)];
    // An even spread gives about 200 hits for each value; half of that is accepted as the floor.
    for (int c : seen) EXPECT_GT(c, 100);
    // An empty or reversed range returns its first argument; the bounds are not swapped.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    for (int k = 0; k < 100; ++k) {
        // The width of this range is 4294967295, which overflows a signed int, so it has to be
        // computed unsigned or wider.
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, UnitIntervalIncludesBothEnds) {
    // With x = 0 the next output is w ^ (w >> 19): these states give 23 one bits and 23 zero bits.
    RandomGenerator g(0);
    // Traced: 0xFFFFE000 >> 19 is 0x1FFF, and the xor of the two is 0xFFFFFFFF, so the low 23 bits
    // are all ones. The 1 and 2 keep the second state below from being all zero, which would be
    // replaced.
    g.SetState({0, 1, 2, 0xFFFFE000u});
    EXPECT_EQ(g.NextFloatInclusive(), 1.0f);
    g.SetState({0, 1, 2, 0});
    EXPECT_EQ(g.NextFloatInclusive(), 0.0f);
    g.SetState({0, 0, 0, 0});  // replaced by a usable state, not stuck at zero
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_NE(g.GetState(), (RandomGenerator::State{0, 0, 0, 0}));
    // A single output of 0 is legitimate, so two are combined; a stuck generator would give 0 for
    // both.
    EXPECT_NE(g.NextUInt32() | g.NextUInt32(), 0u);
}

TEST(RandomGenerator, SeparateGeneratorsAreIndependentAndDeterministic) {
    RandomGenerator a(42), b(42), c(43);
    Random::InitState(42);
    for (int k = 0; k < 100; ++k) {
        const int x = a.Next(0, 1000);
        EXPECT_EQ(x, b.Next(0, 1000));
        Random::value();  // the shared generator does not disturb the others
    }
    EXPECT_NE(a.NextUInt32(), c.NextUInt32());
    for (int k = 0; k < 10000; ++k) {
        const double d = a.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const int n = a.Next(-10, -5);
        ASSERT_GE(n, -10);
        ASSERT_LT(n, -5);
    }
    EXPECT_EQ(a.Next(3, 3), 3);
    EXPECT_EQ(a.Next(3, -8), 3);
}

TEST(RandomGenerator, KnownSequences) {
    // Pins the generator: the same seed must give the same draws on every platform and build.
    RandomGenerator g(0);
    // The raw outputs pin the seeding and the step; the bounded draws below also pin how an output
    // is mapped into a range.
    EXPECT_EQ(g.NextUInt32(), 4221392575u);
    EXPECT_EQ(g.NextUInt32(), 471550101u);
    EXPECT_EQ(g.NextUInt32(), 1994856487u);
    RandomGenerator h(12345);
    const int expected[] = {8, 73, 82, 56, 9};
    for (int e : expected) EXPECT_EQ(h.Next(0, 100), e);
}

TEST(StableHash32, EqualTextsGiveEqualHashes) {
    // The static_asserts require the hash to be usable at compile time. Hashing no characters
    // leaves the FNV-1a starting value unchanged.
    static_assert(engine::StableHash32("") == 2166136261u);
    static_assert(engine::StableHash32("a") == 0xE40C292Cu);        // FNV-1a reference value
    static_assert(engine::StableHash32("foobar") == 0xBF9CF968u);   // FNV-1a reference value
    const std::string text = "2024-02-29 13:45:07";
    // The two texts are separate objects, so equality shows that the characters are hashed, not
    // their address.
    EXPECT_EQ(engine::StableHash32(text), engine::StableHash32(std::string("2024-02-29 13:45:07")));
    EXPECT_NE(engine::StableHash32(text), engine::StableHash32("2024-02-29 13:45:08"));
}
