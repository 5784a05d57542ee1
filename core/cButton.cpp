/*
 * Turns a click or a back-button press on a UI button into the game action selected by m_Button.
 * Awake hooks ButtonPressed to the engine button's click, and BackButtonPressed reaches the same
 * method after its own checks, so both routes share one path. ButtonPressed does the common work
 * of sound, input and name recording, then PerformAction tries the title, race and settings table
 * and after it the popup table, where true means the id was recognised. A press handler shared by
 * the buttons runs last. The actions work on managers, screens and the player record reached
 * through Main.
 */
#include "core/cButton.h"

#include <optional>
#include <string>

#include "core/LiveCheck.h"
#include "core/Main.h"
#include "core/PageCalls.h"
#include "core/RaceLinks.h"
#include "core/cGameManager.h"
#include "core/cInputManager.h"
#include "core/cPage.h"
#include "core/cPopupManager.h"
#include "core/cUIBackButtonManager.h"
#include "core/cUIManager.h"
#include "data/cSaveDataComponent_Stats.h"
#include "core/GameQueries.h"
#include "data/cSaveDataPlayer.h"
#include "data/cTweakablesManager.h"
#include "engine/AudioListener.h"
#include "engine/ComponentType.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/java/JavaException.h"
#include "engine/ui/Button.h"
#include "platform/BrakkenApp.h"
#include "platform/BrakkenApp_AndroidJava.h"
#include "platform/VmSDK.h"
#include "platform/cAdvertsManager.h"
#include "platform/cRateMeManager.h"
#include "platform/cScreenEventHelper.h"
#include "platform/cScreenShotHelper.h"
#include "platform/cUserNotificationManager.h"
#include "presentation/cAudioManager.h"
#include "presentation/cBossBarScreen.h"
#include "presentation/cCamera.h"
#include "presentation/cCameraAnimations.h"
#include "progression/cChestsScreen.h"
#include "progression/cCouponEntryScreen.h"
#include "progression/cDailyPlayManager.h"
#include "progression/cIAPHelper.h"
#include "progression/cIslandManager.h"
#include "progression/cNotEnoughCoinsPopup.h"
#include "progression/cNotEnoughGemsPopup.h"
#include "progression/cNotEnoughVitalitysPopup.h"
#include "progression/cSettingsScreen.h"
#include "progression/cTitleScreen.h"
#include "publisher/TessarPluginManage.h"
#include "publisher/TessarSingleton.h"
#include "publisher/TessarUserPrefs.h"
#include "social/cCountrySelectAction.h"
#include "social/cNameEntryScreen.h"
#include "social/cNativeSocial.h"

JETRACE_COMPONENT(cButton)

namespace {

using Enums::eFTUETypes;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;

// Caller name handed to the shared helpers along with each lookup or page call, so they can tell
// which class asked.
constexpr const char* kWho = "cButton";

// One handler for the whole class, not one per button. The function-local static is built on first
// use, so SetPressHandler may run early without depending on the initialisation order of other
// globals.
cButton::PressHandler& Handler() {
    static cButton::PressHandler handler;
    return handler;
}

// Adds kWho to the lookup. The result can be null, so callers test it and skip just the step that
// needed the neighbour.
template <class T>
T* Need(const engine::ObjectRef<T>& ref, const char* neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}
// Second overload for the helper objects that the registry owns through shared_ptr, such as
// IAPHelper and ScreenEventHelper; the other one takes weak component handles.
template <class T>
T* Need(const std::shared_ptr<T>& ref, const char* neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}

Record* NeedRecord() { return GameQueries::NeedRecord(kWho); }
using GameQueries::FTUEComplete;
using GameQueries::TitleIsInfiniteMode;

// A missing tweakables manager counts as false, which makes StartNextRace enter the race state
// directly.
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
// The cleanup flag is true on the paths that go on to a next race and false for RESULTS_RETRY.
void TransitionTo(cGameManager::eState state, bool cleanup) {
    if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->TransitionToState(state, cleanup);
}
// Without a game manager the answer is NONE, so callers that compare states drop into their else
// or default branch.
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
    // A key that was never stored reads as 0, so the first press reports 1; a stored 4 becomes 5,
    // and that same 5 is tracked, saved and logged.
    const int count = TessarUserPrefs::GetInt(key, 0) + 1;
    TessarSingleton<TessarPluginManage>::Instance().AddTrackingEvent(group, key, count);
    TessarUserPrefs::SetInt(key, count);
    engine::Log::Error(std::string(logLine) + std::to_string(count));
}

