#pragma once
// Content by path under the assets folder: texts, JSON documents and prefabs.
// A path has no extension: "Configurations/AppConfiguration" is looked up as
// Configurations/AppConfiguration.json, then .txt, then as the bare name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // The same, for a document the scene cannot be built without: when it is missing or
    // malformed, ReportUnbuildable says why (one error line, naming `neededBy` when given) and
    // the result is null.
    static std::shared_ptr<const nlohmann::json> LoadRequiredJson(const std::string& path,
                                                                  const std::string& neededBy = {});
    static bool Exists(const std::string& path);
    static void ClearCache();

    // Content the game cannot build its scene without (a scene, a template, the page list, the
    // layer table) that is missing or unreadable. Each report is an error line naming the file,
    // "The game cannot build its scene: <path> <why>", and is kept for the application, which
    // then stops the game (`jetrace play` exits 1 with the first of them). Kept for the whole
    // process: a world reset does not clear it (the layer table is read once).
    static void ReportUnbuildable(const std::string& path, const std::string& why);
    // "<path> <why>" of every report, in order.
    static const std::vector<std::string>& Unbuildable();
    static void ClearUnbuildable();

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
