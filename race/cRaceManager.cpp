/*
 * Drives a race from set-up to finish line, quit or retry by setting a shared state and passing
 * commands to the track, AI, camera, HUD and audio managers held in Main. Racers register into
 * fixed slots first; RaceStarting then resets everything and leaves the race on its marks, and
 * CountdownComplete or InstantRetry sets it running. From there Update advances the clock, the
 * resume ramp and the running order, while CrossedFinishLine fills the finish order from the same
 * clock. Pausing works through m_bIsPaused and the time scale, and each way back goes through the
 * ramp. The objective tables are filled once in Awake and only read by the getters.
 */
#include "race/cRaceManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/Main.h"
#include "core/flow/GameQueries.h"
#include "core/flow/cGameManager.h"
#include "core/ui/cPage.h"
#include "core/ui/cPopupManager.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "core/utilities/LiveCheck.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Log.h"
#include "platform/framework/BrakkenApp.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/camera/cCamera.h"
#include "presentation/hud/cGameplayScreen.h"
#include "race/ai/cAIDifficultyManager.h"
#include "race/ai/cAIManager.h"
#include "race/racer/cPlayerController.h"
#include "race/track/cTrackManager.h"

JETRACE_COMPONENT(cRaceManager)

namespace {

using Enums::eAIPlayers;
using Enums::eFTUETypes;
using Enums::eRaceObjective;
using eRaceStates = cRaceManager::eRaceStates;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

constexpr std::string_view kWho = "cRaceManager";
constexpr const char* kCutFromGame = "CUT FROM GAME";

// Fetches a neighbouring manager with this class named as the one asking. Callers test the result
// and skip just that step when it is null, so a missing neighbour does not stop the rest of a
// sequence.
template <class T>
T* Need(const engine::ObjectRef<T>& ref, std::string_view neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}

using GameQueries::FTUEComplete;

bool InfiniteMode() { return GameQueries::TitleIsInfiniteMode(); }

Enums::eRaceTypes CurrentRaceType() {
    // Without a player record the race counts as NORMAL, so callers need no null check of their
    // own.
    const Record* record = Main::SaveDataPlayer();
    return record ? record->CurrentRaceType() : Enums::eRaceTypes::NORMAL;
}

void ShowPage(cPage::ePage page) {
    if (cUIManager* ui = Need(Main::UIManager, "UIManager")) ui->ShowPage(page);
}

void HidePage(cPage::ePage page) {
    if (cUIManager* ui = Need(Main::UIManager, "UIManager")) ui->HidePage(page);
}

void EnterGameState(cGameManager::eState state) {
    if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->StartState(state);
}

// The local z of a racer over the track length; 0 without the racer or without a track.
float RacePercentage(const cPlayerController* racer, int trackLength) {
    // The result is a fraction, not a percentage: z 125 on a track of 250 gives 0.5, and a racer
    // past the end gives more than 1. The length test also keeps the division away from zero.
    if (!racer || trackLength <= 0) return 0.0f;
    return racer->transform().localPosition().z / static_cast<float>(trackLength);
}

}  // namespace

// ---------------------------------------------------------------- creation

void cRaceManager::DeclareFields(engine::FieldTable<cRaceManager>& f) {
    f.Add("m_nNumberOfOpponents", &cRaceManager::m_nNumberOfOpponents);
    f.Add("m_nMinimumPowerupStartingUnits", &cRaceManager::m_nMinimumPowerupStartingUnits);
    f.Add("m_nMaximumPowerupUnitsFromFinish", &cRaceManager::m_nMaximumPowerupUnitsFromFinish);
    f.Add("m_nMinimumUnitsBetweenPowerups", &cRaceManager::m_nMinimumUnitsBetweenPowerups);
    f.Add("m_fCompletingTime_Fail", &cRaceManager::m_fCompletingTime_Fail);
    f.Add("m_fCompletingTime_Success", &cRaceManager::m_fCompletingTime_Success);
    f.Add("m_fCompletingTime_Survival", &cRaceManager::m_fCompletingTime_Survival);
    f.Add("m_ObjectiveIconSprites", &cRaceManager::m_ObjectiveIconSprites);
    f.Add("m_fResumeTransitionTime", &cRaceManager::m_fResumeTransitionTime);
    f.Add("m_ResumeTransitionCurve", &cRaceManager::m_ResumeTransitionCurve);
}

