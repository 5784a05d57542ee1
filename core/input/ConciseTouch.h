#pragma once
// One touch sample as the sub-frame input reads it from the Android input agent.
#include "engine/utilities/Math.h"
#include "engine/input/Touch.h"

namespace Brakken {

struct ConciseTouch {
    int fingerId = -1;
    float deltaTime = 0.0f;                                  // seconds since the finger's previous sample
    engine::Vector2 position;                                // pixels, origin at the bottom left
    engine::TouchPhase phase = engine::TouchPhase::Canceled;
};

}  // namespace Brakken
