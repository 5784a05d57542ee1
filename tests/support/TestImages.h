#pragma once
// The PNG and JPEG files under tests/support/images/, as bytes: real image files for the decoders.
//   avatar_64x64_rgba.png     pixel (x, y from the top) = (4x, 4y, 128, 255)
//   avatar_16x16_palette.png  left half red, right half blue, through a palette
//   avatar_8x8_rgb.png        grey 90
//   avatar_2048x2048_grey.png black, larger than any picture the game takes
//   picture_32x16_halves.jpg  top half red, bottom half blue (quality 95, no chroma subsampling)
//   picture_8x8_grey.jpg      grey 90, one component
//   picture_8x8_cmyk.jpg      green as Adobe CMYK (inks stored inverted, with the Adobe marker)
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// The file's bytes; a test failure and no bytes when it cannot be read.
std::vector<std::uint8_t> TestImage(const std::string& fileName);

}  // namespace testing_support
