#pragma once
// The engine's graphics quality presets and the application's target frame rate.
// Headless nothing is rendered: the level in force and the frame rate asked for
// are kept so that the game and its tests can read them back.
namespace engine {

class QualitySettings {
public:
    static constexpr int PresetCount = 6;

    // Switches to preset `index` (clamped to 0..PresetCount-1). `applyExpensiveChanges`
    // says whether costly changes (anti-aliasing and the like) may be applied at once.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static int GetQualityLevel();
    // Whether the last switch was allowed to apply expensive changes.
    static bool LastChangeAppliedExpensive();

    // The frame rate the application asks for; -1 is the platform's default.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);

    // Preset 0, expensive changes applied, default frame rate (also done by World::Reset).
    static void Reset();
};

}  // namespace engine
