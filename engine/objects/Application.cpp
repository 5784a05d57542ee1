#include "engine/objects/Application.h"

#include <cstdlib>

#include "engine/utilities/Log.h"
#include "engine/objects/TimeState.h"

namespace engine {
namespace {

// The content folder: the one the build names, or the environment's JETRACE_ASSETS (a copy of
// it to try content on), read before anything loads.
std::filesystem::path InitialAssetsPath() {
    if (const char* assets = std::getenv("JETRACE_ASSETS"); assets && *assets) return assets;
    return JETRACE_ASSETS_DIR;
}

struct AppState {
    std::filesystem::path dataPath;
    std::filesystem::path assetsPath = InitialAssetsPath();
    std::string version = "1.0.0";
    bool quit = false;
};

AppState& State() {
    static AppState s;
    return s;
}

}  // namespace

void Application::SetDataPath(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Unable to create the data folder " + path.string() + ": " + ec.message());
    State().dataPath = path;
}

const std::filesystem::path& Application::persistentDataPath() {
    if (State().dataPath.empty()) SetDataPath(DefaultDataPath());
    return State().dataPath;
}

std::filesystem::path Application::temporaryCachePath() {
    auto p = persistentDataPath() / "cache";
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return p;
}

std::filesystem::path Application::DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "jetrace";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "jetrace";
    return std::filesystem::temp_directory_path() / "jetrace";
}

std::filesystem::path Application::AssetsPath() { return State().assetsPath; }
void Application::SetAssetsPath(const std::filesystem::path& path) { State().assetsPath = path; }
std::string Application::version() { return State().version; }
void Application::SetVersion(std::string version) { State().version = std::move(version); }
bool Application::isPaused() { return TimeState::Get().paused; }
void Application::Quit() { State().quit = true; }
bool Application::quitRequested() { return State().quit; }
void Application::ClearQuitRequest() { State().quit = false; }

}  // namespace engine
