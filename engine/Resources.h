#pragma once
// Content by path under the assets folder: texts, JSON documents and prefabs.
// A path has no extension: "Configurations/AppConfiguration" is looked up as
// Configurations/AppConfiguration.json, then .txt, then as the bare name.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;

class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    // The parsed JSON document (cached); null and a log line when missing or malformed.
    static std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path);
    static bool Exists(const std::string& path);
    static void ClearCache();
};

// Object trees from JSON:
//   {"name": "Root", "active": true, "tag": "T", "layer": "UI", "position": [x,y,z],
//    "rotation": [ex,ey,ez], "scale": [x,y,z],
//    "components": [{"type": "cFoo", "enabled": true, "fields": {"m_fSpeed": 2}}],
//    "children": [ ... ], "prefab": "path/of/another/prefab"}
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
