/*
 * Declares the commands and options with CLI11, parses, and hands the result to RunPlay or
 * RunInspectSave. Parsing fills local variables; after it, the options that depend on one another
 * are settled and copied into PlayOptions. Wrong input surfaces as a CLI11 exception, which is
 * reworded into one line. Main wraps all this with the real standard output, whose write errors
 * are known only after the final flush.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <charconv>
#include <cstring>
#include <iostream>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "app/AssetsFolder.h"
#include "app/FileOutput.h"
#include "app/PlayCommand.h"
#include "app/SaveFileCommand.h"
#include "app/SessionClock.h"
#include "engine/objects/Application.h"

namespace app {
namespace {

constexpr int kUsageError = 2;

// Whole numbers go through to_string; others through to_chars, which gives the shortest text that
// reads back as the same value, so a bound of 0.0 shows as 0.
template <class T>
std::string NumberText(T value) {
    if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, ec == std::errc() ? end : buf);
    }
}

// Reads the whole text as a T (a leading '+' allowed); false when it is not exactly one.
template <class T>
bool ReadNumber(std::string_view text, T& value, std::errc& error) {
    // from_chars takes a minus sign but no plus, so one plus is removed: +5 reads as 5, while +-5
    // and ++5 are left as they are and fail.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, value);
    error = ec;
    // Both tests are needed: for 12abc the conversion succeeds with 12 but stops at the a, so the
    // text is refused.
    return ec == std::errc() && end == last;
}

// A number option's check, run on the text before it is converted: the message says whether
// the text is no number at all, not a whole number, or a number outside [min, max].
template <class T>
CLI::Validator NumberIn(T min, T max) {
    const std::string range = "from " + NumberText(min) + " to " + NumberText(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            const std::string quoted = "'" + text + "'";
            T value{};
            std::errc error{};
            if (!ReadNumber(text, value, error)) {
                // The text has the form of a number but does not fit T, as 99999999999 does not
                // fit a 32-bit int.
                if (error == std::errc::result_out_of_range) return quoted + " is out of range (" + range + ")";
                double asDecimal = 0;
                // A second reading as a double tells 2.5, which is not whole, from abc, which is
                // no number. The isfinite test keeps inf and nan, which also read as doubles,
                // among the texts that are no number.
                if (std::is_integral_v<T> && ReadNumber(text, asDecimal, error) && std::isfinite(asDecimal))
                    return quoted + " is not a whole number";
                return quoted + " is not a number";
            }
            if constexpr (std::is_floating_point_v<T>) {
                // from_chars accepts nan as a floating-point value; without this test the range
                // check would call it out of range.
                if (std::isnan(value)) return quoted + " is not a number";
            }
            if (!(value >= min && value <= max)) return quoted + " is out of range (" + range + ")";
            // An empty string is how a CLI11 validator says that the value passed.
            return {};
        },
        "NUMBER " + range);
}

// The one line that says what was wrong with the command line.
std::string UsageMessage(const CLI::ParseError& e, const CLI::App& app, const std::string& commands) {
    // The arguments that nothing took, those left over in subcommands included.
    const std::vector<std::string> extras = app.remaining(true);
    // Of the subcommands, get_subcommands lists those that were parsed, not those that were
    // declared.
    const bool commandGiven = !app.get_subcommands().empty();
    // Tested before the kind of error: with no command recognised, a first leftover word without a
    // dash is taken as a mistyped command, so "jetrace ply" gives "unknown command ply".
    if (!commandGiven && !extras.empty() && extras.front().rfind('-', 0) != 0)
        return "unknown command " + extras.front() + " (the commands are " + commands + ")";
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        // Unknown options first: an argument after one is most likely its value.
        std::string options;
        for (const std::string& arg : extras)
            if (arg.size() > 1 && arg.front() == '-') options += (options.empty() ? "" : ", ") + arg;
        // For "play --foo 3" the leftovers are --foo and 3, and only --foo is named. A lone dash
        // is not counted as an option.
        if (!options.empty()) return "unknown option " + options;
        std::string args;
        for (const std::string& arg : extras) args += (args.empty() ? "" : " ") + arg;
        return "unexpected argument " + args;
    }
    if (dynamic_cast<const CLI::RequiredError*>(&e) && !commandGiven) return "a command is needed: " + commands;
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        // "--seconds: 1 required FLOAT... missing"
        const std::string what = e.what();
        // Keeps the part before the colon, here giving "--seconds needs a value"; without a colon
        // the whole text is kept.
        return what.substr(0, what.find(':')) + " needs a value";
    }
    // Other errors keep CLI11's text, which for a failed NumberIn check carries the message made
    // there.
    return e.what();
}

}  // namespace

int RunCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err, Terminals terminals) {
    CLI::App app{"jetrace: the jet-ski racing game, headless", "jetrace"};
    // A command is needed unless --version is asked for; that is checked after the parse, so
    // that a wrong argument beside --version is still a usage error.
    app.require_subcommand(0, 1);
    bool version = false;
    app.add_flag("--version", version, "Print the version and exit");
    const std::string commands = "play, inspect-save";

    // The options below are bound to these variables by reference and written during app.parse, so
    // the variables must outlive it. Their values here are the defaults, which capture_default_str
    // puts into the help text.
    PlayOptions play;
    std::string dataDir = engine::Application::DefaultDataPath().string();
    bool verbose = false, quiet = false;
    int seed = 0;
    CLI::App* playCmd = app.add_subcommand("play", "Run headless game sessions with a scripted player");
    // The upper bound is 604800 seconds, a week of game time.
    playCmd->add_option("--seconds", play.seconds, "Game time of each session, in seconds")
        ->check(NumberIn(0.0, 7.0 * 24 * 3600))
        ->capture_default_str();
    CLI::Option* sessionsOption = playCmd->add_option("--sessions", play.sessions, "Sessions to run one after the other (launches of the game)")
        ->check(NumberIn(1, 100))
        ->capture_default_str();
    playCmd->add_option("--data-dir", dataDir, "Folder of the saves and preferences")
        ->check(CLI::Validator(
            [](std::string& text) { return text.empty() ? std::string("the folder name is empty") : std::string(); },
            "FOLDER"))
        ->capture_default_str();
    // The option pointers are kept because count() tells later whether the option was given, which
    // the bound value alone cannot show.
    CLI::Option* racesOption =
        playCmd->add_option("--races", play.races,
                            "Whole races to play in each session (title, race, results, back to the title); the "
                            "session then lasts as long as they take, and a run has one session unless --sessions "
                            "is given")
            ->check(NumberIn(1, 1000));
    CLI::Option* seedOption =
        playCmd->add_option("--seed", seed,
                            "Repeat a run: the game's random state and the clock start from the seed (the clock N "
                            "seconds after 2024-01-01 00:00 UTC); by default the real time's seed, named in the race "
                            "lines")
            ->check(NumberIn(0, SessionClock::kLargestSeed));
    playCmd->add_flag("--fresh", play.fresh, "Empty the data folder first (only one that jetrace wrote)");
    playCmd->add_flag("--age-gate", play.ageGate,
                      "The maker's SDK asks the age gate's questions (birth year, gender, advertising consent)");
    playCmd->add_flag("--past-tutorial", play.pastTutorial,
                      "Play as a returning player: the intro seen and the whole tutorial done");
    CLI::Option* verboseFlag =
        playCmd->add_flag("--verbose", verbose, "Also print every registration and the registry figures");
    // Giving both flags is a parse error, so the choice of detail further down never meets the two
    // together.
    playCmd->add_flag("--quiet", quiet, "Print the summary alone")->excludes(verboseFlag);

    std::string saveFile;
    bool raw = false;
    CLI::App* inspectCmd = app.add_subcommand("inspect-save", "Print what a save file holds, as JSON");
    inspectCmd->add_option("FILE", saveFile, "The save file")->required();
    inspectCmd->add_flag("--raw", raw, "Dates as their stored number only, every array item on a line of its own");

    try {
        app.parse(argc, argv);
        // Thrown inside the try so that a missing command gets the same message form and status as
        // CLI11's own errors.
        if (!version && app.get_subcommands().empty()) throw CLI::RequiredError("A subcommand");
    } catch (const CLI::Success& e) {  // --help
        // CLI::Success derives from CLI::ParseError, so its handler has to come first; in the
        // other order --help would end as a usage error.
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        err << "jetrace: " << UsageMessage(e, app, commands) << "\n"
            << "Run 'jetrace --help' (or 'jetrace COMMAND --help') for the usage.\n";
        return kUsageError;
    }
    // Wins over a command: "jetrace --version play" prints the version and starts no session.
    if (version) {
        out << "jetrace " << engine::Application::version() << "\n";
        return 0;
    }

    if (*playCmd) {
        std::string problem;
        // Looked up for play alone, so inspect-save works where no assets are installed.
        const std::optional<std::filesystem::path> assets = AssetsFolder::Find(problem);
        if (!assets) {
            err << "jetrace play: cannot find the game's assets: " << problem << "\n";
            return 1;
        }
        // Has to be set before RunPlay starts the game.
        engine::Application::SetAssetsPath(*assets);
        play.dataDir = dataDir;
        // --races plays its races in one session unless more are asked for.
        if (racesOption->count() > 0 && sessionsOption->count() == 0) play.sessions = 1;
        // Copied only when given, so that --seed 0 differs from no seed at all.
        if (seedOption->count() > 0) play.seed = seed;
        play.detail = quiet ? PlayOptions::Detail::Summary : verbose ? PlayOptions::Detail::Everything
                                                                     : PlayOptions::Detail::Story;
        // Where it stands, on a terminal: never in a pipe or with the summary alone.
        play.progress = terminals.err && racesOption->count() > 0 && !quiet;
        play.progressBesideStory = terminals.out;
        return RunPlay(play, out, err);
    }
    if (*inspectCmd) return RunInspectSave(saveFile, raw, out, err);
    return 0;
}

int Main(int argc, char** argv) {
    // Declared before the stream that points to it, so it is destroyed after that stream.
    FileOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    const Terminals terminals{::isatty(STDOUT_FILENO) == 1, ::isatty(STDERR_FILENO) == 1};
    int status = RunCommandLine(argc, argv, out, std::cerr, terminals);
    // Sends out a last line that has no newline yet; without it, a failure to write that line
    // would come too late for the check below.
    out.flush();
    if (int error = output.error()) {
        std::cerr << "jetrace: cannot write to standard output: " << std::strerror(error) << "\n";
        // Only a success is turned into a failure; a usage error or an interrupted run keeps its
        // own status.
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace app
