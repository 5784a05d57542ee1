/*
 * Registers cPinballBumper as a component type; its operations are inline.
 */
#include "race/cPinballBumper.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cPinballBumper)