// Publishes this manager in Main, then fills the tables. The icon table copies from
// m_ObjectiveIconSprites here, so that list must already be loaded; sprites assigned later do not
// reach it.
void cRaceManager::Awake() {
    Main::RaceManager = this;
    Main::ClassInitialised(this);
    FillObjectiveTables();
    // Reserves the event text's storage once, so texts of up to 512 characters are built without a
    // new allocation.
    m_EventData.reserve(EVENT_TEXT_CAPACITY);
    if (m_ResumeTransitionCurve.length() == 0)
        engine::Log::Error("cRaceManager: m_ResumeTransitionCurve has no keys; a resumed race stays still until the ramp ends");
}

void cRaceManager::FillObjectiveTables() {
    // Rewards are copied out of the tweakables at this point; a later change there shows up only
    // if the tables are filled again.
    const cTweakablesManager& t = cTweakablesManager::RegisteredOrDefaults();
    struct Row {
        eRaceObjective objective;
        const char* name;         // a term, or kCutFromGame, or empty
        const char* description;  // the same
        int reward;
    };
    // One row per objective feeds all four tables, which keeps their keys identical. The four boss
    // objectives share one name and one description term and differ only in reward. For
    // NO_COLLISIONS the reward column carries the coins-lost-per-collision tweakable instead of a
    // reward.
    const Row rows[] = {
        {eRaceObjective::NOT_SET, "", "", 0},
        {eRaceObjective::LUGGAGE_LIFTERS, "Race Objectives/Name/LUGGAGE_LIFTERS", "Race Objectives/Effect/LUGGAGE_LIFTERS", t.m_nLuggageLiftersReward},
        {eRaceObjective::FRUIT_PUNCH, "Race Objectives/Name/FRUIT_PUNCH", "Race Objectives/Effect/FRUIT_PUNCH", t.m_nFruitPunchReward},
        {eRaceObjective::RUBBER_RAMPAGE, "Race Objectives/Name/RUBBER_RAMPAGE", kCutFromGame, t.m_nRubberRampageReward},
        {eRaceObjective::AIR_TIME, "Race Objectives/Name/AIR_TIME", "Race Objectives/Effect/AIR_TIME", t.m_nAirTimeReward},
        {eRaceObjective::TIME_TRIAL, kCutFromGame, kCutFromGame, 0},
        {eRaceObjective::STUNT_CONTEST, "Race Objectives/Name/STUNT_CONTEST", "Race Objectives/Effect/STUNT_CONTEST", t.m_nStuntContestReward},
        {eRaceObjective::SPEED_DEMONS, "Race Objectives/Name/SPEED_DEMONS", "Race Objectives/Effect/SPEED_DEMONS", t.m_nSpeedDemonsReward},
        {eRaceObjective::NO_COLLISIONS, kCutFromGame, kCutFromGame, t.m_nNoCollisionsCoinsLostPerCollision},
        {eRaceObjective::COMPENSATION_RACE, kCutFromGame, kCutFromGame, t.m_nCompensationRaceReward},
        {eRaceObjective::BEAT_SELVA, "Race Objectives/Name/BEAT_THE_BOSS", "Race Objectives/Effect/BEAT_THE_BOSS", t.m_nBeatSelvaReward},
        {eRaceObjective::BEAT_BORUN, "Race Objectives/Name/BEAT_THE_BOSS", "Race Objectives/Effect/BEAT_THE_BOSS", t.m_nBeatBorunReward},
        {eRaceObjective::BEAT_PIMLO, "Race Objectives/Name/BEAT_THE_BOSS", "Race Objectives/Effect/BEAT_THE_BOSS", t.m_nBeatPimloReward},
        {eRaceObjective::BEAT_TAVI, "Race Objectives/Name/BEAT_THE_BOSS", "Race Objectives/Effect/BEAT_THE_BOSS", t.m_nBeatTaviReward},
    };
    m_ObjectiveNames.clear();
    m_ObjectiveDescriptions.clear();
    m_ObjectiveRewards.clear();
    m_ObjectiveIcons.clear();
    for (const Row& row : rows) {
        m_ObjectiveNames[row.objective] = row.name;
        m_ObjectiveDescriptions[row.objective] = row.description;
        m_ObjectiveRewards[row.objective] = row.reward;
        // The sprite list is indexed by the enum's numeric value, so its order must follow
        // eRaceObjective. A list that is too short gives the remaining objectives an empty icon
        // name instead of reading out of range.
        const auto i = static_cast<size_t>(row.objective);
        m_ObjectiveIcons[row.objective] = i < m_ObjectiveIconSprites.size() ? m_ObjectiveIconSprites[i] : std::string();
    }
}

