#include "engine/rendering/PngEncoder.h"

#include <png.h>

#include <cstring>

namespace engine {

std::optional<std::vector<std::uint8_t>> PngEncoder::Encode(const Texture& texture, std::string& error) {
    const int width = texture.width(), height = texture.height();
    if (width <= 0 || height <= 0 || texture.destroyed()) {
        error = "no pixels to encode";
        return std::nullopt;
    }
    const bool rgb = texture.format() == TextureFormat::RGB24;
    const std::size_t channels = rgb ? 3 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(height));
    const std::vector<Color32>& pixels = texture.pixels();
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;  // PNG rows run top down
        const Color32* in = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* out = row + static_cast<std::size_t>(x) * channels;
            out[0] = in[x].r;
            out[1] = in[x].g;
            out[2] = in[x].b;
            if (!rgb) out[3] = in[x].a;
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, raw.data(), static_cast<png_int_32>(rowBytes), nullptr)) {
        error = std::string("the PNG could not be written (") + image.message + ")";
        png_image_free(&image);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, raw.data(), static_cast<png_int_32>(rowBytes), nullptr)) {
        error = std::string("the PNG could not be written (") + image.message + ")";
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    bytes.resize(size);
    return bytes;
}

}  // namespace engine
