/*
 * Turns layer names into mask bits and back by asking the World's layer table on each call,
 * keeping no copy here.
 */
#include "engine/physics/LayerMask.h"

#include "engine/objects/World.h"
#include "engine/utilities/Log.h"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const std::string& name : names) {
        int layer = World::Get().NameToLayer(name);
        if (layer < 0) Log::Error("LayerMask: unknown layer '" + name + "'");
        // Bit(-1) is 0, so an unknown name leaves the mask as it was.
        mask |= Bit(layer);
    }
    return mask;
}

int LayerMask::NameToLayer(const std::string& name) { return World::Get().NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return World::Get().LayerToName(layer); }

}  // namespace engine
