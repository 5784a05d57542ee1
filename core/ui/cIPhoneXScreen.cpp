/*
 * Declares the marker to the component system; it has no code to run.
 */
#include "core/ui/cIPhoneXScreen.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cIPhoneXScreen)
