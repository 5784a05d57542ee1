#include "engine/rendering/MeshRenderer.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::MeshRenderer, "MeshRenderer")
