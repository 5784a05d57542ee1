/*
 * Holds the single set of frame times that BeginFrame advances and the Time reads answer from,
 * switching time and deltaTime to the fixed-step values while a physics step runs.
 */
#include "engine/objects/Time.h"

#include <algorithm>

#include "engine/objects/TimeState.h"

namespace engine {

TimeState& TimeState::Get() {
    static TimeState state;
    return state;
}

void TimeState::BeginFrame(float realSeconds) {
    ++frameCount;
    // A negative duration counts as zero, which keeps the real clocks from running backwards.
    realSeconds = std::max(0.0f, realSeconds);
    unscaledDeltaTime = realSeconds;
    realtime += realSeconds;
    unscaledTime += realSeconds;
    // Only the scaled clock is capped: at scale 1 with the cap of 1/3, a frame of 2 s adds 2 to
    // unscaledTime but about 0.333 to time.
    deltaTime = std::min(realSeconds, maximumDeltaTime) * timeScale;
    time += deltaTime;
}

float Time::deltaTime() { return TimeState::Get().inFixedStep ? TimeState::Get().fixedDeltaTime : TimeState::Get().deltaTime; }
float Time::unscaledDeltaTime() { return TimeState::Get().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return TimeState::Get().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) { TimeState::Get().fixedDeltaTime = std::max(0.0f, seconds); }
float Time::timeScale() { return TimeState::Get().timeScale; }
void Time::setTimeScale(float scale) { TimeState::Get().timeScale = std::max(0.0f, scale); }
double Time::time() { return TimeState::Get().inFixedStep ? TimeState::Get().fixedTime : TimeState::Get().time; }
double Time::unscaledTime() { return TimeState::Get().unscaledTime; }
double Time::fixedTime() { return TimeState::Get().fixedTime; }
double Time::realtimeSinceStartup() { return TimeState::Get().realtime; }
int Time::frameCount() { return TimeState::Get().frameCount; }
bool Time::inFixedTimeStep() { return TimeState::Get().inFixedStep; }
float Time::maximumDeltaTime() { return TimeState::Get().maximumDeltaTime; }

}  // namespace engine
