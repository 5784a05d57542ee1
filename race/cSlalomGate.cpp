/*
 * Applies JETRACE_COMPONENT to cSlalomGate and defines no methods.
 */
#include "race/cSlalomGate.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cSlalomGate)
