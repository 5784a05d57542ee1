/*
 * Registers the component type with the engine and adds nothing else.
 */
#include "core/cIPhoneXScreen.h"

#include "engine/ComponentType.h"

JETRACE_COMPONENT(cIPhoneXScreen)
