#include "engine/rendering/Mesh.h"

#include <unordered_map>

namespace engine {

std::shared_ptr<Mesh> Mesh::Named(const std::string& name) {
    static std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes;
    auto& slot = meshes[name];
    if (!slot) slot = std::make_shared<Mesh>(name);
    return slot;
}

}  // namespace engine
