/*
 * Runs the play command from its options to its exit status. The folders are checked first, then
 * the seed and clock are fixed, and then the sessions run one after the other on the same data
 * folder. Each session's result feeds running totals, and the device's alarms pass from one
 * session into the next. Problems that need not stop the run at once are gathered as lines and
 * printed after the summary, where they turn the status into 1. An interruption takes precedence
 * over them, and a folder or scene that cannot be used returns early without a summary.
 */
#include "app/PlayCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/Interruption.h"
#include "app/PlaySession.h"
#include "app/ProgressLine.h"
#include "app/SessionClock.h"
#include "app/Story.h"
#include "app/StoryWords.h"
#include "engine/java/FakeAndroidServices.h"
#include "engine/objects/Application.h"
#include "engine/objects/Resources.h"
#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/FakeMakerSdk.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using words::Count;
using words::Seconds;

// Used both to build the path the preferences are saved under and to recognise a folder that
// --fresh may empty. The two must stay the same name, or --fresh would refuse folders written by
// earlier runs.
constexpr const char* kPrefsFileName = "prefs.sqlite";

// What the game handed the maker's SDK stand-in while it lives: the analytics events, the crash
// reports (each one's first line also in the story) and the adverts it asked to show.
class SdkTally {
public:
    // The callback holds this object's address and a reference to the story, so the tally must
    // stay where it was built and the story must outlive it; RunPlay declares the story first for
    // that reason.
    explicit SdkTally(Story& story)
        : m_Observation(FakeMakerSdk::Observe([this, &story](const FakeMakerSdk::Call& call) {
              if (call.method == "VmSDK_addEvent" || call.method == "VmSDK_addAndSendEvent") ++events;
              if (call.method == "showInterstitial") ++interstitials;
              if (call.method == "showRewardedVideoAd") ++rewarded;
              // Calls other than a stack trace are finished once counted; what follows handles
              // crash reports.
              if (call.method != "VmSDK_saveAndSendStackTrace") return;
              ++crashReports;
              // With the story switched off the report is still counted for the summary, but its
              // text is not built.
              if (!story.told()) return;
              const std::string message = call.args.empty() ? std::string() : call.args[0].value.String();
              // Without a line break find returns npos and substr keeps the whole message; "A\nB"
              // gives "A".
              story.Line() << "crash report to the SDK: " << message.substr(0, message.find('\n')) << "\n";
          })) {}
    int events = 0, crashReports = 0;
    // The interstitials and rewarded videos the game asked the SDK to show.
    int interstitials = 0, rewarded = 0;

private:
    // Declared after the counters, so they are set to zero before observing starts, and observing
    // ends before they go.
    engine::Subscription m_Observation;
};

// The reason a file cannot be created and written in the folder, or nothing when it can.
std::optional<std::string> WriteProblem(const fs::path& folder) {
    // The error_code overloads report a failure through ec instead of throwing, so it can be
    // returned as text.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return "cannot create " + folder.string() + ": " + ec.message();
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    const fs::path probe = folder / ".jetrace-write-check";
    // Creating a real file tests what permission bits alone would not show, such as a read-only
    // file system. O_TRUNC accepts a probe left behind by a killed run, and O_NOFOLLOW makes the
    // open fail on a symbolic link rather than empty the file it points to.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
    const bool written = ::write(fd, "x", 1) == 1;
    // errno is copied straight after each call, because the close and the unlink that follow may
    // overwrite it.
    const int writeError = errno;
    // Some file systems report a failed write only at close, so its result counts as well.
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    ::unlink(probe.c_str());
    // When both calls failed, the write's error is the one told, being the first cause.
    if (!written || !closed)
        return "cannot write a file in " + folder.string() + ": " + std::strerror(written ? closeError : writeError);
    return std::nullopt;
}

