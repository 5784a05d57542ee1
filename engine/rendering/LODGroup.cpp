#include "engine/rendering/LODGroup.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::LODGroup, "LODGroup")
