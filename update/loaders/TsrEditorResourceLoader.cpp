/*
 * Gives TsrEditorResourceLoader its engine component type; its operations are defined in headers.
 */
#include "update/loaders/TsrEditorResourceLoader.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(TsrEditorResourceLoader)
