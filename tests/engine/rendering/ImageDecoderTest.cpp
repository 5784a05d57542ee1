// Picture bytes from outside into textures: PNG and JPEG told apart by their signature, JPEG
// colour, grey and CMYK pictures as RGBA with rows from the bottom, and the limits and damage
// that make the decoder refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/rendering/ImageDecoder.h"
#include "tests/engine/rendering/DecoderRefusals.h"
#include "tests/support/TestImages.h"

using engine::Color32;
using engine::ImageDecoder;
using testing_support::TestImage;

namespace {

// In a JPEG these two bytes open the scan header, and the compressed pixels follow it. The tests
// below search for them to put bytes in front of the scan or to cut the picture inside its pixels.
constexpr std::array<std::uint8_t, 2> kStartOfScan = {0xFF, 0xDA};

// JPEG is lossy: a colour within a few steps of the one written.
::testing::AssertionResult Near(Color32 actual, Color32 expected) {
    // The channels widen to int before the subtraction, so a negative difference does not wrap: 0
    // against 6 passes, 0 against 7 fails. Alpha has to match exactly, because JPEG stores none
    // and the decoder fills it in.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 6; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) && actual.a == expected.a)
        return ::testing::AssertionSuccess();
    // The unary plus turns a byte into an int, so the message shows numbers and not characters.
    return ::testing::AssertionFailure() << "(" << +actual.r << ", " << +actual.g << ", " << +actual.b << ", " << +actual.a
                                         << ") is not near (" << +expected.r << ", " << +expected.g << ", " << +expected.b << ", "
                                         << +expected.a << ")";
}

TEST(ImageDecoder, ReadsPngAndJpegPicturesWithRowsFromTheBottom) {
    struct Case {
        const char* file;
        int width, height;
        Color32 bottomLeft, topRight;  // texture pixels (0, 0) and (width - 1, height - 1)
    };
    const std::vector<Case> cases = {
        {"avatar_64x64_rgba.png", 64, 64, {0, 252, 128, 255}, {252, 0, 128, 255}},
        // Red over blue, as the file has it: the texture's first rows are the blue ones.
        {"picture_32x16_halves.jpg", 32, 16, {0, 0, 255, 255}, {255, 0, 0, 255}},
        {"picture_8x8_grey.jpg", 8, 8, {90, 90, 90, 255}, {90, 90, 90, 255}},
        {"picture_8x8_cmyk.jpg", 8, 8, {0, 255, 0, 255}, {0, 255, 0, 255}},
    };
    // Two opposite corners are read. In the halves picture (0, 0) must be blue and (31, 15) red,
    // so rows left in file order would swap them and fail. The grey and CMYK pictures have one
    // colour at both corners and check the colour conversion alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto texture = ImageDecoder::Decode(TestImage(c.file), {}, "picture", error);
        // Ends the test on a null texture, since the lines below dereference it.
        ASSERT_TRUE(texture) << error;
        EXPECT_EQ(texture->name(), "picture");
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        EXPECT_TRUE(Near(texture->GetPixel(0, 0), c.bottomLeft));
        EXPECT_TRUE(Near(texture->GetPixel(c.width - 1, c.height - 1), c.topRight));
    }
}

TEST(ImageDecoder, TakesAJpegWithStrayBytesBetweenItsMarkers) {
    std::vector<std::uint8_t> jpeg = TestImage("picture_32x16_halves.jpg");
    const auto scan = std::search(jpeg.begin(), jpeg.end(), kStartOfScan.begin(), kStartOfScan.end());
    ASSERT_NE(scan, jpeg.end());
    // The zeros land just before the scan marker, between two segments, so the pixels stay as they
    // were. The insertion may move the vector's storage, so `scan` must not be used after it.
    jpeg.insert(scan, {0x00, 0x00, 0x00});
    std::string error;
    const auto texture = ImageDecoder::Decode(jpeg, {}, "picture", error);
    ASSERT_TRUE(texture) << error;
    EXPECT_TRUE(Near(texture->GetPixel(31, 15), {255, 0, 0, 255}));
}

TEST(ImageDecoder, RefusesWhatIsNeitherFormatDamagedOrOverTheLimits) {
    const std::vector<std::uint8_t> jpeg = TestImage("picture_32x16_halves.jpg");
    // FF D8 FF is enough to be taken for a JPEG, so the reason must be an unreadable JPEG and not
    // an unknown format.
    const std::vector<std::uint8_t> header(jpeg.begin(), jpeg.begin() + 3);
    // Cut inside the header, and inside the pixels.
    std::vector<std::uint8_t> cutHeader(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 3));
    const auto scan = std::search(jpeg.begin(), jpeg.end(), kStartOfScan.begin(), kStartOfScan.end());
    // The scan header must stay whole, or the refusal would be the one for a cut header. With
    // three components it takes 14 bytes including the marker, so 20 leaves a few bytes of pixels.
    std::vector<std::uint8_t> cutPixels(jpeg.begin(), scan + 20);
    std::vector<std::uint8_t> notJpeg(jpeg.size(), 0x41);
    notJpeg[0] = 0xFF, notJpeg[1] = 0xD8, notJpeg[2] = 0xFF;  // the signature alone
    // The limits are a byte count, then a side length. With a side limit of 31 the height of 16
    // fits and the width of 32 does not, so one side is enough to refuse.
    decoder_test::ExpectRefused(ImageDecoder::Decode, {
        {"empty", {}, {}, "no image data"},
        {"text", {'G', 'I', 'F', '8', '9', 'a'}, {}, "neither a PNG nor a JPEG"},
        {"the JPEG signature alone", header, {}, "not a readable JPEG"},
        {"a JPEG signature over junk", notJpeg, {}, "not a readable JPEG"},
        {"a JPEG cut in its header", cutHeader, {}, "not a readable JPEG"},
        {"a JPEG cut in its pixels", cutPixels, {}, "damaged JPEG"},
        {"more bytes than allowed", jpeg, {jpeg.size() - 1, 1024}, "over the limit"},
        {"wider than the side limit", jpeg, {1u << 20, 31}, "32 x 16 is over the limit of 31 x 31"},
        {"a PNG over the side limit", TestImage("avatar_64x64_rgba.png"), {1u << 20, 63}, "64 x 64 is over the limit"},
    });
    std::string error;
    EXPECT_NE(ImageDecoder::Decode(jpeg, {jpeg.size(), 32}, "picture", error), nullptr) << "exactly at the limits: " << error;
}

}  // namespace
