#pragma once
// A sprite made at run time: a rectangle of a texture (in pixels, from the texture's bottom-left)
// and a pivot in the rectangle's own units (0..1 each way, (0.5, 0.5) the centre).
#include <memory>

#include "engine/rendering/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/utilities/Math.h"

namespace engine::ui {

class Sprite {
public:
    // Null for no texture, or a rectangle that is empty or does not lie within the texture.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<const Sprite> Whole(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return m_Texture; }
    const Rect& rect() const { return m_Rect; }
    Vector2 pivot() const { return m_Pivot; }
    // The sprite's pixel (x, y from its rectangle's bottom-left).
    Color32 GetPixel(int x, int y) const;

private:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot)
        : m_Texture(std::move(texture)), m_Rect(rect), m_Pivot(pivot) {}
    std::shared_ptr<Texture> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot;
};

}  // namespace engine::ui
