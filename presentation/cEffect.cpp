/*
 * Holds only the component macro; the effect's methods are inline in its class.
 */
#include "presentation/cEffect.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cEffect)