void cRaceManager::Start() {
    // The six objectives go in with the same argument of 2, so none is favoured over another. The
    // boss objectives and those whose name is "CUT FROM GAME" are not added here.
    for (eRaceObjective o : {eRaceObjective::LUGGAGE_LIFTERS, eRaceObjective::FRUIT_PUNCH, eRaceObjective::RUBBER_RAMPAGE,
                             eRaceObjective::AIR_TIME, eRaceObjective::STUNT_CONTEST, eRaceObjective::SPEED_DEMONS})
        m_RandomRaceObjectives.Add(o, 2);
    // Replaces the declared success time with the camera's finish-line transition time, so the two
    // durations stay equal. Without a camera the declared value remains.
    if (cCamera* camera = Need(Main::Camera, "Camera")) m_fCompletingTime_Success = camera->m_FinishLineOffsetTransitionTime;
}

// A racer whose slot falls outside 0..2 is ignored. AI_3 shares slot 0 with the human, but only a
// racer marked NOT_SET also becomes m_PlayerController, so the two references can differ.
void cRaceManager::RegisterPlayerController(cPlayerController& racer) {
    const int slot = SlotOf(racer.m_AIPlayer);
    if (slot < 0 || slot >= RACERS) return;
    m_PlayerControllers[static_cast<size_t>(slot)] = &racer;
    if (racer.m_AIPlayer == eAIPlayers::NOT_SET) m_PlayerController = &racer;
}

// NOT_SET is -1 and maps to 0, AI_1 to 1 and AI_2 to 2, while AI_3 is first turned into NOT_SET
// and also gives 0. The result is not range-checked: COUNT (3) gives 4, so callers must test it
// against RACERS before indexing.
int cRaceManager::SlotOf(eAIPlayers player) {
    if (player == eAIPlayers::AI_3) player = eAIPlayers::NOT_SET;
    return static_cast<int>(player) + 1;
}

cPlayerController* cRaceManager::Racer(eAIPlayers player) const {
    const int slot = SlotOf(player);
    if (slot < 0 || slot >= RACERS) return nullptr;
    return m_PlayerControllers[static_cast<size_t>(slot)].get();
}

// ---------------------------------------------------------------- set-up and start

void cRaceManager::RaceStarting() {
    m_RaceState = eRaceStates::INITIALISING;

    int opponents = m_nNumberOfOpponents;
    int lane = 0;
    // The order of these tests decides the field. An unfinished racing introduction means no
    // opponents even in a boss race; a boss race or an unfinished first competitive race means one
    // opponent, with the human in lane 2; otherwise m_nNumberOfOpponents applies with lane 0.
    if (!FTUEComplete(eFTUETypes::RACING_INTRODUCTION)) {
        opponents = 0;
    } else if (IsBossRaceActive() || !FTUEComplete(eFTUETypes::COMPETITIVE_RACING_01)) {
        opponents = 1;
        lane = 2;
    }
    // Applied last so that infinite mode overrides each case above. Only the opponent count
    // changes; the lane chosen before stays.
    if (InfiniteMode()) opponents = 0;

    if (cCamera* camera = Need(Main::Camera, "Camera")) camera->ResetCamera();
    if (cAIManager* ai = Need(Main::AIManager, "AIManager")) ai->StartRace(opponents);
    if (cGameplayScreen* hud = Need(Main::GameplayScreen, "GameplayScreen")) hud->RaceStart();
    if (cPlayerController* human = m_PlayerController.get()) human->ResetPlayer(lane);

    ResetRaceValues();
    m_RaceType = CurrentRaceType();
    m_LastBooking = sRaceBooking{};
    m_bResultsBookingDue = false;
    if (cUIManager* ui = Need(Main::UIManager, "UIManager")) ui->UpdateText(cTextUpdater::OBJECTIVES_COUNTER, 0, true);
    m_RaceState = eRaceStates::ON_YOUR_MARKS;
}

