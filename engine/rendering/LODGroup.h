#pragma once
// Level-of-detail switching of an object's renderers (headless: there is nothing to switch; the
// component marks the objects that have it).
#include "engine/objects/Component.h"

namespace engine {

class LODGroup : public Component {};

}  // namespace engine
