/*
 * Gives ABResourceLoader its engine component type; its behaviour comes from its base templates.
 */
#include "update/loaders/ABResourceLoader.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(ABResourceLoader)
