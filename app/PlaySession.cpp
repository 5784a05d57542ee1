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
#include "core/ui/cButton.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cPage.h"
#include "core/flow/cTitleEntryChain.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/device/Application.h"
#include "platform/BrakkenApp.h"
#include "platform/FakeUserStateService.h"
#include "engine/device/Clock.h"
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"

namespace app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kProgressEverySeconds = 60.0;
constexpr const char* kStartUpScene = "Loading";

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

namespace {

// One run of the game scene on the data folder: what the app does from launch to close (or
// until the game asks to quit, which sets `quit`). Returns false when the scene could not be
// loaded.
bool RunSession(const PlayOptions& options, int session, std::ostream& out, bool& quit) {
    using engine::World;

    World& world = World::Get();
    world.Reset();
    world.SetDeterministic(true, kFrameSeconds);
    // The maker's back end is a stand-in that answers "offline" (the Java runtime forgets it at
    // every reset).
    FakeUserStateService::Install();
    LogTally tally;

    out << "session " << session << " of " << options.sessions << ": " << Seconds(options.seconds)
        << " of game time\n";

    int registrations = 0;
    Main::SetRegistrationObserver([&](engine::Component& instance, bool replaced) {
        ++registrations;
        char index[16];
        std::snprintf(index, sizeof index, "%3d", registrations);
        out << "  " << index << (replaced ? " replaced   " : " registered ") << instance.ToString() << "\n";
    });

    auto stamp = [] { return "[" + Seconds(engine::Time::realtimeSinceStartup()) + "] "; };
    int titleEntries = 0;
    cTitleEntryChain::SetObserver([&](const cTitleEntryChain::Outcome& outcome) {
        ++titleEntries;
        out << stamp() << "title chain, " << (titleEntries == 1 ? "first" : "later") << " title entry of the session: ";
        if (!outcome.presentation.empty()) out << outcome.presentation << (outcome.titleBuilt ? ", then " : "");
        if (outcome.titleBuilt) out << "the title (" << outcome.titlePage << ")";
        out << "\n";
    });

    // The app starts as on the device: the start-up scene's loading screen loads the game scene
    // in the background and lets it take over once it is loaded and 5 s have passed.
    out << "loading scene " << kStartUpScene << "\n";
    if (!world.LoadScene(kStartUpScene)) {
        Main::SetRegistrationObserver(nullptr);
        cTitleEntryChain::SetObserver(nullptr);
        out << "jetrace play: the start-up scene could not be loaded\n";
        return false;
    }
    std::string sceneOnScreen = kStartUpScene;

    bool haveState = false;
    cGameManager::eState lastState = cGameManager::LOADING;
    auto printState = [&](cGameManager::eState state) {
        haveState = true;
        lastState = state;
        out << stamp() << "game state " << engine::EnumToString(state) << std::endl;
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

    // The scripted player: whenever the game is still (no state or page transition running), it
    // presses the next button of its script that is on screen: a look at the build page and
    // back to the title (which runs the title chain again), then the play button.
    const cButton::eButton script[] = {cButton::TITLE_BUILD_ENTER, cButton::BUILD_LEAVE, cButton::TITLE_SCREEN_PLAY};
    std::size_t nextPress = 0;
    auto scriptedPlayer = [&] {
        if (nextPress >= std::size(script)) return;
        cGameManager* game = Main::GameManager.get();
        cUIManager* ui = Main::UIManager.get();
        if (!game || !ui || game->IsTransitioning() || ui->IsTransitioning()) return;
        // Nothing is pressed before the title was reached in this session.
        if (titleEntries == 0) return;
        for (cButton* button : ActiveButtons(*ui)) {
            if (button->m_Button != script[nextPress] || !button->m_ButtonComponent) continue;
            ++nextPress;
            out << stamp() << "player presses " << engine::EnumToString(button->m_Button) << "\n";
            button->m_ButtonComponent->Press();
            return;
        }
    };

    const long frames = std::lround(options.seconds / kFrameSeconds);
    double nextProgress = kProgressEverySeconds;
    for (long i = 0; i < frames; ++i) {
        world.Tick();
        if (world.activeScene().name() != sceneOnScreen) {
            sceneOnScreen = world.activeScene().name();
            out << stamp() << "scene " << sceneOnScreen << " takes over\n";
        }
        reportState();
        if (engine::Application::quitRequested()) {
            out << stamp() << "the game quits\n";
            quit = true;
            break;
        }
        scriptedPlayer();
        if (engine::Time::realtimeSinceStartup() >= nextProgress) {
            out << stamp() << "running, frame " << engine::Time::frameCount() << "\n";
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

    out << "summary of session " << session << "\n";
    out << "  game time    " << Seconds(engine::Time::realtimeSinceStartup()) << " in " << engine::Time::frameCount()
        << " frames\n";
    out << "  registry     " << live << " types registered, " << filled << " of " << fields.size()
        << " fields set\n";
    if (!empty.empty()) out << "  not set      " << empty << "\n";
    out << "  game state   " << (haveState ? engine::EnumToString(lastState) : std::string("no game manager")) << "\n";
    out << "  title chain  " << titleEntries << (titleEntries == 1 ? " run" : " runs") << "\n";
    out << "  log          " << tally.warnings << " warnings, " << tally.errors << " errors\n";

    Main::SetRegistrationObserver(nullptr);
    cGameManager::SetStateObserver(nullptr);
    cTitleEntryChain::SetObserver(nullptr);
    // Closing the app: the scene goes, with everything it holds.
    world.Reset();
    return true;
}

}  // namespace

int RunPlay(const PlayOptions& options, std::ostream& out) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec || !std::filesystem::is_directory(options.dataDir)) {
        out << "jetrace play: cannot use the data folder " << options.dataDir.string() << ": "
            << (ec ? ec.message() : std::string("not a folder")) << "\n";
        return 1;
    }
    engine::Application::SetDataPath(options.dataDir);
    const std::filesystem::path prefsFile = options.dataDir / "prefs.sqlite";

    // Engine lines below warnings stay quiet; this session prints its own.
    engine::Log::SetEchoMinimum(engine::LogType::Warning);

    // The wall clock starts at the real time and then moves with the frames only, through
    // every session.
    const std::int64_t offsetMinutes = engine::Clock::TimeZoneOffsetTicks() / engine::DateTime::TicksPerMinute;
    engine::Clock::UseFixed(engine::Clock::UtcNow().Ticks(), static_cast<int>(offsetMinutes));

    out << "jetrace play: " << options.sessions << (options.sessions == 1 ? " session" : " sessions") << " of "
        << Seconds(options.seconds) << " game time, data folder " << options.dataDir.string() << "\n";

    bool prefsOnDisk = false;
    bool saved = true;
    for (int session = 1; session <= options.sessions; ++session) {
        // Each session is a launch of the app: the preferences are opened afresh.
        prefsOnDisk = engine::PlayerPrefs::Open(prefsFile);
        bool quit = false;
        const bool ran = RunSession(options, session, out, quit);
        saved = engine::PlayerPrefs::Save() && saved;
        engine::PlayerPrefs::Close();
        if (!ran) return 1;
        // The player closed the game: no further session is started.
        if (quit) break;
    }

    out << "summary\n";
    out << "  preferences  " << (prefsOnDisk ? prefsFile.string() : std::string("in memory only"))
        << (saved ? "" : " (saving failed)") << "\n";
    out << "  save files   " << Brakken::BrakkenApp::ReliablePersistentDataPath().string() << "\n";
    return 0;
}

}  // namespace app
