/*
 * Runs the game's state machine and ties pages, camera, audio and race together around it. Start
 * enters the first state; later changes come either directly through StartState, which stores the
 * state, tells the observers and runs the entry action, or through TransitionToState, which parks
 * the target behind the TRANSITION state until Update finds the wait over. Entry actions may start
 * a further state themselves, so m_State can differ from the requested one when StartState
 * returns. Title, offer and page hook operations are forwarded to helper classes. Missing
 * neighbours are mostly reported and their step skipped, so the remaining steps still run.
 */
#include "core/flow/cGameManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "core/utilities/LiveCheck.h"
#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "core/utilities/cGlobalData.h"
#include "core/flow/cIntroScene.h"
#include "core/flow/cOfferPageRotation.h"
#include "core/flow/cPageTransitionHooks.h"
#include "core/flow/cTitleEntryChain.h"
#include "core/ui/cPage.h"
#include "core/ui/cPopupManager.h"
#include "core/flow/cQualityManager.h"
#include "core/flow/cTimeManager.h"
#include "core/ui/cUIManager.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataManager.h"
#include "core/flow/GameQueries.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/Clock.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Event.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/device/RenderSettings.h"
#include "engine/objects/Resources.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/VmSDK.h"
#include "platform/framework/cAgeGateScreen.h"
#include "platform/framework/cRateMeManager.h"
#include "platform/sdk/cSDKManager.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/hud/cBossBarScreen.h"
#include "presentation/camera/cCamera.h"
#include "presentation/jetski/cEffectsManager.h"
#include "presentation/results/cResultsScreen.h"
#include "progression/chests/cCelebrationScreen.h"
#include "progression/islands/cIslandManager.h"
#include "progression/cMetagameManager.h"
#include "progression/title/cTitleFTUEScreen.h"
#include "progression/title/cTitleScreen.h"
#include "progression/islands/cUnlockedIslandScreen.h"
#include "publisher/channel/ChannelInfo.h"
#include "publisher/plugin/TessarPluginManage.h"
#include "publisher/common/TessarSingleton.h"
#include "race/ai/cAIManager.h"
#include "race/track/cObjectPooling.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/track/cTrackManager.h"
#include "social/profile/cCountryFlagManager.h"
#include "social/leagues/cMultiplayerManager.h"

JETRACE_COMPONENT(cGameManager)

namespace {

using Enums::eAIPlayers;
using Enums::eFTUETypes;
using Enums::eIsland;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

constexpr const char* kWho = "cGameManager";

template <class T>
T* Need(const engine::ObjectRef<T>& ref, const char* neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}

// Held in a function static, so the list exists from first use and does not belong to one manager
// instance; observers are not lost when the scene brings in a new manager.
engine::Event<cGameManager::eState, cGameManager::eState>& Observers() {
    static engine::Event<cGameManager::eState, cGameManager::eState> observers;
    return observers;
}

engine::Event<cPage::ePage, cGameManager::ePageMove>& PageObservers() {
    static engine::Event<cPage::ePage, cGameManager::ePageMove> observers;
    return observers;
}

Record* NeedRecord() { return GameQueries::NeedRecord(kWho); }
using GameQueries::FTUEComplete;
using GameQueries::TitleIsInfiniteMode;

// ---- pages ----
void Show(cPage::ePage page) { PageCalls::Show(kWho, page); }
void Hide(cPage::ePage page) { PageCalls::Hide(kWho, page); }
void ForceHide(cPage::ePage page) { PageCalls::ForceHide(kWho, page); }
bool Active(cPage::ePage page) { return PageCalls::Active(kWho, page); }

// A chest was won in the race just run.
bool ChestAwarded() {
    // Read without a report: with no race manager the answer is simply that no chest was won, and
    // EnterLevelComplete then shows the results page.
    cRaceManager* race = Main::RaceManager.get();
    return race && race->m_AwardedChestType != Enums::eChestType::NOT_SET;
}

void MakeAIPlayerVisible(eAIPlayers player) {
    if (cAIManager* ai = Need(Main::AIManager, "AIManager"))
        if (cPlayerController* racer = ai->GetAIPlayerController(player)) racer->SetPlayerVisible(true);
}

void PlayMusic(cAudioManager::eMusic music) {
    if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager")) audio->PlayMusic(music);
}

void ClearLastButton() {
    if (cScreenEventHelper* helper = LiveCheck::Need(Main::ScreenEventHelper, kWho, "ScreenEventHelper"))
        helper->SetLastButton(std::string());
}

void TryColdStartCloudSave(Record* record) {
    if (record) record->TryColdStartCloudSave();
}

bool IsWaitingForSaveDataConflictPopup() { return GameQueries::WaitingForConflictPopup(kWho); }

// Puts the record's title island into the island manager. The false marks it as an ordinary
// selection; the title chain passes true only when an unlock is shown for the first time.
void SelectTitleIsland() {
    Record* record = NeedRecord();
    cIslandManager* islands = Need(Main::IslandManager, "IslandManager");
    if (record && islands) islands->SetIslandSelected(record->TitleIslandSelected(), false);
}

void SaveGame() {
    if (auto* save = Need(Main::SaveDataManager, "SaveDataManager")) save->SaveGame();
}

}  // namespace

