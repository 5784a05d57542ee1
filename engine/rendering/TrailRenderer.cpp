/*
 * Registers the trail renderer as a component type under its name.
 */
#include "engine/rendering/TrailRenderer.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::TrailRenderer, "TrailRenderer")