// The event names are fixed for the four rating buttons, so the answer text is what tells them
// apart.
void RateMeEvent(const char* answer) {
    VmSDK::addEvent("screen-exit", "screen-rate-this-app", std::nullopt, std::string(answer), std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
}

// The share screenshot helper on the UI manager's camera.
cScreenShotHelper* FindScreenShotHelper() {
    // Null if the UI manager is missing or has no such helper below it; the share buttons then do
    // nothing.
    cUIManager* ui = Need(Main::UIManager, "UIManager");
    return ui ? ui->GetComponentInChildren<cScreenShotHelper>(true) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the component

void cButton::Awake() {
    // Without an engine button on the same object the handle stays empty: no listener is added,
    // OnDestroy has nothing to remove, and BackButtonPressed refuses the press.
    m_ButtonComponent = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = m_ButtonComponent.get()) {
        // The listener captures a weak handle instead of the raw this pointer, so a click
        // delivered after this component is gone finds an empty handle and does nothing.
        engine::ObjectRef<cButton> self = this;
        m_ClickToken = b->onClick.AddListener([self] {
            if (self) self->ButtonPressed();
        });
    }
}

void cButton::OnDestroy() {
    // The token from Awake identifies this component's own listener, so others attached to the
    // same engine button stay in place. If the engine button has already been destroyed, there is
    // nothing to detach from.
    if (engine::ui::Button* b = m_ButtonComponent.get()) b->onClick.RemoveListener(m_ClickToken);
}

// Only buttons with m_RespondToBackButton set are entered. A missing manager is skipped without
// going through Need.
void cButton::RegisterBackButton() {
    if (!m_RespondToBackButton) return;
    if (auto* manager = Main::BackButtonManager.get()) manager->RegisterBackButton(this);
}

void cButton::DeregisterBackButton() {
    // Tests the same flag as RegisterBackButton, so the flag must keep its value between the two
    // calls. If it were cleared in between, this would return early and leave the button
    // registered.
    if (!m_RespondToBackButton) return;
    if (auto* manager = Main::BackButtonManager.get()) manager->DeRegisterBackButton(this);
}

// Returns true when the press was taken and false when this button cannot respond now. True also
// covers a press that ButtonPressed then drops because the game is changing state.
bool cButton::BackButtonPressed() {
    // A hidden button must not react to the back key, and hidden includes the case where a parent
    // is inactive while this object itself is not.
    if (!m_RespondToBackButton || !gameObject().activeInHierarchy()) return false;
    engine::ui::Button* button = m_ButtonComponent.get();
    // The back key does not pass through the engine button, so its interactable state has to be
    // checked by hand; otherwise a greyed-out button could still be triggered.
    if (!button || !button->IsInteractable()) return false;
    // No back press is accepted while pages are moving. A missing UI manager counts as not
    // transitioning.
    if (cUIManager* ui = Main::UIManager.get(); ui && ui->IsTransitioning()) return false;
    ButtonPressed();
    return true;
}

// Replaces the previous handler for all buttons, since there is a single slot. An empty handler
// switches the callback off, because ButtonPressed tests it before calling.
void cButton::SetPressHandler(PressHandler handler) { Handler() = std::move(handler); }

// The text comes from the enumerator itself, so renaming an eButton value also changes the name
// that ButtonPressed records.
std::string cButton::ButtonName(eButton id) { return engine::EnumToString(id); }

// Lists the fields set from outside, keyed by name. The button handle and the click token are left
// out because Awake fills them at run time.
void cButton::DeclareFields(engine::FieldTable<cButton>& f) {
    f.Add("m_Button", &cButton::m_Button);
    f.Add("m_RespondToBackButton", &cButton::m_RespondToBackButton);
    f.Add("m_bAccessButtonGlobally", &cButton::m_bAccessButtonGlobally);
}

// ---------------------------------------------------------------- the press

void cButton::ButtonPressed() {
    // This check comes before any side effect, so a press during a game state change makes no
    // sound, leaves the input alone and does not alter the recorded last button.
    if (cGameManager* game = Main::GameManager.get(); game && game->IsTransitioning()) return;

    PlayButtonSound();
    if (cInputManager* input = Need(Main::InputManager, "InputManager")) input->ResetInput();
    // Running voice-over is cut off by a press, except on these two ids, where it plays on.
    if (m_Button != TITLE_BUILD_ENTER && m_Button != BUILD_LEAVE) {
        if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager")) audio->StopVO();
    }
    // Recorded before the action runs, so whatever the action opens already finds this button as
    // the last one. Two settings entries overwrite it again before showing their page.
    SetLastButton(ButtonName(m_Button));

    // The action may destroy this button, for example by closing its page. The weak handle is
    // taken beforehand and tested afterwards, so the handler is never given a dead object.
    engine::ObjectRef<cButton> self = this;
    // An id outside the enum's range, such as a stale value in stored data, runs no action but
    // still reaches the handler below.
    if (m_Button >= NOT_SET && m_Button < COUNT) PerformAction();
    if (self && Handler()) Handler()(*this);
}

// The two tables are tried in order and the first one that knows the id ends the search, so an id
// handled in both would only run its entry in the first.
void cButton::PerformAction() {
    if (m_Button == NOT_SET) {
        // The object's name goes into the log because the id is the part that is missing, and the
        // name is what helps to find the button in its scene.
        engine::Log::Error("Button not set! " + gameObject().name());
        return;
    }
    if (PerformTitleRaceSettingsAction()) return;
    if (PerformPopupAction()) return;
    // Ids without an action (FB_INVITE, NEWS_OK, NEWS_CLOSE, SHARE_CHARACTER_LEAVE,
    // QUALITY_SETTINGS_ENTER/LEAVE, ADS_NO_THANKS, ADS_WATCH_AD, ADS_REMOVE, REMOVE_ADS_BACK,
    // FREE_GIFT_ENTER/LEAVE, GAMEPLAY_PAUSE, SETTINGS_ANALYTICS, OPEN_RACE_CHEST,
    // UPGRADE_PROMPT_CLOSE/ACCEPT, the BUILD/CHEST/TITLE_FTUE_POPUP_ACCEPT ids,
    // DAILY_PLAY_COLLECT, PURCHASE_SUCCESS_CLOSE) end here; so do, until their pages are
    // built, the ids of the collection, store, seasonal-offer, cloud-save, age-gate and
    // edition pages.
}

// True means that the id belongs to this table, not that the action succeeded. Cases blocked by a
// check or a missing neighbour also return true, which keeps PerformAction from offering the id to
// the popup table.
bool cButton::PerformTitleRaceSettingsAction() {
    switch (m_Button) {
        // ---- title screen and race start ----
        case TITLE_SCREEN_PLAY:
            // The order matters: energy is checked first, and on failure the race type is not
            // looked at, so the player gets the energy popup or the race-type announcement but not
            // both. Whichever check fails has already opened its own page.
            if (!RaceEnergyCheck() || !RaceTypeGate()) return true;
            // Leaving the title for a race removes the tutorial hints there as long as the
            // new-jetski step is still open.
            if (!FTUEComplete(eFTUETypes::SELECT_NEW_JETSKI)) {
                if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->ClearFTUE();
            }
            TransitionTo(cGameManager::PREPARING_RACE, true);
            return true;
        case TITLE_NEXT_ISLAND:
        case TITLE_PREV_ISLAND: {
            cUIManager* ui = Need(Main::UIManager, "UIManager");
            // Stops before the island selection changes, so quick repeated presses cannot skip
            // islands while a page transition is still running.
            if (!ui || ui->IsTransitioning()) return true;
            const bool next = m_Button == TITLE_NEXT_ISLAND;
            if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager")) {
                if (next)
                    islands->MoveToNextTitleScreenIsland();
                else
                    islands->MoveToPreviousTitleScreenIsland();
            }
            // The camera move is optional: with no camera or no title animation, the island still
            // changes and the transition page still appears.
            if (cCamera* camera = Need(Main::Camera, "Camera")) {
                if (cCameraAnimations* animations = camera->m_TitleCameraAnimation.get()) {
                    if (next)
                        animations->PlayTitleTransitionRightOut();
                    else
                        animations->PlayTitleTransitionLeftOut();
                }
            }
            if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->TurnOffWorldCTAs();
            // Next pairs the right-out camera animation with the reverse transition page, previous
            // pairs left-out with the plain one. Swapping one of them alone would break the
            // pairing.
            Show(next ? cPage::TITLE_TRANSITION_REVERSE_SCREEN : cPage::TITLE_TRANSITION_SCREEN);
            return true;
        }
        case OPEN_INFINITE_MODE: {
            // Until this tutorial step is complete the press is swallowed without any message or
            // page.
            if (!FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02)) return true;
            cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen");
            if (!title) return true;
            title->isInfiniteMode = true;
            // Exactly one of the two play buttons should be visible, so this case and
            // OPEN_RACE_MODE set both objects, in opposite ways.
            if (engine::GameObject* g = title->m_InfiniteButtonGO.get()) g->SetActive(true);
            if (engine::GameObject* g = title->m_RaceButtonGO.get()) g->SetActive(false);
            // First visit only: the hint on the mode button is cleared before the one on the play
            // button appears, which leads the player on to the next press.
            if (!FTUEComplete(eFTUETypes::INFINITE_MODE_INTRODUCTION)) {
                title->ClearInfiniteModeButtonFTUEAndPlay();
                title->ShowPlayButtonFTUE();
            }
            title->SetPlayerButtonImage(true);
            return true;
        }
        // Mirror of OPEN_INFINITE_MODE without its tutorial gate, so going back to normal races is
        // possible at any time.
        case OPEN_RACE_MODE: {
            cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen");
            if (!title) return true;
            title->isInfiniteMode = false;
            if (engine::GameObject* g = title->m_InfiniteButtonGO.get()) g->SetActive(false);
            if (engine::GameObject* g = title->m_RaceButtonGO.get()) g->SetActive(true);
            title->SetPlayerButtonImage(false);
            return true;
        }
        // Works as a toggle, except on TAVI, where the popup is never opened: with that island
        // selected the press hides it whether or not it is showing. A missing record counts as
        // another island, so the toggle still works.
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
            // This only requests the video, naming the reward it is for. The race type is not
            // changed here.
            if (cAdvertsManager* adverts = Need(Main::AdvertsManager, "AdvertsManager"))
                adverts->ShowRewardedVideo(cAdvertsManager::VideoRewardItem::CHANGE_RACE_TYPE);
            return true;
        // Closing the announcement resumes the start that RaceTypeGate held back. Both play
        // buttons check energy before that gate, so it is not checked again. The game state tells
        // where the player came from: the title repeats the last steps of TITLE_SCREEN_PLAY,
        // anything else, including a missing game manager, is treated as the results page.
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
            // The reward is marked as consumed even if the page call fails, and the page closes
            // even if the manager is missing; neither step depends on the other.
            if (cDailyPlayManager* daily = Need(Main::DailyPlayManager, "DailyPlayManager")) daily->RewardConsumed();
            Hide(cPage::DAILY_BONUS_SCREEN);
            return true;

        // ---- race entry, pause and results ----
        case RACEENTRY_CANCEL:
            Hide(cPage::RACEENTRY_SCREEN);
            RaceLinks::RaceQuit(kWho);
            return true;
        case BOSSRACEENTRY_CANCEL:
            Hide(cPage::BOSSRACEENTRY_SCREEN);
            RaceLinks::RaceQuit(kWho);
            return true;
        case PAUSE_OPEN:
            RaceLinks::PauseGame(kWho);
            return true;
        case PAUSE_CLOSE:
            RaceLinks::ResumeGame(kWho);
            return true;
        case PAUSE_GIVE_UP: {
            // Giving up does not go through ResumeGame, so both audio pauses are lifted here: the
            // in-game sounds and the listener. This happens before the race is quit.
            if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager")) audio->PauseIngameSounds(false);
            engine::AudioListener::setPause(false);
            Hide(cPage::PAUSE_SCREEN);
            RaceLinks::RaceQuit(kWho);
            // The two modes are counted under separate keys, so a give-up in infinite mode leaves
            // the normal count unchanged.
            if (TitleIsInfiniteMode())
                CountPublisherEvent("speedgiveup", "SpeedMode", "N，点击极速模式放弃确认按钮次数===");
            else
                CountPublisherEvent("normalgiveup", "NormalMode", "N，点击联赛模式放弃确认按钮次数===");
            return true;
        }
        case REBIRTH_SCREENT_CLOSE: {
            cPopupManager* popups = Need(Main::PopupManager, "PopupManager");
            // The close is passed on only while the popup is really up. A late or stray press
            // would otherwise report a refused revival for a race that is not waiting for an
            // answer.
            if (!popups || !popups->IsPopupShown(cPopupManager::REBIRTH)) return true;
            popups->HidePopup(cPopupManager::REBIRTH);
            RaceLinks::Rebirth_Close(kWho);
            return true;
        }
        // The count goes up with each confirm press, whatever Rebirth_Confirm does with it, so it
        // measures presses and not completed revivals.
        case REBIRTH_CONFIRM:
            RaceLinks::Rebirth_Confirm(kWho);
            CountPublisherEvent("speedrevive", "SpeedMode", "N，点击极速模式复活按钮次数===");
            return true;
        case GAME_RESULTS_PLAY:
            if (!RaceEnergyCheck()) return true;
            // In infinite mode the case ends after hiding the leaderboard: the results page is not
            // hidden and no state change is requested here, and the race-type gate is not
            // consulted.
            if (TitleIsInfiniteMode()) {
                ForceHide(cPage::INFINITE_LEADER_BOARD_SCREEN);
                return true;
            }
            // The gate comes before the pages are hidden, so when the announcement opens, the
            // results stay underneath until RACE_TYPE_ANNOUNCEMENT_CLOSE hides them.
            if (!RaceTypeGate()) return true;
            Hide(cPage::RESULTS_SCREEN);
            ForceHide(cPage::LEADER_BOARD_SCREEN);
            StartNextRace();
            return true;
        // A retry asks for the timed transition without clean-up and leaves the hiding of pages to
        // others; neither the energy check nor the race-type gate runs on this path.
        case RESULTS_RETRY:
            TransitionTo(cGameManager::PREPARING_RACE, false);
            return true;
        case GAME_RESULTS_LEAVE:
        case RESULTS_CLOSE:
        case RESULTS_CONTINUE:
            // The results exits differ just in the state they enter next. The pages are taken down
            // first, so the new state does not start with the results still showing.
            LeaveResultsPage();
            Enter(cGameManager::TITLE_SCREEN);
            return true;
        case RESULTS_CHESTS_ENTER:
            LeaveResultsPage();
            Enter(cGameManager::CHESTS_SCREEN);
            return true;
        case RESULTS_BUILD_ENTER:
            LeaveResultsPage();
            // The boss bar is taken down before the build state, as ReturnToStatePage also does.
            // The other exits from the results leave it alone.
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
            // One lookup serves the whole group. An id must appear both in the case list above and
            // in the inner switch below to get its own action.
            cSettingsScreen* settings = Need(Main::SettingsScreen, "SettingsScreen");
            if (!settings) return true;
            switch (m_Button) {
                case TOGGLE_MUSIC: settings->ToggleMusic(); break;
                case TOGGLE_SFX:
                    settings->ToggleSound();
                    // ButtonPressed played its sound before the setting changed. Playing it again
                    // here means that switching sound on is confirmed by a sound under the new
                    // setting.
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
                // Covers SETTINGS_POLICY, E_PRIVACY and PRIVO. An id added to the outer list but
                // forgotten in this switch would also open the privacy policy.
                default: settings->ShowPrivacyPolicy(); break;
            }
            return true;
        }
        case TOGGLE_REPLAY_KIT: {
            if (!Brakken::BrakkenApp::IsReplayKitAvailable()) return true;
            Record* record = NeedRecord();
            if (!record) return true;
            const bool enabled = record->GetPlayerSetting(cSaveDataComponent_Player::PLAYER_HAS_ENABLED_REPLAYKIT);
            // A running recording is stopped before the setting is switched off; otherwise it
            // would go on while the setting says it is disabled.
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
            // The event marks the consent page as opened by hand from the settings, and it goes
            // out before the page is shown.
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
            // Both ids do the same: the action component found at or below this button carries the
            // behaviour and receives itself as argument. A button without one does nothing.
            if (cCountrySelectAction* action = GetComponentInChildren<cCountrySelectAction>(true))
                action->m_Action.Invoke(*action);
            return true;
        case SETTINGS_CHANGE_NAME:
            // ButtonPressed has just stored this button's name. It is overwritten before the page
            // is shown, so the order of these two calls matters. SETTINGS_ENTER_COUPON_CODE does
            // the same.
            SetLastButton(std::string());
            Show(cPage::NAME_ENTRY_POPUP_SCREEN);
            return true;
        case NAME_ENTRY_CLOSE:
        case NAME_ENTRY_CONFIRM:
        case NAME_ENTRY_TEXT:
            // The screen decides what its buttons do, including when to close, so no page is
            // hidden here.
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
            // News and the video gallery need a connection; offline, the player gets the
            // connection page instead of an empty view.
            if (VmSDK::isOnline()) {
                if (cAdvertsManager* adverts = Need(Main::AdvertsManager, "AdvertsManager")) adverts->ShowManualNews();
            } else {
                Show(cPage::INTERNET_CONNECTION_SCREEN);
            }
            return true;
        case VIDEO_GALLERY_SHOW:
            if (VmSDK::isOnline()) {
                cScreenEventHelper* helper = Need(Main::ScreenEventHelper, "ScreenEventHelper");
                // The gallery is told which page it was opened from. Without the helper the name
                // of NOT_SET is passed, so the gallery still opens.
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
            // The id goes along so that the helper can tell a shared result from a shared
            // character.
            if (cScreenShotHelper* screenshots = FindScreenShotHelper()) screenshots->TakeScreenshot(m_Button);
            return true;
        case QUIT_YES:
            // The Java call can throw. Catching it here lets the quit page close in that case too,
            // instead of the exception leaving the click handler. The activity moves to the
            // background and is not finished.
            try {
                Brakken::BrakkenApp_AndroidJava::GetCurrentActivity().Call<bool>("moveTaskToBack", true);
            } catch (const engine::JavaException& e) {
                engine::Log::Error(std::string("cButton: the game could not be sent to the background: ") + e.what());
            }
            Hide(cPage::QUIT_SCREEN);
            return true;
        case QUIT_NO:
            Hide(cPage::QUIT_SCREEN);
            // Staying in the game lifts the audio pause; QUIT_YES leaves it as it is.
            engine::AudioListener::setPause(false);
            return true;
        // False hands the id on to the popup table. A new case that ends without returning true
        // would fall into the next one.
        default:
            return false;
    }
}

