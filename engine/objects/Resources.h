#pragma once
// Content by path under the assets folder: texts, JSON documents and prefabs.
// A path has no extension: "Configurations/AppConfiguration" is looked up as
// Configurations/AppConfiguration.json, then .txt, then as the bare name.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class AsyncOperation;
class GameObject;
class Transform;

class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    // The parsed JSON document (cached); null and a log line when missing or malformed.
    static std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path);
    static bool Exists(const std::string& path);
    static void ClearCache();

    // Starts releasing the loaded content nothing refers to any more (the cached documents);
    // the operation is done at the end of a later frame, once UnloadDuration seconds of real
    // time have passed (at the end of this frame when that is 0, the default).
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Tests and tools: how long an unload takes (a world reset sets it back to 0).
    static void SetUnloadDuration(double seconds);
    static double UnloadDuration();
    // The frame-end step of the running unloads (the frame loop runs it).
    static void StepUnloads();
};

}  // namespace engine