// ---------------------------------------------------------------- creation and frames

void cGameManager::Awake() {
    // Children of the manager's object are scene leftovers: gone, last to first.
    const auto& children = transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Destroy(&(*it)->gameObject());

    Main::GameManager = this;
    Main::ClassInitialised(this);
    if (cSDKManager* sdk = Need(Main::SDKManager, "SDKManager")) sdk->GameIsWaking();
    Main::CountryFlags = std::make_shared<cCountryFlagManager>();

    // Written only while the key is absent, so later starts keep the time of the first one.
    if (!engine::PlayerPrefs::HasKey("FirstBootTime"))
        engine::PlayerPrefs::SetString("FirstBootTime", engine::Clock::Now().ToString());
    // Goes back to 0 on each Awake, so the count also restarts when the scene with the manager is
    // loaded again.
    engine::PlayerPrefs::SetInt(cGlobalData::PREFS_KEY_RUNS_PER_SESSION, 0);

    // The bag is filled once, with the islands from RUKO to TAVI inclusive, owned or not.
    // Ownership is tested on each draw in ChooseRaceIsland, so an island won later needs no change
    // here.
    if (cTweakablesManager::RegisteredOrDefaults().m_bRandomRaceIsland) {
        for (int i = static_cast<int>(eIsland::RUKO); i <= static_cast<int>(eIsland::TAVI); ++i)
            m_RandomRaceIsland.Add(static_cast<eIsland>(i));
    }
}

