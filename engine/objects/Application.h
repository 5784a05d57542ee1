#pragma once
// The device's folders and the application's identity.
#include <filesystem>
#include <string>

namespace engine {

class Application {
public:
    // The data folder that saves, preferences, caches and downloads live under.
    static void SetDataPath(const std::filesystem::path& path);  // created when missing
    static const std::filesystem::path& persistentDataPath();
    static std::filesystem::path temporaryCachePath();  // <data>/cache
    static std::filesystem::path DefaultDataPath();     // per-user: $XDG_DATA_HOME/jetrace or ~/.local/share/jetrace
    static std::filesystem::path AssetsPath();          // the authored content folder
    static void SetAssetsPath(const std::filesystem::path& path);
    static std::string version();
    static void SetVersion(std::string version);
    static bool isPaused();
    static void Quit();
    static bool quitRequested();
    // A new run of the app starts without a quit request (World::Reset clears it).
    static void ClearQuitRequest();
};

}  // namespace engine