void cRaceManager::ResetRaceValues() {
    m_nFlags = 0;
    m_nCoins = 0;
    m_nCoinsPickedUp = 0;
    m_AwardedChestType = Enums::eChestType::NOT_SET;
    m_RaceObjective = eRaceObjective::NOT_SET;
    m_fPlayerRaceTime = m_fRacingTime = 0;
    m_fPlayer_RacePercentage = m_fAI1_RacePercentage = m_fAI2_RacePercentage = 0;
    m_fPlayer_LastCheckRacePercentage = m_fAI1_LastCheckRacePercentage = m_fAI2_LastCheckRacePercentage = 0;
    // A timer at 0 makes the first racing frame run a running-order check at once. The last-check
    // values are all 0 then, and the overtake tests use strict comparisons, so that first check
    // cannot play a gesture.
    m_fPositionChangeCheckTimer = 0;
    m_PlayerPositions = {eAIPlayers::NOT_SET, eAIPlayers::AI_1, eAIPlayers::AI_2};
    m_FinalRacePositions.fill(FREE_FINISH_SLOT);
    m_FinalRaceTime.fill(0.0f);
    m_fFinishDistance = 0;
}

void cRaceManager::CountdownComplete() {
    // A second or late call is dropped here, so racers already running are not started again.
    // InstantRetry depends on this too, since it goes to RACING without a countdown.
    if (m_RaceState != eRaceStates::ON_YOUR_MARKS) return;
    m_RaceState = eRaceStates::RACING;
    StartRacers();
    EnterGameState(cGameManager::PLAYING);
    if (cTrackManager* track = Need(Main::TrackManager, "TrackManager")) track->MovingObjects(true);
}

void cRaceManager::StartRacers() {
    if (cPlayerController* human = m_PlayerController.get()) human->StartRacing();
    if (cAIManager* ai = Need(Main::AIManager, "AIManager")) ai->StartRacing();
}

void cRaceManager::StopRacers() {
    if (cPlayerController* human = m_PlayerController.get()) human->StopRacing();
    if (cAIManager* ai = Need(Main::AIManager, "AIManager")) ai->StopRacing();
}

// ---------------------------------------------------------------- per frame

void cRaceManager::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_RaceState == eRaceStates::COMPLETING) {
        CompletingStep(dt);
        return;
    }
    if (m_RaceState != eRaceStates::RACING || m_bIsPaused) return;
    if (m_bResuming) ResumeRampStep();
    m_fPlayerRaceTime += dt;
    m_fRacingTime = m_fPlayerRaceTime;
    // A survival race skips the running order, so m_PlayerPositions keeps its starting order with
    // the human first.
    if (CurrentRaceType() != Enums::eRaceTypes::SURVIVAL_RACE) CalculateRacePercentages(dt);
}

// Refreshes the three fractions on each call, but compares them for overtakes and places only when
// the check timer runs out. An absent racer counts as 0, so it ranks behind anyone who has moved
// forward.
void cRaceManager::CalculateRacePercentages(float dt) {
    const cAIManager* ai = Main::AIManager.get();
    const float p = RacePercentage(m_PlayerControllers[0].get(), m_nTrackLength);
    const float a1 = RacePercentage(ai ? ai->GetAIPlayerController(eAIPlayers::AI_1) : nullptr, m_nTrackLength);
    const float a2 = RacePercentage(ai ? ai->GetAIPlayerController(eAIPlayers::AI_2) : nullptr, m_nTrackLength);
    m_fPlayer_RacePercentage = p;
    m_fAI1_RacePercentage = a1;
    m_fAI2_RacePercentage = a2;

    m_fPositionChangeCheckTimer -= dt;
    if (m_fPositionChangeCheckTimer > 0) return;

    // Capitals hold the fractions from the previous check, lower case the current ones; an
    // overtake is a pair whose order has flipped between the two. With P 0.30 and A1 0.32 before,
    // and p 0.41 and a1 0.40 now, the human has passed AI_1.
    const float P = m_fPlayer_LastCheckRacePercentage, A1 = m_fAI1_LastCheckRacePercentage, A2 = m_fAI2_LastCheckRacePercentage;
    // At most one overtake gesture per check: the first case that holds.
    if (p > a1 && P < A1) PlayOvertake(eAIPlayers::NOT_SET, eAIPlayers::AI_1);
    else if (a1 > p && A1 < P) PlayOvertake(eAIPlayers::AI_1, eAIPlayers::NOT_SET);
    else if (p > a2 && P < A2) PlayOvertake(eAIPlayers::NOT_SET, eAIPlayers::AI_2);
    else if (a2 > p && A2 < P) PlayOvertake(eAIPlayers::AI_2, eAIPlayers::NOT_SET);
    else if (a1 > a2 && A1 < A2) PlayOvertake(eAIPlayers::AI_1, eAIPlayers::AI_2);
    else if (a2 > a1 && A2 < A1) PlayOvertake(eAIPlayers::AI_2, eAIPlayers::AI_1);

    // Stored only after the overtake tests; storing them earlier would compare the current values
    // with themselves and no gesture could play.
    m_fPlayer_LastCheckRacePercentage = p;
    m_fAI1_LastCheckRacePercentage = a1;
    m_fAI2_LastCheckRacePercentage = a2;

    // Ties order the human before AI_1 before AI_2, so the places are always distinct.
    const int human = (a1 > p ? 1 : 0) + (a2 > p ? 1 : 0);
    // Each place is the number of rivals ahead, and each pair gives its point to exactly one side.
    // With p 0.5, a1 0.5 and a2 0.6 the human gets 1, AI_1 gets 2 and AI_2 gets 0, so the order is
    // AI_2, human, AI_1.
    const int ai1 = (p >= a1 ? 1 : 0) + (a2 > a1 ? 1 : 0);
    const int ai2 = (p >= a2 ? 1 : 0) + (a1 >= a2 ? 1 : 0);
    m_PlayerPositions[static_cast<size_t>(human)] = eAIPlayers::NOT_SET;
    m_PlayerPositions[static_cast<size_t>(ai1)] = eAIPlayers::AI_1;
    m_PlayerPositions[static_cast<size_t>(ai2)] = eAIPlayers::AI_2;
    if (cGameplayScreen* hud = Main::GameplayScreen.get()) hud->UpdatePlayerPositionText(human + 1);

    // Restarts at the full interval instead of adding to the remainder, so overshoot from a long
    // frame is dropped and checks are never closer than 0.5 s of dt.
    m_fPositionChangeCheckTimer = POSITION_CHECK_INTERVAL;
}

