#pragma once
// The life cycle of one race: the race states, the racers' start and stop, the race clock, the
// running order of the three racers (checked every 0.5 s, with the overtake gestures), the finish
// order and times, pause and resume with the time-scale ramp over 3 s of real time, the revive
// offer, quit, clear and instant retry, and the race objectives' tables. Registers itself in Main
// when created.
//
// Racers are indexed by eAIPlayers value + 1 (the human 0, AI_1 1, AI_2 2; AI_3, the human on
// autopilot, counts as the human).
//
// During a race this manager owns the engine's time scale: a pause sets it to 0, the resume ramp
// raises it along m_ResumeTransitionCurve with the physics step following as 0.02 s x the scale,
// and the end of the ramp, the race's completion and a quit leave exactly 1 and 0.02 s.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Enums.h"
#include "core/utilities/cShuffleBag.h"
#include "core/utilities/cSpeedString.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"

class cPlayerController;

class cRaceManager : public engine::Component {
public:
    enum class eRaceStates : int { NONE = 0, INITIALISING = 1, ON_YOUR_MARKS = 2, RACING = 3, COMPLETING = 4, FINISHED = 5 };
    using eAIPlayers = Enums::eAIPlayers;
    using eRaceObjective = Enums::eRaceObjective;

    static constexpr float PHYSICS_STEP = 0.02f;             // the physics step at time scale 1
    static constexpr float POSITION_CHECK_INTERVAL = 0.5f;   // seconds between running-order checks
    static constexpr eAIPlayers FREE_FINISH_SLOT = eAIPlayers::COUNT;  // value 3: nobody finished there
    static constexpr int RACERS = 3;
    static constexpr size_t EVENT_TEXT_CAPACITY = 512;

    template <class V>
    using ObjectiveTable = std::unordered_map<eRaceObjective, V, Enums::sRaceObjectiveComparer, Enums::sRaceObjectiveComparer>;

    // --- racers ---
    engine::ObjectRef<cPlayerController> m_PlayerController;                    // the human's racer
    std::array<engine::ObjectRef<cPlayerController>, RACERS> m_PlayerControllers;  // [0] human, [1] AI_1, [2] AI_2

    // --- state and clock ---
    eRaceStates m_RaceState = eRaceStates::NONE;
    int m_nNumberOfOpponents = 2;
    float m_fPlayerRaceTime = 0;  // from the start of RACING, still counting while COMPLETING
    float m_fRacingTime = 0;      // the race clock while RACING, frozen at completion

    // --- running order ---
    float m_fPlayer_RacePercentage = 0, m_fAI1_RacePercentage = 0, m_fAI2_RacePercentage = 0;
    float m_fPlayer_LastCheckRacePercentage = 0, m_fAI1_LastCheckRacePercentage = 0, m_fAI2_LastCheckRacePercentage = 0;
    float m_fPositionChangeCheckTimer = 0;
    std::array<eAIPlayers, RACERS> m_PlayerPositions{eAIPlayers::NOT_SET, eAIPlayers::AI_1, eAIPlayers::AI_2};
    std::array<eAIPlayers, RACERS> m_FinalRacePositions{FREE_FINISH_SLOT, FREE_FINISH_SLOT, FREE_FINISH_SLOT};
    std::array<float, RACERS> m_FinalRaceTime{};  // 0: not finished
    float m_fFinishDistance = 0;                  // local z of the first finisher's crossing; 0 before

    // --- track and race values ---
    int m_nTrackLength = 250;  // z of the track's end, written by the track generation
    int m_nCoins = 0;
    int m_nCoinsPickedUp = 0;
    Enums::eChestType m_AwardedChestType = Enums::eChestType::NOT_SET;
    int m_nMinimumPowerupStartingUnits = 250;
    int m_nMaximumPowerupUnitsFromFinish = 250;
    int m_nMinimumUnitsBetweenPowerups = 100;
    int m_nFlags = 0;
    // The island whose boss is raced; NONE: no boss race.
    Enums::eIsland m_ActiveBossRace = Enums::eIsland::NONE;

