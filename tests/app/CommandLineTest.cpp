// The `jetrace` executable as a person runs it: arguments, exit status, and which stream says what.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <regex>

#include "core/Main.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Application.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"
#include "tests/support/AssetsOverlay.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out, err;
};

// How the executable is started beyond its arguments.
struct RunSetup {
    // A file size limit (bytes) makes every write past it fail as on a full disk.
    rlim_t fileSizeLimit = RLIM_INFINITY;
    std::vector<std::string> environment;  // "NAME=value", added to this process's
    std::string outPath;                   // standard output to this file instead of a pipe
    bool errOnTerminal = false;            // standard error is a (pseudo-)terminal
    // Told what came so far whenever output arrives; it may signal the process.
    std::function<void(const Result& sofar, pid_t pid)> watch;
};

// Runs the real executable with the arguments and collects both streams.
Result RunJetrace(const std::vector<std::string>& args, const RunSetup& setup = {}) {
    std::vector<char*> argv;
    std::string program = JETRACE_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return {};
    int terminal = -1;
    std::string terminalName;
    if (setup.errOnTerminal) {
        terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) return {};
        terminalName = ::ptsname(terminal);
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        errPipe[0] = terminal;
        errPipe[1] = -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!setup.outPath.empty()) {
            const int fd = ::open(setup.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, STDOUT_FILENO);
        } else {
            ::dup2(outPipe[1], STDOUT_FILENO);
        }
        if (setup.errOnTerminal)
            ::dup2(::open(terminalName.c_str(), O_RDWR | O_NOCTTY), STDERR_FILENO);
        else
            ::dup2(errPipe[1], STDERR_FILENO);
        if (setup.fileSizeLimit != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            const rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        for (const std::string& variable : setup.environment) ::putenv(const_cast<char*>(variable.c_str()));
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    if (errPipe[1] >= 0) ::close(errPipe[1]);
    Result run;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0 && ::poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
                if (setup.watch) setup.watch(run, pid);
            } else {
                // A terminal reports the end of its last writer as an error.
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

void Put(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

enum class Stream { Out, Err };

struct CommandCase {
    const char* name;
    std::vector<std::string> args;  // "{dir}" stands for a fresh temporary folder
    int status;
    Stream stream;          // the stream that carries the message
    std::string fragment;   // part of the message ("{dir}" as in the arguments)
    std::function<void(const fs::path& dir)> before = {};
    rlim_t fileSizeLimit = RLIM_INFINITY;
    std::vector<std::string> environment = {};  // "{dir}" as in the arguments
    std::string outPath = {};
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

std::string WithDir(std::string text, const fs::path& dir) {
    for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir.string());
    return text;
}

std::vector<std::string> Play(std::vector<std::string> args) {
    args.insert(args.begin(), "play");
    return args;
}

class Command : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Command, ExitsWithItsStatusAndSaysWhyOnItsStream) {
    const CommandCase& c = GetParam();
    testing_support::TempDir dir;
    if (c.before) c.before(dir.Path());
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(WithDir(a, dir.Path()));

    RunSetup setup;
    setup.fileSizeLimit = c.fileSizeLimit;
    for (const std::string& variable : c.environment) setup.environment.push_back(WithDir(variable, dir.Path()));
    setup.outPath = c.outPath;
    const Result run = RunJetrace(args, setup);
    EXPECT_EQ(run.status, c.status) << "out:\n" << run.out << "err:\n" << run.err;
    const std::string& stream = c.stream == Stream::Out ? run.out : run.err;
    EXPECT_NE(stream.find(WithDir(c.fragment, dir.Path())), std::string::npos)
        << (c.stream == Stream::Out ? "out" : "err") << ":\n" << stream;
    if (c.status == 2) {
        EXPECT_EQ(run.out, "") << "a usage error prints nothing on standard output";
        EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Command,
    ::testing::Values(
        CommandCase{"Version", {"--version"}, 0, Stream::Out, "jetrace " + engine::Application::version()},
        CommandCase{"Help", {"--help"}, 0, Stream::Out, "inspect-save"},
        CommandCase{"VersionWithABadOption", {"--version", "--bogus"}, 2, Stream::Err, "unknown option --bogus"},
        CommandCase{"PlayHelp", {"play", "--help"}, 0, Stream::Out, "--fresh"},
        CommandCase{"NoCommand", {}, 2, Stream::Err, "a command is needed: play, inspect-save"},
        CommandCase{"UnknownCommand", {"fly"}, 2, Stream::Err, "unknown command fly"},
        CommandCase{"UnknownOption", Play({"--speed", "3"}), 2, Stream::Err, "unknown option --speed"},
        CommandCase{"UnexpectedArgument", Play({"now"}), 2, Stream::Err, "unexpected argument now"},
        CommandCase{"SecondsNotANumber", Play({"--seconds", "abc"}), 2, Stream::Err, "--seconds: 'abc' is not a number"},
        CommandCase{"SecondsNaN", Play({"--seconds", "nan"}), 2, Stream::Err, "--seconds: 'nan' is not a number"},
        CommandCase{"SecondsTrailingText", Play({"--seconds", "5s"}), 2, Stream::Err, "'5s' is not a number"},
        CommandCase{"SecondsNegative", Play({"--seconds", "-1"}), 2, Stream::Err,
                    "--seconds: '-1' is out of range (from 0 to 604800)"},
        CommandCase{"SecondsInfinite", Play({"--seconds", "inf"}), 2, Stream::Err, "'inf' is out of range"},
        CommandCase{"SecondsBeyondDouble", Play({"--seconds", "1e999"}), 2, Stream::Err, "'1e999' is out of range"},
        CommandCase{"SessionsNotWhole", Play({"--sessions", "2.5"}), 2, Stream::Err,
                    "--sessions: '2.5' is not a whole number"},
        CommandCase{"SessionsZero", Play({"--sessions", "0"}), 2, Stream::Err, "'0' is out of range (from 1 to 100)"},
        CommandCase{"SessionsBeyondInt", Play({"--sessions", "99999999999"}), 2, Stream::Err, "is out of range"},
        CommandCase{"SessionsWithoutValue", Play({"--sessions"}), 2, Stream::Err, "--sessions needs a value"},
        CommandCase{"EmptyDataDir", Play({"--data-dir", ""}), 2, Stream::Err, "the folder name is empty"},
        CommandCase{"QuietAndVerbose", Play({"--quiet", "--verbose"}), 2, Stream::Err, "excludes"},
        CommandCase{"SeedNegative", Play({"--seed", "-3"}), 2, Stream::Err, "--seed: '-3' is out of range"},
        CommandCase{"InspectWithoutFile", {"inspect-save"}, 2, Stream::Err, "FILE is required"},
        // Runs that cannot save say so and fail.
        CommandCase{"DataDirNotWritable", Play({"--data-dir", "/proc", "--seconds", "1"}), 1, Stream::Err,
                    "cannot save in the data folder /proc: cannot create a file in /proc"},
        CommandCase{"DataDirUnderAFile", Play({"--data-dir", "{dir}/file/data"}), 1, Stream::Err,
                    "cannot create {dir}/file/data: Not a directory", [](const fs::path& d) { Put(d / "file", "x"); }},
        CommandCase{"DiskFull", Play({"--data-dir", "{dir}/data", "--sessions", "1"}), 1, Stream::Err,
                    "of the game failed; the save files in {dir}/data/files may not hold the latest progress", {}, 4096},
        // Output that cannot be written fails the command, as the core utilities do.
        CommandCase{"OutputNotWritable", Play({"--data-dir", "{dir}/data", "--seconds", "1", "--sessions", "1"}), 1,
                    Stream::Err, "jetrace: cannot write to standard output: No space left on device\n", {},
                    RLIM_INFINITY, {}, "/dev/full"},
        // The assets: where the setting names them, or said where it looked.
        CommandCase{"AssetsSettingWithoutAssets", Play({"--data-dir", "{dir}/data", "--seconds", "1"}), 1, Stream::Err,
                    "jetrace play: cannot find the game's assets: JETRACE_ASSETS names {dir}, which holds no game assets",
                    {}, RLIM_INFINITY, {"JETRACE_ASSETS={dir}"}},
        CommandCase{"FreshLeavesAForeignFolder", Play({"--fresh", "--data-dir", "{dir}"}), 1, Stream::Err,
                    "will not empty {dir}: it holds no prefs.sqlite", [](const fs::path& d) { Put(d / "notes.txt", "x"); }},
        // A play that works; a damaged preference file is one error, moved aside.
        CommandCase{"PlayOneSession", Play({"--data-dir", "{dir}/data", "--seconds", "1", "--sessions", "1"}), 0,
                    Stream::Out, "  save files   {dir}/data/files\n"},
        CommandCase{"OneErrorIsCounted", Play({"--quiet", "--data-dir", "{dir}", "--seconds", "1", "--sessions", "1"}),
                    0, Stream::Out, "  log          0 warnings, 1 error\n",
                    [](const fs::path& d) { Put(d / "prefs.sqlite", std::string(600, 'x')); }},
        // inspect-save names the path and the reason.
        CommandCase{"InspectDirectory", {"inspect-save", "{dir}"}, 1, Stream::Err, "cannot read {dir}: it is a directory"},
        CommandCase{"InspectMissingFile", {"inspect-save", "{dir}/none.bkg"}, 1, Stream::Err,
                    "cannot read {dir}/none.bkg: no such file"},
        CommandCase{"InspectNoSaveFile", {"inspect-save", "{dir}/junk.bkg"}, 1, Stream::Err,
                    "{dir}/junk.bkg is not a readable save file: as a save stream, offset 0: not a binary object stream "
                    "(first byte 90); as an encrypted save file, decryption failed",
                    [](const fs::path& d) { Put(d / "junk.bkg", std::string(48, 'Z')); }},
        // procfs gives a size of 0 for files that hold bytes: the file is read to its end.
        CommandCase{"InspectProcFile", {"inspect-save", "/proc/self/status"}, 1, Stream::Err,
                    "/proc/self/status is not a readable save file: as a save stream, offset 0: "}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// A session long enough for the game scene to take over from the start-up scene (at 5 s).
const char* kGameSeconds = "6";

// --fresh starts afresh on a folder that jetrace wrote: the second run plays the intro again.
TEST(PlayCommand, FreshEmptiesTheDataFolderItWrote) {
    testing_support::TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    ASSERT_EQ(RunJetrace(Play({"--data-dir", data, "--seconds", "1", "--sessions", "1"})).status, 0);
    Put(dir.Path() / "data" / "files" / "extra.bkg", "x");

    const Result again = RunJetrace(Play({"--fresh", "--data-dir", data, "--seconds", kGameSeconds, "--sessions", "1"}));
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(fs::exists(dir.Path() / "data" / "files" / "extra.bkg"));
    EXPECT_NE(again.out.find("game state INTRO_SCENE"), std::string::npos) << again.out;
}

// The story by default, the summary alone with --quiet, every registration with --verbose.
TEST(PlayCommand, DetailFollowsQuietAndVerbose) {
    testing_support::TempDir dir;
    auto run = [&](const char* flag) {
        std::vector<std::string> args =
            Play({"--data-dir", (dir.Path() / flag).string(), "--seconds", kGameSeconds, "--sessions", "1"});
        if (*flag) args.push_back(flag);
        Result r = RunJetrace(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    const std::string story = run(""), quiet = run("--quiet"), verbose = run("--verbose");
    for (const std::string* out : {&story, &quiet, &verbose}) {
        EXPECT_NE(out->find("summary: 1 session, 6.00 s of game time\n  coins "), std::string::npos) << *out;
        EXPECT_NE(out->find("  races run    0\n"), std::string::npos) << *out;
    }
    EXPECT_EQ(quiet.rfind("summary: ", 0), 0u) << "--quiet prints the summary alone:\n" << quiet;
    EXPECT_NE(story.find("The player is scripted"), std::string::npos) << story;
    EXPECT_NE(story.find("game state LOADING: the game starts"), std::string::npos) << story;
    EXPECT_NE(story.find("] update: switched off, no request; 11 dynamic bundles (none loaded); publisher back end started at frame 3\n"),
              std::string::npos) << story;
    EXPECT_EQ(story.find(" registered "), std::string::npos) << story;
    EXPECT_EQ(story.find("registry:"), std::string::npos) << story;
    EXPECT_NE(verbose.find("  1 registered "), std::string::npos) << verbose;
    EXPECT_NE(verbose.find("  registry: "), std::string::npos) << verbose;
}

// Puts a chest into a slot of the player record saved in the data folder, through a save of the
// game's own save manager.
void PutChestInSavedRecord(const fs::path& data, Enums::eChestSlot slot, Enums::eChestType type) {
    engine::World& world = engine::World::Get();
    world.Reset();
    world.SetDeterministic(true, 1.0f / 60.0f);
    engine::Application::SetDataPath(data);
    engine::GameObject* object = engine::GameObject::Create("SaveData");
    auto* manager = object->AddComponent<Brakken::SaveData::cSaveDataManager>();
    manager->m_WriteInBackground = false;
    object->AddComponent<cSaveDataComponent_Player>()->m_SaveKey = "player";
    world.RunFrames(1);  // the records load
    ASSERT_NE(Main::SaveDataPlayer(), nullptr);
    Main::SaveDataPlayer()->PutChestInSlot(slot, type, Enums::eIsland::RUKO);
    manager->SaveGame();
    world.Reset();
}

int SummaryCoins(const std::string& out) {
    std::smatch m;
    return std::regex_search(out, m, std::regex("\n  coins +([0-9]+)\n")) ? std::stoi(m[1]) : -1;
}

// A leaderboard chest waiting in the save is opened as the game starts: its line tells what it
// granted, and the summary's coins hold it.
TEST(PlayCommand, ALeaderboardChestWaitingAtStartUpPrintsItsChestLine) {
    testing_support::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const std::vector<std::string> args =
        Play({"--data-dir", data.string(), "--seconds", kGameSeconds, "--sessions", "1", "--past-tutorial"});
    const Result first = RunJetrace(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // The first launch opens only the free chest, on the chests page its button leads to.
    EXPECT_NE(first.out.find("\nchest 1: FREE from SLOT_FREE_1 by FREE: "), std::string::npos) << first.out;
    EXPECT_EQ(first.out.find("chest 2:"), std::string::npos) << first.out;
    PutChestInSavedRecord(data, Enums::eChestSlot::SLOT_LEADERBOARD, Enums::eChestType::PLATINUM);

    const Result again = RunJetrace(args);
    ASSERT_EQ(again.status, 0) << again.err;
    std::smatch m;
    const std::regex line(
        "(^|\n)chest 1: PLATINUM from SLOT_LEADERBOARD by FREE: ([0-9]+) coins?, [0-9]+ gems?, "
        "(no cards|cards JETSKI_[0-9]+ x[0-9]+( new)?(, JETSKI_[0-9]+ x[0-9]+( new)?)*)\n");
    ASSERT_TRUE(std::regex_search(again.out, m, line)) << again.out;
    // What the scripted player built on the way costs its coins.
    int built = 0;
    const std::regex build("built (HOUSE|PROPS) level [1-4] on [A-Z]+ for ([0-9]+) coins \\(coins [0-9]+\\)\n");
    for (auto it = std::sregex_iterator(again.out.begin(), again.out.end(), build); it != std::sregex_iterator(); ++it)
        built += std::stoi((*it)[2]);
    EXPECT_EQ(SummaryCoins(again.out), SummaryCoins(first.out) + std::stoi(m[2]) - built) << again.out;
    EXPECT_NE(again.out.find("  log          0 warnings, 0 errors\n"), std::string::npos) << again.out;
}

// Where a long run stands, on a terminal only: a line on standard error rewritten in place,
// never in a pipe or with --quiet.
TEST(PlayCommand, ShowsItsProgressOnATerminalOnly) {
    testing_support::TempDir dir;
    auto run = [&](const char* name, bool terminal, bool quiet) {
        std::vector<std::string> args =
            Play({"--data-dir", (dir.Path() / name).string(), "--past-tutorial", "--races", "1", "--seed", "3"});
        if (quiet) args.push_back("--quiet");
        RunSetup setup;
        setup.errOnTerminal = terminal;
        Result r = RunJetrace(args, setup);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.err;
    };
    const std::string onTerminal = run("terminal", true, false);
    EXPECT_NE(onTerminal.find("\r0 of 1 races, "), std::string::npos) << onTerminal;
    EXPECT_NE(onTerminal.find(" s of game time, "), std::string::npos) << onTerminal;
    EXPECT_NE(onTerminal.find(" times real time\033[K"), std::string::npos) << onTerminal;
    EXPECT_EQ(onTerminal.substr(onTerminal.size() - 4), "\r\033[K") << "the line is erased at the end";
    EXPECT_EQ(run("pipe", false, false).find(" races, "), std::string::npos);
    EXPECT_EQ(run("quiet", true, true).find(" races, "), std::string::npos);
}

// SIGTERM ends the frame; the run says what it kept, prints its summary and exits 143.
TEST(PlayCommand, TerminatedRunPrintsItsSummary) {
    testing_support::TempDir dir;
    RunSetup setup;
    bool sent = false;
    setup.watch = [&sent](const Result& sofar, pid_t pid) {
        if (!sent && sofar.out.find("the scripted player lets the autopilot steer") != std::string::npos) {
            ::kill(pid, SIGTERM);
            sent = true;
        }
    };
    const Result run =
        RunJetrace(Play({"--data-dir", (dir.Path() / "data").string(), "--past-tutorial", "--races", "20"}), setup);
    EXPECT_TRUE(sent);
    EXPECT_EQ(run.status, 143) << run.err;
    EXPECT_NE(run.out.find("the run is interrupted (signal 15)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nsummary: 1 session, "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  races run    0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("jetrace play: interrupted after 0 of 20 races; saved\n"), std::string::npos) << run.err;
}

// A save file that could not be read fails the run; the copy kept aside is as private as the saves.
TEST(PlayCommand, AnUnreadableSaveFailsTheRunAndItsCopyStaysPrivate) {
    testing_support::TempDir dir;
    const fs::path saves = dir.Path() / "data" / "files";
    fs::create_directories(saves);
    Put(saves / "bksvg01_player.bkg", std::string(64, 'Z'));
    fs::permissions(saves / "bksvg01_player.bkg", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                      fs::perms::others_read);
    const Result run = RunJetrace(Play({"--data-dir", (dir.Path() / "data").string(), "--seconds", kGameSeconds, "--sessions", "1"}));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("jetrace play: a save file could not be read: Save file " + (saves / "bksvg01_player.bkg").string() +
                           " cannot be read ("),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("kept as " + (saves / "bksvg01_player.bkg.bad").string() + ", the record starts from its defaults"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("\nsummary: "), std::string::npos) << run.out;
    EXPECT_EQ(fs::status(saves / "bksvg01_player.bkg.bad").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(saves / "bksvg01_player.bkg").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A session that ends before the game reads the saves says so, rather than a record of defaults.
TEST(PlayCommand, ASessionTooShortToReadTheSavesSaysSo) {
    testing_support::TempDir dir;
    const std::string data = (dir.Path() / "data").string();
    const Result played = RunJetrace(Play({"--data-dir", data, "--past-tutorial", "--races", "1", "--quiet"}));
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_NE(played.out.find("  races run    1\n"), std::string::npos) << played.out;
    const Result shortRun = RunJetrace(Play({"--data-dir", data, "--seconds", "4", "--sessions", "1", "--quiet"}));
    EXPECT_EQ(shortRun.status, 0) << shortRun.err;
    EXPECT_EQ(shortRun.out.find("  coins "), std::string::npos) << shortRun.out;
    EXPECT_NE(shortRun.out.find("  player       none read: the game reads the saves once its scene takes over"),
              std::string::npos)
        << shortRun.out;
}

// A scene, template, page list, page or layer table the game cannot do without: the game says
// which and why, and the run ends at once with exit 1 and a line naming the file.
TEST(PlayCommand, AFileTheSceneCannotBeBuiltWithoutEndsThePlayWithExitOne) {
    struct Case {
        const char* file;
        const char* text;  // null: the file is removed
        const char* line;  // of standard error
    };
    const Case cases[] = {
        {"Scenes/Main.json", "{\"objects\": [",
         "jetrace play: the game cannot build its scene: Scenes/Main is not readable as JSON: line 1, column 13: "},
        {"Racers/Racer.json", nullptr, "jetrace play: the game cannot build its scene: Racers/Racer is missing (needed by Scenes/Main: "},
        {"Race/Countdown.json", "{\"name\": \"Countdown\",,}",
         "jetrace play: the game cannot build its scene: Race/Countdown is not readable as JSON: line 1, column 22: "},
        {"Pages/DrawOrder.json", "[{\"m_Type\": ", "jetrace play: the game cannot build its scene: Pages/DrawOrder is not readable as JSON"},
        {"Settings/Layers.json", "[\"Default\"]",
         "jetrace play: the game cannot build its scene: Settings/Layers must be an object of slot numbers to names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::AssetsOverlay assets;
        if (c.text) assets.Replace(c.file, c.text);
        else assets.Remove(c.file);
        testing_support::TempDir dir;
        RunSetup setup;
        setup.environment.push_back("JETRACE_ASSETS=" + assets.Path().string());
        const Result run =
            RunJetrace(Play({"--data-dir", (dir.Path() / "data").string(), "--seconds", "20", "--sessions", "1"}), setup);
        EXPECT_EQ(run.status, 1) << "out:\n" << run.out << "err:\n" << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("The game cannot build its scene: "), std::string::npos) << "the game's own error line:\n" << run.err;
        EXPECT_EQ(run.out.find("summary: "), std::string::npos) << "the session stops where the scene fails:\n" << run.out;
    }
}

}  // namespace
