/*
 * Contains just the component macro for a class without behaviour.
 */
#include "core/ui/cPauseScreen.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cPauseScreen)
