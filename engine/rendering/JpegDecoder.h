#pragma once
// Decodes JPEG file bytes (from outside: a download, the SDK's pictures) into a texture through
// libjpeg-turbo, within the caller's limits: data longer than the byte limit and images wider or
// taller than the side limit are refused after the header and before any pixel is decoded.
// Colour, grey and CMYK pictures are converted to 8-bit RGBA (alpha 255). Nothing throws.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/rendering/PngDecoder.h"

namespace engine {

class JpegDecoder {
public:
    using Limits = PngDecoder::Limits;

    // The texture (named `name`, rows from the bottom as every texture), or null with the reason
    // in `error` for data that is too long, not a JPEG, damaged or too large an image.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const Limits& limits,
                                           const std::string& name, std::string& error);
};

}  // namespace engine