void cGameManager::Start() {
    // An unowned title island falls back to the best owned one. This looks at the record as
    // loaded (the save data manager loads at its first frame, before this one).
    if (Record* record = NeedRecord(); record && !record->GetIslandOwned(record->TitleIslandSelected())) {
        // Walks down from TAVI, so the owned island with the highest value wins. Title and race
        // selection are set together to keep them equal. If no island is owned, the record stays
        // as it was.
        for (int i = static_cast<int>(eIsland::TAVI); i >= static_cast<int>(eIsland::RUKO); --i) {
            const auto island = static_cast<eIsland>(i);
            if (record->GetIslandOwned(island)) {
                record->SetTitleIslandSelected(island);
                record->SetIslandSelected(island);
                break;
            }
        }
    }

    Show(cPage::PICKUP_OVERLAY_SCREEN);
    if (cIntroScene::ShouldShow()) {
        VmSDK::disableAdTracking(false);
        StartState(INTRO_SCENE);
        cIntroScene* intro = Main::IntroScene.get();
        // m_State is read again because the intro entry may already have moved on to TITLE_SCREEN,
        // where EnterTitleWithoutIntro has selected the island. While the intro is still current,
        // the island is selected here unless the intro is flagged to create it at its end.
        if (m_State == INTRO_SCENE && intro && !intro->m_CreateIslandAtEnd) SelectTitleIsland();
    } else {
        SelectTitleIsland();
        if (cCamera* camera = Need(Main::Camera, "Camera")) camera->MoveToIsland();
        StartState(TITLE_SCREEN);
    }

    // Comes after the first state has been entered, so listeners called at game start find the
    // manager in a real state.
    if (cTimeManager* time = Need(Main::TimeManager, "TimeManager")) time->StartGame();

    // A chest waiting in the leaderboard slot is opened right at startup, over whatever state was
    // entered above.
    if (Record* record = Main::SaveDataPlayer();
        record && record->GetChestTypeFromSlot(Enums::eChestSlot::SLOT_LEADERBOARD) != Enums::eChestType::NOT_SET) {
        // OpenChest takes no slot, so the slot and the chest's source are handed to the metagame
        // manager first.
        if (cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager"))
            metagame->SetSlotToOpen(Enums::eChestSlot::SLOT_LEADERBOARD, Enums::eChestSource::FREE);
        if (cCelebrationScreen* celebration = Need(Main::CelebrationScreen, "CelebrationScreen")) celebration->OpenChest();
    }

    if (TessarPluginBase* plugin = TessarSingleton<TessarPluginManage>::Instance().PluginBase())
        plugin->LoadTessarPaidUser();
}

void cGameManager::Update() {
    cCamera* camera = Main::Camera.get();
    if (camera && Main::QualityManager) {
        // A failure in the camera is logged and contained, so the transition countdown below still
        // runs in that frame; otherwise a camera error could leave the game stuck in TRANSITION.
        try {
            camera->UpdateFOV(false);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("UpdateFOV出错=========") + e.what());
        }
    }

    if (m_State != TRANSITION) return;
    // Unscaled time keeps the wait the same length when the time scale is changed or set to zero.
    // With a wait of 0.5 and frames of 0.2 the timer goes 0.3, 0.1, 0.0, and the third frame
    // passes.
    m_TransitionTimer = std::max(0.0f, m_TransitionTimer - engine::Time::unscaledDeltaTime());
    if (m_TransitionTimer > 0.0f) return;
    // The asset unload can hold the transition page up longer than the timer. A handle left over
    // from an earlier, finished unload no longer blocks.
    if (m_AsyncUnloadResources && !m_AsyncUnloadResources->isDone()) return;

    ClearLastButton();
    Hide(cPage::TRANSITION_SCREEN);
    // Results and leaderboard are taken down together, and the title's mode decides which of the
    // two leaderboards it is. All this precedes StartState, so that pages opened by the target
    // state are not closed again.
    if (Active(cPage::RESULTS_SCREEN)) {
        Hide(cPage::RESULTS_SCREEN);
        ForceHide(TitleIsInfiniteMode() ? cPage::INFINITE_LEADER_BOARD_SCREEN : cPage::LEADER_BOARD_SCREEN);
    }
    if (Active(cPage::CELEBRATION_SCREEN)) Hide(cPage::CELEBRATION_SCREEN);
    StartState(m_TransitionToState);
}

// ---------------------------------------------------------------- transitions

void cGameManager::ChooseRaceIsland() {
    Record* record = NeedRecord();
    if (!record) return;
    if (cTweakablesManager::RegisteredOrDefaults().m_bRandomRaceIsland && !GameQueries::BossRaceActive()) {
        const int draws = m_RandomRaceIsland.GetNumberOfElements();
        // Makes at most as many draws as the bag has elements and takes the first owned island. If
        // no draw hits an owned one, the previous selection stays in the record.
        for (int i = 0; i < draws; ++i) {
            const eIsland island = m_RandomRaceIsland.GetNext();
            if (record->GetIslandOwned(island)) {
                record->SetIslandSelected(island);
                break;
            }
        }
    } else {
        record->SetIslandSelected(record->TitleIslandSelected());
    }
}

