#pragma once
// Object trees built from JSON templates.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;

// Object trees from JSON:
//   {"name": "Root", "active": true, "tag": "T", "layer": "UI", "position": [x,y,z],
//    "rotation": [ex,ey,ez], "scale": [x,y,z],
//    "components": [{"type": "cFoo", "enabled": true, "fields": {"m_fSpeed": 2}}],
//    "children": [ ... ], "prefab": "path/of/another/prefab"}
// Several entries of one type make several components. Over a nested template, the n-th entry
// of a type sets the fields of the template's n-th component of that type.
class Prefab {
public:
    // Builds the tree under `parent` (or at the scene root); Awake runs for active objects
    // once the whole tree exists. Null and a log line when the template is missing.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    static GameObject* Instantiate(const nlohmann::json& tree, Transform* parent = nullptr,
                                   const std::string& sourceName = "<inline>");
    // Builds the tree but leaves it asleep: World::EndBuild(root) wakes it (scene loads
    // build every root first).
    static GameObject* Build(const nlohmann::json& tree, Transform* parent, const std::string& sourceName);
};

}  // namespace engine
