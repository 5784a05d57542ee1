/*
 * Holds the screen's size, refresh rate and density in two function-local statics, which a world
 * reset puts back through the hook below.
 */
#include "engine/device/Screen.h"

#include <algorithm>

#include "engine/objects/World.h"

namespace engine {
namespace {

Resolution& Current() {
    static Resolution r = Screen::Default;
    return r;
}

float& CurrentDpi() {
    static float dpi = Screen::DefaultDpi;
    return dpi;
}

[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::WorldReset, [] { Screen::Reset(); });
    return true;
}();

}  // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }
Resolution Screen::currentResolution() { return Current(); }
float Screen::dpi() { return CurrentDpi(); }
// A NaN also becomes 0, because std::max keeps its first argument when the comparison is false.
void Screen::SetDpi(float dpi) { CurrentDpi() = std::max(0.0f, dpi); }

void Screen::SetResolution(int width, int height, int refreshRate) {
    // Each value is clamped by itself: (-5, 720, 60) gives 0 x 720 at 60.
    Current() = Resolution{std::max(0, width), std::max(0, height), std::max(0, refreshRate)};
}

void Screen::Reset() {
    Current() = Default;
    CurrentDpi() = DefaultDpi;
}

}  // namespace engine
