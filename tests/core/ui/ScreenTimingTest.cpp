/*
 * Checks a counter of seconds and frames: update adds one frame and its time, add sums two
 * counters, and assigning ZERO resets one.
 */
#include <gtest/gtest.h>

#include "core/ui/ScreenTiming.h"
#include "engine/objects/TimeState.h"

using ScreenTiming::sInterval;

TEST(ScreenTiming, UpdateAddAndZero) {
    sInterval timer = sInterval::ZERO;
    timer.update(0.25f);
    timer.update(0.5f);
    EXPECT_FLOAT_EQ(timer.time, 0.75f);
    EXPECT_EQ(timer.frameCount, 2);
    sInterval last = timer;  // a copy, as kept for the last button press
    timer.update(0.25f);
    EXPECT_EQ(last.frameCount, 2);
    sInterval total = sInterval::ZERO;
    total.add(timer);
    // 1.0 s in 3 frames plus 0.75 s in 2 frames gives 1.75 s in 5.
    total.add(last);
    EXPECT_FLOAT_EQ(total.time, 1.75f);
    EXPECT_EQ(total.frameCount, 5);
    timer = sInterval::ZERO;
    EXPECT_EQ(timer, (sInterval{0.0f, 0}));
}

TEST(ScreenTiming, UpdateReadsTheFramesUnscaledTime) {
    engine::TimeState& state = engine::TimeState::Get();
    // The time state is shared by the process, so it is put back before the checks.
    const engine::TimeState saved = state;
    state.unscaledDeltaTime = 0.125f;
    state.deltaTime = 0.0f;  // paused game: unscaled time still counts
    sInterval timer = sInterval::ZERO;
    timer.update();
    timer.update();
    state = saved;
    EXPECT_FLOAT_EQ(timer.time, 0.25f);
    EXPECT_EQ(timer.frameCount, 2);
}
