/*
 * Keeps one process-wide flag, initially on; its first use also installs the hook that restores it
 * on world reset.
 */
#include "engine/rendering/BlobShadows.h"

#include "engine/objects/World.h"

namespace engine {

namespace {
bool& Flag() {
    static bool on = [] {
        World::Get().AddServiceHook(FramePhase::WorldReset, [] { Flag() = true; });
        return true;
    }();
    return on;
}
}  // namespace

bool BlobShadows::enabled() { return Flag(); }
void BlobShadows::SetEnabled(bool on) { Flag() = on; }

}  // namespace engine
