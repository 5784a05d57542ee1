#pragma once
// The device's folders and the application's identity.
#include <filesystem>
#include <string>

namespace engine {

// What the device reports of its network.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // The data folder that saves, preferences, caches and downloads live under.
    static void SetDataPath(const std::filesystem::path& path);  // created when missing
    static const std::filesystem::path& persistentDataPath();
    static std::filesystem::path temporaryCachePath();  // <data>/cache
    static std::filesystem::path DefaultDataPath();     // per-user: $XDG_DATA_HOME/jetrace or ~/.local/share/jetrace
    static std::filesystem::path AssetsPath();          // the authored content folder
    static void SetAssetsPath(const std::filesystem::path& path);
    // The read-only files shipped with the app (default: StreamingAssets in the assets folder).
    static std::filesystem::path streamingAssetsPath();
    static void SetStreamingAssetsPath(const std::filesystem::path& path);
    // The device's network; headless it is NotReachable unless a test or tool says otherwise
    // (a world reset sets it back).
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    // The operating system's description (as the device reports it; settable for tests).
    static std::string operatingSystem();
    static void SetOperatingSystem(std::string description);
    static std::string version();
    static void SetVersion(std::string version);
    // The name the app is installed under ("Jetrace"), shown in the system's own places (the
    // title of a local notification).
    static std::string productName();
    static void SetProductName(std::string name);
    static bool isPaused();
    static void Quit();
    static bool quitRequested();
    // A new run of the app starts without a quit request and with the headless network state
    // (World::Reset clears both).
    static void ResetRunState();
};

}  // namespace engine
