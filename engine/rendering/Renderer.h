#pragma once
// What would draw an object. Headless: a renderer keeps only whether it is switched on, which is
// what the game reads and sets (a disabled renderer draws nothing).
#include "engine/objects/Component.h"

namespace engine {

class Renderer : public Component {};

}  // namespace engine
