/*
 * Holds only the component macro for this page, whose behaviour comes from cDebugPage.
 */
#include "presentation/cDebugActionsScreen.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cDebugActionsScreen)
