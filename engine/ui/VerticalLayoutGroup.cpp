/*
 * Declares the column layout as a component under its own name.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::ui::VerticalLayoutGroup, "VerticalLayoutGroup")
