#pragma once
// `jetrace play`: the game scene, headless, on the embedded defaults.
#include <filesystem>
#include <iosfwd>

namespace app {

struct PlayOptions {
    double seconds = 40.0;          // game time to run (frames of 1/60 s)
    std::filesystem::path dataDir;  // saves and preferences
};

// Boots the game scene in deterministic mode, runs it for the given time and prints the
// registry as it fills, the game state as it changes and a summary. Returns the exit code.
int RunPlay(const PlayOptions& options, std::ostream& out);

}  // namespace app
