// PNG bytes into textures: every colour type to RGBA with rows from the bottom, and the limits
// that keep outside data from costing more than the caller allows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rendering/PngDecoder.h"
#include "tests/engine/rendering/DecoderRefusals.h"
#include "tests/support/TestImages.h"

using engine::Color32;
using engine::PngDecoder;
using testing_support::TestImage;

namespace {

// Fixes the name and defaults the limits, so the tests pass limits just where they matter. The
// table of refusals takes `PngDecoder::Decode` itself, as it needs that signature.
std::shared_ptr<engine::Texture> Decode(const std::vector<std::uint8_t>& bytes, std::string& error,
                                        PngDecoder::Limits limits = {}) {
    return PngDecoder::Decode(bytes, limits, "picture", error);
}

TEST(PngDecoder, ReadsTheImageAsRgbaWithRowsFromTheBottom) {
    std::string error;
    auto rgba = Decode(TestImage("avatar_64x64_rgba.png"), error);
    ASSERT_TRUE(rgba) << error;
    EXPECT_EQ(rgba->name(), "picture");
    EXPECT_EQ(rgba->width(), 64);
    EXPECT_EQ(rgba->height(), 64);
    // The file's top row is the texture's last.
    EXPECT_EQ(rgba->GetPixel(0, 63), (Color32{0, 0, 128, 255}));
    EXPECT_EQ(rgba->GetPixel(63, 0), (Color32{252, 252, 128, 255}));
    // The picture holds four times the column in red and four times the file row in green. File
    // row 20 is texture row 63 - 20 = 43, and column 10 gives 40 and 80. PNG is lossless, so the
    // colours are compared exactly.
    EXPECT_EQ(rgba->GetPixel(10, 63 - 20), (Color32{40, 80, 128, 255}));

    auto palette = Decode(TestImage("avatar_16x16_palette.png"), error);
    ASSERT_TRUE(palette) << error;
    EXPECT_EQ(palette->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(palette->GetPixel(15, 15), (Color32{0, 0, 255, 255}));

    auto grey = Decode(TestImage("avatar_8x8_rgb.png"), error);
    ASSERT_TRUE(grey) << error;
    EXPECT_EQ(grey->GetPixel(3, 3), (Color32{90, 90, 90, 255}));
}

TEST(PngDecoder, RefusesWhatIsOverTheLimitsOrNotAnImage) {
    const std::vector<std::uint8_t> good = TestImage("avatar_64x64_rgba.png");
    // Half the file keeps the signature and the header, so it is recognised as a PNG and fails
    // later, as a damaged one.
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    std::vector<std::uint8_t> damaged = good;
    damaged[damaged.size() / 2] ^= 0xFF;  // inside the compressed pixels: the checksum fails
    // An empty `{}` for the limits means the defaults, whose side limit is 1024: the 2048 picture
    // is refused under them. One byte less than the file's size is enough for the byte limit to
    // refuse it.
    decoder_test::ExpectRefused(PngDecoder::Decode, {
        {"empty", {}, {}, "no image data"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}, {}, "not a readable PNG"},
        {"truncated", truncated, {}, "damaged PNG"},
        {"damaged", damaged, {}, "damaged PNG"},
        {"too many bytes", good, {good.size() - 1, 1024}, "over the limit"},
        {"too large an image", TestImage("avatar_2048x2048_grey.png"), {}, "2048 x 2048 is over the limit of 1024 x 1024"},
        {"wider than the side limit", good, {1u << 20, 63}, "64 x 64 is over the limit"},
    });
    std::string error;
    // Both limits are inclusive: a file of just that many bytes and a side of just 64 pass.
    EXPECT_NE(Decode(good, error, {good.size(), 64}), nullptr) << "exactly at the limits: " << error;
}

}  // namespace
