/*
 * Registers the component; its triggers are defined inline in the class.
 */
#include "presentation/cBiplaneWings.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cBiplaneWings)