void cGameManager::TransitionToState(eState nextState, bool bResourceCleanup) {
    // Runs for every target state, not only for races, and before the reloads below, so the record
    // already holds the new island when pools and effects are reloaded.
    ChooseRaceIsland();
    if (nextState == PREPARING_RACE) {
        if (cObjectPooling* pools = Need(Main::ObjectPooling, "ObjectPooling")) pools->ReloadIslandObjects();
        if (cEffectsManager* effects = Need(Main::EffectsManager, "EffectsManager")) effects->ReloadIslandEffects();
    }
    if (bResourceCleanup) m_AsyncUnloadResources = engine::Resources::UnloadUnusedAssets();
    m_TransitionToState = nextState;
    // Must be read before StartState overwrites m_State. A second call during a transition
    // replaces the target, restarts the timer and records TRANSITION as the origin.
    m_TransitionFromState = m_State;
    StartState(TRANSITION);
    // Setting the timer after StartState is enough because only Update counts it down. The page
    // goes up last and is hidden again by Update.
    m_TransitionTimer = m_TransitionTime;
    Show(cPage::TRANSITION_SCREEN);
}

// ---------------------------------------------------------------- entry actions

void cGameManager::StartState(eState newState) {
    const eState previous = m_State;
    m_State = newState;
    Observers().Raise(previous, newState);
    switch (newState) {
        case CHARACTER_SELECT_DISPLAY:
            Show(cPage::CHARACTER_SELECT_SCREEN);
            break;
        case TRANSITION:
            if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager"))
                audio->TryPlaySound(cAudioManager::TRANSITION, std::nullopt, true, -1, true, 1.0f, std::nullopt, false);
            break;
        case INTRO_SCENE: {
            cIntroScene* intro = Need(Main::IntroScene, "IntroScene");
            if (intro) intro->Create();
            // HasIntro is asked only after Create. With no intro to play, the entry turns into the
            // title's, and m_State is TITLE_SCREEN when this case ends.
            if (!intro || !intro->HasIntro()) {
                EnterTitleWithoutIntro();
                break;
            }
            // Only needed on the path with an intro; without one, the title chain makes the same
            // call in BuildTitle.
            TryColdStartCloudSave(NeedRecord());
            // The SDK's questions come first; the gate's closing plays the intro.
            if (cAgeGateScreen::HasQuestion()) {
                Show(cPage::AGE_GATE_SCREEN);
                // The state stays INTRO_SCENE while the gate is open. AgeGateClosed relies on that
                // to know that it must start the intro.
                break;
            }
            intro->Play();
            break;
        }
        case TITLE_SCREEN:
            // The racer's character from the last race goes back to its pool before the title is
            // built.
            if (cRaceManager* race = Need(Main::RaceManager, "RaceManager"))
                if (cPlayerController* player = race->m_PlayerController.get()) player->ReturnCharacterToPool();
            ConfigureTitleScreen(false);
            PlayMusic(cAudioManager::eMusic::MENU);
            // Edge protection is switched on in EnterLevelStarting and off here and in
            // EnterLevelComplete, so a race left early also ends without it.
            Brakken::BrakkenApp::EnableScreenEdgeProtection(false);
            break;
        case PREPARING_RACE:
            EnterPreparingRace();
            break;
        case LEVEL_STARTING:
            EnterLevelStarting();
            break;
        case PLAYING:
            Hide(cPage::COUNTDOWN_SCREEN);
            // This page is shown by EnterLevelStarting only when a race costs vitality, hence the
            // test before hiding it.
            if (Active(cPage::REDUCE_VITALITYS_SCREEN)) Hide(cPage::REDUCE_VITALITYS_SCREEN);
            Show(cPage::GAMEPLAY_SCREEN);
            break;
        case LEVEL_COMPLETE:
            EnterLevelComplete();
            break;
        case JETSKI_SELECT:
            Show(cPage::JETSKI_SELECT_SCREEN);
            break;
        case CHESTS_SCREEN:
            ShowIslandUnlessOnTitle();
            Show(cPage::CHESTS_SCREEN);
            break;
        case BUILD_SCREEN:
            ShowIslandUnlessOnTitle();
            if (Active(cPage::BOSS_BAR_SCREEN)) Hide(cPage::BOSS_BAR_SCREEN);
            if (!Active(cPage::BOSS_BAR_SCREEN)) {
                if (cBossBarScreen* bossBar = Need(Main::BossBarScreen, "BossBarScreen")) bossBar->Refresh();
            }
            Show(cPage::BUILD_SCREEN);
            break;
        case JETSKI_CUSTOMISATION:
            Show(cPage::JETSKI_CUSTOMIZATION_SCREEN);
            break;
        // States without an entry action still change m_State and reach the observers.
        default:
            break;
    }
}

