#pragma once
// `jetrace play`: the app, headless, on the embedded defaults.
#include <filesystem>
#include <iosfwd>

namespace app {

struct PlayOptions {
    double seconds = 40.0;          // game time of each session (frames of 1/60 s)
    int sessions = 2;               // runs of the game scene, one after the other
    std::filesystem::path dataDir;  // saves and preferences
};

// Runs the app headless and deterministic (the start-up scene "Loading", whose loading screen
// hands over to the game scene "Main"), session after session on the same data
// folder (each as a launch of the app), for the given time each, and prints the registry as it
// fills, the game state as it changes, each run of the title chain and a summary. Returns the
// exit code.
int RunPlay(const PlayOptions& options, std::ostream& out);

}  // namespace app
