/*
 * Builds an image's vertices: the plain rectangle from Graphic, or for a sliced image a 4 by 4
 * grid, row by row from the bottom.
 */
#include "engine/ui/Image.h"

#include "engine/objects/ComponentType.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

JETRACE_COMPONENT_NAMED(engine::ui::Image, "Image")

namespace engine::ui {

void Image::OnPopulateMesh(std::vector<UIVertex>& vertices) {
    if (m_Type != Type::Sliced) {
        Graphic::OnPopulateMesh(vertices);
        return;
    }
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // Width 100 from x = 0 with borders 10 and 20 gives 0, 10, 80, 100; texture coordinates keep
    // fixed quarter steps whatever the border.
    const float xs[4] = {r.xMin(), r.xMin() + m_SliceBorder.x, r.xMax() - m_SliceBorder.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + m_SliceBorder.y, r.yMax() - m_SliceBorder.w, r.yMax()};
    const float us[4] = {0, 0.25f, 0.75f, 1}, vs[4] = {0, 0.25f, 0.75f, 1};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertices.push_back({{xs[column], ys[row], 0}, {us[column], vs[row]}, {0, 0}});
}

}  // namespace engine::ui
