#pragma once
// Picture bytes from outside, PNG or JPEG, told apart by their signature and decoded within the
// caller's limits (PngDecoder, JpegDecoder). Nothing throws.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/rendering/PngDecoder.h"

namespace engine {

class ImageDecoder {
public:
    using Limits = PngDecoder::Limits;

    // The texture, or null with the reason in `error` (also for bytes that are neither format).
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const Limits& limits,
                                           const std::string& name, std::string& error);
};

}  // namespace engine
