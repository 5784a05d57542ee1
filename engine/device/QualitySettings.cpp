/*
 * Keeps one process-wide record of the quality level and frame rate asked for. The setters
 * overwrite it, the getters read it back, and a hook registered during static initialization
 * restores the defaults on a world reset.
 */
#include "engine/device/QualitySettings.h"

#include <algorithm>

#include "engine/objects/World.h"

namespace engine {
namespace {

struct QualityState {
    int level = 0;
    bool applyExpensive = true;
    int targetFrameRate = -1;
};

QualityState& State() {
    static QualityState s;
    return s;
}

[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::WorldReset, [] { QualitySettings::Reset(); });
    return true;
}();

}  // namespace

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    // With six presets, index 9 is stored as 5 and -3 as 0, so GetQualityLevel stays in range.
    State().level = std::clamp(index, 0, PresetCount - 1);
    State().applyExpensive = applyExpensiveChanges;
}

int QualitySettings::GetQualityLevel() { return State().level; }
bool QualitySettings::LastChangeAppliedExpensive() { return State().applyExpensive; }
int QualitySettings::targetFrameRate() { return State().targetFrameRate; }
void QualitySettings::setTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
void QualitySettings::Reset() { State() = QualityState{}; }

}  // namespace engine