// Makes the same preparations as the branch without an intro in Start, and also switches the
// camera's object on. The island is selected before the title state is entered, since the title
// chain does not select it unless a boss was just beaten.
void cGameManager::EnterTitleWithoutIntro() {
    if (cCamera* camera = Need(Main::Camera, "Camera")) {
        camera->gameObject().SetActive(true);
        camera->MoveToIsland();
    }
    SelectTitleIsland();
    StartState(TITLE_SCREEN);
}

// With the title page up, island, camera position and menu music are already in place from the
// TITLE_SCREEN entry, so nothing is repeated. From elsewhere, such as after a race, they have to
// be set up first.
void cGameManager::ShowIslandUnlessOnTitle() {
    if (Active(cPage::TITLE_SCREEN)) return;
    if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager")) islands->SetIslandEnabled(true);
    if (cCamera* camera = Need(Main::Camera, "Camera")) camera->MoveToIsland();
    PlayMusic(cAudioManager::eMusic::MENU);
}

// Takes the game from the title to the start line within one call: intro and voice end, settings
// are applied, the island gives way to the track, and LEVEL_STARTING is entered from inside. The
// order matters where a later step uses what an earlier one has set.
void cGameManager::EnterPreparingRace() {
    if (cIntroScene* intro = Need(Main::IntroScene, "IntroScene")) intro->Destroy();
    cAudioManager* audio = Need(Main::AudioManager, "AudioManager");
    if (audio) audio->StopVO();

    if (cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager")) {
        // EnterLevelComplete calls the same two operations with 0 after the race, so changes here
        // and there belong together.
        metagame->UpdateSpeedModeSettings(-1);
        metagame->UpdateCameraModeSettings(-1);
    }
    if (Record* record = NeedRecord()) record->UseRaceType(record->CurrentRaceType());

    // Fog and track length both come from the quality manager, so the visible range and the built
    // track follow the same quality level. Without that manager the earlier values stay.
    if (cQualityManager* quality = Need(Main::QualityManager, "QualityManager")) {
        const engine::Vector2 fog = quality->GetFogDistance();
        engine::RenderSettings::setFogStartDistance(fog.x);
        engine::RenderSettings::setFogEndDistance(fog.y);
        // Set before GenerateInitialTrack below, so the first track is built with this target
        // length.
        if (cTrackManager* track = Need(Main::TrackManager, "TrackManager"))
            track->m_fTrackLengthTarget = quality->GetTrackDistance();
    }

    cIslandManager* islands = Need(Main::IslandManager, "IslandManager");
    if (islands) islands->SetIslandEnabled(false);
    cCamera* camera = Need(Main::Camera, "Camera");
    if (camera) camera->MoveToRace();
    if (islands) islands->UpdateSettings();
    if (cMultiplayerManager* multiplayer = Need(Main::MultiplayerManager, "MultiplayerManager"))
        multiplayer->SetupPlayerData();

    // The same tutorial step decides in BuildTitle which title page is shown, so this hides the
    // one that can be up. A change to one condition needs the same change in the other.
    if (!FTUEComplete(eFTUETypes::UPGRADE_JETSKI)) {
        Hide(cPage::AGE_GATE_SCREEN);
        Hide(cPage::TITLE_FTUE_SCREEN);
    } else {
        Hide(cPage::TITLE_SCREEN);
    }
    Hide(cPage::BOSS_BAR_SCREEN);

    if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->RaceStarting();
    if (cTrackManager* track = Need(Main::TrackManager, "TrackManager")) track->GenerateInitialTrack();
    if (camera) camera->PlayStartLineAnimation();

    // A boss race shows a single opponent, an ordinary race two. During the racing introduction
    // neither is made visible here.
    if (GameQueries::BossRaceActive()) {
        MakeAIPlayerVisible(eAIPlayers::AI_1);
    } else if (FTUEComplete(eFTUETypes::RACING_INTRODUCTION)) {
        MakeAIPlayerVisible(eAIPlayers::AI_1);
        MakeAIPlayerVisible(eAIPlayers::AI_2);
    }

    // Runs the whole entry of LEVEL_STARTING before it returns; the audio steps below come after
    // the countdown page or the tutorial's direct start.
    StartState(LEVEL_STARTING);

    if (audio) audio->StopAmbient(0.0f);
    PlayCurrentIslandMusic();
}

