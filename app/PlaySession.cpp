#include "app/PlaySession.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <span>
#include <string>

#include "app/Interruption.h"
#include "app/ProgressLine.h"
#include "app/Story.h"
#include "app/StoryWords.h"
#include "core/Main.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/java/FakeAndroidServices.h"
#include "engine/objects/Application.h"
#include "engine/objects/Component.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Scene.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Log.h"
#include "platform/sdk/FakeMakerSdk.h"
#include "platform/sdk/FakeUserStateService.h"
#include "platform/sdk/VmSDK.h"
#include "race/cRaceManager.h"
#include "update/screen/RvkUpdateBehaviour.h"

namespace app {
namespace {

using Brakken::SaveData::cSaveDataManager;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr double kDetailEverySeconds = 60.0;
constexpr const char* kStartUpScene = "Loading";

// The intro seen, every tutorial step done and this version's news read.
void MakeReturningPlayer(cSaveDataComponent_Player::cSaveDataPlayer& record) {
    if (!record.HasShownIntroScene()) record.SetShownIntroScene();
    for (int i = 0; i < static_cast<int>(Enums::eFTUETypes::COUNT); ++i)
        record.SetFTUETypeComplete(static_cast<Enums::eFTUETypes>(i), true);
    record.SetWhatsNewVersion(VmSDK::getAppVersion());
}

// The start-up update screen's hand-over in one line: the switch, the requests, the dynamic
// bundles and the frame the publisher's back end was started in (counted from 1, the launch's
// own frame).
std::string UpdateLine(const RvkUpdateBehaviour::HandOver& handOver) {
    return std::string("update: ") + (handOver.updatesOff ? "switched off" : "switched on") +
           (handOver.remoteChecks == 0 ? ", no request"
                                       : ", " + words::Count(handOver.remoteChecks, "check") + " with the update server") +
           "; " + std::to_string(handOver.bundlesWanted) + " dynamic bundles (" +
           (handOver.bundlesLoaded == 0 ? std::string("none") : std::to_string(handOver.bundlesLoaded)) +
           " loaded); publisher back end started at frame " + std::to_string(handOver.backEndFrame + 1);
}

// The SDK's gates as where they apply: the birth year (then the gender) until the age gate was
// passed once, and the first consent question with two ad providers until then too (the SDK
// keeps the answer).
void AskTheAgeGate() {
    using eClass = VmSDKJava::eClass;
    using engine::JavaValue;
    FakeMakerSdk::SetAnswer(eClass::RELAY, "VmSDK_mustShowAgeGate", JavaValue(std::int32_t{1}));
    FakeMakerSdk::SetAnswer(eClass::SDK, "mustShowGenderGate", JavaValue(true));
    FakeMakerSdk::SetBody(eClass::SDK, "mustShowGdprConsent", [](std::span<const JavaValue>) {
        const auto* record = Main::SaveDataPlayer();
        return JavaValue(std::int32_t{record && record->IsFTUETypeComplete(Enums::eFTUETypes::AGEGATE) ? 0 : 1});
    });
    FakeMakerSdk::SetAnswer(eClass::SDK, "getGdprConsentProviders",
                            JavaValue(R"([{"id": "ads-one", "displayName": "Ads One"}, {"id": "ads-two", "displayName": "Ads Two"}])"));
}

// Each island's house and props levels ("RUKO 2/1"), or "locked".
std::string IslandLevels(const cSaveDataComponent_Player::cSaveDataPlayer& record) {
    std::string text;
    for (int i = 0; i < static_cast<int>(Enums::eIsland::COUNT); ++i) {
        const auto island = static_cast<Enums::eIsland>(i);
        if (!text.empty()) text += ", ";
        text += engine::EnumToString(island) + " ";
        text += record.GetIslandOwned(island) ? std::to_string(record.GetIslandHouseUpgradeLevel(island)) + "/" +
                                                    std::to_string(record.GetIslandPropsUpgradeLevel(island))
                                              : std::string("locked");
    }
    return text;
}

}  // namespace

PlaySession::PlaySession(const Settings& settings, Story& story, ProgressLine* progress)
    : m_Settings(settings),
      m_Story(story),
      m_Progress(progress),
      m_Player(story, settings.races, settings.pastTutorial),
      m_Narrator(story),
      m_Ledger(story, settings.seed),
      m_Chests(story),
      m_Notifications(story) {}

PlaySession::Result PlaySession::Run() {
    engine::World& world = engine::World::Get();
    world.Reset();
    world.SetDeterministic(true, kFrameSeconds);
    // The maker's SDK and its back end are stand-ins that answer "offline" (the Java runtime
    // forgets the back end's script at every reset).
    FakeMakerSdk::Install();
    FakeUserStateService::Install();
    // The device answers that it is subscribed to push (its own answer, not the network's), so
    // the game sets its reminders; its alarm service still holds what the last session set.
    FakeMakerSdk::SetSubscribedToPush(true);
    if (m_Settings.ageGate) AskTheAgeGate();
    engine::FakeAndroidServices::RestoreSystem(m_Settings.device);
    m_Notifications.Start();
    {
        // What the session observes, from opening the preferences to writing them.
        const SessionObservers observers(*this);
        const engine::Subscription updateWatch = RvkUpdateBehaviour::OnHandedOver.Scoped(
            [this](const RvkUpdateBehaviour::HandOver& handOver) { m_Story.Line() << UpdateLine(handOver) << "\n"; });
        // Each session is a launch of the app: the preferences are opened afresh.
        m_Result.prefsWritten = engine::PlayerPrefs::Open(m_Settings.prefsFile);
        // The app starts as on the device: the start-up scene's loading screen loads the game
        // scene in the background and lets it take over once it is loaded and 5 s have passed.
        m_Story.Text() << "loading scene " << kStartUpScene << "\n";
        if (world.LoadScene(kStartUpScene)) {
            m_Result.loaded = true;
            m_Scene = kStartUpScene;
            WatchState();
            RunFrames();
            const cSaveDataManager* saves = Main::SaveDataManager.get();
            if (const auto* record = Main::SaveDataPlayer(); record && saves && saves->Loaded()) {
                m_Result.player = PlayerFigures{record->Coins(), record->Gems(), record->Vitalitys(),
                                                record->MaxVitalitys(), record->NumberOfRaces(),
                                                engine::EnumToString(record->JetskiEquipped()) + " level " +
                                                    std::to_string(record->GetJetskiLevel(record->JetskiEquipped()) + 1),
                                                IslandLevels(*record), record->GetDailyPlayDay()};
                m_Result.chests = ChestLedger::SlotsText(*record);
            }
            m_Result.gameTime = engine::Time::realtimeSinceStartup();
            m_Result.frames = engine::Time::frameCount();
            if (m_bHaveState) m_Result.endState = engine::EnumToString(m_State);
            PrintRegistry();
            // The app is paused before it ends, as the system does: the game sets its local
            // notifications and the saves on their way are written.
            world.SetApplicationPaused(true);
            m_Notifications.Paused();
        }
        // Closing the app: the scene goes, with everything it holds; the device keeps its alarms.
        m_Result.device = engine::FakeAndroidServices::TakeSystem();
        world.Reset();
        m_Result.prefsWritten = engine::PlayerPrefs::Save() && m_Result.prefsWritten;
        engine::PlayerPrefs::Close();
    }
    m_Result.races = m_Ledger.races();
    return m_Result;
}

void PlaySession::RunFrames() {
    engine::World& world = engine::World::Get();
    const int races = m_Settings.races;
    const double seconds = races > 0 ? std::max(m_Settings.seconds, races * kSecondsPerRaceAtMost) : m_Settings.seconds;
    const long frames = std::lround(seconds / kFrameSeconds);
    double nextDetail = kDetailEverySeconds;
    for (long i = 0; i < frames; ++i) {
        world.Tick();
        if (!engine::Resources::Unbuildable().empty()) {
            m_Story.Line() << "the game cannot build its scene and stops\n";
            m_Result.unbuildable = true;
            return;
        }
        if (const cRaceManager* race = Main::RaceManager.get();
            race && (race->IsRacing() || race->m_RaceState == cRaceManager::eRaceStates::COMPLETING))
            ++m_Result.raceFrames;
        if (world.activeScene().name() != m_Scene) {
            m_Scene = world.activeScene().name();
            m_Story.Line() << "scene " << m_Scene << " takes over\n";
        }
        WatchState();
        m_Notifications.Frame();
        m_Narrator.Frame();
        m_Ledger.Frame();
        if (engine::Application::quitRequested()) {
            m_Story.Line() << "the game quits\n";
            m_Result.quit = true;
            return;
        }
        m_Player.Frame();
        if (m_Progress) m_Progress->Frame(m_Ledger.races(), engine::Time::realtimeSinceStartup());
        if (int signal = Interruption::Signal()) {
            m_Story.Line() << "the run is interrupted (signal " << signal << ")\n";
            m_Result.interruption = signal;
            return;
        }
        if (RacesDone()) {
            m_Story.Line() << "the scripted player has run its " << words::Count(races, "race") << "\n";
            return;
        }
        if (m_Player.stop() != ScriptedPlayer::eStop::NONE) {
            m_Result.couldNotPlay = "the scripted player " + m_Player.stopReason();
            return;
        }
        if (engine::Time::realtimeSinceStartup() >= nextDetail) {
            m_Story.Detail() << "[" << words::Seconds(engine::Time::realtimeSinceStartup()) << "] running, frame "
                             << engine::Time::frameCount() << "\n";
            nextDetail += kDetailEverySeconds;
        }
    }
    if (races > 0) m_Result.couldNotPlay = "the session's " + words::Seconds(seconds) + " of game time ran out";
}

bool PlaySession::RacesDone() const {
    const cGameManager* game = Main::GameManager.get();
    return m_Settings.races > 0 && m_Ledger.races() >= m_Settings.races && game &&
           game->m_State == cGameManager::TITLE_SCREEN && !game->IsTransitioning();
}

void PlaySession::TellState(cGameManager::eState state) {
    m_bHaveState = true;
    m_State = state;
    std::ostream& line = m_Story.Line() << "game state " << engine::EnumToString(state);
    if (std::string_view text = words::State(state); !text.empty()) line << ": " << text;
    line << "\n";
}

void PlaySession::WatchState() {
    const cGameManager* game = Main::GameManager.get();
    if (!game || (m_bHaveState && game->m_State == m_State)) return;
    TellState(game->m_State);
    m_Player.StateEntered(game->m_State);
}

void PlaySession::OnRegistration(engine::Component& instance, bool replaced) {
    ++m_Registrations;
    char index[16];
    std::snprintf(index, sizeof index, "%3d", m_Registrations);
    m_Story.Detail() << "  " << index << (replaced ? " replaced   " : " registered ") << instance.ToString() << "\n";
}

void PlaySession::OnTitleChain(const cTitleEntryChain::Outcome& outcome) {
    ++m_TitleEntries;
    m_Story.Line() << "title chain, " << (m_TitleEntries == 1 ? "first" : "later")
                   << " title entry of the session: " << words::TitleChain(outcome) << "\n";
    m_Player.TitleChainRan();
}

// Every state the machine enters (two may be entered in one frame); direct writes of the state
// are seen between frames (WatchState).
void PlaySession::OnStateEntered(cGameManager::eState state) {
    TellState(state);
    m_Player.StateEntered(state);
}

// The pages that close the race loop are told as they come up: the results and the leaderboard.
void PlaySession::OnPageMove(cPage::ePage page, cGameManager::ePageMove move) {
    if (move == cGameManager::ePageMove::IN_STARTED) {
        if (page == cPage::RESULTS_SCREEN) m_Story.Line() << "the results page counts the race up\n";
        if (page == cPage::LEADER_BOARD_SCREEN || page == cPage::INFINITE_LEADER_BOARD_SCREEN)
            m_Story.Line() << "the results hand over to the league leaderboard\n";
    }
    m_Player.PageMoved();
}

// A returning player's record: set as the game data starts, whether loaded or new.
void PlaySession::OnGameDataStart() {
    if (!m_Settings.pastTutorial) return;
    if (auto* record = Main::SaveDataPlayer()) MakeReturningPlayer(*record);
}

void PlaySession::OnLog(const engine::LogEntry& entry) {
    if (entry.type == engine::LogType::Warning) ++m_Result.warnings;
    else if (entry.type != engine::LogType::Log) ++m_Result.errors;
}

void PlaySession::OnSaveFailed() { ++m_Result.failedSaves; }

void PlaySession::OnSaveFileNotRead(const std::string& line) { m_Result.unreadSaves.push_back(line); }

// The registry as the session ends: types registered, fields set, the fields not set.
void PlaySession::PrintRegistry() {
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
    std::ostream& out = m_Story.Detail();
    out << "  registry: " << live << " types registered, " << filled << " of " << fields.size() << " fields set\n";
    if (!empty.empty()) out << "  not set: " << empty << "\n";
}

}  // namespace app
