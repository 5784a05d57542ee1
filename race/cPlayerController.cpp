/*
 * Registers cPlayerController as a component type and defines no methods itself.
 */
#include "race/cPlayerController.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cPlayerController)
