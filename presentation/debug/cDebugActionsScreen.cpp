/*
 * Registers this page as a component, adding nothing to cDebugPage.
 */
#include "presentation/debug/cDebugActionsScreen.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cDebugActionsScreen)
