#pragma once
// Elapsed unscaled time and frame count since a moment (a page shown, a button pressed).
#include "engine/objects/Time.h"

namespace ScreenTiming {

struct sInterval {
    float time = 0.0f;   // seconds of unscaled frame time
    int frameCount = 0;

    static const sInterval ZERO;

    // Adds this frame's unscaled duration and one frame.
    void update() { update(engine::Time::unscaledDeltaTime()); }
    void update(float unscaledDeltaTime) {
        time += unscaledDeltaTime;
        frameCount += 1;
    }
    void add(const sInterval& other) {
        time += other.time;
        frameCount += other.frameCount;
    }
    bool operator==(const sInterval&) const = default;
};

inline constexpr sInterval sInterval::ZERO{};

}  // namespace ScreenTiming
