#pragma once
// `jetrace play`: the app, headless, on the embedded defaults, with a scripted player.
#include <filesystem>
#include <iosfwd>

namespace app {

struct PlayOptions {
    // How much is printed: the summary alone, the story of each session before it, or also
    // every registration and the registry figures.
    enum class Detail { Summary, Story, Everything };

    double seconds = 40.0;          // game time of each session (frames of 1/60 s)
    int sessions = 2;               // launches of the app, one after the other
    std::filesystem::path dataDir;  // saves and preferences
    bool fresh = false;             // empty the data folder first (only one jetrace wrote)
    bool pastTutorial = false;      // the player has seen the intro and done the whole tutorial
    // Whole races: 0 plays as far as each session's time goes; N > 0 plays N races in each
    // session (title, countdown, race, results, back to the title), for as long as they take.
    int races = 0;
    Detail detail = Detail::Story;
};

// Runs the app headless and deterministic (the start-up scene "Loading", whose loading screen
// hands over to the game scene "Main"), session after session on the same data folder (each as
// a launch of the app), for the given time each; prints what happened on
// `out` and ends with the summary. Every race that ends prints one line on `out` (also with
// the summary alone) once its results page has counted it up: its type, island and track
// length, each racer's place and time, and the coins, flags and chest the results showed. Returns the exit status: 0, or 1 with the reason on `err`
// when the data folder cannot be used, the scene cannot be loaded, or a save failed.
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
