/*
 * Registers the left-to-right row layout as a component by name.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::ui::HorizontalLayoutGroup, "HorizontalLayoutGroup")
