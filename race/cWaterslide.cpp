/*
 * Registers the waterslide as a component; its methods are defined inline in the header.
 */
#include "race/cWaterslide.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cWaterslide)
