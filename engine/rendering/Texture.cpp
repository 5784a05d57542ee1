/*
 * Copies pixels between buffers and keeps the set of textures loaded by path. Load, Unload and the
 * two queries share that set through one static, which a world reset empties along with the unload
 * count. Pixels lie row by row at y * width + x.
 */
#include "engine/rendering/Texture.h"

#include <map>

#include "engine/objects/Resources.h"
#include "engine/objects/World.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/ScreenBuffer.h"

namespace engine {

namespace {
struct Loaded {
    std::map<std::string, std::shared_ptr<Texture>> byPath;
    int unloads = 0;
    Loaded() {
        World::Get().AddServiceHook(FramePhase::WorldReset, [this] {
            byPath.clear();
            unloads = 0;
        });
    }
};
Loaded& L() {
    static Loaded loaded;
    return loaded;
}
}  // namespace

Color32 Texture::GetPixel(int x, int y) const {
    // Outside the texture the result is transparent black. Inside a 4-wide one, (1, 2) is index 9.
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return {};
    return m_Pixels[static_cast<size_t>(y * m_Width + x)];
}

void Texture::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() == m_Pixels.size()) m_Pixels = pixels;
}

bool Texture::ReadPixels(const Texture& source) {
    if (source.m_Width != m_Width || source.m_Height != m_Height) return false;
    m_Pixels = source.m_Pixels;
    return true;
}

void Texture::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    std::shared_ptr<RenderTexture> target = RenderTexture::active();
    // The shared pointer above keeps the render texture alive during the copy.
    const Texture& source = target ? static_cast<const Texture&>(*target) : ScreenBuffer::Current();
    for (int row = 0; row < height; ++row) {
        const int sy = y + row, dy = destY + row;
        if (sy < 0 || sy >= source.m_Height || dy < 0 || dy >= m_Height) continue;
        for (int column = 0; column < width; ++column) {
            const int sx = x + column, dx = destX + column;
            // Clipping is per pixel and shifts nothing: with x = -2 and destX = 0, columns 0 and 1
            // are skipped and source column 0 lands in destination column 2.
            if (sx < 0 || sx >= source.m_Width || dx < 0 || dx >= m_Width) continue;
            Color32 c = source.m_Pixels[static_cast<size_t>(sy * source.m_Width + sx)];
            if (m_Format == TextureFormat::RGB24) c.a = 255;
            m_Pixels[static_cast<size_t>(dy * m_Width + dx)] = c;
        }
    }
}

void Texture::Destroy() {
    m_bDestroyed = true;
    m_Pixels.clear();
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    Loaded& l = L();
    if (auto it = l.byPath.find(path); it != l.byPath.end()) return it->second;
    if (!Resources::Exists(path)) return nullptr;
    auto doc = Resources::LoadJson(path);
    // A resource that exists but yields no JSON object still gives a 1 by 1 texture.
    int w = 1, h = 1;
    if (doc && doc->is_object()) {
        w = doc->value("width", 1);
        h = doc->value("height", 1);
    }
    // "ui/icons/star" is named "star"; a path without a slash is used whole.
    const size_t slash = path.find_last_of('/');
    auto texture = std::make_shared<Texture>(slash == std::string::npos ? path : path.substr(slash + 1), w, h);
    l.byPath[path] = texture;
    return texture;
}

void Texture::Unload(const std::shared_ptr<Texture>& texture) {
    Loaded& l = L();
    // The map is keyed by path, so the texture is searched for by identity. The count rises only
    // when an entry is removed.
    for (auto it = l.byPath.begin(); it != l.byPath.end(); ++it)
        if (it->second == texture) {
            l.byPath.erase(it);
            ++l.unloads;
            return;
        }
}

bool Texture::IsLoaded(const std::string& path) { return L().byPath.count(path) != 0; }
int Texture::UnloadCount() { return L().unloads; }

}  // namespace engine
