#pragma once
// A texture a camera draws into, with the description the graphics device makes it from: depth
// buffer bits, colour format and space, dimension, anti-aliasing, mip maps, wrap and filter
// modes. Created once asked (Create) and released (Release); one render texture at a time is the
// active one, which a 2D texture reads its pixels from and a clear fills. The world reset clears
// the active one.
#include <memory>

#include "engine/rendering/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Depth };

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::ARGB32)
        : Texture("RenderTexture", width, height), depth(depthBits), format(format) {}
    ~RenderTexture() override;

    int depth = 0;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    bool sRGB = false;
    int dimension = 2;  // a two-dimensional texture
    int antiAliasing = 1;
    bool useMipMap = false;

    bool Create();
    void Release();
    bool IsCreated() const { return m_bCreated; }
    // Every pixel becomes the colour (the device's clear of this target).
    void Clear(Color32 colour);

    static std::shared_ptr<RenderTexture> active();
    static void setActive(std::shared_ptr<RenderTexture> texture);
    // Render textures created and not yet released (tools, tests).
    static int CreatedCount();

private:
    bool m_bCreated = false;
};

}  // namespace engine
