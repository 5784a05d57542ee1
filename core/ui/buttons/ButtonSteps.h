#pragma once
// What the button actions share: the neighbours they reach (through Main, each reported once per
// call when it is not live), the pages they show and hide, and the step sequences that several
// pages' buttons run. Used by the files of core/ui/buttons/, one per page, which add their actions
// to the dispatcher's table (cButtonActions).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
#include "data/save/cClearUserDataSecondScreen.h"
#include "data/cloud/cCloudSaveDataManager.h"
#include "data/save/cSaveDataComponent_Stats.h"
#include "data/save/cSaveDataManager.h"
#include "core/flow/GameQueries.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/Application.h"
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
#include "platform/framework/BrakkenApp.h"
#include "platform/framework/BrakkenApp_AndroidJava.h"
#include "platform/sdk/VmSDK.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/framework/cAgeGateScreen.h"
#include "platform/framework/cIBAProviderConsentAction.h"
#include "platform/framework/cRateMeManager.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "platform/sdk/cScreenShotHelper.h"
#include "platform/notifications/cUserNotificationManager.h"
#include "presentation/audio/cAudioManager.h"
#include "presentation/hud/cBossBarScreen.h"
#include "presentation/camera/cCamera.h"
#include "presentation/camera/cCameraAnimations.h"
#include "presentation/hud/cSchoolOpenNoticeScreen.h"
#include "progression/characters/cCharacterSelectScreen.h"
#include "progression/chests/cChestData.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/chests/cChristmasChestScreen.h"
#include "progression/settings/cCouponEntryScreen.h"
#include "progression/title/cDailyPlayManager.h"
#include "progression/store/cFreshmanScreen.h"
#include "progression/store/cIAPHelper.h"
#include "progression/islands/cIslandManager.h"
#include "progression/jetskis/cJetskiSelectScreen.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cNationaldayChestScreen.h"
#include "progression/chests/cNewYearJetskiChestScreen.h"
#include "progression/store/cNotEnoughCoinsPopup.h"
#include "progression/store/cNotEnoughGemsPopup.h"
#include "progression/store/cNotEnoughVitalitysPopup.h"
#include "progression/settings/cSettingsScreen.h"
#include "progression/store/cShopScreen.h"
#include "progression/title/cTitleScreen.h"
#include "publisher/channel/AndroidManager.h"
#include "publisher/common/TessarGameCommonMain.h"
#include "publisher/plugin/TessarPluginManage.h"
#include "publisher/common/TessarSingleton.h"
#include "publisher/common/TessarUserPrefs.h"
#include "race/cRaceManager.h"
#include "social/profile/cCountrySelectAction.h"
#include "social/profile/cNameEntryScreen.h"
#include "social/players/cNativeSocial.h"
#include "core/ui/cButton.h"
#include "core/ui/cButtonActions.h"

namespace ButtonSteps {

using Enums::eChestSlot;
using Enums::eChestType;
using Enums::eFTUETypes;
using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using Reward = cAdvertsManager::VideoRewardItem;
using Settings = cSaveDataComponent_Player;

// The name under which missing neighbours are reported.
inline constexpr const char* kWho = "cButton";

template <class T>
T* Need(const engine::ObjectRef<T>& ref, const char* neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}
template <class T>
T* Need(const std::shared_ptr<T>& ref, const char* neighbour) {
    return LiveCheck::Need(ref, kWho, neighbour);
}

Record* NeedRecord();
using GameQueries::FTUEComplete;
using GameQueries::TitleIsInfiniteMode;
bool RandomRaceIsland();

// ---- pages and states ----
void Show(cPage::ePage page);
void Hide(cPage::ePage page);
void ForceHide(cPage::ePage page);
bool Active(cPage::ePage page);
void HideIfActive(cPage::ePage page);
void Enter(cGameManager::eState state);
void TransitionTo(cGameManager::eState state, bool cleanup);
cGameManager::eState GameState();
// Writes the game state field alone: the state's entry actions do not run.
void SetStateField(cGameManager::eState state);
void HidePopup(cPopupManager::ePopup popup);

// ---- sounds, analytics and neighbours ----
void PlayButtonSound();
void SetLastButton(const std::string& name);
// To the race from the results or the race-type announcement: through the timed transition
// (with clean-up) when race islands are drawn at random, else at once.
void StartNextRace();
// The publisher counters of giving up and reviving: stored, reported and logged.
void CountPublisherEvent(const char* key, const char* group, const char* logLine);
void RateMeEvent(const char* answer);
void Video(cAdvertsManager::VideoRewardItem reward);
// The record saved locally and to the cloud.
void SaveAndSync();
bool PlayerSetting(const Record& record, cSaveDataComponent_Player::ePlayerSettings setting);
void DataDeletionEvent(const char* p1);
// The share screenshot helper on the UI manager's camera.
cScreenShotHelper* FindScreenShotHelper();

// The first component of that type on an object active in the hierarchy, in the loaded scenes.
template <class T>
T* FindActiveInScene() {
    engine::World& world = engine::World::Get();
    for (engine::Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

// An action that calls one operation of a neighbour. `Neighbour` gives the neighbour (null, after
// its report, when it is not live):
//   actions.Add(cButton::TOGGLE_MUSIC, CallOn<Settings, &cSettingsScreen::ToggleMusic>);
template <auto Neighbour, auto Operation>
void CallOn(cButton&) {
    if (auto* neighbour = Neighbour()) (neighbour->*Operation)();
}

// Actions that show, hide or (when it is shown) hide one page, or start one rewarded video.
template <cPage::ePage page>
void ShowAction(cButton&) {
    Show(page);
}
template <cPage::ePage page>
void HideAction(cButton&) {
    Hide(page);
}
template <cPage::ePage page>
void HideIfActiveAction(cButton&) {
    HideIfActive(page);
}
template <cAdvertsManager::VideoRewardItem reward>
void VideoAction(cButton&) {
    Video(reward);
}

// ---- step sequences of several pages ----
// Hides the title page and the boss bar (or the tutorial title page).
void LeaveTitlePage();
// Hides the results page and its leaderboard.
void LeaveResultsPage();
// Hides the title, boss bar, chests, character and jetski pages (and the school-opening notice
// after them when asked).
void HideTitleAreaPages(bool alsoSchoolOpenNotice);
// Shows the page of the game manager's current state.
void ReturnToStatePage();
// False (and the not-enough-vitality popup) when the energy does not cover the next race.
bool RaceEnergyCheck();
// False (and the race-type announcement) when the current race type was not viewed yet.
bool RaceTypeGate();
// The shop-style page entry and exit analytics events.
void StorePageEnterEvent(std::string_view pageEntryName);
void StorePageExitEvent();
// Loads the game scene "Main" again, at the end of the current frame (at the end of the next
// frame when called outside one), so that the pressed button and its page outlive the press.
void ReloadGameScene();

}  // namespace ButtonSteps
