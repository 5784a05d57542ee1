/*
 * Serves shader, property and global-value lookups from one registry, built on first use. The ids
 * that PropertyToID hands out are the keys of the global maps, so a name is translated once and
 * the id used from then on.
 */
#include "engine/rendering/Shader.h"

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/objects/World.h"

namespace engine {

namespace {
struct Registry {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    std::map<std::string, std::shared_ptr<Shader>> shaders;
    std::unordered_map<int, float> floats;
    std::unordered_map<int, Vector4> vectors;
    Registry() {
        // Only the values go on a reset; ids and shaders stay, so those a caller has kept still
        // match.
        World::Get().AddServiceHook(FramePhase::WorldReset, [this] {
            floats.clear();
            vectors.clear();
        });
    }
};
Registry& R() {
    static Registry registry;
    return registry;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto& slot = R().shaders[name];
    if (!slot) slot = std::make_shared<Shader>(name);
    return slot;
}

int Shader::PropertyToID(const std::string& propertyName) {
    Registry& r = R();
    // The next id is the length of names, so an id is also its index there: the first name gets 0,
    // the second 1.
    auto [it, added] = r.ids.try_emplace(propertyName, static_cast<int>(r.names.size()));
    if (added) r.names.push_back(propertyName);
    return it->second;
}

const std::string& Shader::PropertyName(int id) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const Registry& r = R();
    return id >= 0 && id < static_cast<int>(r.names.size()) ? r.names[static_cast<size_t>(id)] : none;
}

void Shader::SetGlobalFloat(int id, float value) { R().floats[id] = value; }
float Shader::GetGlobalFloat(int id) {
    auto it = R().floats.find(id);
    return it == R().floats.end() ? 0.0f : it->second;
}
void Shader::SetGlobalVector(int id, Vector4 value) { R().vectors[id] = value; }
Vector4 Shader::GetGlobalVector(int id) {
    auto it = R().vectors.find(id);
    return it == R().vectors.end() ? Vector4{} : it->second;
}
void Shader::ClearGlobals() {
    R().floats.clear();
    R().vectors.clear();
}

}  // namespace engine
