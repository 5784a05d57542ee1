#pragma once
// The frame's times, as the game reads them. Set by World each frame.
namespace engine {

class Time {
public:
    static float deltaTime();            // scaled frame time (0 while timeScale is 0)
    static float unscaledDeltaTime();    // the frame's real duration
    static float fixedDeltaTime();       // physics step length (default 0.02)
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale);  // clamped to >= 0
    static double time();                // scaled time since start
    static double unscaledTime();
    static double fixedTime();
    static double realtimeSinceStartup();
    static int frameCount();
    static bool inFixedTimeStep();
    static float maximumDeltaTime();     // longest scaled frame fed to physics (1/3 s)
};

}  // namespace engine
