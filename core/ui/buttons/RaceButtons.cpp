// The button actions of the race entry, pause and revive pages.
#include "core/ui/buttons/ButtonSteps.h"

namespace {

using namespace ButtonSteps;

// The page is hidden first and without conditions, so the player can leave it even when there is
// no race manager to quit the race.
void RaceEntryCancel(cButton&) {
    Hide(cPage::RACEENTRY_SCREEN);
    if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->RaceQuit();
}

void BossRaceEntryCancel(cButton&) {
    Hide(cPage::BOSSRACEENTRY_SCREEN);
    if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->RaceQuit();
}

// Only asks the race manager to pause; this handler shows no page itself.
void PauseOpen(cButton&) {
    if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->PauseGame();
}

void PauseClose(cButton&) {
    if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->ResumeGame();
}

void PauseGiveUp(cButton&) {
    // Giving up does not go through ResumeGame, so the sound pauses are lifted here, both for the
    // in-game sounds and for the listener. Without this the pause could carry on after the race.
    if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager")) audio->PauseIngameSounds(false);
    engine::AudioListener::setPause(false);
    Hide(cPage::PAUSE_SCREEN);
    if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->RaceQuit();
    if (TitleIsInfiniteMode())
        CountPublisherEvent("speedgiveup", "SpeedMode", "N，点击极速模式放弃确认按钮次数===");
    else
        CountPublisherEvent("normalgiveup", "NormalMode", "N，点击联赛模式放弃确认按钮次数===");
}

void RebirthScreenClose(cButton&) {
    cPopupManager* popups = Need(Main::PopupManager, "PopupManager");
    // Rebirth_Close runs only if the popup was really up, so a second press after it has been
    // hidden does not close the revive offer twice.
    if (!popups || !popups->IsPopupShown(cPopupManager::REBIRTH)) return;
    popups->HidePopup(cPopupManager::REBIRTH);
    if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->Rebirth_Close();
}

void RebirthConfirm(cButton&) {
    if (cRaceManager* race = Need(Main::RaceManager, "RaceManager")) race->Rebirth_Confirm();
    // The press is counted even if no race manager was there to carry out the revive.
    CountPublisherEvent("speedrevive", "SpeedMode", "N，点击极速模式复活按钮次数===");
}

}  // namespace

void ButtonActions::AddRace(cButtonActions& actions) {
    actions.Add(cButton::RACEENTRY_CANCEL, RaceEntryCancel);
    actions.Add(cButton::BOSSRACEENTRY_CANCEL, BossRaceEntryCancel);
    actions.Add(cButton::PAUSE_OPEN, PauseOpen);
    actions.Add(cButton::PAUSE_CLOSE, PauseClose);
    actions.Add(cButton::PAUSE_GIVE_UP, PauseGiveUp);
    actions.Add(cButton::REBIRTH_SCREENT_CLOSE, RebirthScreenClose);
    actions.Add(cButton::REBIRTH_CONFIRM, RebirthConfirm);
}
