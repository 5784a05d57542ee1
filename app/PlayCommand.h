#pragma once
// `jetrace play`: the game, headless, on the embedded defaults, with a scripted player, session
// after session on the same data folder (each a launch of the game, PlaySession.h).
#include <filesystem>
#include <iosfwd>
#include <optional>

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
    // The maker's SDK asks the age gate's questions (birth year, gender, advertising consent)
    // until the player has passed the gate, as where its gates apply; by default it asks nothing.
    bool ageGate = false;
    // Whole races: 0 plays as far as each session's time goes; N > 0 plays N races in each
    // session (title, countdown, race, results, back to the title), for as long as they take.
    int races = 0;
    // The game's random state and the sessions' clock start from the seed (SessionClock.h);
    // none: the real time's.
    std::optional<int> seed;
    Detail detail = Detail::Story;
    // A progress line on `err`, a terminal (with races only); `besideStory`: the story goes to
    // the same terminal, and each of its lines erases the progress line first.
    bool progress = false;
    bool progressBesideStory = false;
};

// What a run did, for the benchmarks.
struct PlayReport {
    int sessions = 0;
    int races = 0;          // races counted up by their results
    double gameTime = 0;    // seconds
    long frames = 0;
    long raceFrames = 0;    // frames of a race running, from the countdown's end to the finish (as BM_WholeRace times a race)
};

// Runs the sessions and prints what happened on `out`: the story (by default), each race's line
// once its results page has counted it up (its type, island, track length and seed, each
// racer's place and time, the coins, flags and chest the results showed), and the summary.
// Returns the exit status: 0; 1 with the reason on `err` when the data folder cannot be used,
// the scene cannot be loaded, a save failed or a save file could not be read, or a session
// could not play the races asked for (where it stood); 128 + the signal when SIGINT or SIGTERM
// interrupted the run (it ends the frame, says what it kept and prints the summary).
int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err, PlayReport* report = nullptr);

}  // namespace app
