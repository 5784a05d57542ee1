#pragma once
// Decodes PNG file bytes (from outside: a download, a service's picture) into a texture, within
// limits fixed by the caller: data longer than the byte limit and images wider or taller than
// the side limit are refused before any pixel is decoded, so a hostile header cannot make it
// allocate more than maxSide² pixels. Every colour type and bit depth of the format is read and
// converted to 8-bit RGBA. Nothing throws.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/rendering/Texture.h"

namespace engine {

class PngDecoder {
public:
    struct Limits {
        std::size_t maxBytes = 1u << 20;
        int maxSide = 1024;
        // Whether the data may be decoded at all (not empty, not over maxBytes); else false with
        // the reason in `error`.
        bool Admits(std::span<const std::uint8_t> bytes, std::string& error) const;
    };

    // The texture (named `name`, rows from the bottom as every texture), or null with the reason
    // in `error` for data that is too long, not a PNG, damaged or too large an image.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const Limits& limits,
                                           const std::string& name, std::string& error);
};

}  // namespace engine