// The gesture needs both racers present; the passed racer's x position is handed to the animation.
void cRaceManager::PlayOvertake(eAIPlayers overtaking, eAIPlayers overtaken) const {
    cPlayerController* racer = Racer(overtaking);
    const cPlayerController* passed = Racer(overtaken);
    if (racer && passed) racer->PlayOvertakeAnimation(passed->m_PlayerPosition.x);
}

// ---------------------------------------------------------------- quit, clear, retry

void cRaceManager::RaceQuit() {
    // Quitting can happen from a pause at time scale 0 or partway up the ramp, so normal time is
    // restored before anything else.
    ForceEndResume();
    m_RaceState = eRaceStates::FINISHED;
    m_bIsPaused = false;
    if (cTrackManager* track = Need(Main::TrackManager, "TrackManager")) {
        track->StopGeneratingTrack();
        track->ClearTrack();
    }
    StopRacers();
    ClearRace();
    if (IsBossRaceActive()) {
        // If the record still has the boss's island selected, the selection steps back to the
        // island before it, for example from value 3 to 2. Another selection is left alone.
        if (Record* record = Main::SaveDataPlayer(); record && record->IslandSelected() == m_ActiveBossRace)
            record->SetIslandSelected(static_cast<Enums::eIsland>(static_cast<int>(m_ActiveBossRace) - 1));
    }
    AdvanceRaceTypeBookkeeping();
    HidePage(cPage::GAMEPLAY_SCREEN);
    EnterGameState(cGameManager::TITLE_SCREEN);
    // Uses m_RaceType, captured at set-up, because the bookkeeping above may already have moved
    // the record to the next type. The explicit "cancel" stops the result from being derived as a
    // win or a loss.
    SendRaceFinishedEvent("cancel", m_RaceType, std::nullopt);
}

// Puts the racers back but leaves coins, times and finish order as they were; those are zeroed by
// ResetRaceValues at the next RaceStarting.
void cRaceManager::ClearRace() {
    m_RaceState = eRaceStates::NONE;
    if (cPlayerController* human = m_PlayerController.get()) human->ResetPlayer(0);
    if (cAIManager* ai = Need(Main::AIManager, "AIManager")) ai->ResetAI();
}

