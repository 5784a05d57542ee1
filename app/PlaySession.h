#pragma once
// One launch of the game on the data folder, run headless by `jetrace play` (see PlayCommand.h):
// the preferences opened, the start-up scene "Loading" loaded (its loading screen hands over to
// the game scene "Main"), frames of 1/60 s with the scripted player until the session's time is
// over, its races are played, the game quits, the player stops or the run is interrupted; then
// the app pauses (the game sets its local notifications) and closes (the scene goes, the saves on
// their way are written) and the preferences are written. The device is subscribed to push and
// keeps its alarms from one session to the next. It tells its story as it goes.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ChestLedger.h"
#include "app/NotificationLedger.h"
#include "app/RaceLedger.h"
#include "app/RaceNarrator.h"
#include "app/ScriptedPlayer.h"
#include "app/SessionObservers.h"
#include "engine/java/FakeAndroidServices.h"

namespace app {

class ProgressLine;
class Story;

class PlaySession final : private SessionObservers::Listener {
public:
    struct Settings {
        double seconds = 40.0;  // game time; with races, at least kSecondsPerRaceAtMost for each
        int races = 0;          // whole races to play (0: as far as the time goes)
        bool pastTutorial = false;
        bool ageGate = false;  // the SDK asks the age gate's questions (PlayOptions::ageGate)
        int seed = 0;           // named in the race lines
        std::filesystem::path prefsFile;
        // The alarms (and pending intents) the device kept from the last session.
        engine::FakeAndroidServices::System device;
    };
    // The longest a whole race may take in a session with races.
    static constexpr double kSecondsPerRaceAtMost = 900.0;

    // What the player has, read from the record the session loaded.
    struct PlayerFigures {
        int coins = 0, gems = 0, vitality = 0, maxVitality = 0, races = 0;
        // The equipped jetski and its level as shown (from 1), e.g. "JETSKI_1 level 2".
        std::string jetski;
        // Each island's house and props levels, or "locked": "RUKO 2/1, SELVA locked, ...".
        std::string islands;
        int dailyPlayDay = 0;  // the daily play ladder's next day (0 to 6)
    };
    struct Result {
        bool loaded = false;       // the start-up scene loaded
        bool quit = false;         // the game asked to quit
        bool unbuildable = false;  // the game could not build its scene (engine::Resources::Unbuildable)
        int interruption = 0;      // the signal that interrupted the session (0: none)
        double gameTime = 0;
        long frames = 0;
        long raceFrames = 0;       // frames of a race running: from the countdown's end to the finish
        int races = 0;             // races whose results were counted up
        std::string endState = "no game state";
        std::optional<PlayerFigures> player;  // nothing when the saves were not loaded
        std::string chests;                   // the chest slots (empty when the saves were not loaded)
        // Why the races asked for were not all played (empty when they were, or none was asked).
        std::string couldNotPlay;
        int warnings = 0, errors = 0, failedSaves = 0;
        std::vector<std::string> unreadSaves;  // the log lines of save files that could not be read
        bool prefsWritten = true;
        // What the device keeps for the next session: the alarms set as the app paused.
        engine::FakeAndroidServices::System device;
    };

    // `progress` (may be null) is told the races done as the frames go.
    PlaySession(const Settings& settings, Story& story, ProgressLine* progress);
    Result Run();

private:
    // SessionObservers::Listener
    void OnRegistration(engine::Component& instance, bool replaced) override;
    void OnTitleChain(const cTitleEntryChain::Outcome& outcome) override;
    void OnStateEntered(cGameManager::eState state) override;
    void OnPageMove(cPage::ePage page, cGameManager::ePageMove move) override;
    void OnGameDataStart() override;
    void OnLog(const engine::LogEntry& entry) override;
    void OnSaveFailed() override;
    void OnSaveFileNotRead(const std::string& line) override;

    void RunFrames();
    void TellState(cGameManager::eState state);
    // The state written without StartState, as a frame shows it.
    void WatchState();
    bool RacesDone() const;
    void PrintRegistry();

    Settings m_Settings;
    Story& m_Story;
    ProgressLine* m_Progress;
    ScriptedPlayer m_Player;
    RaceNarrator m_Narrator;
    RaceLedger m_Ledger;
    ChestLedger m_Chests;
    NotificationLedger m_Notifications;
    Result m_Result;
    int m_Registrations = 0;
    int m_TitleEntries = 0;
    bool m_bHaveState = false;
    cGameManager::eState m_State = cGameManager::LOADING;
    std::string m_Scene;
};

}  // namespace app
