#include "publisher/TessarGameBtnController.h"

#include "engine/ComponentType.h"

JETRACE_COMPONENT(TessarGameBtnController)