    // --- completion ---
    float m_fCompletingTime_Fail = 3, m_fCompletingTime_Success = 3, m_fCompletingTime_Survival = 3;
    float m_fCompletingTimer = 0;
    // The type of the race being run, taken as it is set up (the record moves on to the next
    // race's type after the results).
    Enums::eRaceTypes m_RaceType = Enums::eRaceTypes::NORMAL;
    // What the last completed race booked into the player record (reset as a race is set up).
    struct sRaceBooking {
        bool booked = false;  // RaceComplete ran for this race
        int coins = 0;        // coins added to the balance
        int flags = 0;        // race-chest flags added
        Enums::eChestType chest = Enums::eChestType::NOT_SET;  // the chest placed in a waiting slot
        int infiniteStanding = 0;  // infinite mode: the standing reached (0: none)
        bool bossBeaten = false;
        Enums::eFTUETypes tutorialStep = Enums::eFTUETypes::COUNT;  // COUNT: none marked
    };
    sRaceBooking m_LastBooking;
    // The results of the race just completed are still to be booked (analytics, race-type
    // counters, statistics, cloud-save check): set by RaceComplete, cleared by BookRaceResults.
    bool m_bResultsBookingDue = false;

    // --- objectives ---
    std::vector<std::string> m_ObjectiveIconSprites;  // by eRaceObjective (scene)
    cShuffleBag<eRaceObjective> m_RandomRaceObjectives;
    eRaceObjective m_RaceObjective = eRaceObjective::NOT_SET;
    // Names and descriptions hold localisation terms (or the literal "CUT FROM GAME"), read in the
    // current language by the getters.
    ObjectiveTable<std::string> m_ObjectiveNames, m_ObjectiveDescriptions, m_ObjectiveIcons;
    ObjectiveTable<int> m_ObjectiveRewards;
    // The analytics texts are built here, emptied before each text (its storage is kept).
    std::string m_EventData;

    // --- pause and the resume ramp ---
    bool m_bIsPaused = false;
    float m_fTimeScale = 1;
    bool m_bResuming = false;
    float m_fResumeTransitionTime = 3;   // real seconds
    float m_fResumeTransitionTimer = 0;  // real seconds into the ramp
    engine::AnimationCurve m_ResumeTransitionCurve;  // time scale over ramp progress 0..1 (scene)
    double m_fResumingLastTime = 0;      // real time at the last ramp step

