/*
 * Registers the controller component under its scene data name.
 */
#include "engine/rendering/CurvedWorldController.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::CurvedWorldController, "CurvedWorldController")
