#pragma once
// Encodes a texture as PNG file bytes through libpng: an RGB24 texture as 8-bit RGB, any other as
// 8-bit RGBA, the top row first as the format has it (a texture's rows run from the bottom).
// Nothing throws.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/rendering/Texture.h"

namespace engine {

class PngEncoder {
public:
    // The PNG bytes, or none with the reason in `error` (an empty texture, or libpng's message).
    static std::optional<std::vector<std::uint8_t>> Encode(const Texture& texture, std::string& error);
};

}  // namespace engine