// Tears down and restarts without a countdown or a return to the title screen. The old track must
// be cleared before RaceStarting and the new one generated before the racers start. Unlike a quit,
// it does not advance the race-type bookkeeping.
void cRaceManager::InstantRetry() {
    m_RaceState = eRaceStates::FINISHED;
    if (cTrackManager* track = Need(Main::TrackManager, "TrackManager")) {
        track->StopGeneratingTrack();
        track->ClearTrack();
    }
    StopRacers();
    ClearRace();
    RaceStarting();
    if (cTrackManager* track = Need(Main::TrackManager, "TrackManager")) track->GenerateInitialTrack();
    m_RaceState = eRaceStates::RACING;
    StartRacers();
    EnterGameState(cGameManager::PLAYING);
    if (cTrackManager* track = Main::TrackManager.get()) track->MovingObjects(true);
}

// ---------------------------------------------------------------- pause and resume

void cRaceManager::PauseGame() {
    // Whichever pause comes first holds: while the game is paused, the pause page, revive offer
    // and infinite-mode introduction all refuse to open on top of it.
    if (m_bIsPaused) return;
    ShowPage(cPage::PAUSE_SCREEN);
    Pause();
}

void cRaceManager::Rebirth() {
    if (m_bIsPaused) return;
    if (cPopupManager* popups = Need(Main::PopupManager, "PopupManager")) popups->TryShowPopup(cPopupManager::REBIRTH);
    Pause();
}

void cRaceManager::InfiniteMode_Introduction_Start() {
    if (m_bIsPaused) return;
    if (cPopupManager* popups = Need(Main::PopupManager, "PopupManager"))
        popups->TryShowPopup(cPopupManager::INFINITEMODE_INTRODUCTION);
    Pause();
}

void cRaceManager::Pause() {
    SetTimeScale(0.0f);
    if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager")) audio->PauseIngameSounds(true);
    engine::AudioListener::setPause(true);
    Brakken::BrakkenApp::EnableScreenEdgeProtection(false);
    m_bIsPaused = true;
    // Cancels a ramp in progress; the next Unpause starts a new one from the beginning.
    m_bResuming = false;
}

// Leaves the time scale at 0. Motion returns gradually as Update runs ResumeRampStep, which needs
// m_bIsPaused already cleared and the state at RACING.
void cRaceManager::Unpause() {
    if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager")) audio->PauseIngameSounds(false);
    engine::AudioListener::setPause(false);
    Brakken::BrakkenApp::EnableScreenEdgeProtection(true);
    m_bIsPaused = false;
    BeginResumeRamp();
}

void cRaceManager::ResumeGame() {
    if (!m_bIsPaused) return;
    HidePage(cPage::PAUSE_SCREEN);
    Unpause();
}

void cRaceManager::InfiniteMode_Introduction_Close() {
    if (!m_bIsPaused) return;
    // The popup is hidden only if it is showing, but the game is unpaused either way, so a popup
    // closed elsewhere does not leave the race stopped.
    if (cPopupManager* popups = Need(Main::PopupManager, "PopupManager");
        popups && popups->IsPopupShown(cPopupManager::INFINITEMODE_INTRODUCTION))
        popups->HidePopup(cPopupManager::INFINITEMODE_INTRODUCTION);
    Unpause();
}

void cRaceManager::Rebirth_Confirm() {
    // Only an open offer can be accepted: the revive popup current and the game paused by it.
    cPopupManager* popups = Need(Main::PopupManager, "PopupManager");
    if (!popups || !popups->IsPopupShown(cPopupManager::REBIRTH) || !m_bIsPaused) {
        engine::Log::Warning("Rebirth_Confirm without an open revive offer is ignored");
        return;
    }
    Record* record = Main::SaveDataPlayer();
    const int price = record ? record->NeedGems() : 0;
    // The price may use up the whole balance: 30 gems against a price of 30 leaves 0 and revives,
    // while 29 is declined. Without a record nothing can be charged, so the offer is declined as
    // well.
    const bool charged = record && record->Gems() - price >= 0;
    if (charged) {
        record->SetGems(record->Gems() - price);
        if (cUIManager* ui = Main::UIManager.get()) ui->UpdateText(cTextUpdater::OVERALL_GEMS, record->Gems(), false);
    }
    popups->HidePopup(cPopupManager::REBIRTH);
    if (!charged) {
        // Never a free revive: an offer that cannot be paid is declined.
        Rebirth_Close();
        return;
    }
    Unpause();
    if (cPlayerController* human = m_PlayerController.get()) human->DelayRestart();
}

void cRaceManager::Rebirth_Close() {
    if (!m_bIsPaused) return;
    Unpause();
    if (cPlayerController* human = m_PlayerController.get()) human->RebirthCloseAndDeath();
}

