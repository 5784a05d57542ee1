/*
 * Fills the second texture coordinate once the base image has built its vertices, so it suits any
 * layout that image produces.
 */
#include "presentation/hud/cNormalisedImage.h"

#include <algorithm>

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cNormalisedImage)

void cNormalisedImage::OnEnable() {
    Image::OnEnable();
    // The mesh is requested again on showing, so uv1 is filled.
    RebuildMesh();
}

void cNormalisedImage::OnPopulateMesh(std::vector<engine::ui::UIVertex>& vertices) {
    Image::OnPopulateMesh(vertices);
    Normalise(vertices);
}

void cNormalisedImage::Normalise(std::vector<engine::ui::UIVertex>& vertices) {
    if (vertices.empty()) return;
    engine::Vector2 min{vertices[0].position.x, vertices[0].position.y}, max = min;
    for (const auto& v : vertices) {
        min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
        max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
    }
    // With x from 10 to 30, a vertex at 15 gets 0.25.
    const float width = max.x - min.x, height = max.y - min.y;
    for (auto& v : vertices)
        v.uv1 = {width > 0 ? (v.position.x - min.x) / width : 0.0f, height > 0 ? (v.position.y - min.y) / height : 0.0f};
}
