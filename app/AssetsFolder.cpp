/*
 * Looks for a folder with a Scenes subfolder, first by the environment setting, then relative to
 * the running executable, and returns the first that passes.
 */
#include "app/AssetsFolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

// A folder of the game's assets holds its scenes.
bool HoldsAssets(const fs::path& folder) {
    std::error_code ec;
    // With the error_code overload a missing or unreadable path gives false instead of throwing.
    return fs::is_directory(folder / "Scenes", ec);
}

}  // namespace

std::optional<fs::path> AssetsFolder::Find(std::string& problem) {
    // An empty setting counts as unset. A non-empty one is final: if it fails the test, the search
    // ends here.
    if (const char* named = std::getenv(kSetting); named && *named) {
        if (HoldsAssets(named)) return fs::path(named);
        problem = std::string(kSetting) + " names " + named + ", which holds no game assets (no Scenes folder)";
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        problem = "the executable's own path cannot be read (" + ec.message() + "); set " + kSetting;
        return std::nullopt;
    }
    const fs::path folder = executable.parent_path();
    // For /opt/bin/jetrace these are /opt/bin/assets and /opt/share/jetrace/assets.
    const std::vector<fs::path> places = {folder / "assets", (folder / ".." / "share" / "jetrace" / "assets").lexically_normal()};
    for (const fs::path& place : places)
        if (HoldsAssets(place)) return place;
    problem = "no game assets in " + places[0].string() + " or " + places[1].string() + "; set " + kSetting +
              " to the assets folder";
    return std::nullopt;
}

}  // namespace app