void cGameManager::EnterLevelStarting() {
    Hide(cPage::RACEENTRY_SCREEN);
    Hide(cPage::BOSSRACEENTRY_SCREEN);
    // The introduction race has no countdown page, so the race manager is told at once that the
    // countdown is over.
    if (!FTUEComplete(eFTUETypes::RACING_INTRODUCTION)) {
        if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->CountdownComplete();
    } else {
        Show(cPage::COUNTDOWN_SCREEN);
        // Vitality and the per-race values are touched only after the first competitive tutorial
        // race, so the races before it cost nothing.
        if (FTUEComplete(eFTUETypes::COMPETITIVE_RACING_01)) {
            if (Record* record = NeedRecord()) {
                // A channel that removes vitality skips both the page and the cost, while the
                // resets below still happen.
                if (!ChannelInfo::INSTANCE().IS_Remove_Vitalitys()) {
                    Show(cPage::REDUCE_VITALITYS_SCREEN);
                    // Infinite mode costs 3 and an ordinary race 1: from 5 the player goes to 2 or
                    // to 4.
                    record->SetVitalitys(record->Vitalitys() - (TitleIsInfiniteMode() ? 3 : 1));
                }
                record->SetRaceDistance(0);
                record->SetOriginVelocity(1.0f);
                record->SetNeedGems(2);
                if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->hasRefreshed = false;
                // Comes last, after the deduction, so that the reduced count is what gets stored.
                Main::StoreVitalityPreferences();
            }
        }
    }
    Brakken::BrakkenApp::EnableScreenEdgeProtection(true);
}

void cGameManager::EnterLevelComplete() {
    ClearLastButton();
    cResultsScreen* results = Main::ResultsScreen.get();
    // The results page holds which tutorial race was just completed. If it is missing, the race
    // counts as an ordinary one.
    const bool tutorialRace = results && results->m_LastCompletedRaceFTUE == eFTUETypes::RACING_INTRODUCTION;
    // The chest page needs a chest won outside both the introduction and infinite mode. A chest
    // won in infinite mode therefore leads to the results page.
    if (tutorialRace || !ChestAwarded() || TitleIsInfiniteMode())
        Show(cPage::RESULTS_SCREEN);
    else
        Show(cPage::CHEST_REWARD_SCREEN);
    Brakken::BrakkenApp::EnableScreenEdgeProtection(false);
    if (cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager")) {
        metagame->UpdateSpeedModeSettings(0);
        metagame->UpdateCameraModeSettings(0);
    }
}