// --fresh: empties the data folder. Only a folder that jetrace wrote (it holds the preference
// file) or an empty one is touched, so a mistyped --data-dir cannot wipe another folder.
std::optional<std::string> EmptyDataFolder(const fs::path& folder) {
    std::error_code ec;
    // A folder that does not exist is already empty and counts as success; ec is set only when its
    // existence could not be determined.
    if (!fs::exists(folder, ec)) return ec ? std::optional<std::string>(folder.string() + ": " + ec.message()) : std::nullopt;
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    fs::directory_iterator entries(folder, ec);
    if (ec) return "cannot list " + folder.string() + ": " + ec.message();
    // Comparing with the end iterator asks whether there is a first entry without moving past it,
    // so the loop below still sees that entry. If the preference file cannot be examined,
    // is_regular_file returns false and the folder is left alone.
    if (entries != fs::directory_iterator() && !fs::is_regular_file(folder / kPrefsFileName, ec))
        return "will not empty " + folder.string() + ": it holds no " + kPrefsFileName +
               ", so it is not a data folder of jetrace";
    // The paths are collected before anything is removed, since whether a directory iterator
    // notices entries removed during the walk is unspecified.
    std::vector<fs::path> paths;
    for (const fs::directory_entry& entry : entries) paths.push_back(entry.path());
    for (const fs::path& path : paths) {
        // Stops at the first failure; what was removed before it stays removed.
        fs::remove_all(path, ec);
        if (ec) return "cannot remove " + path.string() + ": " + ec.message();
    }
    return std::nullopt;
}

// The run's seed and clock, for as long as it runs; the device's own afterwards.
class RunClock {
public:
    RunClock(int seed, std::int64_t startTicks) {
        engine::Random::SetLaunchSeed(seed);
        engine::Clock::UseFixed(startTicks, 0);
    }
    // Being a destructor, this also runs on the early return when a scene cannot be loaded, so a
    // caller in the same process gets the system clock back.
    ~RunClock() {
        engine::Random::SetLaunchSeed(std::nullopt);
        engine::Clock::UseSystem();
    }
    // A copy would switch the seed and clock back when it died, while the run still needed them.
    RunClock(const RunClock&) = delete;
    RunClock& operator=(const RunClock&) = delete;
};

// One row of the summary: "  coins        907".
void Row(std::ostream& out, std::string_view name, const std::string& value) {
    // Values start 13 characters after the start of the name: "coins" has 5 and gets 8 spaces,
    // "daily play" has 10 and gets 3. A name of 13 or more still gets one space.
    out << "  " << name << std::string(name.size() < 13 ? 13 - name.size() : 1, ' ') << value << "\n";
}

}  // namespace

