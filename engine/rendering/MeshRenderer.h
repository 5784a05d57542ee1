#pragma once
// The renderer of a mesh object.
#include "engine/rendering/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {};

}  // namespace engine