// Second and last table. It keeps the contract of the first: true for a known id even if the popup
// or manager behind it is missing.
bool cButton::PerformPopupAction() {
    switch (m_Button) {
        case RATE_ME_SCREEN_OK:
        case RATE_ME_SCREEN_LATER:
        case RATE_ME_SCREEN_X_BUTTON:
        case RATE_ME_SCREEN_NEVER: {
            // The last branch stands for RATE_ME_SCREEN_NEVER, so an id added to the case list
            // above without its own branch would be reported as dont-like.
            const char* answer = m_Button == RATE_ME_SCREEN_OK        ? "rate-it"
                                 : m_Button == RATE_ME_SCREEN_LATER   ? "not-now"
                                 : m_Button == RATE_ME_SCREEN_X_BUTTON ? "x-button"
                                                                       : "dont-like";
            RateMeEvent(answer);
            // Never raises the stored show count to its maximum, while later and the x button
            // leave it untouched. The manager below cannot make this distinction, since it gets
            // the same refusal from all three.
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
            // The request is queued with the game manager and not made here, so this popup can
            // close first.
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
            // The timer starts before the popup is hidden, while the popup's chest is still the
            // one on display.
            if (cChestsScreen* chests = Need(Main::ChestsScreen, "ChestsScreen")) chests->StartChestTimer();
            HidePopup(cPopupManager::CHEST_INFO);
            return true;
        case NOT_ENOUGH_GEMS_CLOSE:
        case NOT_ENOUGH_GEMS_PURCHASE:
            // The popup object does its own closing, so unlike the cases above there is no
            // HidePopup here. The coin and energy popups follow the same pattern.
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

// ---------------------------------------------------------------- shared step sequences

void cButton::LeaveTitlePage() {
    if (Active(cPage::TITLE_SCREEN)) {
        Hide(cPage::TITLE_SCREEN);
        Hide(cPage::BOSS_BAR_SCREEN);
    } else {
        Hide(cPage::TITLE_FTUE_SCREEN);
    }
}

// Each mode has its own leaderboard beside the results, so the mode must still be the one just
// played when this is called; after a mode switch the wrong leaderboard would be hidden.
void cButton::LeaveResultsPage() {
    Hide(cPage::RESULTS_SCREEN);
    ForceHide(TitleIsInfiniteMode() ? cPage::INFINITE_LEADER_BOARD_SCREEN : cPage::LEADER_BOARD_SCREEN);
}

// Hides the pages without asking which one is showing, so callers need not know where in the title
// area the player is. The flag adds the school notice for callers that want it gone too.
void cButton::HideTitleAreaPages(bool alsoSchoolOpenNotice) {
    Hide(cPage::TITLE_SCREEN);
    Hide(cPage::BOSS_BAR_SCREEN);
    Hide(cPage::CHESTS_SCREEN);
    Hide(cPage::CHARACTER_SELECT_SCREEN);
    Hide(cPage::JETSKI_SELECT_SCREEN);
    if (alsoSchoolOpenNotice) Hide(cPage::SCHOOL_OPEN_NOTICE_SCREEN);
}

// Brings back the page that belongs to the current game state, for use after a page that covered
// it. The state itself is not restarted.
void cButton::ReturnToStatePage() {
    switch (GameState()) {
        case cGameManager::CHESTS_SCREEN:
            Show(cPage::CHESTS_SCREEN);
            break;
        case cGameManager::BUILD_SCREEN:
            // The build page is shown without the boss bar, so a bar left over from the title is
            // removed first.
            if (Active(cPage::BOSS_BAR_SCREEN)) Hide(cPage::BOSS_BAR_SCREEN);
            Show(cPage::BUILD_SCREEN);
            break;
        case cGameManager::CHARACTER_SELECT_DISPLAY:
            Show(cPage::CHARACTER_SELECT_SCREEN);
            break;
        case cGameManager::JETSKI_SELECT:
            Show(cPage::JETSKI_SELECT_SCREEN);
            break;
        // The title is the fallback for other states, and also for NONE when there is no game
        // manager. Both screens are refreshed before they are shown, so they do not appear with
        // old values.
        default:
            if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->Refresh();
            if (cBossBarScreen* bossBar = Need(Main::BossBarScreen, "BossBarScreen")) bossBar->Refresh();
            Show(cPage::TITLE_SCREEN);
            Show(cPage::BOSS_BAR_SCREEN);
            break;
    }
}

// Only tests the energy and does not spend it. On failure it opens the energy popup itself, so
// callers just stop.
bool cButton::RaceEnergyCheck() {
    Record* record = NeedRecord();
    // Without a player record the energy counts as 0, so the race is refused in both modes.
    const int energy = record ? record->Vitalitys() : 0;
    const bool infinite = TitleIsInfiniteMode();
    // Infinite mode needs at least 3, a normal race at least 1. With 2 left, a normal race passes
    // (2 >= 1) but infinite mode is refused (2 > 2 is false).
    const bool enough = infinite ? energy > 2 : energy >= 1;
    if (enough) return true;
    if (auto* popup = Need(Main::NotEnoughVitalitysPopup, "NotEnoughVitalitysPopup")) popup->Show();
    return false;
}

// True lets the race start. The announcement appears when the current race type has not been
// viewed yet, and false tells the caller to stop until it is closed. Nothing is marked as viewed
// here.
bool cButton::RaceTypeGate() {
    Record* record = NeedRecord();
    // A missing record lets the race through, the opposite of RaceEnergyCheck, because without it
    // there is no way to tell which type to announce.
    if (!record || record->HasRaceTypeBeenViewed(record->CurrentRaceType())) return true;
    Show(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN);
    return false;
}

// Reports entry to the store with two names: the page the player came from, and the entry point
// given by the caller. LastPage is read during the call, so call this before another page is
// recorded there.
void cButton::StorePageEnterEvent(std::string_view pageEntryName) {
    cScreenEventHelper* helper = Need(Main::ScreenEventHelper, "ScreenEventHelper");
    VmSDK::addEvent("screen-enter", "screen-iap", std::nullopt, cPage::PageName(helper ? helper->LastPage : cPage::NOT_SET),
                    std::nullopt, std::nullopt, std::string(pageEntryName), std::nullopt, std::nullopt, false);
}

// Counterpart of StorePageEnterEvent under the same screen name. It carries no page or entry name,
// so an exit can be matched to its entry only by order.
void cButton::StorePageExitEvent() {
    VmSDK::addEvent("screen-exit", "screen-iap", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, false);
}
