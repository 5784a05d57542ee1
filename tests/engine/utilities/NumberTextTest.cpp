/*
 * Pins how NumberText turns numbers into text and back, by comparing results with literal texts
 * and values. The cases are mostly tables walked by a loop, and the calls share no state, so the
 * tests can run in any order. Formatting and parsing meet in one round-trip test; elsewhere each
 * direction is checked alone, because the parser accepts forms the formatter is not shown to
 * write, such as a decimal comma, and refuses the words it writes for non-finite values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/utilities/NumberText.h"

using engine::NumberText;

TEST(NumberText, FormatsShortestRoundTripTexts) {
    struct Case { double value; const char* text; };
    // Whole values carry no decimal point, a large one switches to exponent form, and the three
    // non-finite values become words.
    const Case cases[] = {{1750, "1750"},
                          {1750.25, "1750.25"},
                          {0.1, "0.1"},
                          {-2.5, "-2.5"},
                          {0, "0"},
                          {1577836801.5, "1577836801.5"},
                          {1e20, "1e+20"},
                          {std::numeric_limits<double>::quiet_NaN(), "NaN"},
                          {std::numeric_limits<double>::infinity(), "Infinity"},
                          {-std::numeric_limits<double>::infinity(), "-Infinity"}};
    for (const Case& c : cases) EXPECT_EQ(NumberText::FormatDouble(c.value), c.text);
    // Widened to a double, 0.1f is 0.10000000149..., so this text comes out only if the digits are
    // chosen at float precision.
    EXPECT_EQ(NumberText::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(NumberText::FormatFloat(3.25f), "3.25");
    // The minimum is written as a subtraction because 9223372036854775808 does not fit a signed
    // 64-bit literal.
    EXPECT_EQ(NumberText::FormatInt(-9223372036854775807LL - 1), "-9223372036854775808");
    EXPECT_EQ(NumberText::FormatInt(42), "42");
}

TEST(NumberText, DoubleTextsReadBackExactly) {
    // 1.0 / 3.0 and 1577836801.123456 need 16 significant digits, so a formatter that stopped at
    // 15 would fail here.
    const double values[] = {1750.25, 0.1, 1.0 / 3.0, 1577836801.123456, -1e-300, 6.02214076e23, 1e20};
    for (double v : values) {
        auto back = NumberText::ParseDouble(NumberText::FormatDouble(v));
        ASSERT_TRUE(back) << v;
        // Compared exactly: EXPECT_DOUBLE_EQ would let a difference of a few units in the last
        // place through.
        EXPECT_EQ(*back, v);
    }
}

TEST(NumberText, ParseDoubleIsTolerant) {
    struct Case { const char* text; std::optional<double> value; };
    // Outer white space, one leading sign and a comma in place of the point are accepted. Two
    // separators are refused, so "1,234.5" is not read as a grouped number, and 1e400 is refused
    // for exceeding a double's range instead of becoming infinity.
    const Case cases[] = {
        {"1750", 1750.0},        {" 1750.25 ", 1750.25},   {"\t-3\n", -3.0},       {"+2.5", 2.5},
        {"1750,25", 1750.25},    {"0,5", 0.5},             {"1e3", 1000.0},        {".5", 0.5},
        {"", std::nullopt},      {"   ", std::nullopt},    {"abc", std::nullopt},  {"12abc", std::nullopt},
        {"1.2.3", std::nullopt}, {"1,234.5", std::nullopt}, {"1,2,3", std::nullopt}, {"NaN", std::nullopt},
        {"nan", std::nullopt},   {"inf", std::nullopt},    {"-Infinity", std::nullopt}, {"1e400", std::nullopt},
        {"+-1", std::nullopt},   {"++1", std::nullopt},    {"0x10", std::nullopt}, {"1 2", std::nullopt},
        {"-", std::nullopt},     {"+", std::nullopt},
    };
    for (const Case& c : cases) {
        auto v = NumberText::ParseDouble(c.text);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (v) {
            EXPECT_EQ(*v, *c.value) << c.text;
        }
    }
    // The explicit length keeps the NUL in the view; a plain C string would end before it and read
    // as a valid "1".
    EXPECT_FALSE(NumberText::ParseDouble(std::string_view("1\0", 2)));
}

TEST(NumberText, ParseFloatAndIntegers) {
    EXPECT_EQ(NumberText::ParseFloat(" 0,25 "), 0.25f);
    EXPECT_FALSE(NumberText::ParseFloat("1e39"));  // beyond a float
    EXPECT_FALSE(NumberText::ParseFloat("x"));

    struct Case { const char* text; std::optional<int> value; };
    // Both int limits parse and one above the maximum gives no value, so overflow neither wraps
    // nor clamps. A fraction is refused even when it is zero.
    const Case cases[] = {{"42", 42},
                          {" -7 ", -7},
                          {"+8", 8},
                          {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1},
                          {"2147483648", std::nullopt},
                          {"1.0", std::nullopt},
                          {"", std::nullopt},
                          {"12a", std::nullopt},
                          {"+-3", std::nullopt},
                          {"0x1F", std::nullopt}};
    for (const Case& c : cases) {
        auto v = NumberText::ParseInt(c.text);
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            EXPECT_EQ(*v, *c.value);
        }
    }
    EXPECT_EQ(NumberText::ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_FALSE(NumberText::ParseInt64("9223372036854775808"));
    EXPECT_EQ(NumberText::ParseInt64(" 637134336000000000 "), 637134336000000000LL);
}

TEST(NumberText, FixedPointRoundsHalfAwayFromZeroOnSignificantDigits) {
    struct Case { float value; int decimals; const char* text; };
    // 1.005f is stored as about 1.00499999, which would round to 1.00; rounding its significant
    // decimal digits gives 1.01. A result that rounds to zero loses its minus sign, and 999.995f
    // carries into a new digit.
    const Case cases[] = {{12.34f, 2, "12.34"}, {75.999f, 2, "76.00"}, {1.005f, 2, "1.01"}, {0.125f, 2, "0.13"},
                          {0.5f, 0, "1"},       {0.4f, 0, "0"},        {-0.001f, 2, "0.00"}, {-2.5f, 0, "-3"},
                          {0.05f, 2, "0.05"},   {0.0f, 2, "0.00"},     {999.995f, 2, "1000.00"}, {1234567.0f, 1, "1234567.0"},
                          {3e38f, 0, "300000000000000000000000000000000000000"}};
    for (const Case& c : cases) EXPECT_EQ(NumberText::FormatFixed(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(NumberText::FormatFixed(2.675, 2), "2.68");  // 15 significant digits for a double
    EXPECT_EQ(NumberText::FormatFixed(std::nan(""), 2), "NaN");

    std::array<char, 8> small{};
    // The result is the number of characters written. "123456.00" needs 9 and the buffer has 8, so
    // the later call returns 0.
    EXPECT_EQ(NumberText::FormatFixedTo(small, 12.5f, 2), 5u);
    EXPECT_EQ(std::string(small.data(), 5), "12.50");
    EXPECT_EQ(NumberText::FormatFixedTo(small, 123456.0f, 2), 0u);  // does not fit
}

TEST(NumberText, N0GroupsDigits) {
    struct Case { double value; const char* sep; const char* text; };
    // Rounding comes before grouping: 1234567.5 becomes 1,234,568. The two-byte separator's
    // literals are split because a hex escape would otherwise swallow the digits after it.
    const Case cases[] = {{0, ",", "0"},           {999, ",", "999"},           {1000, ",", "1,000"},
                          {1234567.5, ",", "1,234,568"}, {-1234567, ",", "-1,234,567"}, {2.5, ",", "3"},
                          {-0.4, ",", "0"},        {1234567, ".", "1.234.567"}, {1234567, "\xD9\xAC", "1\xD9\xAC" "234\xD9\xAC" "567"},
                          {1234, "", "1234"}};
    for (const Case& c : cases) EXPECT_EQ(NumberText::FormatN0(c.value, c.sep), c.text) << c.value;
    // The cast selects the integer form. The magnitude of this minimum does not fit a signed
    // 64-bit value, so the sign cannot simply be negated away.
    EXPECT_EQ(NumberText::FormatN0(static_cast<std::int64_t>(-9223372036854775807LL - 1), ","),
              "-9,223,372,036,854,775,808");
    EXPECT_EQ(NumberText::FormatN0(static_cast<std::int64_t>(100000), " "), "100 000");
}
