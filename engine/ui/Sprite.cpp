/*
 * Cuts checked rectangles out of textures. Both factories end in the same test, so a sprite that
 * exists has a texture and a whole-pixel area inside it, and pixel reads rely on that without a
 * null check.
 */
#include "engine/ui/Sprite.h"

#include <cmath>

namespace engine::ui {

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot) {
    if (!texture) return nullptr;
    // Fractions are refused because GetPixel truncates the corner to integers; NaN fails these
    // comparisons too.
    const bool whole = rect.x == std::floor(rect.x) && rect.y == std::floor(rect.y) &&
                       rect.width == std::floor(rect.width) && rect.height == std::floor(rect.height);
    if (!whole || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > static_cast<float>(texture->width()) || rect.y + rect.height > static_cast<float>(texture->height()))
        return nullptr;
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<const Sprite>(new Sprite(std::move(texture), rect, pivot));
}

std::shared_ptr<const Sprite> Sprite::Whole(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    const Rect rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(texture), rect, {0.5f, 0.5f});
}

Color32 Sprite::GetPixel(int x, int y) const {
    // In a rectangle starting at x = 16, sprite pixel 3 is texture column 19.
    return m_Texture->GetPixel(static_cast<int>(m_Rect.x) + x, static_cast<int>(m_Rect.y) + y);
}

}  // namespace engine::ui
