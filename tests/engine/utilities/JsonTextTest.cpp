// Whole JSON texts: every failure of the parser, a number beyond a double's range included, is
// an error with its line and column, never an exception.
#include <gtest/gtest.h>

#include "engine/utilities/JsonText.h"

namespace {

TEST(JsonText, EveryFailureIsAnErrorWithItsLineAndColumn) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Lines and columns count from 1, and for a number out of range the column is that of its last
    // character: 1e999 fills columns 8 to 12 of the second line.
    const Case cases[] = {
        {"{\n  \"a\": 1e999\n}", "line 2, column 12: number overflow parsing '1e999'"},
        {"[1, -1e999]", "line 1, column 10: number overflow parsing '-1e999'"},
        {"{\"a\": 1,\n \"b\": tru}", "line 2, column 10: syntax error while parsing value - invalid literal; last read: '\"b\": tru}'"},
        {"{\"a\": [1, 2}", "line 1, column 12: syntax error while parsing array - unexpected '}'; expected ']'"},
        {"", "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"{} x", "line 1, column 4: syntax error while parsing value - invalid literal; last read: '{} x'; expected end of input"},
    };
    for (const Case& c : cases) {
        // The marker value shows that a failed parse leaves the caller's document alone, so an old
        // value can be kept on error.
        nlohmann::json doc = "untouched";
        std::string error;
        EXPECT_FALSE(engine::JsonText::Parse(c.text, doc, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(doc, "untouched") << c.text;
    }
}

TEST(JsonText, CommentsAreAllowedAndLargeButFiniteNumbersRead) {
    nlohmann::json doc;
    std::string error;
    // 1e308 is just under the largest double, about 1.8e308. The other number is the greatest
    // unsigned 64-bit value and must stay an integer, as a double would round it.
    ASSERT_TRUE(engine::JsonText::Parse("// a comment\n{\"a\": 1e308, \"b\": 18446744073709551615}", doc, error)) << error;
    EXPECT_EQ(doc["a"].get<double>(), 1e308);
    EXPECT_TRUE(doc["b"].is_number_unsigned());
}

}  // namespace