// ---------------------------------------------------------------- the title

void cGameManager::ConfigureTitleScreen(bool) { cTitleEntryChain::ConfigureTitleScreen(*this); }
// Closing the shop or the settings runs the title chain again, which rebuilds the title pages from
// the current record.
void cGameManager::ShopClosedForPackPresentation() { ConfigureTitleScreen(false); }
void cGameManager::SettingsClosedForCouponPresentation() { ConfigureTitleScreen(false); }
bool cGameManager::TryShowPackPresentation() { return cTitleEntryChain::TryShowPackPresentation(*this); }
bool cGameManager::TryShowCouponRewardPresentation() { return cTitleEntryChain::TryShowCouponRewardPresentation(*this); }
bool cGameManager::TryShowLoginSummerGift() { return cTitleEntryChain::TryShowLoginSummerGift(*this); }
bool cGameManager::TryShowGemPurchaseConfirmationScreen(bool bTitleTransition) {
    return cTitleEntryChain::TryShowGemPurchaseConfirmationScreen(*this, bTitleTransition);
}
bool cGameManager::WaitingForNameEntryFTUE() { return cTitleEntryChain::WaitingForNameEntryFTUE(*this); }
bool cGameManager::TryShowNameEntryFTUE() { return cTitleEntryChain::TryShowNameEntryFTUE(*this); }
bool cGameManager::CanShowLocalNotificationRequestPopup() {
    return cTitleEntryChain::CanShowLocalNotificationRequestPopup(*this);
}
bool cGameManager::TryShowDailyPlay() { return cTitleEntryChain::TryShowDailyPlay(*this); }

// ---------------------------------------------------------------- offers

bool cGameManager::TryShowFreshman() { return cOfferPageRotation::TryShowFreshman(*this); }
bool cGameManager::RandomShowRewardPage() { return cOfferPageRotation::RandomShowRewardPage(*this); }
void cGameManager::ShuffleOpenPage() { cOfferPageRotation::ShuffleOpenPage(*this); }
bool cGameManager::ShowFreshmanPage() { return cOfferPageRotation::ShowFreshmanPage(); }
bool cGameManager::ShowNewYearBorunPage() { return cOfferPageRotation::ShowNewYearBorunPage(); }
bool cGameManager::ShowNewYearJetskiPage() { return cOfferPageRotation::ShowNewYearJetskiPage(); }

// ---------------------------------------------------------------- page hooks

void cGameManager::PageTransitionInStarted(cPage::ePage page) {
    cPageTransitionHooks::PageTransitionInStarted(page);
    PageObservers().Raise(page, ePageMove::IN_STARTED);
}
void cGameManager::PageTransitionInEnded(cPage::ePage page) {
    cPageTransitionHooks::PageTransitionInEnded(page);
    PageObservers().Raise(page, ePageMove::IN_ENDED);
}
void cGameManager::PageTransitionOutStarted(cPage::ePage page) {
    cPageTransitionHooks::PageTransitionOutStarted(page);
    PageObservers().Raise(page, ePageMove::OUT_STARTED);
}
void cGameManager::PageTransitionOutEnded(cPage::ePage page) {
    // The only hook that receives the manager, so it can act on the game's state once a page is
    // gone.
    cPageTransitionHooks::PageTransitionOutEnded(*this, page);
    PageObservers().Raise(page, ePageMove::OUT_ENDED);
}
Enums::eJetski cGameManager::FindJetskiReadyToUpgrade() { return cPageTransitionHooks::FindJetskiReadyToUpgrade(); }

// ---------------------------------------------------------------- other operations

