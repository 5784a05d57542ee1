/*
 * Passes TessarGameBtnController, which adds nothing to engine::Component, to the component macro.
 */
#include "publisher/TessarGameBtnController.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(TessarGameBtnController)
