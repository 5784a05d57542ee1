#include "app/PlaySession.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/Main.h"
#include "core/cGameManager.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kProgressEverySeconds = 60.0;

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", s);
    return buf;
}

// Counts the log lines by level while the session runs.
class LogTally {
public:
    LogTally() {
        m_Token = engine::Log::Subscribe([this](const engine::LogEntry& e) {
            if (e.type == engine::LogType::Warning) ++warnings;
            else if (e.type != engine::LogType::Log) ++errors;
        });
    }
    ~LogTally() { engine::Log::Unsubscribe(m_Token); }
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;
    int warnings = 0, errors = 0;

private:
    int m_Token;
};

}  // namespace

int RunPlay(const PlayOptions& options, std::ostream& out) {
    using engine::World;

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options.dataDir)) {
        out << "jetrace play: cannot use the data folder " << options.dataDir.string() << ": "
            << (ec ? ec.message() : std::string("not a folder")) << "\n";
        return 1;
    }
    engine::Application::SetDataPath(options.dataDir);
    const std::filesystem::path prefsFile = options.dataDir / "prefs.sqlite";
    const bool prefsOnDisk = engine::PlayerPrefs::Open(prefsFile);

    // Engine lines below warnings stay quiet; this session prints its own.
    engine::Log::SetEchoMinimum(engine::LogType::Warning);
    LogTally tally;

    World& world = World::Get();
    world.Reset();
    world.SetDeterministic(true, kFrameSeconds);
    // The wall clock starts at the real time and then moves with the frames only.
    const std::int64_t offsetMinutes = engine::Clock::TimeZoneOffsetTicks() / engine::DateTime::TicksPerMinute;
    engine::Clock::UseFixed(engine::Clock::UtcNow().Ticks(), static_cast<int>(offsetMinutes));

    out << "jetrace play: " << Seconds(options.seconds) << " of game time, data folder "
        << options.dataDir.string() << "\n";

    int registrations = 0;
    Main::SetRegistrationObserver([&](engine::Component& instance, bool replaced) {
        ++registrations;
        char index[16];
        std::snprintf(index, sizeof index, "%3d", registrations);
        out << "  " << index << (replaced ? " replaced   " : " registered ") << instance.ToString() << "\n";
    });

    out << "loading scene Main\n";
    if (!world.LoadScene("Main")) {
        Main::SetRegistrationObserver(nullptr);
        out << "jetrace play: the game scene could not be loaded\n";
        return 1;
    }

    bool haveState = false;
    cGameManager::eState lastState = cGameManager::LOADING;
    auto reportState = [&] {
        cGameManager* game = Main::GameManager.get();
        if (!game || (haveState && game->m_State == lastState)) return;
        haveState = true;
        lastState = game->m_State;
        out << "[" << Seconds(engine::Time::realtimeSinceStartup()) << "] game state "
            << engine::EnumToString(lastState) << std::endl;
    };
    reportState();
    out.flush();

    const long frames = std::lround(options.seconds / kFrameSeconds);
    double nextProgress = kProgressEverySeconds;
    for (long i = 0; i < frames; ++i) {
        world.Tick();
        reportState();
        if (engine::Time::realtimeSinceStartup() >= nextProgress) {
            out << "[" << Seconds(engine::Time::realtimeSinceStartup()) << "] running, frame "
                << engine::Time::frameCount() << "\n";
            nextProgress += kProgressEverySeconds;
        }
    }

    // Summary.
    const auto fields = Main::FieldStates();
    int filled = 0;
    std::string empty;
    for (const auto& [name, isFilled] : fields) {
        if (isFilled) {
            ++filled;
        } else {
            if (!empty.empty()) empty += ", ";
            empty += name;
        }
    }
    int live = 0;
    for (const auto& [type, ref] : Main::m_InitialisedClasses)
        if (ref.IsLive()) ++live;

    const bool saved = engine::PlayerPrefs::Save();
    out << "summary\n";
    out << "  game time    " << Seconds(engine::Time::realtimeSinceStartup()) << " in " << engine::Time::frameCount()
        << " frames\n";
    out << "  registry     " << live << " types registered, " << filled << " of " << fields.size()
        << " fields set\n";
    if (!empty.empty()) out << "  not set      " << empty << "\n";
    out << "  game state   " << (haveState ? engine::EnumToString(lastState) : std::string("no game manager")) << "\n";
    out << "  log          " << tally.warnings << " warnings, " << tally.errors << " errors\n";
    out << "  preferences  " << (prefsOnDisk ? prefsFile.string() : std::string("in memory only"))
        << (saved ? "" : " (saving failed)") << "\n";

    Main::SetRegistrationObserver(nullptr);
    world.Reset();
    engine::PlayerPrefs::Close();
    return 0;
}

}  // namespace app