    static void DeclareFields(engine::FieldTable<cRaceManager>& f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Stores a racer in its slot (and the human's as m_PlayerController); the slot of a racer
    // never changes.
    void RegisterPlayerController(cPlayerController& racer);

    // --- the race's course ---
    void RaceStarting();
    void CountdownComplete();
    // Ends the race and books what it earned (difficulty and streaks, coins, flags, a chest, a
    // boss defeat, the league standing, the tutorial step), then saves. Only from RACING; any
    // later call in the same race does nothing.
    void RaceComplete(bool success);
    void RaceQuit();
    void ClearRace();
    void InstantRetry();

    // --- after the race: analytics, race types, statistics, cloud save ---
    // The bonus, coins, flags and finish events, the race-type bookkeeping and the statistics
    // commit; the results page runs it with success = the human finished.
    void ProcessTelemetryEvents(bool success);
    // What the results page books once per race: ProcessTelemetryEvents (success = the human
    // finished) and ProcessCloudSaveCriteria. Any later call for the same race books nothing.
    void BookRaceResults();
    // Appends `, "<trickName>" : <value>` to the event text when multiplier x the statistic's
    // race value is above 0; returns that value in every case.
    int ProcessEvent(int stat, std::string_view trickName, int multiplier);
    // The "finish" event; the result is "win" or "lose" by the position when none is given.
    void SendRaceFinishedEvent(std::optional<std::string> result, Enums::eRaceTypes raceType, std::optional<int> position);
    // A local and cloud save once the races since the last acknowledged cloud save reach
    // LookupRacesBeforeAutomaticCloudSave().
    void ProcessCloudSaveCriteria();
    // The remote "uSSR" value (1 without the back-end configuration or the entry; at least 1).
    static int LookupRacesBeforeAutomaticCloudSave();
    // The same from a configuration: its "uSSR" read as an integer, limited to 1..the largest int.
    static int RacesBeforeAutomaticCloudSave(bool configurationReady, const nlohmann::json& config);
    // The human's finish place: 1..3, or 0 when the human did not finish.
    int HumanFinishPlace() const;

    // --- pause, resume and the revive offer ---
    void PauseGame();
    void ResumeGame();
    void Rebirth();
    void Rebirth_Confirm();
    void Rebirth_Close();
    void InfiniteMode_Introduction_Start();
    void InfiniteMode_Introduction_Close();

    // --- queries ---
    bool IsRacing() const { return m_RaceState == eRaceStates::RACING; }
    // 1-based place in the running order (AI_3 as the human); 1 and an error line when absent.
    int GetCurrentPosition(eAIPlayers player) const;
    // Records a finish (AI_3 as the human) at the race clock and returns the 1-based finish place;
    // a racer already placed keeps its place. 0 and an error line when no slot is free.
    int CrossedFinishLine(eAIPlayers player);
    float GetFinalRaceTime(eAIPlayers player) const;
    // A racer's time for the whole course: its finish time once it has finished; for one still on
    // the course, the race clock so far stretched by its pace to the finish (where the first
    // finisher crossed, else the track's end); 0 for one that has not moved.
    float EstimatedRaceTime(eAIPlayers player) const;
    // World position of the rearmost racer still racing: the human's (whatever its state), then
    // AI_1's and AI_2's when racing and further back. Zero without a human racer.
    engine::Vector3 GetLastAlivePlayerPosition() const;
    eRaceObjective GetRaceObjective() const { return m_RaceObjective; }
    std::string GetObjectiveName(eRaceObjective objective) const;
    std::string GetObjectiveDescription(eRaceObjective objective) const;
    std::string GetObjectiveIcon(eRaceObjective objective) const;
    int GetObjectiveReward(eRaceObjective objective) const;

    int Coins() const { return m_nCoins; }
    void SetCoins(int coins) { m_nCoins = coins < 0 ? 0 : coins; }
    bool IsBossRaceActive() const { return m_ActiveBossRace != Enums::eIsland::NONE; }

    void StartRadialAttack(eAIPlayers player);
    void StopRadialAttack(eAIPlayers player);

    // The racer of a slot (index = eAIPlayers value + 1; AI_3 gives the human's); null when absent.
    cPlayerController* Racer(eAIPlayers player) const;
    static int SlotOf(eAIPlayers player);

private:
    void FillObjectiveTables();
    void CalculateRacePercentages(float dt);
    void PlayOvertake(eAIPlayers overtaking, eAIPlayers overtaken) const;
    void CompletingStep(float dt);
    using Record = cSaveDataComponent_Player::cSaveDataPlayer;
    void StartCompletingTime(bool success);
    void BookDifficultyAndResult(Record& record, int place, bool success, bool infinite);
    void BookInfiniteStanding(Record& record);
    void BookCoins(Record& record);
    void BookFlags(Record& record, int place, bool infinite);
    void BookChest(Record& record, int place, bool infinite);
    bool BookBossRace(Record& record, int place, bool success);  // true: the boss was beaten
    void BookLeagueStanding(Record& record, int place, bool infinite);
    void BookRacingTutorialStep(Record& record);
    // After a special race or a quit: the next special type and the race counter.
    void AdvanceRaceTypeBookkeeping();
    void StartRacers();
    void StopRacers();
    // Pause steps shared by the pause page, the revive offer and the infinite-mode introduction.
    void Pause();
    // Un-pause steps shared by the three ways back: the ramp starts from time scale 0.
    void Unpause();
    void BeginResumeRamp();
    void ResumeRampStep();
    // The ramp's end, also forced by completion and quit: time scale 1, physics step 0.02 s.
    void ForceEndResume();
    void SetTimeScale(float scale);
    void ResetRaceValues();
};

template <>
struct engine::EnumNames<cRaceManager::eRaceStates> {
    using E = cRaceManager::eRaceStates;
    static constexpr EnumEntry<E> entries[] = {
        {E::NONE, "NONE"},     {E::INITIALISING, "INITIALISING"}, {E::ON_YOUR_MARKS, "ON_YOUR_MARKS"},
        {E::RACING, "RACING"}, {E::COMPLETING, "COMPLETING"},     {E::FINISHED, "FINISHED"},
    };
};
