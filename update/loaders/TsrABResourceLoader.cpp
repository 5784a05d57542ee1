/*
 * Gives TsrABResourceLoader its engine component type; its operations are defined in headers.
 */
#include "update/loaders/TsrABResourceLoader.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(TsrABResourceLoader)
