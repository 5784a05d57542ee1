/*
 * Registers the sorting group as a component type under its name.
 */
#include "engine/rendering/SortingGroup.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::SortingGroup, "SortingGroup")
