#include "core/ui/cButton.h"

#include <optional>
#include <string>

#include "activities/TessarDlgSchoolOpenAnswerContextManager.h"
#include "core/utilities/LiveCheck.h"
#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "core/flow/cGameManager.h"
#include "core/input/cInputManager.h"
#include "core/flow/cIntroScene.h"
#include "core/ui/cPage.h"
#include "core/ui/cPopupManager.h"
#include "core/input/cUIBackButtonManager.h"
#include "core/ui/cUIManager.h"
#include "data/cClearUserDataSecondScreen.h"
#include "data/cCloudSaveDataManager.h"
#include "data/cSaveDataComponent_Stats.h"
#include "data/cSaveDataManager.h"
#include "core/flow/GameQueries.h"
#include "data/cSaveDataPlayer.h"
#include "data/cTweakablesManager.h"
#include "engine/device/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/java/JavaException.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/BrakkenApp.h"
#include "platform/BrakkenApp_AndroidJava.h"
#include "platform/VmSDK.h"
#include "platform/cAdvertsManager.h"
#include "platform/cAgeGateScreen.h"
#include "platform/cIBAProviderConsentAction.h"
#include "platform/cRateMeManager.h"
#include "platform/cScreenEventHelper.h"
#include "platform/cScreenShotHelper.h"
#include "platform/cUserNotificationManager.h"
#include "presentation/cAudioManager.h"
#include "presentation/cBossBarScreen.h"
#include "presentation/cCamera.h"
#include "presentation/cCameraAnimations.h"
#include "presentation/cSchoolOpenNoticeScreen.h"
#include "progression/cCharacterSelectScreen.h"
#include "progression/cChestData.h"
#include "progression/cChestsScreen.h"
#include "progression/cCouponEntryScreen.h"
#include "progression/cDailyPlayManager.h"
#include "progression/cFreshmanScreen.h"
#include "progression/cIAPHelper.h"
#include "progression/cIslandManager.h"
#include "progression/cJetskiSelectScreen.h"
#include "progression/cMetagameManager.h"
#include "progression/cNationaldayChestScreen.h"
#include "progression/cNewYearJetskiChestScreen.h"
#include "progression/cNotEnoughCoinsPopup.h"
#include "progression/cNotEnoughGemsPopup.h"
#include "progression/cNotEnoughVitalitysPopup.h"
#include "progression/cSettingsScreen.h"
#include "progression/cShopScreen.h"
#include "progression/cTitleScreen.h"
#include "publisher/AndroidManager.h"
#include "publisher/TessarGameCommonMain.h"
#include "publisher/TessarPluginManage.h"
#include "publisher/TessarSingleton.h"
#include "publisher/TessarUserPrefs.h"
#include "race/cRaceManager.h"
#include "social/cCountrySelectAction.h"
#include "social/cNameEntryScreen.h"
#include "social/cNativeSocial.h"

JETRACE_COMPONENT(cButton)

