/*
 * Tests the two checks applied to text that comes from the server before it is used in a path. A
 * relative bundle name must resolve to a file below the given folder or be refused with a reason,
 * and a library hash must be 32 hexadecimal digits or the word "none".
 */
#include <gtest/gtest.h>

#include "update/controller/UpdatePaths.h"

namespace {

TEST(UpdatePaths, RemoteNamesStayInsideTheirFolder) {
    const std::filesystem::path folder = "/data/StreamingAssets/Temp";
    // The name is a std::string with an explicit length for the NUL case; a plain literal would
    // end at "a" and pass. "a..b" is refused too, although it leads nowhere outside.
    const struct {
        std::string name;
        const char* inside;  // nullptr: refused
    } cases[] = {
        {"texture/ui/common", "/data/StreamingAssets/Temp/texture/ui/common"},
        {"mesh", "/data/StreamingAssets/Temp/mesh"},
        {"./mesh", "/data/StreamingAssets/Temp/mesh"},
        {"", nullptr},
        {"../x", nullptr},
        {"a/../../x", nullptr},
        {"a..b", nullptr},
        {"/etc/x", nullptr},
        {"a\\b", nullptr},
        {"C:x", nullptr},
        {std::string("a\0b", 3), nullptr},
        {".", nullptr},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto file = UpdatePaths::Inside(folder, c.name, why);
        if (c.inside) {
            ASSERT_TRUE(file.has_value()) << c.name << ": " << why;
            EXPECT_EQ(*file, c.inside);
        } else {
            EXPECT_FALSE(file.has_value()) << c.name;
            EXPECT_FALSE(why.empty()) << c.name;
        }
    }
}

TEST(UpdatePaths, ALibraryHashIsThirtyTwoHexDigitsOrNone) {
    EXPECT_TRUE(UpdatePaths::IsLibraryHash("0123456789abcdefABCDEF0123456789"));
    EXPECT_TRUE(UpdatePaths::IsLibraryHash("none"));
    // This has 31 digits, one too few.
    EXPECT_FALSE(UpdatePaths::IsLibraryHash("0123456789abcdef0123456789abcde"));
    EXPECT_FALSE(UpdatePaths::IsLibraryHash("../0123456789abcdef0123456789ab"));
    EXPECT_FALSE(UpdatePaths::IsLibraryHash(""));
}

}  // namespace
