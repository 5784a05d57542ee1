/*
 * Holds the clocks and step settings that the frame loop advances and the game reads.
 */
#pragma once
// The frame loop's time bookkeeping behind engine::Time (engine-internal).
namespace engine {

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    // Scaled time not yet used by physics steps; the rest carries into the next frame.
    double accumulator = 0;
    int frameCount = 0;
    bool inFixedStep = false;
    bool paused = false;

    static TimeState& Get();
    void BeginFrame(float realSeconds);
    void EndFrame() {}
};

}  // namespace engine
