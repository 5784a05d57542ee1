/*
 * Registers cCoin as a component type; its operations are inline.
 */
#include "race/cCoin.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cCoin)
