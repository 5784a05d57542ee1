#pragma once
// The one receiver of the input manager's tap and swipe path: told when a tap goes down
// (not over a UI button), when it comes up, and once per tap when it became a swipe.
#include "engine/utilities/Math.h"

class IReceiveInput {
public:
    virtual ~IReceiveInput() = default;
    // The shortest drag that counts as a swipe, in pixels at 212 DPI.
    virtual float GetMinimumSwipeLength() = 0;
    virtual void ProcessTapDown(engine::Vector2 position) = 0;
    virtual void ProcessTapUp(engine::Vector2 start, engine::Vector2 end) = 0;
    virtual void ProcessSwipe(engine::Vector2 start, engine::Vector2 end) = 0;
};
