/*
 * Picks a decoder by the leading bytes alone, so a file's name or claimed type plays no part.
 * Limits and error text pass through to the chosen decoder.
 */
#include "engine/rendering/ImageDecoder.h"

#include <algorithm>

#include "engine/rendering/JpegDecoder.h"

namespace engine {

std::shared_ptr<Texture> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, const Limits& limits,
                                              const std::string& name, std::string& error) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    static constexpr std::uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
    const auto starts = [&bytes](std::span<const std::uint8_t> signature) {
        // The size test comes first, so short or empty input is never read past its end.
        return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    if (starts(kPng)) return PngDecoder::Decode(bytes, limits, name, error);
    if (starts(kJpeg)) return JpegDecoder::Decode(bytes, limits, name, error);
    error = bytes.empty() ? "no image data" : "neither a PNG nor a JPEG";
    return nullptr;
}

}  // namespace engine
