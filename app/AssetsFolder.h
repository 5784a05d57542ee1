#pragma once
// Where the `jetrace` executable finds the game's assets: the folder the environment setting
// JETRACE_ASSETS names; else "assets" beside the executable (as the build puts it); else
// "../share/jetrace/assets" from the executable's folder (as `cmake --install` puts it).
#include <filesystem>
#include <optional>
#include <string>

namespace app {

class AssetsFolder {
public:
    static constexpr const char* kSetting = "JETRACE_ASSETS";

    // The folder, or nothing with `problem` saying where it looked.
    static std::optional<std::filesystem::path> Find(std::string& problem);
};

}  // namespace app
