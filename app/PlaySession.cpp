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
#include "core/cButton.h"
#include "core/cGameManager.h"
#include "core/cPage.h"
#include "core/cUIManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/Application.h"
#include "platform/BrakkenApp.h"
#include "platform/FakeUserStateService.h"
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

// The buttons of the pages on screen.
std::vector<cButton*> ActiveButtons(const cUIManager& ui) {
    std::vector<cButton*> out;
    for (int page = 0; page < cPage::PAGE_COUNT; ++page) {
        cPage* p = ui.TryGetPage(static_cast<cPage::ePage>(page));
        if (!p || !p->gameObject().activeInHierarchy()) continue;
        for (cButton* b : p->GetComponentsInChildren<cButton>()) out.push_back(b);
    }
    return out;
}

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

    // The maker's back end is a stand-in that answers "offline".
    FakeUserStateService::Install();

    out << "loading scene Main\n";
    if (!world.LoadScene("Main")) {
        Main::SetRegistrationObserver(nullptr);
    cGameManager::SetStateObserver(nullptr);
        out << "jetrace play: the game scene could not be loaded\n";
        return 1;
    }

    bool haveState = false;
    cGameManager::eState lastState = cGameManager::LOADING;
    auto printState = [&](cGameManager::eState state) {
        haveState = true;
        lastState = state;
        out << "[" << Seconds(engine::Time::realtimeSinceStartup()) << "] game state "
            << engine::EnumToString(state) << std::endl;
    };
    // Every state the machine enters (two may be entered in one frame), and direct writes of
    // the state seen between frames.
    cGameManager::SetStateObserver([&](cGameManager::eState, cGameManager::eState to) { printState(to); });
    auto reportState = [&] {
        cGameManager* game = Main::GameManager.get();
        if (game && (!haveState || game->m_State != lastState)) printState(game->m_State);
    };
    reportState();
    out.flush();

    // The scripted player: once the title is on screen and still, it presses the play button
    // that is on screen (the title page's, or the tutorial title's on an early run).
    bool pressedPlay = false;
    auto scriptedPlayer = [&] {
        if (pressedPlay) return;
        cGameManager* game = Main::GameManager.get();
        cUIManager* ui = Main::UIManager.get();
        if (!game || !ui || game->m_State != cGameManager::TITLE_SCREEN || game->IsTransitioning() ||
            ui->IsTransitioning())
            return;
        for (cButton* button : ActiveButtons(*ui)) {
            if (button->m_Button != cButton::TITLE_SCREEN_PLAY || !button->m_ButtonComponent) continue;
            pressedPlay = true;
            out << "[" << Seconds(engine::Time::realtimeSinceStartup()) << "] player presses "
                << engine::EnumToString(button->m_Button) << "\n";
            button->m_ButtonComponent->Press();
            return;
        }
    };

    const long frames = std::lround(options.seconds / kFrameSeconds);
    double nextProgress = kProgressEverySeconds;
    for (long i = 0; i < frames; ++i) {
        world.Tick();
        reportState();
        scriptedPlayer();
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
    out << "  save files   " << Brakken::BrakkenApp::ReliablePersistentDataPath().string() << "\n";

    Main::SetRegistrationObserver(nullptr);
    cGameManager::SetStateObserver(nullptr);
    world.Reset();
    engine::PlayerPrefs::Close();
    return 0;
}

}  // namespace app