namespace {

using Enums::eFTUETypes;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

constexpr const char* kWho = "cButton";

cButton::PressHandler& Handler() {
    static cButton::PressHandler handler;
    return handler;
}

template <class T>
T* Need(const engine::ObjectRef<T>& ref, const char* neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}
template <class T>
T* Need(const std::shared_ptr<T>& ref, const char* neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}

Record* NeedRecord() { return GameQueries::NeedRecord(kWho); }
using GameQueries::FTUEComplete;
using GameQueries::TitleIsInfiniteMode;

bool RandomRaceIsland() {
    cTweakablesManager* tweakables = Main::TweakablesManager.get();
    return tweakables && tweakables->m_bRandomRaceIsland;
}

// ---- pages ----
void Show(cPage::ePage page) { PageCalls::Show(kWho, page); }
void Hide(cPage::ePage page) { PageCalls::Hide(kWho, page); }
void ForceHide(cPage::ePage page) { PageCalls::ForceHide(kWho, page); }
bool Active(cPage::ePage page) { return PageCalls::Active(kWho, page); }
void Enter(cGameManager::eState state) {
    if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->StartState(state);
}
void TransitionTo(cGameManager::eState state, bool cleanup) {
    if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->TransitionToState(state, cleanup);
}
cGameManager::eState GameState() {
    cGameManager* game = Need(Main::GameManager, "GameManager");
    return game ? game->m_State : cGameManager::NONE;
}
void HidePopup(cPopupManager::ePopup popup) {
    if (cPopupManager* popups = Need(Main::PopupManager, "PopupManager")) popups->HidePopup(popup);
}

void PlayButtonSound() {
    if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager"))
        audio->TryPlaySound(cAudioManager::BUTTON, std::nullopt, true, -1, true, 1.0f, std::nullopt, false);
}

void SetLastButton(const std::string& name) {
    if (cScreenEventHelper* helper = Need(Main::ScreenEventHelper, "ScreenEventHelper")) helper->SetLastButton(name);
}

// To the race from the results or the race-type announcement: through the timed transition
// (with clean-up) when race islands are drawn at random, else at once.
void StartNextRace() {
    if (RandomRaceIsland())
        TransitionTo(cGameManager::PREPARING_RACE, true);
    else
        Enter(cGameManager::PREPARING_RACE);
}

// The publisher counters of giving up and reviving: stored, reported and logged.
void CountPublisherEvent(const char* key, const char* group, const char* logLine) {
    const int count = TessarUserPrefs::GetInt(key, 0) + 1;
    TessarSingleton<TessarPluginManage>::Instance().AddTrackingEvent(group, key, count);
    TessarUserPrefs::SetInt(key, count);
    engine::Log::Error(std::string(logLine) + std::to_string(count));
}

void RateMeEvent(const char* answer) {
    VmSDK::addEvent("screen-exit", "screen-rate-this-app", std::nullopt, std::string(answer), std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
}

void HideIfActive(cPage::ePage page) {
    if (Active(page)) Hide(page);
}

// Writes the game state field alone: the state's entry actions do not run.
void SetStateField(cGameManager::eState state) {
    if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->m_State = state;
}

void Video(cAdvertsManager::VideoRewardItem reward) {
    if (cAdvertsManager* adverts = Need(Main::AdvertsManager, "AdvertsManager")) adverts->ShowRewardedVideo(reward);
}

// The record saved locally and to the cloud.
void SaveAndSync() {
    if (Record* record = NeedRecord()) record->LocalAndCloudSave();
}

bool PlayerSetting(const Record& record, cSaveDataComponent_Player::ePlayerSettings setting) {
    return record.GetPlayerSetting(setting);
}

void DataDeletionEvent(const char* p1) {
    VmSDK::addAndSendEvent("data-delete", "tsr-check", std::string(p1), std::nullopt, std::nullopt, std::nullopt,
                           std::nullopt, std::nullopt, std::nullopt, false);
}

// The first component of that type on an object active in the hierarchy, in the loaded scenes.
template <class T>
T* FindActiveInScene() {
    engine::World& world = engine::World::Get();
    for (engine::Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

// The share screenshot helper on the UI manager's camera.
cScreenShotHelper* FindScreenShotHelper() {
    cUIManager* ui = Need(Main::UIManager, "UIManager");
    return ui ? ui->GetComponentInChildren<cScreenShotHelper>(true) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the component

void cButton::Awake() {
    m_ButtonComponent = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = m_ButtonComponent.get()) {
        engine::ObjectRef<cButton> self = this;
        m_ClickToken = b->onClick.AddListener([self] {
            if (self) self->ButtonPressed();
        });
    }
}

void cButton::OnDestroy() {
    if (engine::ui::Button* b = m_ButtonComponent.get()) b->onClick.RemoveListener(m_ClickToken);
}

void cButton::RegisterBackButton() {
    if (!m_RespondToBackButton) return;
    if (auto* manager = Main::BackButtonManager.get()) manager->RegisterBackButton(this);
}

void cButton::DeregisterBackButton() {
    if (!m_RespondToBackButton) return;
    if (auto* manager = Main::BackButtonManager.get()) manager->DeRegisterBackButton(this);
}

bool cButton::BackButtonPressed() {
    if (!m_RespondToBackButton || !gameObject().activeInHierarchy()) return false;
    engine::ui::Button* button = m_ButtonComponent.get();
    if (!button || !button->IsInteractable()) return false;
    if (cUIManager* ui = Main::UIManager.get(); ui && ui->IsTransitioning()) return false;
    ButtonPressed();
    return true;
}

void cButton::SetPressHandler(PressHandler handler) { Handler() = std::move(handler); }

std::string cButton::ButtonName(eButton id) { return engine::EnumToString(id); }

void cButton::DeclareFields(engine::FieldTable<cButton>& f) {
    f.Add("m_Button", &cButton::m_Button);
    f.Add("m_RespondToBackButton", &cButton::m_RespondToBackButton);
    f.Add("m_bAccessButtonGlobally", &cButton::m_bAccessButtonGlobally);
}

// ---------------------------------------------------------------- the press

void cButton::ButtonPressed() {
    if (cGameManager* game = Main::GameManager.get(); game && game->IsTransitioning()) return;

    PlayButtonSound();
    if (cInputManager* input = Need(Main::InputManager, "InputManager")) input->ResetInput();
    if (m_Button != TITLE_BUILD_ENTER && m_Button != BUILD_LEAVE) {
        if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager")) audio->StopVO();
    }
    SetLastButton(ButtonName(m_Button));

    engine::ObjectRef<cButton> self = this;
    if (m_Button >= NOT_SET && m_Button < COUNT) PerformAction();
    if (self && Handler()) Handler()(*this);
}

void cButton::PerformAction() {
    if (m_Button == NOT_SET) {
        engine::Log::Error("Button not set! " + gameObject().name());
        return;
    }
    if (PerformTitleRaceSettingsAction()) return;
    if (PerformPopupAction()) return;
    if (PerformCollectionStoreAction()) return;
    if (PerformEditionAction()) return;
    // Ids without an action (FB_INVITE, NEWS_OK, NEWS_CLOSE, SHARE_CHARACTER_LEAVE,
    // QUALITY_SETTINGS_ENTER/LEAVE, ADS_NO_THANKS, ADS_WATCH_AD, ADS_REMOVE, REMOVE_ADS_BACK,
    // FREE_GIFT_ENTER/LEAVE, GAMEPLAY_PAUSE, SETTINGS_ANALYTICS, OPEN_RACE_CHEST,
    // UPGRADE_PROMPT_CLOSE/ACCEPT, the BUILD/CHEST/TITLE_FTUE_POPUP_ACCEPT ids,
    // DAILY_PLAY_COLLECT, PURCHASE_SUCCESS_CLOSE) end here.
}

bool cButton::PerformTitleRaceSettingsAction() {
    switch (m_Button) {
        // ---- title screen and race start ----
        case TITLE_SCREEN_PLAY:
            if (!RaceEnergyCheck() || !RaceTypeGate()) return true;
            if (!FTUEComplete(eFTUETypes::SELECT_NEW_JETSKI)) {
                if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->ClearFTUE();
            }
            TransitionTo(cGameManager::PREPARING_RACE, true);
            return true;
        case TITLE_NEXT_ISLAND:
        case TITLE_PREV_ISLAND: {
            cUIManager* ui = Need(Main::UIManager, "UIManager");
            if (!ui || ui->IsTransitioning()) return true;
            const bool next = m_Button == TITLE_NEXT_ISLAND;
            if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager")) {
                if (next)
                    islands->MoveToNextTitleScreenIsland();
                else
                    islands->MoveToPreviousTitleScreenIsland();
            }
            if (cCamera* camera = Need(Main::Camera, "Camera")) {
                if (cCameraAnimations* animations = camera->m_TitleCameraAnimation.get()) {
                    if (next)
                        animations->PlayTitleTransitionRightOut();
                    else
                        animations->PlayTitleTransitionLeftOut();
                }
            }
            if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->TurnOffWorldCTAs();
            Show(next ? cPage::TITLE_TRANSITION_REVERSE_SCREEN : cPage::TITLE_TRANSITION_SCREEN);
            return true;
        }
        case OPEN_INFINITE_MODE: {
            if (!FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02)) return true;
            cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen");
            if (!title) return true;
            title->isInfiniteMode = true;
            if (engine::GameObject* g = title->m_InfiniteButtonGO.get()) g->SetActive(true);
            if (engine::GameObject* g = title->m_RaceButtonGO.get()) g->SetActive(false);
            if (!FTUEComplete(eFTUETypes::INFINITE_MODE_INTRODUCTION)) {
                title->ClearInfiniteModeButtonFTUEAndPlay();
                title->ShowPlayButtonFTUE();
            }
            title->SetPlayerButtonImage(true);
            return true;
        }
        case OPEN_RACE_MODE: {
            cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen");
            if (!title) return true;
            title->isInfiniteMode = false;
            if (engine::GameObject* g = title->m_InfiniteButtonGO.get()) g->SetActive(false);
            if (engine::GameObject* g = title->m_RaceButtonGO.get()) g->SetActive(true);
            title->SetPlayerButtonImage(false);
            return true;
        }
        case BOSS_BAR: {
            Record* record = Main::SaveDataPlayer();
            const bool tavi = record && record->TitleIslandSelected() == Enums::eIsland::TAVI;
            if (Active(cPage::BOSS_BAR_POP_UP_SCREEN) || tavi)
                Hide(cPage::BOSS_BAR_POP_UP_SCREEN);
            else
                Show(cPage::BOSS_BAR_POP_UP_SCREEN);
            return true;
        }
        case RACE_TYPE_BUTTON:
            Show(cPage::RACE_TYPE_POP_UP_SCREEN);
            return true;
        case RACE_TYPE_SCREEN_X_BUTTON:
            Hide(cPage::RACE_TYPE_POP_UP_SCREEN);
            return true;
        case CHANGE_RACE_TYPE:
            if (cAdvertsManager* adverts = Need(Main::AdvertsManager, "AdvertsManager"))
                adverts->ShowRewardedVideo(cAdvertsManager::VideoRewardItem::CHANGE_RACE_TYPE);
            return true;
        case RACE_TYPE_ANNOUNCEMENT_CLOSE:
            Hide(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN);
            if (GameState() == cGameManager::TITLE_SCREEN) {
                if (!FTUEComplete(eFTUETypes::SELECT_NEW_JETSKI)) {
                    if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->ClearFTUE();
                }
                TransitionTo(cGameManager::PREPARING_RACE, true);
            } else {
                Hide(cPage::RESULTS_SCREEN);
                ForceHide(cPage::LEADER_BOARD_SCREEN);
                StartNextRace();
            }
            return true;
        case WHATS_NEW_CLOSE:
            Hide(cPage::WHATS_NEW_SCREEN);
            return true;
        case VITALITY_SCREEN_ENTER:
            if (auto* popup = Need(Main::NotEnoughVitalitysPopup, "NotEnoughVitalitysPopup")) popup->Show();
            return true;
        case TITLE_DEBUG_MENU:
            Show(cPage::DEBUG_SCREEN);
            return true;
        case DAILY_PLAY_OK:
            if (cDailyPlayManager* daily = Need(Main::DailyPlayManager, "DailyPlayManager")) daily->RewardConsumed();
            Hide(cPage::DAILY_BONUS_SCREEN);
            return true;

        // ---- race entry, pause and results ----
        case RACEENTRY_CANCEL:
            Hide(cPage::RACEENTRY_SCREEN);
            if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->RaceQuit();
            return true;
        case BOSSRACEENTRY_CANCEL:
            Hide(cPage::BOSSRACEENTRY_SCREEN);
            if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->RaceQuit();
            return true;
        case PAUSE_OPEN:
            if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->PauseGame();
            return true;
        case PAUSE_CLOSE:
            if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->ResumeGame();
            return true;
        case PAUSE_GIVE_UP: {
            if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager")) audio->PauseIngameSounds(false);
            engine::AudioListener::setPause(false);
            Hide(cPage::PAUSE_SCREEN);
            if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->RaceQuit();
            if (TitleIsInfiniteMode())
                CountPublisherEvent("speedgiveup", "SpeedMode", "N，点击极速模式放弃确认按钮次数===");
            else
                CountPublisherEvent("normalgiveup", "NormalMode", "N，点击联赛模式放弃确认按钮次数===");
            return true;
        }
        case REBIRTH_SCREENT_CLOSE: {
            cPopupManager* popups = Need(Main::PopupManager, "PopupManager");
            if (!popups || !popups->IsPopupShown(cPopupManager::REBIRTH)) return true;
            popups->HidePopup(cPopupManager::REBIRTH);
            if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->Rebirth_Close();
            return true;
        }
        case REBIRTH_CONFIRM:
            if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->Rebirth_Confirm();
            CountPublisherEvent("speedrevive", "SpeedMode", "N，点击极速模式复活按钮次数===");
            return true;
        case GAME_RESULTS_PLAY:
            if (!RaceEnergyCheck()) return true;
            if (TitleIsInfiniteMode()) {
                ForceHide(cPage::INFINITE_LEADER_BOARD_SCREEN);
                return true;
            }
            if (!RaceTypeGate()) return true;
            Hide(cPage::RESULTS_SCREEN);
            ForceHide(cPage::LEADER_BOARD_SCREEN);
            StartNextRace();
            return true;
        case RESULTS_RETRY:
            TransitionTo(cGameManager::PREPARING_RACE, false);
            return true;
        case GAME_RESULTS_LEAVE:
        case RESULTS_CLOSE:
        case RESULTS_CONTINUE:
            LeaveResultsPage();
            Enter(cGameManager::TITLE_SCREEN);
            return true;
        case RESULTS_CHESTS_ENTER:
            LeaveResultsPage();
            Enter(cGameManager::CHESTS_SCREEN);
            return true;
        case RESULTS_BUILD_ENTER:
            LeaveResultsPage();
            if (Active(cPage::BOSS_BAR_SCREEN)) Hide(cPage::BOSS_BAR_SCREEN);
            Enter(cGameManager::BUILD_SCREEN);
            return true;
        case RESULTS_TO_JETSKI_UPGRADES_ENTER:
            LeaveResultsPage();
            Enter(cGameManager::JETSKI_SELECT);
            return true;
        case CHEST_REWARD_CLOSE:
            Hide(cPage::CHEST_REWARD_SCREEN);
            Show(cPage::RESULTS_SCREEN);
            return true;

        // ---- settings, information and privacy pages ----
        case SETTINGS_SCREEN_ENTER:
            LeaveTitlePage();
            Show(cPage::SETTINGS_SCREEN);
            return true;
        case SETTINGS_SCREEN_LEAVE:
            Enter(cGameManager::TITLE_SCREEN);
            Hide(cPage::SETTINGS_SCREEN);
            return true;
        case CREDITS_SCREEN_ENTER:
            Show(cPage::CREDITS_SCREEN);
            return true;
        case CREDITS_SCREEN_LEAVE:
            Hide(cPage::CREDITS_SCREEN);
            return true;
        case TOGGLE_MUSIC:
        case TOGGLE_SFX:
        case TOGGLE_FPS:
        case TOGGLE_SPLIT_RENDERING:
        case SETTINGS_FACEBOOK:
        case SETTINGS_REMINDERS:
        case SETTINGS_QUALITY:
        case SETTINGS_ADS:
        case SETTINGS_NOTIFICATIONS:
        case NATIVE_SERVICE_LOGIN:
        case SETTINGS_CONTACT:
        case SETTINGS_EULA:
        case SETTINGS_POLICY:
        case E_PRIVACY:
        case PRIVO:
        case SETTING_CONVERT: {
            cSettingsScreen* settings = Need(Main::SettingsScreen, "SettingsScreen");
            if (!settings) return true;
            switch (m_Button) {
                case TOGGLE_MUSIC: settings->ToggleMusic(); break;
                case TOGGLE_SFX:
                    settings->ToggleSound();
                    PlayButtonSound();
                    break;
                case TOGGLE_FPS:
                    settings->ToggleFPS();
                    PlayButtonSound();
                    break;
                case TOGGLE_SPLIT_RENDERING: settings->ToggleSplitRendering(); break;
                case SETTINGS_FACEBOOK: settings->ToggleFacebook(); break;
                case SETTINGS_REMINDERS: settings->ToggleReminders(); break;
                case SETTINGS_QUALITY: settings->ToggleQuality(); break;
                case SETTINGS_ADS: settings->ToggleAds(); break;
                case SETTINGS_NOTIFICATIONS: settings->ToggleNotifications(); break;
                case NATIVE_SERVICE_LOGIN: settings->Login(); break;
                case SETTINGS_CONTACT: settings->ShowContact(); break;
                case SETTINGS_EULA: settings->ShowEULA(); break;
                case SETTING_CONVERT: settings->ShowConvert(); break;
                default: settings->ShowPrivacyPolicy(); break;
            }
            return true;
        }
        case TOGGLE_REPLAY_KIT: {
            if (!Brakken::BrakkenApp::IsReplayKitAvailable()) return true;
            Record* record = NeedRecord();
            if (!record) return true;
            const bool enabled = record->GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_REPLAYKIT);
            if (enabled && Brakken::BrakkenApp::IsReplayKitRecording()) Brakken::BrakkenApp::ReplayKitStopRecording();
            record->SetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_REPLAYKIT, !enabled);
            return true;
        }
        case SHOW_LEADERBOARDS:
            cNativeSocial::Agent().ShowLeaderboard("Main");
            return true;
        case VIEW_ACHIEVEMENTS:
            cNativeSocial::Agent().ShowAchievements();
            return true;
        case SETTINGS_PRIVACY:
            Show(cPage::PRIVACY_SETTINGS_SCREEN);
            return true;
        case SETTINGS_PRIVACY_CLOSE:
            Hide(cPage::PRIVACY_SETTINGS_SCREEN);
            return true;
        case SETTINGS_EPRIVACY:
            Show(cPage::E_PRIVACY_SCREEN);
            return true;
        case SETTINGS_EPRIVACY_CLOSE:
            Hide(cPage::E_PRIVACY_SCREEN);
            return true;
        case SETTINGS_PRIVO:
            Show(cPage::PRIVO_SCREEN);
            return true;
        case SETTINGS_PRIVO_CLOSE:
            Hide(cPage::PRIVO_SCREEN);
            return true;
        case SETTINGS_GDPR_CONSENT:
            VmSDK::addAndSendEvent("preferences-question", "data-protection", std::string("manual"),
                                   std::string("settings"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                   std::nullopt, false);
            Show(cPage::G_D_P_R_SETTINGS_SCREEN);
            return true;
        case SETTINGS_GDPR_CONSENT_CLOSE:
            Hide(cPage::G_D_P_R_SETTINGS_SCREEN);
            return true;
        case SETTINGS_COUNTRY_SETTINGS:
            Show(cPage::COUNTRY_SETTINGS_SCREEN);
            return true;
        case COUNTRY_SETTINGS_LEAVE:
        case SELECT_COUNTRY:
            if (cCountrySelectAction* action = GetComponentInChildren<cCountrySelectAction>(true))
                action->m_Action.Invoke(*action);
            return true;
        case SETTINGS_CHANGE_NAME:
            SetLastButton(std::string());
            Show(cPage::NAME_ENTRY_POPUP_SCREEN);
            return true;
        case NAME_ENTRY_CLOSE:
        case NAME_ENTRY_CONFIRM:
        case NAME_ENTRY_TEXT:
            if (cNameEntryScreen* names = Need(Main::NameEntryScreen, "NameEntryScreen")) {
                if (m_Button == NAME_ENTRY_CLOSE)
                    names->OnCloseButtonPressed();
                else if (m_Button == NAME_ENTRY_CONFIRM)
                    names->OnConfirmButtonPressed();
                else
                    names->OnTextPressed();
            }
            return true;
        case SETTINGS_ENTER_COUPON_CODE:
            SetLastButton(std::string());
            Show(cPage::COUPON_ENTRY_POPUP_SCREEN);
            return true;
        case COUPON_ENTRY_CLOSE:
        case COUPON_ENTRY_CONVERT:
        case COUPON_ENTRY_TEXT:
            if (cCouponEntryScreen* coupons = Need(Main::CouponEntryScreen, "CouponEntryScreen")) {
                if (m_Button == COUPON_ENTRY_CLOSE)
                    coupons->OnCloseButtonPressed();
                else if (m_Button == COUPON_ENTRY_CONVERT)
                    coupons->OnConvertButtonPressed();
                else
                    coupons->OnTextPressed();
            }
            return true;
        case GIFTCODE_EXCEPTION_CLOSE:
            Hide(cPage::GIFT_CODE_EXCEPTION_SCREEN);
            return true;
        case RESTORE_PURCHASES:
            if (cIAPHelper* iap = Need(Main::IAPHelper, "IAPHelper")) iap->StartRestoringPurchases();
            return true;
        case NEWS_SHOW:
            if (VmSDK::isOnline()) {
                if (cAdvertsManager* adverts = Need(Main::AdvertsManager, "AdvertsManager")) adverts->ShowManualNews();
            } else {
                Show(cPage::INTERNET_CONNECTION_SCREEN);
            }
            return true;
        case VIDEO_GALLERY_SHOW:
            if (VmSDK::isOnline()) {
                cScreenEventHelper* helper = Need(Main::ScreenEventHelper, "ScreenEventHelper");
                VmSDK::openVideoGallery(cPage::PageName(helper ? helper->LastPage : cPage::NOT_SET));
            } else {
                Show(cPage::INTERNET_CONNECTION_SCREEN);
            }
            return true;
        case INTERNET_CONNECTION_CLOSE:
            Hide(cPage::INTERNET_CONNECTION_SCREEN);
            return true;
        case UPDATE_BANNER_CLOSE:
        case UPDATE_BANNER_ACTION:
            if (cAdvertsManager* adverts = Need(Main::AdvertsManager, "AdvertsManager")) {
                if (m_Button == UPDATE_BANNER_CLOSE)
                    adverts->Banners.UpdateBanner()->Close();
                else
                    adverts->Banners.UpdateBanner()->PerformAction();
            }
            return true;
        case GAME_RESULT_SHARE:
        case SHARE_CHARACTER_SHARE:
            if (cScreenShotHelper* screenshots = FindScreenShotHelper()) screenshots->TakeScreenshot(m_Button);
            return true;
        case QUIT_YES:
            try {
                Brakken::BrakkenApp_AndroidJava::GetCurrentActivity().Call<bool>("moveTaskToBack", true);
            } catch (const engine::JavaException& e) {
                engine::Log::Error(std::string("cButton: the game could not be sent to the background: ") + e.what());
            }
            Hide(cPage::QUIT_SCREEN);
            return true;
        case QUIT_NO:
            Hide(cPage::QUIT_SCREEN);
            engine::AudioListener::setPause(false);
            return true;
        default:
            return false;
    }
}

bool cButton::PerformPopupAction() {
    switch (m_Button) {
        case RATE_ME_SCREEN_OK:
        case RATE_ME_SCREEN_LATER:
        case RATE_ME_SCREEN_X_BUTTON:
        case RATE_ME_SCREEN_NEVER: {
            const char* answer = m_Button == RATE_ME_SCREEN_OK        ? "rate-it"
                                 : m_Button == RATE_ME_SCREEN_LATER   ? "not-now"
                                 : m_Button == RATE_ME_SCREEN_X_BUTTON ? "x-button"
                                                                       : "dont-like";
            RateMeEvent(answer);
            if (m_Button == RATE_ME_SCREEN_NEVER) {
                if (auto* stats = Main::SaveDataStats())
                    stats->MaxRateMeShowCount();
                else
                    LiveCheck::ReportMissing(kWho, "SaveDataStats");
            }
            if (Brakken::cRateMeManager* rateMe = Need(Main::RateMeManager, "RateMeManager")) {
                if (m_Button == RATE_ME_SCREEN_OK)
                    rateMe->PlayerResponse_DoRateMe();
                else
                    rateMe->PlayerResponse_DontRateMe();
            }
            HidePopup(cPopupManager::RATE_ME_SCREEN_TITLE);
            return true;
        }
        case ALLOW_NOTIFICATIONS_OK:
            if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->QueueRequestNotifications();
            HidePopup(cPopupManager::ALLOW_NOTIFICATIONS);
            return true;
        case ALLOW_NOTIFICATIONS_LATER:
            if (auto* notifications = Need(Main::UserNotificationManager, "UserNotificationManager"))
                notifications->PlayerResponse_DenyNotifications();
            HidePopup(cPopupManager::ALLOW_NOTIFICATIONS);
            return true;
        case CHEST_PREVIEW_POPUP_CLOSE:
            HidePopup(cPopupManager::CHEST_INFO);
            return true;
        case CHEST_PREVIEW_POPUP_START:
            if (cChestsScreen* chests = Need(Main::ChestsScreen, "ChestsScreen")) chests->StartChestTimer();
            HidePopup(cPopupManager::CHEST_INFO);
            return true;
        case NOT_ENOUGH_GEMS_CLOSE:
        case NOT_ENOUGH_GEMS_PURCHASE:
            if (auto* popup = Need(Main::NotEnoughGemsPopup, "NotEnoughGemsPopup")) {
                if (m_Button == NOT_ENOUGH_GEMS_CLOSE)
                    popup->Close();
                else
                    popup->Purchase();
            }
            return true;
        case NOT_ENOUGH_COINS_CLOSE:
        case NOT_ENOUGH_COINS_PURCHASE:
            if (auto* popup = Need(Main::NotEnoughCoinsPopup, "NotEnoughCoinsPopup")) {
                if (m_Button == NOT_ENOUGH_COINS_CLOSE)
                    popup->Close();
                else
                    popup->Purchase();
            }
            return true;
        case NOT_ENOUGH_VITALITYS_CLOSE:
        case NOT_ENOUGH_VITALITYS_PURCHASE:
            if (auto* popup = Need(Main::NotEnoughVitalitysPopup, "NotEnoughVitalitysPopup")) {
                if (m_Button == NOT_ENOUGH_VITALITYS_CLOSE)
                    popup->Close();
                else
                    popup->Purchase();
            }
            return true;
        default:
            return false;
    }
}

bool cButton::PerformCollectionStoreAction() {
    using Enums::eChestSlot;
    using Enums::eChestType;
    using Reward = cAdvertsManager::VideoRewardItem;
    using Settings = cSaveDataComponent_Player;
    switch (m_Button) {
        // ---- jetskis and customisation ----
        case TITLE_TO_JETSKI_UPGRADES_ENTER:
        case JETSKI_SELECT_OPEN:
            if (m_Button == TITLE_TO_JETSKI_UPGRADES_ENTER) {
                if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager"))
                    islands->SetCustomisationSceneEnabled(true);
            }
            LeaveTitlePage();
            Enter(cGameManager::JETSKI_SELECT);
            return true;
        case JETSKI_UPGRADES_LEAVE:
            Hide(cPage::JETSKI_SELECT_SCREEN);
            Enter(cGameManager::TITLE_SCREEN);
            return true;
        case JETSKI_UPGRADES_INFO_POPUP_LEAVE:
            Hide(cPage::JETSKI_POPUP_SCREEN);
            return true;
        case JETSKI_SELECT_CLOSE:
        case JETSKI_SELECT_TO_CHEST_SCREEN:
            if (cJetskiSelectScreen* jetskis = Need(Main::JetskiSelectScreen, "JetskiSelectScreen"))
                jetskis->CloseButtonPressed();
            Enter(m_Button == JETSKI_SELECT_CLOSE ? cGameManager::TITLE_SCREEN : cGameManager::CHESTS_SCREEN);
            return true;
        case JETSKI_SELECT_SELECT:
        case JETSKI_SELECT_UPGRADE:
        case JETSKI_SELECT_LEFT:
        case JETSKI_SELECT_RIGHT:
        case JETSKI_SELECT_BUY: {
            cJetskiSelectScreen* jetskis = Need(Main::JetskiSelectScreen, "JetskiSelectScreen");
            if (!jetskis) return true;
            switch (m_Button) {
                case JETSKI_SELECT_SELECT: jetskis->SelectButtonPressed(); break;
                case JETSKI_SELECT_UPGRADE: jetskis->UpgradeButtonPressed(); break;
                case JETSKI_SELECT_LEFT: jetskis->LeftButtonPressed(); break;
                case JETSKI_SELECT_RIGHT: jetskis->RightButtonPressed(); break;
                default: jetskis->BuyButtonPressed(); break;
            }
            return true;
        }
        case CUSTOMISATION_ENTER:
            Hide(cPage::JETSKI_SELECT_SCREEN);
            Enter(cGameManager::JETSKI_CUSTOMISATION);
            return true;
        case CUSTOMISATION_LEAVE:
            if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager"))
                islands->SetCustomisationSceneEnabled(false);
            Hide(cPage::JETSKI_CUSTOMIZATION_SCREEN);
            Enter(cGameManager::TITLE_SCREEN);
            return true;
        case CUSTOMISATION_TO_JETSKI:
            Hide(cPage::JETSKI_CUSTOMIZATION_SCREEN);
            Enter(cGameManager::JETSKI_SELECT);
            return true;
        case JETSKI_FTUE_POPUP_ACCEPT:
            if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager"))
                islands->SetCustomisationSceneEnabled(false);
            Hide(cPage::JETSKI_FTUE_POPUP_SCREEN);
            Hide(cPage::JETSKI_SELECT_SCREEN);
            TransitionTo(cGameManager::PREPARING_RACE, true);
            return true;

        // ---- chests, build and characters ----
        case CHESTS_SCREEN_ENTER:
            LeaveTitlePage();
            Enter(cGameManager::CHESTS_SCREEN);
            return true;
        case CHESTS_SCREEN_LEAVE:
            // Without a chests screen nothing holds the player on the page.
            if (cChestsScreen* chests = Need(Main::ChestsScreen, "ChestsScreen"); chests && !chests->TryExitScreen())
                return true;
            Hide(cPage::CHESTS_SCREEN);
            Enter(cGameManager::TITLE_SCREEN);
            return true;
        case UPGRADE_CHEST:
            Video(Reward::CHEST_UPGRADE);
            return true;
        case TITLE_BUILD_ENTER:
            Hide(cPage::TITLE_SCREEN);
            Hide(cPage::TITLE_FTUE_SCREEN);
            Enter(cGameManager::BUILD_SCREEN);
            return true;
        case BUILD_LEAVE:
            Hide(cPage::BUILD_SCREEN);
            Enter(cGameManager::TITLE_SCREEN);
            return true;
        case BUILD_BUY_HOUSE:
        case BUILD_BUY_PROPS:
        case BUY_ISLAND:
            if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager")) {
                if (m_Button == BUILD_BUY_HOUSE)
                    islands->TryPurchaseHouseUpgrade();
                else if (m_Button == BUILD_BUY_PROPS)
                    islands->TryPurchasePropsUpgrade();
                else
                    islands->TryPurchaseIsland();
            }
            return true;
        case BUILD_HOUSE_WITH_VIDEO:
            Video(Reward::VIDEO_BUILD_HOUSE);
            return true;
        case BUILD_PROPS_WITH_VIDEO:
            Video(Reward::VIDEO_BUILD_PROPS);
            return true;
        case CHARACTER_SELECT_ENTER:
            Enter(cGameManager::CHARACTER_SELECT_DISPLAY);
            Hide(cPage::TITLE_SCREEN);
            Hide(cPage::BOSS_BAR_SCREEN);
            return true;
        case CHARACTER_SELECT_LEAVE:
        case CHARACTER_SELECT_LEFT:
        case CHARACTER_SELECT_RIGHT:
        case CHARACTER_SELECT:
        case CHARACTER_SELECT_UNLOCK: {
            cCharacterSelectScreen* characters = Need(Main::CharacterSelectScreen, "CharacterSelectScreen");
            if (!characters) return true;
            switch (m_Button) {
                case CHARACTER_SELECT_LEAVE: characters->Close(); break;
                case CHARACTER_SELECT_LEFT: characters->MoveLeft(); break;
                case CHARACTER_SELECT_RIGHT: characters->MoveRight(); break;
                case CHARACTER_SELECT: characters->OnCharacterSelected(); break;
                default: characters->OnCharacterUnlock(); break;
            }
            return true;
        }
        case CHARACTER_SELECT_PURCHASE:
            Show(cPage::NEW_YEAR_BORUN_CHEST_SCREEN);
            return true;

        // ---- shop and store pages ----
        case SHOP_SCREEN_ENTER:
            StorePageEnterEvent("SHOP_SCREEN_ENTER");
            HideTitleAreaPages(false);
            Show(cPage::SHOP_SCREEN);
            return true;
        case SHOP_SCREEN_LEAVE:
            Hide(cPage::SHOP_SCREEN);
            ReturnToStatePage();
            StorePageExitEvent();
            return true;
        case SHOP_SILVER:
        case SHOP_GOLD:
        case SHOP_PLATINUM:
            if (cShopScreen* shop = Need(Main::ShopScreen, "ShopScreen")) {
                shop->TryToBuyChest(m_Button == SHOP_SILVER ? eChestType::SILVER
                                    : m_Button == SHOP_GOLD ? eChestType::GOLD
                                                            : eChestType::PLATINUM);
            }
            return true;
        case SHOP_GEMS1:
        case SHOP_GEMS2:
        case SHOP_GEMS3:
        case SHOP_GEMS4:
        case SHOP_GEMS5:
        case SHOP_GEMS6:
            if (cShopScreen* shop = Need(Main::ShopScreen, "ShopScreen")) shop->TryToBuyGemPack(m_Button - SHOP_GEMS1);
            return true;
        case SHOP_JETSKI_1:
        case SHOP_JETSKI_2:
            if (cShopScreen* shop = Need(Main::ShopScreen, "ShopScreen"))
                shop->TryToBuyJetskiByGems(m_Button == SHOP_JETSKI_1 ? 0 : 1);
            return true;
        case SHOP_BUNDLE: {
            Record* record = NeedRecord();
            if (!record) return true;
            if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK)) {
                if (cFreshmanScreen* offer = Need(Main::FreshmanScreen, "FreshmanScreen")) offer->TryToBuyBundle();
            } else if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK)) {
                if (auto* offer = Need(Main::NationaldayChestScreen, "NationaldayChestScreen")) offer->TryToBuyBundle();
            }
            return true;
        }
        case GEMS_PURCHASE_CLOSE:
        case COINS_PURCHASE_CLOSE:
            Hide(m_Button == GEMS_PURCHASE_CLOSE ? cPage::GEMS_PURCHASE_SCREEN : cPage::COINS_PURCHASE_SCREEN);
            if (!Active(cPage::SHOP_SCREEN)) Enter(cGameManager::TITLE_SCREEN);
            return true;
        case FRESHMAN_SCREEN_ENTER: {
            StorePageEnterEvent("FRESHMAN_SCREEN_ENTER");
            HideTitleAreaPages(true);
            Record* record = NeedRecord();
            if (!record) return true;
            if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK))
                Show(cPage::FRESHMAN_SCREEN);
            else if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK))
                Show(cPage::NATIONALDAY_CHEST_SCREEN);
            return true;
        }
        case FRESHMAN_SCREEN_LEAVE:
            if (Record* record = NeedRecord()) {
                if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_STARTER_PACK))
                    Hide(cPage::FRESHMAN_SCREEN);
                else if (!PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_NATIONALDAY_CHEST_PACK))
                    Hide(cPage::NATIONALDAY_CHEST_SCREEN);
                record->LocalAndCloudSave();
            }
            if (FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02)) {
                Enter(cGameManager::TITLE_SCREEN);
                ReturnToStatePage();
            }
            StorePageExitEvent();
            return true;

        // ---- seasonal and character offer pages ----
        case CHRISTMAS_SCREEN_ENTER:
            Show(cPage::CHRISTMAS_CHEST_SCREEN);
            return true;
        case CHRISTMAS_SCREEN_A:
        case CHRISTMAS_SCREEN_B:
        case CHRISTMAS_SCREEN_C:
        case CHRISTMAS_SCREEN_D: {
            static constexpr const char* kKeys[] = {"saveGotRewardAKey", "saveGotRewardBKey", "saveGotRewardCKey",
                                                    "saveGotRewardDKey"};
            const int gift = m_Button - CHRISTMAS_SCREEN_A;
            // The gift is marked as taken only when there is a record to put its chest in.
            Record* record = NeedRecord();
            if (!record) return true;
            engine::PlayerPrefs::SetInt(kKeys[gift], gift + 1);
            engine::PlayerPrefs::Save();
            HideIfActive(cPage::CHRISTMAS_CHEST_SCREEN);
            SetStateField(cGameManager::CHRISTMAS_SCREEN);
            record->PutChestInSlot(eChestSlot::SLOT_CHRISTMAS,
                                   static_cast<eChestType>(static_cast<int>(eChestType::CHRISTMAS_A) + gift),
                                   record->IslandSelected());
            if (cChestsScreen* chests = Need(Main::ChestsScreen, "ChestsScreen"))
                chests->OpenChest(eChestSlot::SLOT_CHRISTMAS, Enums::eChestSource::BUY);
            return true;
        }
        case CHRISTMAS_SCREEN_CLOSE:
            HideIfActive(cPage::CHRISTMAS_CHEST_SCREEN);
            return true;
        case NEWYEAR_SCREEN_BORUN:
            if (!Active(cPage::CHARACTER_SELECT_SCREEN)) Show(cPage::CHARACTER_SELECT_SCREEN);
            Show(cPage::NEW_YEAR_BORUN_CHEST_SCREEN);
            return true;
        case NEWYEAR_SCREEN_BORUN_BUY:
            if (!Active(cPage::CHARACTER_SELECT_SCREEN)) return true;
            if (cCharacterSelectScreen* characters = Need(Main::CharacterSelectScreen, "CharacterSelectScreen"))
                characters->OnCharacterPurchaseOfBorun();
            return true;
        case NEWYEAR_SCREEN_BORUN_CLOSE:
        case NEWYEAR_SCREEN_JETSKI_CLOSE:
            if (m_Button == NEWYEAR_SCREEN_BORUN_CLOSE) {
                HideIfActive(cPage::NEW_YEAR_BORUN_CHEST_SCREEN);
                HideIfActive(cPage::CHARACTER_SELECT_SCREEN);
            } else {
                HideIfActive(cPage::NEW_YEAR_JETSKI_CHEST_SCREEN);
            }
            SaveAndSync();
            // The title state is entered first, so the title page and the boss bar come back
            // whatever was on screen before.
            Enter(cGameManager::TITLE_SCREEN);
            ReturnToStatePage();
            return true;
        case NEWYEAR_SCREEN_JETSKI: {
            Record* record = NeedRecord();
            if (!record || PlayerSetting(*record, Settings::PLAYER_HAS_RECEIVED_NEWYEARJETSKI_CHEST_PACK)) return true;
            HideTitleAreaPages(true);
            Show(cPage::NEW_YEAR_JETSKI_CHEST_SCREEN);
            return true;
        }
        case NEWYEAR_SCREEN_JETSKI_BUY:
            if (auto* offer = Need(Main::NewYearJetskiChestScreen, "NewYearJetskiChestScreen")) offer->TryToBuyBundle();
            return true;
        case NEWROLES_SCREEN_GOTOBUY:
            for (cPage::ePage page : {cPage::FRESHMAN_SCREEN, cPage::NEW_YEAR_BORUN_CHEST_SCREEN,
                                      cPage::NEW_YEAR_JETSKI_CHEST_SCREEN, cPage::SELVA_PRINCESS_CHEST_SCREEN})
                HideIfActive(page);
            Show(cPage::CHARACTER_SELECT_SCREEN);
            if (cCharacterSelectScreen* characters = Main::CharacterSelectScreen.get();
                characters && Active(cPage::CHARACTER_SELECT_SCREEN))
                characters->SpawnSelvaPrincessCharacters();
            return true;
        case NEWROLES_SCREEN_CLOSE:
            HideIfActive(cPage::SELVA_PRINCESS_CHEST_SCREEN);
            return true;
        case NEWROLES_IRENTAVI_SCREEN_GOTOBUY:
            for (cPage::ePage page : {cPage::FRESHMAN_SCREEN, cPage::NEW_YEAR_BORUN_CHEST_SCREEN,
                                      cPage::NEW_YEAR_JETSKI_CHEST_SCREEN, cPage::TAVI_IRON_CHEST_SCREEN})
                HideIfActive(page);
            cCharacterSelectScreen::moveToShowIronTavi = true;
            Show(cPage::CHARACTER_SELECT_SCREEN);
            return true;
        case NEWROLES_IRENTAVI_SCREEN_CLOSE:
            HideIfActive(cPage::TAVI_IRON_CHEST_SCREEN);
            return true;
        case TESSAR_LOGIN_SUMMER_GIFT_BUTTON: {
            if (!Active(cPage::LOGIN_SUMMER_GIFT_SCREEN)) return true;
            Record* record = NeedRecord();
            cMetagameManager* metagame = Need(Main::MetagameManager, "MetagameManager");
            cChestData* chest = record && metagame ? metagame->GetChestData(eChestType::LOGIN_SUMMER_GIFT) : nullptr;
            if (chest) {
                chest->SetCoinsAmount(kLoginSummerGiftCoins);
                chest->SetGemsAmount(kLoginSummerGiftGems);
                record->PutChestInSlot(eChestSlot::SLOT_LOGIN_SUMMER_GIFT, eChestType::LOGIN_SUMMER_GIFT,
                                       record->IslandSelected());
            }
            if (!chest || record->GetChestTypeFromSlot(eChestSlot::SLOT_LOGIN_SUMMER_GIFT) != eChestType::LOGIN_SUMMER_GIFT) {
                // Nothing was handed out, so nothing is marked as given: the page stays up (its
                // leave button closes it) and the gift can be claimed once the chest exists.
                engine::Log::Error("cButton: the login summer gift could not be handed out; it stays unclaimed");
                return true;
            }
            Hide(cPage::LOGIN_SUMMER_GIFT_SCREEN);
            SetStateField(cGameManager::LEVEL_COMPLETE);
            // The chest is saved before the gift is marked as given.
            if (auto* save = Need(Main::SaveDataManager, "SaveDataManager")) save->SaveGame();
            engine::PlayerPrefs::SetString(kLoginSummerGiftPrefsKey, "true");
            engine::PlayerPrefs::Save();
            metagame->SetSlotToOpen(eChestSlot::SLOT_LOGIN_SUMMER_GIFT, Enums::eChestSource::FREE);
            Show(cPage::CELEBRATION_SCREEN);
            return true;
        }
        case TESSAR_LOGIN_SUMMER_GIFT_LEAVE:
            Hide(cPage::LOGIN_SUMMER_GIFT_SCREEN);
            return true;
        case TESSAR_VIDEO_AD_WATCH:
            Show(cPage::WATCH_VIDEO_AD_SCREEN);
            return true;
        case TESSAR_VIDEO_MAIN_DIRECTWATCH:
            HideIfActive(cPage::WATCH_VIDEO_AD_SCREEN);
            Video(Reward::VIDEO_MAIN_OPEN);
            return true;
        case TESSAR_VIDEO_MAIN_CLOSE:
            HideIfActive(cPage::WATCH_VIDEO_AD_SCREEN);
            return true;
        case TESSAR_VIDEO_SHOP_WATCH:
            Video(Reward::VIDEO_SHOP_OPEN);
            return true;
        case SCHOOLOPEN_OPENDIALOG: {
            engine::Transform* child = transform().Find("SchoolOpen");
            TessarGameBtnController* controller =
                child ? child->gameObject().GetComponent<TessarGameBtnController>() : nullptr;
            if (auto* notice = Need(Main::SchoolOpenNoticeScreen, "SchoolOpenNoticeScreen"))
                notice->TessarGameBtnCtl = controller;
            Show(cPage::SCHOOL_OPEN_NOTICE_SCREEN);
            return true;
        }
        case SCHOOLOPEN_CLOSEDIALOG:
            try {
                if (auto* quiz = FindActiveInScene<TessarDlgSchoolOpenAnswerContextManager>())
                    quiz->OnClickClose();
                else
                    Hide(cPage::SCHOOL_OPEN_NOTICE_SCREEN);
            } catch (const std::exception& e) {
                engine::Log::Error(e.what());
                Hide(cPage::SCHOOL_OPEN_NOTICE_SCREEN);
            }
            return true;
        case SCHOOLOPEN_ANSWER_CLOSEDIALOG:
            if (auto* quiz = GetComponentInParent<TessarDlgSchoolOpenAnswerContextManager>()) quiz->OnClickClose();
            return true;
        case INTERSTITIAL_AD_CLOSE:
            AndroidManager::Instance().AndroidCallStatic("NativeInterstitial", {engine::JavaValue("IC")});
            Hide(cPage::ORIGINAL_INTERSTITIAL_AD_SCREEN);
            return true;
        default:
            return false;
    }
}

