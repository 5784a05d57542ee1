/*
 * Gives EditorResourceLoader its engine component type; its behaviour comes from its base
 * templates.
 */
#include "update/loaders/EditorResourceLoader.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(EditorResourceLoader)
