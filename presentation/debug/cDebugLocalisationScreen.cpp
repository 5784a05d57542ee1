/*
 * Registers this page as a component; its fields come from cDebugPage.
 */
#include "presentation/debug/cDebugLocalisationScreen.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cDebugLocalisationScreen)
