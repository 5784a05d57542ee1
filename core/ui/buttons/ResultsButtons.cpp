// The button actions of the results and chest reward pages.
#include "core/ui/buttons/ButtonSteps.h"

namespace {

using namespace ButtonSteps;

// Checks run in order: energy, mode, race type. A failed energy or race type check returns with
// the results page still up, so nothing is hidden until the next race can start.
void GameResultsPlay(cButton&) {
    if (!RaceEnergyCheck()) return;
    if (TitleIsInfiniteMode()) {
        // In infinite mode only the leader board is taken down here. The race type check and
        // StartNextRace belong to the other path.
        ForceHide(cPage::INFINITE_LEADER_BOARD_SCREEN);
        return;
    }
    if (!RaceTypeGate()) return;
    Hide(cPage::RESULTS_SCREEN);
    ForceHide(cPage::LEADER_BOARD_SCREEN);
    StartNextRace();
}

void ResultsRetry(cButton&) {
    TransitionTo(cGameManager::PREPARING_RACE, false);
}

// Serves the leave, close and continue buttons alike. As in the handlers below, the results page
// is left before the new state is entered.
void ResultsToTitle(cButton&) {
    LeaveResultsPage();
    Enter(cGameManager::TITLE_SCREEN);
}

void ResultsChestsEnter(cButton&) {
    LeaveResultsPage();
    Enter(cGameManager::CHESTS_SCREEN);
}

void ResultsBuildEnter(cButton&) {
    LeaveResultsPage();
    // The boss bar is a page of its own, so it is hidden separately before the build page comes
    // up.
    if (Active(cPage::BOSS_BAR_SCREEN)) Hide(cPage::BOSS_BAR_SCREEN);
    Enter(cGameManager::BUILD_SCREEN);
}

void ResultsToJetskiUpgradesEnter(cButton&) {
    LeaveResultsPage();
    Enter(cGameManager::JETSKI_SELECT);
}

// Returns to the results page, not to the title, so the player can still pick a next step there.
void ChestRewardClose(cButton&) {
    Hide(cPage::CHEST_REWARD_SCREEN);
    Show(cPage::RESULTS_SCREEN);
}

}  // namespace

void ButtonActions::AddResults(cButtonActions& actions) {
    actions.Add(cButton::GAME_RESULTS_PLAY, GameResultsPlay);
    actions.Add(cButton::RESULTS_RETRY, ResultsRetry);
    actions.Add(cButton::GAME_RESULTS_LEAVE, ResultsToTitle);
    actions.Add(cButton::RESULTS_CLOSE, ResultsToTitle);
    actions.Add(cButton::RESULTS_CONTINUE, ResultsToTitle);
    actions.Add(cButton::RESULTS_CHESTS_ENTER, ResultsChestsEnter);
    actions.Add(cButton::RESULTS_BUILD_ENTER, ResultsBuildEnter);
    actions.Add(cButton::RESULTS_TO_JETSKI_UPGRADES_ENTER, ResultsToJetskiUpgradesEnter);
    actions.Add(cButton::CHEST_REWARD_CLOSE, ChestRewardClose);
}
