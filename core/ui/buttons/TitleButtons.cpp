// The button actions of the title page and the race start.
#include "core/ui/buttons/ButtonSteps.h"

namespace {

using namespace ButtonSteps;

// The checks run from left to right: RaceTypeGate is not called when RaceEnergyCheck fails, and
// either failure ends the press before the title or the game state is touched.
void TitleScreenPlay(cButton&) {
    if (!RaceEnergyCheck() || !RaceTypeGate()) return;
    if (!FTUEComplete(eFTUETypes::SELECT_NEW_JETSKI)) {
        if (cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen")) title->ClearFTUE();
    }
    TransitionTo(cGameManager::PREPARING_RACE, true);
}

// Serves both arrows, with the direction taken from the id. TITLE_NEXT_ISLAND moves to the next
// island, plays the right-out camera animation and shows the reverse transition page;
// TITLE_PREV_ISLAND moves back, plays left-out and shows the plain one.
void SwitchTitleIsland(cButton& b) {
    cUIManager* ui = Need(Main::UIManager, "UIManager");
    // A press while pages are moving is ignored; otherwise quick presses would move the island on
    // again before the running transition has ended.
    if (!ui || ui->IsTransitioning()) return;
    const bool next = b.m_Button == cButton::TITLE_NEXT_ISLAND;
    if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager")) {
        if (next)
            islands->MoveToNextTitleScreenIsland();
        else
            islands->MoveToPreviousTitleScreenIsland();
    }
    // Each manager is looked up by itself, so a missing camera or animation skips only that step
    // and the transition page is still shown.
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
}

void OpenInfiniteMode(cButton&) {
    if (!FTUEComplete(eFTUETypes::COMPETITIVE_RACING_02)) return;
    cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen");
    if (!title) return;
    // The flag, the two button objects and the play button's image describe one mode and have to
    // change together. OpenRaceMode sets the same four the other way round.
    title->isInfiniteMode = true;
    if (engine::GameObject* g = title->m_InfiniteButtonGO.get()) g->SetActive(true);
    if (engine::GameObject* g = title->m_RaceButtonGO.get()) g->SetActive(false);
    // Repeats on each opening until the introduction is recorded as complete.
    if (!FTUEComplete(eFTUETypes::INFINITE_MODE_INTRODUCTION)) {
        title->ClearInfiniteModeButtonFTUEAndPlay();
        title->ShowPlayButtonFTUE();
    }
    title->SetPlayerButtonImage(true);
}

// Unlike OpenInfiniteMode this waits for no tutorial step, so the way back to race mode is not
// blocked by one.
void OpenRaceMode(cButton&) {
    cTitleScreen* title = Need(Main::TitleScreen, "TitleScreen");
    if (!title) return;
    title->isInfiniteMode = false;
    if (engine::GameObject* g = title->m_InfiniteButtonGO.get()) g->SetActive(false);
    if (engine::GameObject* g = title->m_RaceButtonGO.get()) g->SetActive(true);
    title->SetPlayerButtonImage(false);
}

// Toggles the pop-up, except on the TAVI island, where a press can only hide it. Without a record
// the island is unknown and the plain toggle applies.
void BossBar(cButton&) {
    Record* record = Main::SaveDataPlayer();
    const bool tavi = record && record->TitleIslandSelected() == Enums::eIsland::TAVI;
    if (Active(cPage::BOSS_BAR_POP_UP_SCREEN) || tavi)
        Hide(cPage::BOSS_BAR_POP_UP_SCREEN);
    else
        Show(cPage::BOSS_BAR_POP_UP_SCREEN);
}

// Only starts the video; the race type is not changed here, but is named as the reward to hand
// out.
void ChangeRaceType(cButton&) {
    if (cAdvertsManager* adverts = Need(Main::AdvertsManager, "AdvertsManager"))
        adverts->ShowRewardedVideo(cAdvertsManager::VideoRewardItem::CHANGE_RACE_TYPE);
}

void RaceTypeAnnouncementClose(cButton&) {
    Hide(cPage::RACE_TYPE_ANNOUNCEMENT_SCREEN);
    // The announcement can close in two situations. On the title it leads into the race
    // preparation like TitleScreenPlay, but without calling RaceEnergyCheck or RaceTypeGate here.
    // In any other state the results and leader board are cleared away first and the next race
    // starts.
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
}

void VitalityScreenEnter(cButton&) {
    if (auto* popup = Need(Main::NotEnoughVitalitysPopup, "NotEnoughVitalitysPopup")) popup->Show();
}

// The reward is marked as consumed before the page goes; the page is hidden even when the manager
// is missing.
void DailyPlayOk(cButton&) {
    if (cDailyPlayManager* daily = Need(Main::DailyPlayManager, "DailyPlayManager")) daily->RewardConsumed();
    Hide(cPage::DAILY_BONUS_SCREEN);
}

}  // namespace

// Buttons that only show or hide one page use the ShowAction and HideAction templates and need no
// function above. An id that several buttons' logic depends on, such as the island arrows, is
// entered once for each button with the shared function.
void ButtonActions::AddTitle(cButtonActions& actions) {
    actions.Add(cButton::TITLE_SCREEN_PLAY, TitleScreenPlay);
    actions.Add(cButton::TITLE_NEXT_ISLAND, SwitchTitleIsland);
    actions.Add(cButton::TITLE_PREV_ISLAND, SwitchTitleIsland);
    actions.Add(cButton::OPEN_INFINITE_MODE, OpenInfiniteMode);
    actions.Add(cButton::OPEN_RACE_MODE, OpenRaceMode);
    actions.Add(cButton::BOSS_BAR, BossBar);
    actions.Add(cButton::RACE_TYPE_BUTTON, ShowAction<cPage::RACE_TYPE_POP_UP_SCREEN>);
    actions.Add(cButton::RACE_TYPE_SCREEN_X_BUTTON, HideAction<cPage::RACE_TYPE_POP_UP_SCREEN>);
    actions.Add(cButton::CHANGE_RACE_TYPE, ChangeRaceType);
    actions.Add(cButton::RACE_TYPE_ANNOUNCEMENT_CLOSE, RaceTypeAnnouncementClose);
    actions.Add(cButton::WHATS_NEW_CLOSE, HideAction<cPage::WHATS_NEW_SCREEN>);
    actions.Add(cButton::VITALITY_SCREEN_ENTER, VitalityScreenEnter);
    actions.Add(cButton::TITLE_DEBUG_MENU, ShowAction<cPage::DEBUG_SCREEN>);
    actions.Add(cButton::DAILY_PLAY_OK, DailyPlayOk);
}
