#pragma once
// One finger on the touch screen, as the frame sees it.
#include "engine/utilities/Math.h"

namespace engine {

// The values are the device's phase codes (also used across the Java bridge).
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = -1;
    Vector2 position;       // pixels, origin at the bottom left, y up
    Vector2 deltaPosition;  // movement since the previous frame
    float deltaTime = 0;    // seconds since the touch last changed
    int tapCount = 0;       // 1 for a single tap, 2 for a quick second tap at the same spot, ...
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
