/*
 * Checks a text buffer of fixed capacity that is written in place and padded with spaces. Appends
 * move a length forward, Text gives only the written part, and View gives the whole storage. Text
 * that does not fit is cut at the capacity and logged as an error.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "core/utilities/cSpeedString.h"
#include "tests/support/LogCapture.h"

TEST(cSpeedString, AppendsTextAndNumbersIntoBlankStorage) {
    cSpeedString s(64);
    s.Clear();
    s.Append("abcde");
    s.Append(-45);
    EXPECT_EQ(s.Capacity(), 64);
    EXPECT_EQ(s.View().size(), 64u);
    EXPECT_EQ(s.View(), "abcde-45" + std::string(56, ' '));
    EXPECT_EQ(s.Text(), "abcde-45");
    EXPECT_EQ(s.Length(), 8);
}

TEST(cSpeedString, IntegerForms) {
    struct Case { int value; const char* text; };
    // INT_MIN is the hard case, since its magnitude, 2147483648, does not fit in an int.
    const Case cases[] = {{0, "0"},          {7, "7"},    {10, "10"},      {1000000000, "1000000000"},
                          {-1, "-1"},        {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}, {-45, "-45"}};
    cSpeedString s(64);
    for (const Case& c : cases) {
        s.Clear();
        s.Append(c.value);
        EXPECT_EQ(s.Text(), c.text);
    }
}

TEST(cSpeedString, ClearBlanksWhatWasThere) {
    cSpeedString s(64);
    s.Append("0123456789");
    s.Clear();
    s.Append("ab");
    EXPECT_EQ(s.View(), "ab" + std::string(62, ' '));
    // The address is kept to show that clearing and appending reuse the same string, so a
    // reference to it stays valid.
    const std::string* storage = &s.String();
    s.Clear();
    s.Append(12);
    EXPECT_EQ(&s.String(), storage);  // the same text object is shown every time
    EXPECT_EQ(s.String().substr(0, 3), "12 ");
}

TEST(cSpeedString, AppendingPastTheCapacityTruncatesAndLogs) {
    cSpeedString s(64);
    s.Clear();
    s.Append(std::string(60, 'x'));
    testing_support::LogCapture log;
    // Four places are left, so only 1234 of the eight characters is kept.
    s.Append("12345678");
    EXPECT_EQ(s.Length(), 64);
    EXPECT_EQ(s.View(), std::string(60, 'x') + "1234");
    ASSERT_EQ(log.Lines(engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("64"));
    s.Append(123);  // already full: nothing fits
    EXPECT_EQ(s.View(), std::string(60, 'x') + "1234");
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 2u);
    s.Append("");  // an empty text fits always
    EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 2u);

    cSpeedString tiny(3);
    tiny.Clear();
    // Written as a subtraction because 2147483648 is too large for an int literal. Three places
    // hold the sign and the two leading digits.
    tiny.Append(-2147483647 - 1);
    EXPECT_EQ(tiny.View(), "-21");
}

TEST(cSpeedString, NullTextAppendsNothing) {
    cSpeedString s(8);
    s.Clear();
    // The cast selects the text overload for a null pointer.
    s.Append(static_cast<const char*>(nullptr));
    EXPECT_EQ(s.Length(), 0);
}

TEST(cSpeedString, ToCharArrayWritesDigitsAtTheIndex) {
    std::array<char, 12> buf{};
    buf.fill('.');
    // The return value is the number of digits written. The dots around them show that no
    // neighbouring character is touched.
    EXPECT_EQ(cSpeedString::ToCharArray(0, buf, 2), 1);
    EXPECT_EQ(std::string(buf.data(), 4), "..0.");
    EXPECT_EQ(cSpeedString::ToCharArray(4294967295u, buf, 1), 10);
    EXPECT_EQ(std::string(buf.data(), 12), ".4294967295.");
    // Three digits from index 10 would need 13 places in a buffer of 12, so nothing is written and
    // 0 is returned.
    EXPECT_EQ(cSpeedString::ToCharArray(123, buf, 10), 0);  // would run past the end
    EXPECT_EQ(cSpeedString::ToCharArray(1, buf, -1), 0);
}
