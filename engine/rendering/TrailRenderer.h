#pragma once
// A trail behind a moving object; headless its width multiplier is its state.
#include "engine/rendering/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float widthMultiplier = 1.0f;

    static void DeclareFields(FieldTable<TrailRenderer>& f) {
        Renderer::DeclareFields(f);
        f.Add("widthMultiplier", &TrailRenderer::widthMultiplier);
    }
};

}  // namespace engine