bool cButton::PerformEditionAction() {
    switch (m_Button) {
        // ---- cloud save ----
        case CLOUD_SAVE_CONTINUE: {
            cCloudSaveDataManager* cloud = Need(Main::CloudSaveDataManager, "CloudSaveDataManager");
            if (!cloud) return true;  // no back-end copy to adopt
            cloud->UseBackEndSaveData();
            SaveAndSync();
            Main::WipeSaveData();
            if (TessarGameCommonMain* publisher = TessarGameCommonMain::Instance.get()) publisher->RemoveBtn();
            ReloadGameScene();
            return true;
        }
        case CLOUD_SAVE_START_NEW:
            Hide(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN);
            Show(cPage::START_NEW_GAME_SCREEN);
            return true;
        case CLOUD_SAVE_NEW_GAME_YES:
            if (cCloudSaveDataManager* cloud = Need(Main::CloudSaveDataManager, "CloudSaveDataManager"))
                cloud->UseLocalSaveData();
            SaveAndSync();
            Hide(cPage::START_NEW_GAME_SCREEN);
            if (GameState() == cGameManager::INTRO_SCENE) {
                if (cIntroScene* intro = Need(Main::IntroScene, "IntroScene")) intro->Play();
            }
            return true;
        case CLOUD_SAVE_NEW_GAME_NO:
            Hide(cPage::START_NEW_GAME_SCREEN);
            Show(cPage::CREATE_CLOUD_SAVE_DATA_SCREEN);
            return true;

        // ---- the developer's tutorial skip (on no release page) ----
        case SKIP_FTUE_AND_INTRO:
            if (Record* record = NeedRecord()) {
                for (int step = 0; step < static_cast<int>(eFTUETypes::COUNT); ++step)
                    record->SetFTUETypeComplete(static_cast<eFTUETypes>(step), true);
                record->SetShownIntroScene();
            }
            SetStateField(cGameManager::TITLE_SCREEN);
            if (cIntroScene* intro = Need(Main::IntroScene, "IntroScene")) intro->Destroy();
            if (auto* label = GetComponentInChildren<engine::ui::Text>(true)) label->setText("SKIPPED");
            return true;

        // ---- age gate and consent ----
        case AGEGATE_SELECT:
        case GENDER_SELECT_MALE:
        case GENDER_SELECT_FEMALE:
        case GENDER_SELECT_NONE:
        case GDPR_CONSENT_YES:
        case GDPR_CONSENT_NO: {
            cAgeGateScreen* gate = Need(Main::AgeGateScreen, "AgeGateScreen");
            if (!gate) return true;
            switch (m_Button) {
                case AGEGATE_SELECT: gate->SelectButton(); break;
                case GENDER_SELECT_MALE: gate->GenderButton(cAgeGateScreen::eGender::MALE); break;
                case GENDER_SELECT_FEMALE: gate->GenderButton(cAgeGateScreen::eGender::FEMALE); break;
                case GENDER_SELECT_NONE: gate->GenderButton(cAgeGateScreen::eGender::NONE); break;
                case GDPR_CONSENT_YES: gate->IBAConsentButton(cAgeGateScreen::eIBAConsent::YES); break;
                default: gate->IBAConsentButton(cAgeGateScreen::eIBAConsent::NO); break;
            }
            return true;
        }
        case GDPR_CONSENT_PROVIDER:
            if (auto* action = GetComponentInChildren<cIBAProviderConsentAction>(true)) action->m_Action.Invoke(*action);
            return true;

        // ---- edition pages ----
        case TESSAR_PERMISSION_CONFIRM:
            VmSDK::addAndSendEvent("permission", "tsr-check", std::string("modify-permissions"), std::nullopt,
                                   std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
            VmSDK::GotoPermissionSetting();
            return true;
        case TESSAR_GOTO_CLEAR_USERDATA_1:
            Show(cPage::CLEAR_USER_DATA_FIRST_SCREEN);
            DataDeletionEvent("data-delete-open");
            return true;
        case TESSAR_CLOSE_CLEAR_USERDATA_1:
            Hide(cPage::CLEAR_USER_DATA_FIRST_SCREEN);
            DataDeletionEvent("data-delete-close");
            return true;
        case TESSAR_GOTO_CLEAR_USERDATA_2:
            Show(cPage::CLEAR_USER_DATA_SECOND_SCREEN);
            DataDeletionEvent("double-check-open");
            return true;
        case TESSAR_CLOSE_CLEAR_USERDATA_2:
            Hide(cPage::CLEAR_USER_DATA_FIRST_SCREEN);
            Hide(cPage::CLEAR_USER_DATA_SECOND_SCREEN);
            DataDeletionEvent("double-check-close");
            return true;
        case TESSAR_CONFIRM_CLEAR_USERDATA_2:
            if (auto* page = Need(Main::ClearUserDataSecondScreen, "ClearUserDataSecondScreen"))
                page->OnClickToClearUserData();
            return true;
        case TESSAR_ERROR_CLEAR_USERDATA:
            engine::Application::Quit();
            return true;
        case TESSAR_AGE_REMINDER_OPEN:
            Show(cPage::AGE_REMINDER_SCREEN);
            return true;
        case TESSAR_AGE_REMINDER_CLOSE:
        case TESSAR_AGE_REMINDER_CONFIRM:
            HideIfActive(cPage::AGE_REMINDER_SCREEN);
            return true;
        case TESSAR_PROBABILITIES:
            VmSDK::OpenProbabilitesByAndroid();
            return true;
        case TESSAR_INFO_LIST:
            VmSDK::OpenInfoListByAndroid();
            return true;
        case TESSAR_THIRD_SHARE_LIST:
            VmSDK::OpenThirdShareListByAndroid();
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------- shared step sequences

void cButton::LeaveTitlePage() {
    if (Active(cPage::TITLE_SCREEN)) {
        Hide(cPage::TITLE_SCREEN);
        Hide(cPage::BOSS_BAR_SCREEN);
    } else {
        Hide(cPage::TITLE_FTUE_SCREEN);
    }
}

void cButton::LeaveResultsPage() {
    Hide(cPage::RESULTS_SCREEN);
    ForceHide(TitleIsInfiniteMode() ? cPage::INFINITE_LEADER_BOARD_SCREEN : cPage::LEADER_BOARD_SCREEN);
}

void cButton::HideTitleAreaPages(bool alsoSchoolOpenNotice) {
    Hide(cPage::TITLE_SCREEN);
    Hide(cPage::BOSS_BAR_SCREEN);
    Hide(cPage::CHESTS_SCREEN);
    Hide(cPage::CHARACTER_SELECT_SCREEN);
    Hide(cPage::JETSKI_SELECT_SCREEN);
    if (alsoSchoolOpenNotice) Hide(cPage::SCHOOL_OPEN_NOTICE_SCREEN);
}

void cButton::ReturnToStatePage() {
    switch (GameState()) {
        case cGameManager::CHESTS_SCREEN:
            Show(cPage::CHESTS_SCREEN);
            break;
        case cGameManager::BUILD_SCREEN:
            if (Active(cPage::BOSS_BAR_SCREEN)) Hide(cPage::BOSS_BAR_SCREEN);
            Show(cPage::BUILD_SCREEN);
            break;
        case cGameManager::CHARACTER_SELECT_DISPLAY:
            Show(cPage::CHARACTER_SELECT_SCREEN);
            break;
        case cGameManager::JETSKI_SELECT:
            Show(cPage::JETSKI_SELECT_SCREEN);
            break;
        default:
            if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->Refresh();
            if (cBossBarScreen* bossBar = Need(Main::BossBarScreen, "BossBarScreen")) bossBar->Refresh();
            Show(cPage::TITLE_SCREEN);
            Show(cPage::BOSS_BAR_SCREEN);
            break;
    }
}

bool cButton::RaceEnergyCheck() {
    Record* record = NeedRecord();
    const int energy = record ? record->Vitalitys() : 0;
    const bool infinite = TitleIsInfiniteMode();
    const bool enough = infinite ? energy > 2 : energy >= 1;
    if (enough) return true;
    if (auto* popup = Need(Main::NotEnoughVitalitysPopup, "NotEnoughVitalitysPopup")) popup->Show();
    return false;
}

bool cButton::RaceTypeGate() {
    Record* record = NeedRecord();
    if (!record || record->HasRaceTypeBeenViewed(record->CurrentRaceType())) return true;
    Show(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN);
    return false;
}

void cButton::StorePageEnterEvent(std::string_view pageEntryName) {
    cScreenEventHelper* helper = Need(Main::ScreenEventHelper, "ScreenEventHelper");
    VmSDK::addEvent("screen-enter", "screen-iap", std::nullopt, cPage::PageName(helper ? helper->LastPage : cPage::NOT_SET),
                    std::nullopt, std::nullopt, std::string(pageEntryName), std::nullopt, std::nullopt, false);
}

void cButton::StorePageExitEvent() {
    VmSDK::addEvent("screen-exit", "screen-iap", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, false);
}

void cButton::ReloadGameScene() {
    static constexpr const char* kGameScene = "Main";
    engine::World& world = engine::World::Get();
    if (world.InFrame()) {
        // Replaced at the end of this frame, after the press has returned.
        if (!world.LoadScene(kGameScene)) engine::Log::Error("cButton: the game scene could not be loaded again");
        return;
    }
    auto token = std::make_shared<int>(0);
    *token = world.AddHook(engine::FramePhase::EndOfFrame, [token] {
        engine::World& w = engine::World::Get();
        w.RemoveHook(*token);
        if (!w.LoadScene(kGameScene)) engine::Log::Error("cButton: the game scene could not be loaded again");
    });
}
