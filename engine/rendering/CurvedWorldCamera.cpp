/*
 * Registers the culling camera component under its scene data name.
 */
#include "engine/rendering/CurvedWorldCamera.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::CurvedWorldCamera, "CurvedWorldCamera")
