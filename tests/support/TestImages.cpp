/*
 * Reads an image file below JETRACE_TESTS_DIR as raw bytes; the failed expectation marks the test
 * but lets it run on with an empty vector.
 */
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace testing_support {

std::vector<std::uint8_t> TestImage(const std::string& fileName) {
    std::ifstream in(std::string(JETRACE_TESTS_DIR) + "/support/images/" + fileName, std::ios::binary);
    EXPECT_TRUE(in) << "no test image " << fileName;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testing_support
