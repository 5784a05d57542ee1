/*
 * Checks Base64 in both directions against known pairs and all 256 byte values, then what decoding
 * skips and what it refuses.
 */
#include <gtest/gtest.h>

#include "engine/utilities/Base64.h"

using engine::Base64;

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    EXPECT_EQ(*Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64, DecodeSkipsWhiteSpaceAndRefusesGarbage) {
    auto spaced = Base64::Decode(" Zm9v\r\nYmFy\t");
    ASSERT_TRUE(spaced);
    EXPECT_EQ(std::string(spaced->begin(), spaced->end()), "foobar");
    // Among the refused are missing padding, text after padding, the URL alphabet, and "Zh==",
    // whose unused low bits are not zero. The last literal is split so that "AA" is not read as
    // part of the hex escape.
    for (const char* bad : {"Zm9v!", "Zm9", "Z===", "Zm=v", "Zg=a", "Zh==", "Zm9=Zm9v", "====", "Zm9v-_", "\xC3\xA9" "AA"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}