void cGameManager::AgeGateClosed() {
    if (m_State != INTRO_SCENE) {
        ConfigureTitleScreen(true);
        return;
    }
    // A cloud save conflict comes before the intro: its page is shown and neither the save nor the
    // intro is started here, so undecided data is not written by this call.
    if (IsWaitingForSaveDataConflictPopup()) {
        Show(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN);
        return;
    }
    SaveGame();
    if (cIntroScene* intro = Need(Main::IntroScene, "IntroScene")) intro->Play();
}

void cGameManager::PlayCurrentIslandMusic() {
    Record* record = NeedRecord();
    if (!record) return;
    const int island = static_cast<int>(record->IslandSelected());
    if (island < static_cast<int>(eIsland::RUKO) || island > static_cast<int>(eIsland::TAVI)) return;
    // Relies on eMusic listing the islands in the same order one place higher, so island value n
    // plays music n + 1. The range check above keeps NONE and other values out of the cast.
    PlayMusic(static_cast<cAudioManager::eMusic>(island + 1));
}

void cGameManager::PlayCurrentIslandAmbient() {
    Record* record = NeedRecord();
    cAudioManager* audio = Need(Main::AudioManager, "AudioManager");
    // Both neighbours are looked up before this test, so each missing one gets its own report.
    if (!record || !audio) return;
    audio->ChangeAmbient(cAudioManager::GetAmbient(record->IslandSelected()), 0.0f,
                         cAudioManager::eAmbientTransitionType::FADE_IN_OUT);
}

void cGameManager::ShowRateMePopup() {
    Brakken::cRateMeManager* rateMe = Need(Main::RateMeManager, "RateMeManager");
    // A refusal ends the call before anything is counted or shown.
    if (!rateMe || !rateMe->TryShowRateMePopupAndClearConditions()) return;
    if (cScreenEventHelper* helper = LiveCheck::Need(Main::ScreenEventHelper, kWho, "ScreenEventHelper"))
        helper->SetLastButton(std::string());
    // Counted once for either kind of dialog, before it opens; missing stats are skipped silently
    // and do not prevent the popup.
    if (auto* stats = Main::SaveDataStats()) stats->IncreaseRateMeShowCount();
    if (m_UsesNativeRateMeDialog) {
        VmSDK::openRateThisApp();
    } else if (cPopupManager* popups = Need(Main::PopupManager, "PopupManager")) {
        popups->TryShowPopup(cPopupManager::RATE_ME_SCREEN_TITLE);
    }
}

void cGameManager::TryToggleReplayKitRecording(bool bEnabled) {
    Record* record = Main::SaveDataPlayer();
    if (!record || !record->GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_REPLAYKIT)) return;
    if (!Brakken::BrakkenApp::IsReplayKitAvailable()) return;
    // A request that matches the current recording state does nothing, so repeated calls neither
    // start a second recording nor stop one that is not running.
    if (Brakken::BrakkenApp::IsReplayKitRecording() == bEnabled) return;
    if (bEnabled)
        Brakken::BrakkenApp::ReplayKitStartRecording(true);
    else
        Brakken::BrakkenApp::ReplayKitStopRecording();
}

// The returned subscription is the caller's handle on the registration; the list behind it is
// shared by all manager instances.
engine::Subscription cGameManager::SetStateObserver(StateObserver observer) { return Observers().Scoped(std::move(observer)); }
engine::Subscription cGameManager::SetPageObserver(PageObserver observer) { return PageObservers().Scoped(std::move(observer)); }

void cGameManager::DeclareFields(engine::FieldTable<cGameManager>& f) {
    // The wait that TransitionToState loads into the timer, in seconds, because Update subtracts
    // frame time from it.
    f.Add("m_TransitionTime", &cGameManager::m_TransitionTime);
    f.Add("m_UsesNativeRateMeDialog", &cGameManager::m_UsesNativeRateMeDialog);
}
