#include "engine/rendering/PngDecoder.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

// libpng's simplified reader keeps its error handling inside the library (no longjmp through
// our frames); the struct must be freed on every path once reading began.
struct PngImage {
    png_image image;
    PngImage() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

bool PngDecoder::Limits::Admits(std::span<const std::uint8_t> bytes, std::string& error) const {
    if (bytes.empty()) {
        error = "no image data";
        return false;
    }
    if (bytes.size() > maxBytes) {
        error = "image data of " + std::to_string(bytes.size()) + " bytes is over the limit of " + std::to_string(maxBytes);
        return false;
    }
    return true;
}

std::shared_ptr<Texture> PngDecoder::Decode(std::span<const std::uint8_t> bytes, const Limits& limits,
                                            const std::string& name, std::string& error) {
    if (!limits.Admits(bytes, error)) return nullptr;
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        error = std::string("not a readable PNG (") + png.image.message + ")";
        return nullptr;
    }
    const png_uint_32 width = png.image.width, height = png.image.height;
    const auto side = static_cast<png_uint_32>(limits.maxSide > 0 ? limits.maxSide : 0);
    if (width == 0 || height == 0 || width > side || height > side) {
        error = "image of " + std::to_string(width) + " x " + std::to_string(height) + " is over the limit of " +
                std::to_string(limits.maxSide) + " x " + std::to_string(limits.maxSide);
        return nullptr;
    }
    png.image.format = PNG_FORMAT_RGBA;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> rgba(rowBytes * height);
    if (!png_image_finish_read(&png.image, nullptr, rgba.data(), static_cast<png_int_32>(rowBytes), nullptr)) {
        error = std::string("damaged PNG (") + png.image.message + ")";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(name, static_cast<int>(width), static_cast<int>(height));
    std::vector<Color32>& pixels = texture->pixels();
    for (png_uint_32 y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;  // PNG rows run top down
        Color32* out = pixels.data() + static_cast<std::size_t>(y) * width;
        for (png_uint_32 x = 0; x < width; ++x) out[x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    return texture;
}

}  // namespace engine
