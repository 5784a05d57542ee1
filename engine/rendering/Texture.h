#pragma once
// Textures as plain pixel buffers: a texture has a name, a size, a format and 8-bit RGBA pixels
// (rows from the bottom; an RGB24 texture keeps every alpha at 255). A render texture is a texture
// a camera draws into; a 2D texture can read the active render texture's pixels, or the screen's
// (engine/rendering/ScreenBuffer.h) when none is active, and be written pixel by pixel. Textures
// loaded by path from the built-in resources are kept until unloaded.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };
// How the pixels are stored: 8-bit red, green, blue and alpha, or red, green and blue alone.
enum class TextureFormat { RGBA32, RGB24 };

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

class Texture {
public:
    Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA32)
        : m_Name(std::move(name)), m_Width(width), m_Height(height), m_Format(format),
          m_Pixels(static_cast<size_t>(std::max(width, 0) * std::max(height, 0)),
                   format == TextureFormat::RGB24 ? Color32{0, 0, 0, 255} : Color32{}) {}
    virtual ~Texture() = default;

    const std::string& name() const { return m_Name; }
    void setName(std::string name) { m_Name = std::move(name); }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    TextureFormat format() const { return m_Format; }

    std::vector<Color32>& pixels() { return m_Pixels; }
    const std::vector<Color32>& pixels() const { return m_Pixels; }
    Color32 GetPixel(int x, int y) const;
    void SetPixels32(const std::vector<Color32>& pixels);  // ignored unless width × height long
    void Apply() { ++m_nApplies; }
    int ApplyCount() const { return m_nApplies; }
    bool destroyed() const { return m_bDestroyed; }
    // Copies the source's pixels (as the device reads the active render texture); false, and
    // nothing copied, when the sizes differ.
    bool ReadPixels(const Texture& source);
    // Copies the rectangle (x, y, width, height) of what is being drawn to (the active render
    // texture, else the screen) into this texture at (destX, destY); the parts outside either
    // are left as they are. An RGB24 texture takes the colour and keeps its alpha at 255.
    void ReadPixels(int x, int y, int width, int height, int destX, int destY);

    // How the texture is sampled and stored.
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;
    bool mipChain = false;  // has mip maps
    bool linear = false;    // colours in linear space (else sRGB)
    void Destroy();

    // The texture at a resource path (a JSON file {"width": w, "height": h}), loaded once and
    // named after the path's last segment; null when there is no such resource.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // Drops a loaded texture from the loaded set (the texture object lives on while referred to).
    static void Unload(const std::shared_ptr<Texture>& texture);
    static bool IsLoaded(const std::string& path);
    static int UnloadCount();

private:
    std::string m_Name;
    int m_Width, m_Height;
    TextureFormat m_Format;
    std::vector<Color32> m_Pixels;
    int m_nApplies = 0;
    bool m_bDestroyed = false;
};

}  // namespace engine
