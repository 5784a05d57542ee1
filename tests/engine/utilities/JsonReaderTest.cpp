/*
 * Checks a tolerant reader over JSON text, in which a failed parse, a missing member or a value of
 * the wrong kind all end as an absent result and not as an exception. Parsing yields a root
 * reader; lookups by key, index or path yield further readers that share its document, and the
 * typed getters turn the value reached into an optional. Since absent readers can be asked again,
 * lookups chain without a check at each step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/utilities/JsonReader.h"

#include <nlohmann/json.hpp>

using engine::JsonReader;

TEST(JsonReader, MalformedTextsGiveAnInvalidReaderWithAnError) {
    // Besides broken syntax, the texts cover a second value after a complete one, single quotes, a
    // trailing comma and a byte that is not valid UTF-8 inside a string.
    const char* texts[] = {"", "   ", "{", "[1, 2", "{\"a\": }", "{'a': 1}", "[1,]", "nul", "1 2", "{\"a\":1} x",
                           "\"unterminated", "[\"\xff\"]"};
    for (const char* text : texts) {
        JsonReader reader = JsonReader::Parse(text);
        EXPECT_FALSE(reader.IsValid()) << text;
        EXPECT_FALSE(reader.Error().empty()) << text;
        // Every read on the failed reader is simply absent.
        EXPECT_FALSE(reader.Has("a"));
        EXPECT_EQ(reader.GetInt("a"), std::nullopt);
        EXPECT_EQ(reader.Size(), 0u);
        EXPECT_TRUE(reader.Elements().empty());
        EXPECT_EQ(reader.Dump(), "");
    }
}

TEST(JsonReader, RefusesTextsNestedTooDeeply) {
    // The brackets are balanced, so depth is the only thing wrong with this text, and the error
    // must say so. Exactly kMaxDepth levels are still accepted.
    std::string deep(JsonReader::kMaxDepth + 1, '[');
    deep += std::string(JsonReader::kMaxDepth + 1, ']');
    JsonReader reader = JsonReader::Parse(deep);
    EXPECT_FALSE(reader);
    EXPECT_NE(reader.Error().find("nesting"), std::string::npos);

    std::string fine(JsonReader::kMaxDepth, '[');
    fine += std::string(JsonReader::kMaxDepth, ']');
    EXPECT_TRUE(JsonReader::Parse(fine));
    // A leading byte-order mark is accepted.
    EXPECT_EQ(JsonReader::Parse("\xEF\xBB\xBF[7]").At(0).AsInt(), 7);
    // Brackets inside strings do not count.
    EXPECT_TRUE(JsonReader::Parse("{\"a\": \"" + std::string(1000, '[') + "\"}"));
}

TEST(JsonReader, PresenceAndKinds) {
    JsonReader root = JsonReader::Parse(R"({"n": null, "o": {}, "a": [], "s": "x", "i": 1, "b": false})");
    ASSERT_TRUE(root) << root.Error();
    EXPECT_TRUE(root.IsObject());
    EXPECT_EQ(root.Size(), 6u);
    // A member holding null is present; only a key that does not occur is absent. Callers that
    // treat both alike must also test for null.
    EXPECT_TRUE(root.Has("n"));
    EXPECT_TRUE(root["n"].IsNull());
    EXPECT_TRUE(root["o"].IsObject());
    EXPECT_TRUE(root["a"].IsArray());
    EXPECT_TRUE(root["s"].IsString());
    EXPECT_TRUE(root["i"].IsNumber());
    EXPECT_TRUE(root["b"].IsBool());
    EXPECT_FALSE(root.Has("missing"));
    EXPECT_FALSE(root.Has("S"));  // keys are case-sensitive
    // Keys come back sorted, not in the order of the text, because nlohmann's default object type
    // is an ordered map.
    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"a", "b", "i", "n", "o", "s"}));
    // Member lookups on non-objects are absent.
    EXPECT_FALSE(root["s"].Has("x"));
    EXPECT_FALSE(root["a"]["x"]);
}

// One JSON value and what each numeric getter must make of it; an empty optional means that the
// getter refuses the value.
struct NumberCase {
    const char* json;  // the value of member "v"
    std::optional<int> asInt;
    std::optional<long long> asInt64;
    std::optional<float> asFloat;
    std::optional<double> asDouble;
};

TEST(JsonReader, NumbersReadFromNumbersAndFromStrings) {
    // Integers need a whole value within their type: 3000000000 is above 2147483647 and is left to
    // the 64-bit getter, and 1e300 fits a double but no float. A number written 1e3 counts as the
    // integer 1000, but the string "1e3" does not, as integer strings take only digits and a sign.
    // Strings must be numeric to the last character, so spaces, commas and trailing letters are
    // refused, as are nan and inf.
    const NumberCase cases[] = {
        {"12", 12, 12, 12.0f, 12.0},
        {"\"12\"", 12, 12, 12.0f, 12.0},
        {"-7", -7, -7, -7.0f, -7.0},
        {"\"-7\"", -7, -7, -7.0f, -7.0},
        {"\"+3\"", 3, 3, 3.0f, 3.0},
        {"12.0", 12, 12, 12.0f, 12.0},
        {"1.5", std::nullopt, std::nullopt, 1.5f, 1.5},
        {"\"1.5\"", std::nullopt, std::nullopt, 1.5f, 1.5},
        {"\"3600\"", 3600, 3600, 3600.0f, 3600.0},
        {"1e3", 1000, 1000, 1000.0f, 1000.0},
        {"\"1e3\"", std::nullopt, std::nullopt, 1000.0f, 1000.0},
        {"3000000000", std::nullopt, 3000000000LL, 3e9f, 3e9},
        {"\"3000000000\"", std::nullopt, 3000000000LL, 3e9f, 3e9},
        {"18446744073709551615", std::nullopt, std::nullopt, 1.8446744e19f, 18446744073709551615.0},
        {"1e300", std::nullopt, std::nullopt, std::nullopt, 1e300},
        {"\"abc\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"12abc\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\" 12\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"1,5\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"nan\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"inf\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"\"1e999\"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"[1]", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"{\"x\": 1}", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const NumberCase& c : cases) {
        // The value is spliced in as raw JSON, so a row's own quotes decide whether it is a string
        // or a number.
        JsonReader root = JsonReader::Parse(std::string("{\"v\": ") + c.json + "}");
        ASSERT_TRUE(root) << c.json << ": " << root.Error();
        EXPECT_EQ(root.GetInt("v"), c.asInt) << c.json;
        EXPECT_EQ(root.GetInt64("v"), c.asInt64) << c.json;
        EXPECT_EQ(root.GetFloat("v"), c.asFloat) << c.json;
        EXPECT_EQ(root.GetDouble("v"), c.asDouble) << c.json;
    }
}

TEST(JsonReader, BooleansAndStrings) {
    JsonReader root = JsonReader::Parse(
        R"({"t": true, "f": false, "ts": "TRUE", "fs": "False", "yes": "yes", "one": 1, "s": "héllo", "n": 12, "x": 1.5})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root.GetBool("t"), true);
    EXPECT_EQ(root.GetBool("f"), false);
    // The words true and false are accepted as strings in any of these letter cases; other words
    // and the number 1 are not taken as booleans.
    EXPECT_EQ(root.GetBool("ts"), true);
    EXPECT_EQ(root.GetBool("fs"), false);
    EXPECT_EQ(root.GetBool("yes"), std::nullopt);
    EXPECT_EQ(root.GetBool("one"), std::nullopt);
    EXPECT_EQ(root.GetBool("missing"), std::nullopt);

    EXPECT_EQ(root.GetString("s"), "héllo");
    EXPECT_EQ(root.GetString("n"), std::nullopt);  // strings only
    EXPECT_EQ(root.GetString("t"), std::nullopt);
    // The text of any scalar, as it reads in JSON.
    EXPECT_EQ(root.GetText("s"), "héllo");
    // GetText also writes out numbers and booleans, where GetString refuses them.
    EXPECT_EQ(root.GetText("n"), "12");
    EXPECT_EQ(root.GetText("x"), "1.5");
    EXPECT_EQ(root.GetText("t"), "true");
    EXPECT_EQ(root.GetText("missing"), std::nullopt);
}

TEST(JsonReader, NestedLookupAndRawSubValues) {
    JsonReader root = JsonReader::Parse(R"({"gE": {"tTL": 900, "fPU": {"tT": "a\tb", "tTS": "40"}}, "list": [1, 2]})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root.Find({"gE", "tTL"}).AsInt(), 900);
    EXPECT_EQ(root.Find({"gE", "fPU", "tTS"}).AsInt(), 40);
    EXPECT_EQ(root.Find({"gE", "fPU", "tT"}).AsString(), "a\tb");
    // A path that breaks off at a missing key, or that asks an array for a key, gives an absent
    // reader.
    EXPECT_FALSE(root.Find({"gE", "sPU", "tT"}));
    EXPECT_FALSE(root.Find({"list", "x"}));
    EXPECT_EQ(root["gE"]["fPU"].GetInt("tTS"), 40);

    // Raw text is written anew, not cut from the source: spaces are gone and fPU now stands before
    // tTL. Do not compare it byte for byte with the input.
    EXPECT_EQ(root.GetRaw("gE"), R"({"fPU":{"tT":"a\tb","tTS":"40"},"tTL":900})");
    EXPECT_EQ(root.GetRaw("list"), "[1,2]");
    EXPECT_EQ(root.GetRaw("missing"), std::nullopt);
    // A raw sub-value parses back to the same content.
    JsonReader again = JsonReader::Parse(*root.GetRaw("gE"));
    EXPECT_EQ(again.Find({"fPU", "tT"}).AsString(), "a\tb");
}

TEST(JsonReader, ArraysOfObjects) {
    JsonReader root = JsonReader::Parse(R"([{"t": "GOLD", "tTO": "abc"}, 5, {"t": "WOODEN", "tTO": 60}, null, []])");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root.IsArray());
    EXPECT_EQ(root.Size(), 5u);
    EXPECT_EQ(root.Elements().size(), 5u);
    EXPECT_EQ(root.At(1).AsInt(), 5);
    EXPECT_FALSE(root.At(5));
    EXPECT_FALSE(root.At(0).At(0));

    // Elements that are not objects are skipped, so positions shift: rows[1] is element 2 of the
    // array. Use At or Elements where the original index matters.
    std::vector<JsonReader> rows = root.ObjectElements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].GetString("t"), "GOLD");
    EXPECT_EQ(rows[0].GetFloat("tTO"), std::nullopt);
    EXPECT_EQ(rows[0].GetText("tTO"), "abc");
    EXPECT_EQ(rows[1].GetString("t"), "WOODEN");
    EXPECT_EQ(rows[1].GetFloat("tTO"), 60.0f);
    // Elements of a non-array are empty.
    EXPECT_TRUE(rows[0].Elements().empty());
}

TEST(JsonReader, ChildReadersKeepTheDocumentAlive) {
    // Declared outside the block so that it outlives the root reader. The child must share
    // ownership of the parsed document, or the read below would touch freed memory.
    JsonReader row;
    {
        JsonReader root = JsonReader::Parse(R"({"rows": [{"k": "v"}]})");
        row = root["rows"].At(0);
    }
    EXPECT_EQ(row.GetString("k"), "v");
}

TEST(JsonReader, WholeInt32TakesWholeNumbersOnly) {
    using J = nlohmann::json;
    EXPECT_EQ(engine::JsonReader::WholeInt32(J::parse("12")), 12);
    EXPECT_EQ(engine::JsonReader::WholeInt32(J::parse("12.0")), 12);
    // Written as a difference because 2147483648 does not fit an int, so negating that literal
    // would not give an int constant.
    EXPECT_EQ(engine::JsonReader::WholeInt32(J::parse("-2147483648")), -2147483647 - 1);
    // Unlike GetInt, this refuses the string "12". The two ten-digit values lie just one outside
    // the limits on either side.
    for (const char* refused : {"1.5", "\"12\"", "2147483648", "-2147483649", "1e300", "true", "null"})
        EXPECT_FALSE(engine::JsonReader::WholeInt32(J::parse(refused))) << refused;
}
