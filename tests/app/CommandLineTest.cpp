// The `jetrace` executable as a person runs it: arguments, exit status, and which stream says what.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out, err;
};

// Runs the real executable with the arguments and collects both streams. A file size limit
// (bytes) makes every write past it fail as on a full disk.
Result RunJetrace(const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY) {
    std::vector<char*> argv;
    std::string program = JETRACE_EXECUTABLE;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    int outPipe[2], errPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        if (fileSizeLimit != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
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
            } else {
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

    const Result run = RunJetrace(args, c.fileSizeLimit);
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
        CommandCase{"InspectWithoutFile", {"inspect-save"}, 2, Stream::Err, "FILE is required"},
        // Runs that cannot save say so and fail.
        CommandCase{"DataDirNotWritable", Play({"--data-dir", "/proc", "--seconds", "1"}), 1, Stream::Err,
                    "cannot save in the data folder /proc: cannot create a file in /proc"},
        CommandCase{"DataDirUnderAFile", Play({"--data-dir", "{dir}/file/data"}), 1, Stream::Err,
                    "cannot create {dir}/file/data: Not a directory", [](const fs::path& d) { Put(d / "file", "x"); }},
        CommandCase{"DiskFull", Play({"--data-dir", "{dir}/data", "--sessions", "1"}), 1, Stream::Err,
                    "of the game failed; the save files in {dir}/data/files may not hold the latest progress", {}, 4096},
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
                    "{dir}/junk.bkg is not a readable save file",
                    [](const fs::path& d) { Put(d / "junk.bkg", std::string(48, 'Z')); }}),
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
    EXPECT_NE(story.find("] update: switched off, no request; 11 dynamic bundles (none loaded); publisher back end started at frame 2\n"),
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
        Play({"--data-dir", data.string(), "--seconds", kGameSeconds, "--sessions", "1", "--past-tutorial", "--quiet"});
    const Result first = RunJetrace(args);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out.find("chest 1:"), std::string::npos) << first.out;
    PutChestInSavedRecord(data, Enums::eChestSlot::SLOT_LEADERBOARD, Enums::eChestType::PLATINUM);

    const Result again = RunJetrace(args);
    ASSERT_EQ(again.status, 0) << again.err;
    std::smatch m;
    const std::regex line(
        "(^|\n)chest 1: PLATINUM from SLOT_LEADERBOARD by FREE: ([0-9]+) coins?, [0-9]+ gems?, "
        "(no cards|cards JETSKI_[0-9]+ x[0-9]+( new)?(, JETSKI_[0-9]+ x[0-9]+( new)?)*)\n");
    ASSERT_TRUE(std::regex_search(again.out, m, line)) << again.out;
    EXPECT_EQ(SummaryCoins(again.out), SummaryCoins(first.out) + std::stoi(m[2])) << again.out;
    EXPECT_NE(again.out.find("  log          0 warnings, 0 errors\n"), std::string::npos) << again.out;
}

}  // namespace