int RunPlay(const PlayOptions& options, std::ostream& out, std::ostream& err, PlayReport* report) {
    // Emptying comes before the write check and before the starting clock is looked up, so both
    // work on the emptied folder.
    if (options.fresh) {
        if (std::optional<std::string> problem = EmptyDataFolder(options.dataDir)) {
            err << "jetrace play: --fresh: " << *problem << "\n";
            return 1;
        }
    }
    // Saves must be possible before anything is played: the preferences go into the data
    // folder, the save files into its save folder.
    std::optional<std::string> problem = WriteProblem(options.dataDir);
    // The save folder's path is asked for only after the data path is set, and only if the data
    // folder itself passed.
    if (!problem) {
        engine::Application::SetDataPath(options.dataDir);
        problem = WriteProblem(Brakken::BrakkenApp::ReliablePersistentDataPath());
    }
    if (problem) {
        err << "jetrace play: cannot save in the data folder " << options.dataDir.string() << ": " << *problem << "\n";
        return 1;
    }
    const fs::path prefsFile = options.dataDir / kPrefsFileName;
    const fs::path saveFolder = Brakken::BrakkenApp::ReliablePersistentDataPath();

    // Engine lines below warnings stay quiet (they go to standard error); this run prints its own.
    engine::Log::SetEchoMinimum(engine::LogType::Warning);

    const int seed = options.seed.value_or(SessionClock::SeedNow());
    const SessionClock::Start start = SessionClock::StartOf(seed, options.dataDir);
    // Declared ahead of the story, the tally and the sessions, so it is destroyed after them and
    // they see the fixed clock to their end.
    const RunClock clock(seed, start.ticks);
    const Interruption interruption;
    // The total over the whole run: 3 races in each of 2 sessions make 6. It is 0 for timed runs,
    // which therefore get no progress line.
    const int racesAsked = options.races * options.sessions;
    std::unique_ptr<ProgressLine> progress;
    if (options.progress && options.races > 0) progress = std::make_unique<ProgressLine>(err, racesAsked);
    // On a terminal that shows both, each story line erases the progress line first.
    std::unique_ptr<ProgressLine::Eraser> eraser;
    // The eraser refers to the progress line and storyOut writes through the eraser, so the three
    // are declared in this order and destroyed in reverse.
    if (progress && options.progressBesideStory) eraser = std::make_unique<ProgressLine::Eraser>(*progress, out.rdbuf());
    std::ostream storyOut(eraser ? static_cast<std::streambuf*>(eraser.get()) : out.rdbuf());
    // A stream without a buffer is in a bad state from the start, so whatever is written to it is
    // dropped.
    std::ostream none(nullptr);  // what this run's detail level leaves out
    const bool told = options.detail != PlayOptions::Detail::Summary;
    // Summary sends both of the story's streams to none, Story sends only the details there, and
    // Everything prints both.
    Story story(told ? storyOut : none, options.detail == PlayOptions::Detail::Everything ? storyOut : none, told);

    const engine::DateTime startTime = engine::DateTime::FromTicksClamped(start.ticks, engine::DateTimeKind::Utc);
    story.Text() << "jetrace play: " << Count(options.sessions, "session") << " of "
                 << (options.races > 0 ? Count(options.races, "race") : Seconds(options.seconds) + " of game time")
                 << (options.sessions == 1 ? "" : " each") << ", seed " << seed << ", data folder "
                 << options.dataDir.string() << "\n"
                 << "The clock starts at " << startTime.ToIsoString()
                 << (start.afterLastSession ? ", where the last session on this folder ended" : "") << ".\n"
                 << "The player is scripted: on the build page it buys the house level the build tutorial points to; "
                    "once the title is up, while a level of the title island is affordable it goes to the build page "
                    "once, buys the cheaper open track (short of coins, it converts gems when it has them), waits for "
                    "the build and goes back"
                 << (options.pastTutorial ? ", visits the character carousel once (a spot right and back, buying nothing)" : "")
                 << " and presses "
                    "play; in a race it presses in the countdown's great window and then lets the autopilot steer, "
                    "and on the first race's autopilot it holds the screen as the tutorial asks. After a race it "
                    "takes the chest it won and leaves the results for the title"
                 << (options.races > 0 ? ", where it plays the next race while it has energy" : "")
                 << "; it leaves every offer and notice the title shows. Whenever the chests button calls for attention "
                    "it goes to the chests page, opens what is ready there without gems or videos, starts a waiting "
                    "chest and taps through each opening. When the title calls for the garage it goes there, levels "
                    "the jetski it rides up while cards and coins suffice (following the garage's tutorial pointers) "
                    "and selects it.\n";
    if (options.pastTutorial) story.Text() << "The player is a returning one: the intro seen and the whole tutorial done.\n";
    if (options.ageGate)
        story.Text() << "The maker's SDK asks for the birth year, the gender and the advertising consent until the age gate is "
                        "passed; the scripted player gives the wheel's first adult year, answers female and accepts.\n";
    // Goes to err, so it appears even when the detail level silences the story.
    if (!start.note.empty()) err << "jetrace play: " << start.note << "\n";

    std::vector<std::string> failures;  // what makes the run fail, one line each
    SdkTally sdk(story);
    bool prefsWritten = true;
    int sessionsRun = 0, warnings = 0, errors = 0, failedSaves = 0, races = 0;
    double gameTime = 0;
    long frames = 0, raceFrames = 0;
    int interrupted = 0;
    bool interruptedWithRecord = false;
    // Holds the figures of the latest session that had a loaded record. A later session without
    // one leaves them in place, and the same goes for the chests text.
    std::optional<PlaySession::PlayerFigures> player;
    std::string chests;
    engine::FakeAndroidServices::System device;  // the alarms the device keeps between sessions
    // The signal is tested here as well, so one that arrives between two sessions prevents the
    // next from starting.
    for (int session = 1; session <= options.sessions && !Interruption::Signal(); ++session) {
        story.Text() << "session " << session << " of " << options.sessions << "\n";
        PlaySession::Settings settings{options.seconds, options.races, options.pastTutorial, options.ageGate, seed, prefsFile, device};
        // The totals passed are those of the sessions before this one, so the progress line counts
        // on across sessions.
        if (progress) progress->StartSession(races, gameTime);
        const PlaySession::Result result = PlaySession(settings, story, progress.get()).Run();
        device = result.device;
        // Nothing later can succeed without a scene, so the run ends here: no summary is printed
        // and the caller's report stays untouched.
        if (!result.loaded || result.unbuildable) {
            if (const auto& unbuildable = engine::Resources::Unbuildable(); !unbuildable.empty())
                err << "jetrace play: the game cannot build its scene: " << unbuildable.front() << "\n";
            else
                err << "jetrace play: the start-up scene Loading could not be loaded from "
                    << engine::Application::AssetsPath().string() << "\n";
            return 1;
        }
        story.Text() << "session " << session << " ends after " << Seconds(result.gameTime) << " of game time ("
                     << result.frames << " frames), in " << result.endState << "; log: "
                     << Count(result.warnings, "warning") << ", " << Count(result.errors, "error") << "\n";
        ++sessionsRun;
        warnings += result.warnings;
        errors += result.errors;
        failedSaves += result.failedSaves;
        races += result.races;
        gameTime += result.gameTime;
        frames += result.frames;
        raceFrames += result.raceFrames;
        // Once one session fails to write the preferences, this stays false for the rest of the
        // run.
        prefsWritten = result.prefsWritten && prefsWritten;
        if (result.player) player = result.player;
        if (!result.chests.empty()) chests = result.chests;
        for (const std::string& line : result.unreadSaves)
            failures.push_back("a save file could not be read: " + line);
        std::string clockError;
        // Done before the checks that end the loop, so a session that was quit or interrupted also
        // leaves its end for the next start.
        if (!SessionClock::KeepSessionEnd(options.dataDir, clockError))
            failures.push_back("the end of the session could not be kept for the next one's clock: " + clockError);
        if (result.interruption) {
            interrupted = result.interruption;
            interruptedWithRecord = result.player.has_value();
        } else if (!result.couldNotPlay.empty()) {
            failures.push_back("session " + std::to_string(session) + " played " + std::to_string(result.races) +
                               " of " + Count(options.races, "race") + ": " + result.couldNotPlay);
        }
        // The player closed the game, the run was interrupted or the races could not be played:
        // no further session is started.
        if (result.quit || result.interruption || !result.couldNotPlay.empty()) break;
    }
    // The summary is written straight to out, past the eraser, so the progress line has to be
    // cleared by hand first.
    if (progress) progress->Clear();

    // Also catches a signal that no session reported, such as one arriving after the last frame;
    // it is stored in interrupted so that the exit status reflects it.
    if (int signal = interrupted ? interrupted : Interruption::Signal()) {
        err << "jetrace play: interrupted after "
            << (options.races > 0 ? std::to_string(races) + " of " + Count(racesAsked, "race")
                                  : Seconds(gameTime) + " of game time")
            << "; " << (!interruptedWithRecord ? "nothing was loaded, so nothing was saved"
                        : failedSaves ? "the last saves failed" : "saved")
            << "\n";
        interrupted = signal;
    }

    out << "summary: " << Count(sessionsRun, "session") << ", " << Seconds(gameTime) << " of game time\n";
    if (player) {
        Row(out, "coins", std::to_string(player->coins));
        Row(out, "gems", std::to_string(player->gems));
        Row(out, "vitality", std::to_string(player->vitality) + " of " + std::to_string(player->maxVitality));
        Row(out, "races run", std::to_string(player->races));
        Row(out, "jetski", player->jetski);
        Row(out, "islands", player->islands + " (house/props levels)");
        // The stored day counts from 0, so a stored 0 is shown as "next day 1 of 7".
        Row(out, "daily play", "next day " + std::to_string(player->dailyPlayDay + 1) + " of 7");
        if (!chests.empty()) Row(out, "chests", chests);
    } else {
        Row(out, "player", "none read: the game reads the saves once its scene takes over (after 5 s), and no session ran "
                           "that long");
    }
    Row(out, "log", Count(warnings, "warning") + ", " + Count(errors, "error"));
    out << "  SDK: " << Count(sdk.events, "event") << " sent, " << Count(sdk.crashReports, "crash report")
        << "; adverts: " << Count(sdk.interstitials, "interstitial") << " asked, " << sdk.rewarded << " rewarded shown\n";
    Row(out, "save files", saveFolder.string() + (failedSaves ? " (" + Count(failedSaves, "save") + " failed)" : ""));
    Row(out, "preferences", prefsFile.string() + (prefsWritten ? "" : " (not written)"));
    // Flushed before the failure lines go to err, so that the summary comes first when both
    // streams end up in the same place.
    out.flush();

    if (failedSaves)
        failures.push_back(Count(failedSaves, "save") + " of the game failed; the save files in " + saveFolder.string() +
                           " may not hold the latest progress");
    if (!prefsWritten) failures.push_back("the preferences could not be written to " + prefsFile.string());
    for (const std::string& line : failures) err << "jetrace play: " << line << "\n";

    // Filled for interrupted and failed runs too, with what was played up to then.
    if (report) *report = PlayReport{sessionsRun, races, gameTime, frames, raceFrames};
    // Tested before the failures, so an interrupted run returns the signal's status even if a save
    // failed: SIGINT, signal 2, gives 130.
    if (interrupted) return Interruption::ExitStatus(interrupted);
    return failures.empty() ? 0 : 1;
}

}  // namespace app
