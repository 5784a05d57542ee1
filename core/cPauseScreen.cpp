/*
 * Registers the pause page's marker type with the engine.
 */
#include "core/cPauseScreen.h"

#include "engine/ComponentType.h"

JETRACE_COMPONENT(cPauseScreen)
