/*
 * Holds the fog values in one shared record that the accessors read and write directly, with no
 * range or order check on the distances. A world reset reaches it through the hook registered
 * below.
 */
#include "engine/device/RenderSettings.h"

#include "engine/objects/World.h"

namespace engine {
namespace {

struct Fog {
    float start = RenderSettings::DefaultFogStart;
    float end = RenderSettings::DefaultFogEnd;
    Color color = RenderSettings::DefaultFogColor;
};
// Built on first use, so it is ready even for a call made during another file's static
// initialization.
Fog& CurrentFog() {
    static Fog fog;
    return fog;
}

[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::WorldReset, [] { RenderSettings::Reset(); });
    return true;
}();

}  // namespace

float RenderSettings::fogStartDistance() { return CurrentFog().start; }
float RenderSettings::fogEndDistance() { return CurrentFog().end; }
void RenderSettings::setFogStartDistance(float distance) { CurrentFog().start = distance; }
void RenderSettings::setFogEndDistance(float distance) { CurrentFog().end = distance; }
Color RenderSettings::fogColor() { return CurrentFog().color; }
void RenderSettings::setFogColor(Color color) { CurrentFog().color = color; }
void RenderSettings::Reset() { CurrentFog() = Fog{}; }

}  // namespace engine
