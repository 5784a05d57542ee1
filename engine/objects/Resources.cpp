#include "engine/objects/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/JsonText.h"
#include "engine/utilities/Log.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>>& JsonCache() {
    static std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> cache;
    return cache;
}

// Resource paths are relative and stay inside the assets folder: no part of one is "..".
bool SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// The file a resource path names: "<path>.json", "<path>.txt" or "<path>" in the assets folder.
// Looked up on every load, so the candidates are put together as text and asked of the file
// system directly.
std::optional<std::string> Locate(const std::string& path) {
    if (!SafePath(path)) return std::nullopt;
    const std::filesystem::path base = Application::AssetsPath();
    std::string candidate = base.native();
    if (!candidate.empty() && candidate.back() != '/') candidate += '/';
    const size_t stem = candidate.size();
    for (const char* ext : {".json", ".txt", ""}) {
        candidate.resize(stem);
        candidate += path;
        candidate += ext;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

bool Resources::Exists(const std::string& path) { return Locate(path).has_value(); }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {
// The cached document, or null: `missing` when there is no such resource, else `error` says
// where its text goes wrong.
// The cache is keyed by the file the path names in the assets folder in use, so a document read
// before the folder was chosen is never taken for one of the chosen folder.
std::shared_ptr<const nlohmann::json> ReadJson(const std::string& path, bool& missing, std::string& error) {
    const std::optional<std::string> file = Locate(path);
    missing = !file;
    if (!file) return nullptr;
    auto& cache = JsonCache();
    const std::string& key = *file;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto text = Resources::LoadText(path);
    missing = !text;
    nlohmann::json doc;
    if (!text || !JsonText::Parse(*text, doc, error)) return nullptr;
    auto shared = std::make_shared<const nlohmann::json>(std::move(doc));
    cache[key] = shared;
    return shared;
}
}  // namespace

std::shared_ptr<const nlohmann::json> Resources::LoadJson(const std::string& path) {
    bool missing = false;
    std::string error;
    auto doc = ReadJson(path, missing, error);
    if (!doc && missing) Log::Error("Missing resource '" + path + "'");
    else if (!doc) Log::Error("Malformed JSON in resource '" + path + "': " + error);
    return doc;
}

std::shared_ptr<const nlohmann::json> Resources::LoadRequiredJson(const std::string& path, const std::string& neededBy) {
    bool missing = false;
    std::string error;
    auto doc = ReadJson(path, missing, error);
    if (!doc)
        ReportUnbuildable(path, (missing ? "is missing" : "is not readable as JSON: " + error) +
                                    (neededBy.empty() ? std::string() : " (needed by " + neededBy + ")"));
    return doc;
}

void Resources::ClearCache() { JsonCache().clear(); }

namespace {
std::vector<std::string>& UnbuildableList() {
    static std::vector<std::string> list;
    return list;
}
}  // namespace

void Resources::ReportUnbuildable(const std::string& path, const std::string& why) {
    std::string line = path + " " + why;
    auto& list = UnbuildableList();
    if (std::find(list.begin(), list.end(), line) != list.end()) return;  // one line for each fault
    Log::Error("The game cannot build its scene: " + line);
    list.push_back(std::move(line));
}

const std::vector<std::string>& Resources::Unbuildable() { return UnbuildableList(); }

void Resources::ClearUnbuildable() { UnbuildableList().clear(); }

// ---------------------------------------------------------------- unloading

namespace {

struct PendingUnload {
    std::shared_ptr<AsyncOperation> operation;
    double started = 0;
};
struct UnloadState {
    double duration = 0;
    std::vector<PendingUnload> pending;
};
UnloadState& Unloads() {
    static UnloadState state;
    return state;
}

}  // namespace

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    // A document something still holds (a pool's template) stays cached: loading it again gives
    // that same document instead of a second copy parsed anew.
    std::erase_if(JsonCache(), [](const auto& entry) { return entry.second.use_count() == 1; });
    auto op = std::make_shared<AsyncOperation>();
    Unloads().pending.push_back(PendingUnload{op, Time::realtimeSinceStartup()});
    return op;
}

void Resources::SetUnloadDuration(double seconds) { Unloads().duration = seconds > 0 ? seconds : 0; }
double Resources::UnloadDuration() { return Unloads().duration; }

void Resources::StepUnloads() {
    UnloadState& u = Unloads();
    if (u.pending.empty()) return;
    const double now = Time::realtimeSinceStartup();
    std::vector<std::shared_ptr<AsyncOperation>> finished;
    std::erase_if(u.pending, [&](const PendingUnload& p) {
        const double elapsed = now - p.started;
        if (elapsed + 1e-9 >= u.duration) {
            finished.push_back(p.operation);
            return true;
        }
        p.operation->m_Progress = static_cast<float>(elapsed / u.duration);
        return false;
    });
    for (auto& op : finished) {
        op->m_Progress = 1.0f;
        op->m_Done = true;
    }
}

namespace {

[[maybe_unused]] const bool g_UnloadHooks = [] {
    World::Get().AddServiceHook(FramePhase::EndOfFrame, [] { Resources::StepUnloads(); });
    World::Get().AddServiceHook(FramePhase::WorldReset, [] { Unloads() = UnloadState{}; });
    return true;
}();

}  // namespace

}  // namespace engine