void cRaceManager::OnApplicationPause(bool paused) {
    // Acts on the return to the foreground, not on leaving it, and only for a running race that is
    // not already paused.
    if (paused || m_RaceState != eRaceStates::RACING || m_bIsPaused) return;
    if (FTUEComplete(eFTUETypes::RACING_INTRODUCTION)) {
        PauseGame();
        return;
    }
    // The racing introduction: no pause page, the race comes back along the ramp at once.
    SetTimeScale(0.0f);
    // m_bIsPaused stays false on this path, which lets Update run the ramp without any action from
    // the player.
    BeginResumeRamp();
}

void cRaceManager::BeginResumeRamp() {
    m_bResuming = true;
    m_fResumeTransitionTimer = 0;
    // Starting the real-time mark here keeps the time spent paused out of the ramp's first step.
    m_fResumingLastTime = engine::Time::realtimeSinceStartup();
}

// Measures progress in real time because the ramp begins at time scale 0, where scaled time would
// never move it on. With a 3 s ramp, 1.5 s in gives progress 0.5, and the curve's value there
// becomes the time scale.
void cRaceManager::ResumeRampStep() {
    const double now = engine::Time::realtimeSinceStartup();
    m_fResumeTransitionTimer += static_cast<float>(now - m_fResumingLastTime);
    m_fResumingLastTime = now;
    if (m_fResumeTransitionTimer >= m_fResumeTransitionTime) {
        // The ramp ends at exactly 1 whatever the curve's last key.
        ForceEndResume();
        return;
    }
    const float progress = m_fResumeTransitionTime > 0 ? m_fResumeTransitionTimer / m_fResumeTransitionTime : 1.0f;
    const float scale = m_ResumeTransitionCurve.Evaluate(progress);
    // The curve is scene data, so its output is limited to 0..1 and a NaN or infinite value falls
    // back to normal speed.
    SetTimeScale(std::isfinite(scale) ? engine::Mathf::Clamp(scale, 0.0f, 1.0f) : 1.0f);
}

void cRaceManager::ForceEndResume() {
    m_bResuming = false;
    m_fResumeTransitionTimer = m_fResumeTransitionTime;
    SetTimeScale(1.0f);
}

// Each change of time scale in this class goes through here, so m_fTimeScale, the engine's scale
// and the physics step stay in line. A scale of 0.5 gives a step of 0.01 s.
void cRaceManager::SetTimeScale(float scale) {
    m_fTimeScale = scale;
    engine::Time::setTimeScale(scale);
    // At time scale 0 the step keeps its length; no step runs while the scale is 0.
    if (scale > 0.0f) engine::Time::setFixedDeltaTime(PHYSICS_STEP * scale);
}

// ---------------------------------------------------------------- queries

int cRaceManager::GetCurrentPosition(eAIPlayers player) const {
    if (player == eAIPlayers::AI_3) player = eAIPlayers::NOT_SET;
    for (size_t i = 0; i < m_PlayerPositions.size(); ++i)
        if (m_PlayerPositions[i] == player) return static_cast<int>(i) + 1;
    engine::Log::Error(engine::EnumToString(player) + " was not found in the current player positions!");
    return 1;
}

int cRaceManager::CrossedFinishLine(eAIPlayers player) {
    if (player == eAIPlayers::AI_3) player = eAIPlayers::NOT_SET;
    const int slot = SlotOf(player);
    // The time is written on every call, while the place below is fixed by the first call for that
    // racer.
    if (slot >= 0 && slot < RACERS) m_FinalRaceTime[static_cast<size_t>(slot)] = m_fPlayerRaceTime;
    // Only the first finisher sets the finish distance; EstimatedRaceTime uses it as the course
    // length for those still running.
    if (m_fFinishDistance <= 0)
        if (const cPlayerController* racer = Racer(player)) m_fFinishDistance = racer->transform().localPosition().z;
    // Places fill from the front, so reaching a free slot proves the racer is not placed further
    // on. With AI_2 already first, the human takes index 1 and gets 2 back.
    for (size_t i = 0; i < m_FinalRacePositions.size(); ++i) {
        if (m_FinalRacePositions[i] == player) return static_cast<int>(i) + 1;
        if (m_FinalRacePositions[i] == FREE_FINISH_SLOT) {
            m_FinalRacePositions[i] = player;
            return static_cast<int>(i) + 1;
        }
    }
    engine::Log::Error("This shouldn't be able to happen...");
    return 0;
}

