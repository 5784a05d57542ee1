#pragma once
// The PNG files under tests/support/images/, as bytes: real image files for the decoders.
//   avatar_64x64_rgba.png     pixel (x, y from the top) = (4x, 4y, 128, 255)
//   avatar_16x16_palette.png  left half red, right half blue, through a palette
//   avatar_8x8_rgb.png        grey 90
//   avatar_2048x2048_grey.png black, larger than any picture the game takes
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// The file's bytes; a test failure and no bytes when it cannot be read.
std::vector<std::uint8_t> TestImage(const std::string& fileName);

}  // namespace testing_support
