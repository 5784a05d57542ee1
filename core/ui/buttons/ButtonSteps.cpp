/*
 * Implements the steps that page buttons have in common: reaching a neighbour through Main,
 * showing and hiding pages, changing the game state and sending analytics. The small wrappers deal
 * with a neighbour that is not live by reporting it and carrying on, and the longer sequences are
 * built from them. RaceEnergyCheck and RaceTypeGate act as gates: on false they have already
 * called for their popup or page, so the caller only has to stop. The only values kept between
 * calls are the publisher counters in the stored preferences.
 */
#include "core/ui/buttons/ButtonSteps.h"

namespace ButtonSteps {

Record* NeedRecord() { return GameQueries::NeedRecord(kWho); }

bool RandomRaceIsland() { return cTweakablesManager::RegisteredOrDefaults().m_bRandomRaceIsland; }

void Show(cPage::ePage page) { PageCalls::Show(kWho, page); }
void Hide(cPage::ePage page) { PageCalls::Hide(kWho, page); }
void ForceHide(cPage::ePage page) { PageCalls::ForceHide(kWho, page); }
bool Active(cPage::ePage page) { return PageCalls::Active(kWho, page); }
// Calls StartState directly; TransitionTo instead hands the change to TransitionToState together
// with a clean-up choice.
void Enter(cGameManager::eState state) {
    if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->StartState(state);
}
void TransitionTo(cGameManager::eState state, bool cleanup) {
    if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->TransitionToState(state, cleanup);
}
cGameManager::eState GameState() {
    cGameManager* game = Need(Main::GameManager, "GameManager");
    // NONE stands in when no game manager is live, which sends ReturnToStatePage to its default
    // branch, the title page.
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

void StartNextRace() {
    if (RandomRaceIsland())
        TransitionTo(cGameManager::PREPARING_RACE, true);
    else
        Enter(cGameManager::PREPARING_RACE);
}

void CountPublisherEvent(const char* key, const char* group, const char* logLine) {
    // A key that was never stored reads as 0, so the first event reports 1; a stored 4 is reported
    // and saved as 5.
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

void SetStateField(cGameManager::eState state) {
    if (cGameManager* game = Need(Main::GameManager, "GameManager")) game->m_State = state;
}

void Video(cAdvertsManager::VideoRewardItem reward) {
    if (cAdvertsManager* adverts = Need(Main::AdvertsManager, "AdvertsManager")) adverts->ShowRewardedVideo(reward);
}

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

cScreenShotHelper* FindScreenShotHelper() {
    cUIManager* ui = Need(Main::UIManager, "UIManager");
    // Passing true includes inactive objects, so the helper is found even while its object is
    // switched off.
    return ui ? ui->GetComponentInChildren<cScreenShotHelper>(true) : nullptr;
}

void LeaveTitlePage() {
    // The title page's own visibility decides which variant is open: when it is not active, the
    // tutorial page is hidden instead and the boss bar is left alone.
    if (Active(cPage::TITLE_SCREEN)) {
        Hide(cPage::TITLE_SCREEN);
        Hide(cPage::BOSS_BAR_SCREEN);
    } else {
        Hide(cPage::TITLE_FTUE_SCREEN);
    }
}

void LeaveResultsPage() {
    Hide(cPage::RESULTS_SCREEN);
    ForceHide(TitleIsInfiniteMode() ? cPage::INFINITE_LEADER_BOARD_SCREEN : cPage::LEADER_BOARD_SCREEN);
}

void HideTitleAreaPages(bool alsoSchoolOpenNotice) {
    Hide(cPage::TITLE_SCREEN);
    Hide(cPage::BOSS_BAR_SCREEN);
    Hide(cPage::CHESTS_SCREEN);
    Hide(cPage::CHARACTER_SELECT_SCREEN);
    Hide(cPage::JETSKI_SELECT_SCREEN);
    if (alsoSchoolOpenNotice) Hide(cPage::SCHOOL_OPEN_NOTICE_SCREEN);
}

void ReturnToStatePage() {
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
        // States without a case above land here, NONE included. Both screens are refreshed before
        // their pages are shown, and the pages are asked for even when a screen is not live to
        // refresh.
        default:
            if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->Refresh();
            if (cBossBarScreen* bossBar = Need(Main::BossBarScreen, "BossBarScreen")) bossBar->Refresh();
            Show(cPage::TITLE_SCREEN);
            Show(cPage::BOSS_BAR_SCREEN);
            break;
    }
}

bool RaceEnergyCheck() {
    Record* record = NeedRecord();
    // A missing record counts as 0 energy, so the race is refused. Nothing is spent here; this is
    // only a check.
    const int energy = record ? record->Vitalitys() : 0;
    const bool infinite = TitleIsInfiniteMode();
    // Infinite mode needs at least 3, a normal race at least 1: with 2 left, the normal race
    // passes and the infinite one is refused.
    const bool enough = infinite ? energy > 2 : energy >= 1;
    if (enough) return true;
    if (auto* popup = Need(Main::NotEnoughVitalitysPopup, "NotEnoughVitalitysPopup")) popup->Show();
    return false;
}

bool RaceTypeGate() {
    Record* record = NeedRecord();
    // Without a record the player passes, the opposite of RaceEnergyCheck. The gate does not mark
    // the race type as viewed itself.
    if (!record || record->HasRaceTypeBeenViewed(record->CurrentRaceType())) return true;
    Show(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN);
    return false;
}

void StorePageEnterEvent(std::string_view pageEntryName) {
    cScreenEventHelper* helper = Need(Main::ScreenEventHelper, "ScreenEventHelper");
    VmSDK::addEvent("screen-enter", "screen-iap", std::nullopt, cPage::PageName(helper ? helper->LastPage : cPage::NOT_SET),
                    std::nullopt, std::nullopt, std::string(pageEntryName), std::nullopt, std::nullopt, false);
}

void StorePageExitEvent() {
    VmSDK::addEvent("screen-exit", "screen-iap", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, std::nullopt, false);
}

void ReloadGameScene() {
    static constexpr const char* kGameScene = "Main";
    engine::World& world = engine::World::Get();
    if (world.InFrame()) {
        // Replaced at the end of this frame, after the press has returned.
        if (!world.LoadScene(kGameScene)) engine::Log::Error("cButton: the game scene could not be loaded again");
        return;
    }
    // AddHook returns the hook's id only after the callback has been built, so both share an int
    // that is filled in afterwards. The callback removes its hook before loading; otherwise it
    // would load the scene again at the end of later frames.
    auto token = std::make_shared<int>(0);
    *token = world.AddHook(engine::FramePhase::EndOfFrame, [token] {
        engine::World& w = engine::World::Get();
        w.RemoveHook(*token);
        if (!w.LoadScene(kGameScene)) engine::Log::Error("cButton: the game scene could not be loaded again");
    });
}

}  // namespace ButtonSteps