float cRaceManager::GetFinalRaceTime(eAIPlayers player) const {
    const int slot = SlotOf(player);
    return slot >= 0 && slot < RACERS ? m_FinalRaceTime[static_cast<size_t>(slot)] : 0.0f;
}

float cRaceManager::EstimatedRaceTime(eAIPlayers player) const {
    if (const float finished = GetFinalRaceTime(player); finished > 0) return finished;
    const cPlayerController* racer = Racer(player);
    const float z = racer ? racer->transform().localPosition().z : 0.0f;
    if (z <= 0 || m_fPlayerRaceTime <= 0) return 0;
    const float course = m_fFinishDistance > 0 ? m_fFinishDistance : static_cast<float>(m_nTrackLength);
    // Assumes the racer keeps its average pace. At 40 s and z 200 on a course of 250 the ratio is
    // 1.25 and the estimate 50 s. The lower limit of 1 keeps the estimate from falling below the
    // clock for a racer already past that distance.
    return m_fPlayerRaceTime * std::max(course / z, 1.0f);
}

engine::Vector3 cRaceManager::GetLastAlivePlayerPosition() const {
    const cPlayerController* human = m_PlayerControllers[0].get();
    if (!human) return {};
    engine::Vector3 rearmost = human->transform().position();
    for (size_t slot = 1; slot < m_PlayerControllers.size(); ++slot) {
        const cPlayerController* ai = m_PlayerControllers[slot].get();
        // Opponents that are absent or no longer racing are skipped, so one that has stopped far
        // back does not drag the result with it.
        if (!ai || !ai->IsRacing()) continue;
        const engine::Vector3 p = ai->transform().position();
        if (p.z < rearmost.z) rearmost = p;
    }
    return rearmost;
}

namespace {
// An objective missing from a table logs an error and yields an empty string or 0, so the getters
// always have something to return.
template <class V>
V Lookup(const cRaceManager::ObjectiveTable<V>& table, eRaceObjective objective) {
    auto it = table.find(objective);
    if (it != table.end()) return it->second;
    engine::Log::Error("Unknown race objective " + engine::EnumToString(objective));
    return V{};
}
}  // namespace

namespace {
// A stored term in the current language; the empty text and the literal "CUT FROM GAME" as they are.
std::string Localised(const std::string& term) {
    // These two texts are not localisation terms, so they bypass the lookup.
    if (term.empty() || term == kCutFromGame) return term;
    return std::string(engine::Localisation::GetTerm(term));
}
}  // namespace

std::string cRaceManager::GetObjectiveName(eRaceObjective o) const { return Localised(Lookup(m_ObjectiveNames, o)); }
std::string cRaceManager::GetObjectiveDescription(eRaceObjective o) const {
    return Localised(Lookup(m_ObjectiveDescriptions, o));
}
std::string cRaceManager::GetObjectiveIcon(eRaceObjective o) const { return Lookup(m_ObjectiveIcons, o); }
int cRaceManager::GetObjectiveReward(eRaceObjective o) const { return Lookup(m_ObjectiveRewards, o); }

// ---------------------------------------------------------------- radial attack

void cRaceManager::StartRadialAttack(eAIPlayers player) {
    cPlayerController* attacker = Racer(player);
    // An attack already running is left as it is, so a repeated start does not flag the other
    // racers again.
    if (attacker && attacker->IsRadialAttackActive()) return;
    const int attackerSlot = SlotOf(player);
    for (int i = 0; i < RACERS; ++i) {
        cPlayerController* racer = m_PlayerControllers[static_cast<size_t>(i)].get();
        if (!racer) continue;
        // The attacker's own slot is switched on and each other registered racer is marked as a
        // target of this attacker. AI_3 resolves to slot 0, so an attack on autopilot belongs to
        // the human's racer.
        if (i == attackerSlot) racer->SetRadialAttackActive(true);
        else racer->SetCanBeRadialAttacked(player, true);
    }
}

// Mirrors the start over the same slots but has no check for an active attack, so it clears the
// flags whenever it is called.
void cRaceManager::StopRadialAttack(eAIPlayers player) {
    const int attackerSlot = SlotOf(player);
    for (int i = 0; i < RACERS; ++i) {
        cPlayerController* racer = m_PlayerControllers[static_cast<size_t>(i)].get();
        if (!racer) continue;
        if (i == attackerSlot) racer->SetRadialAttackActive(false);
        else racer->SetCanBeRadialAttacked(player, false);
    }
}
