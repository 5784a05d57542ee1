/*
 * Holds the app's folders, identity and run flags in one process-wide state that the static
 * accessors read and write. The data folder is settled lazily: the first read of
 * persistentDataPath falls back to the per-user default unless SetDataPath ran before it.
 * ResetRunState touches only the quit flag and the reachability, so paths, version and names carry
 * over into the next run. The paused state is not kept here but read from TimeState.
 */
#include "engine/objects/Application.h"

#include <cstdlib>

#include "engine/utilities/Log.h"
#include "engine/objects/TimeState.h"

namespace engine {
namespace {

struct AppState {
    std::string operatingSystem = "Android OS 13 / API-33 (headless)";
    std::filesystem::path dataPath;
    std::filesystem::path assetsPath = JETRACE_ASSETS_DIR;
    std::filesystem::path streamingAssetsPath;  // empty: under the assets folder
    NetworkReachability reachability = NetworkReachability::NotReachable;
    std::string version = "1.0.0";
    std::string productName = "Jetrace";
    bool quit = false;
};

AppState& State() {
    // Built on first use, so a call made during another file's static initialization still finds a
    // constructed state.
    static AppState s;
    return s;
}

}  // namespace

void Application::SetDataPath(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload reports failure without throwing, and a folder that already exists
    // is no error. After a failure the path is still stored below.
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Unable to create the data folder " + path.string() + ": " + ec.message());
    State().dataPath = path;
}

// The reference is to the stored path itself, so a later SetDataPath changes what the caller sees
// through it.
const std::filesystem::path& Application::persistentDataPath() {
    if (State().dataPath.empty()) SetDataPath(DefaultDataPath());
    return State().dataPath;
}

std::filesystem::path Application::temporaryCachePath() {
    auto p = persistentDataPath() / "cache";
    std::error_code ec;
    // Runs on each call, so a cache folder deleted in the meantime comes back; a failure here is
    // ignored.
    std::filesystem::create_directories(p, ec);
    return p;
}

std::filesystem::path Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
    // /data/jetrace.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "jetrace";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "jetrace";
    return std::filesystem::temp_directory_path() / "jetrace";
}

std::filesystem::path Application::AssetsPath() { return State().assetsPath; }
void Application::SetAssetsPath(const std::filesystem::path& path) { State().assetsPath = path; }
std::string Application::operatingSystem() { return State().operatingSystem; }
void Application::SetOperatingSystem(std::string description) { State().operatingSystem = std::move(description); }
std::string Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
std::string Application::productName() { return State().productName; }
void Application::SetProductName(std::string name) { State().productName = std::move(name); }
std::filesystem::path Application::streamingAssetsPath() {
    // Worked out on each call, so the default follows a later SetAssetsPath.
    if (State().streamingAssetsPath.empty()) return AssetsPath() / "StreamingAssets";
    return State().streamingAssetsPath;
}
void Application::SetStreamingAssetsPath(const std::filesystem::path& path) { State().streamingAssetsPath = path; }
NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) { State().reachability = reachability; }
bool Application::isPaused() { return TimeState::Get().paused; }
// Only raises the flag; it stops nothing itself, and callers have to poll quitRequested.
void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
void Application::ResetRunState() {
    State().quit = false;
    State().reachability = NetworkReachability::NotReachable;
}

}  // namespace engine
