#include "engine/audio/AudioListener.h"

#include "engine/objects/World.h"

namespace engine {
namespace {

bool& Paused() {
    static bool paused = false;
    return paused;
}

[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::WorldReset, [] { Paused() = false; });
    return true;
}();

}  // namespace

bool AudioListener::pause() { return Paused(); }
void AudioListener::setPause(bool paused) { Paused() = paused; }

}  // namespace engine
