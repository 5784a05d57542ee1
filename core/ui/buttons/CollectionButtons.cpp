// The button actions of the jetski, customisation, chest, build and character pages.
#include "core/ui/buttons/ButtonSteps.h"

namespace {

using namespace ButtonSteps;

// These lookups are template arguments for CallOn in the table below, so the neighbour is fetched
// at each press and not when the table is filled.
cJetskiSelectScreen* JetskiSelect() { return Need(Main::JetskiSelectScreen, "JetskiSelectScreen"); }
cIslandManager* Islands() { return Need(Main::IslandManager, "IslandManager"); }
cCharacterSelectScreen* CharacterSelect() { return Need(Main::CharacterSelectScreen, "CharacterSelectScreen"); }

void JetskiSelectEnter(cButton& b) {
    // Two buttons share this action, and only the title's upgrades button switches the
    // customisation scene on; JETSKI_SELECT_OPEN goes to the same state without touching it.
    if (b.m_Button == cButton::TITLE_TO_JETSKI_UPGRADES_ENTER) {
        if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager"))
            islands->SetCustomisationSceneEnabled(true);
    }
    LeaveTitlePage();
    Enter(cGameManager::JETSKI_SELECT);
}

void JetskiUpgradesLeave(cButton&) {
    Hide(cPage::JETSKI_SELECT_SCREEN);
    Enter(cGameManager::TITLE_SCREEN);
}

// Serves two buttons that differ only in where they lead: JETSKI_SELECT_CLOSE returns to the
// title, JETSKI_SELECT_TO_CHEST_SCREEN goes on to the chests. The page is not hidden here; the
// screen's CloseButtonPressed runs first, and the state changes even when that screen is not live.
void JetskiSelectClose(cButton& b) {
    if (cJetskiSelectScreen* jetskis = Need(Main::JetskiSelectScreen, "JetskiSelectScreen"))
        jetskis->CloseButtonPressed();
    Enter(b.m_Button == cButton::JETSKI_SELECT_CLOSE ? cGameManager::TITLE_SCREEN : cGameManager::CHESTS_SCREEN);
}

void CustomisationEnter(cButton&) {
    Hide(cPage::JETSKI_SELECT_SCREEN);
    Enter(cGameManager::JETSKI_CUSTOMISATION);
}

void CustomisationLeave(cButton&) {
    // Undoes the switch made in JetskiSelectEnter. CustomisationToJetski leaves the scene as it
    // is, because the player only moves back to the jetski page.
    if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager"))
        islands->SetCustomisationSceneEnabled(false);
    Hide(cPage::JETSKI_CUSTOMIZATION_SCREEN);
    Enter(cGameManager::TITLE_SCREEN);
}

void CustomisationToJetski(cButton&) {
    Hide(cPage::JETSKI_CUSTOMIZATION_SCREEN);
    Enter(cGameManager::JETSKI_SELECT);
}

void JetskiFtuePopupAccept(cButton&) {
    // This path leaves for the race directly from the jetski page, so it has to switch the
    // customisation scene off itself, as CustomisationLeave does on the way to the title.
    if (cIslandManager* islands = Need(Main::IslandManager, "IslandManager"))
        islands->SetCustomisationSceneEnabled(false);
    Hide(cPage::JETSKI_FTUE_POPUP_SCREEN);
    Hide(cPage::JETSKI_SELECT_SCREEN);
    // Uses the transition with clean-up whatever the random-island setting says, whereas
    // StartNextRace chooses by that setting.
    TransitionTo(cGameManager::PREPARING_RACE, true);
}

void ChestsScreenEnter(cButton&) {
    LeaveTitlePage();
    Enter(cGameManager::CHESTS_SCREEN);
}

// The chests screen is asked before anything is hidden, so a refusal from TryExitScreen leaves
// both the page and the game state unchanged.
void ChestsScreenLeave(cButton&) {
    // Without a chests screen nothing holds the player on the page.
    if (cChestsScreen* chests = Need(Main::ChestsScreen, "ChestsScreen"); chests && !chests->TryExitScreen())
        return;
    Hide(cPage::CHESTS_SCREEN);
    Enter(cGameManager::TITLE_SCREEN);
}

// Hides both title variants without testing which one is open. Unlike LeaveTitlePage, it does not
// hide the boss bar.
void TitleBuildEnter(cButton&) {
    Hide(cPage::TITLE_SCREEN);
    Hide(cPage::TITLE_FTUE_SCREEN);
    Enter(cGameManager::BUILD_SCREEN);
}

void BuildLeave(cButton&) {
    Hide(cPage::BUILD_SCREEN);
    Enter(cGameManager::TITLE_SCREEN);
}

void CharacterSelectEnter(cButton&) {
    // The state is entered before the title pages are hidden, the reverse of the other enter
    // actions here. Keep this in mind when changing what the state's entry does with pages.
    Enter(cGameManager::CHARACTER_SELECT_DISPLAY);
    Hide(cPage::TITLE_SCREEN);
    Hide(cPage::BOSS_BAR_SCREEN);
}

}  // namespace

// Fills the dispatcher's table with one action for each button id. An action registered under two
// ids, such as JetskiSelectEnter or JetskiSelectClose, reads m_Button to tell them apart, so a
// further id added to it takes the branch for "not the tested button".
void ButtonActions::AddCollection(cButtonActions& actions) {
    actions.Add(cButton::TITLE_TO_JETSKI_UPGRADES_ENTER, JetskiSelectEnter);
    actions.Add(cButton::JETSKI_SELECT_OPEN, JetskiSelectEnter);
    actions.Add(cButton::JETSKI_UPGRADES_LEAVE, JetskiUpgradesLeave);
    actions.Add(cButton::JETSKI_UPGRADES_INFO_POPUP_LEAVE, HideAction<cPage::JETSKI_POPUP_SCREEN>);
    actions.Add(cButton::JETSKI_SELECT_CLOSE, JetskiSelectClose);
    actions.Add(cButton::JETSKI_SELECT_TO_CHEST_SCREEN, JetskiSelectClose);
    actions.Add(cButton::JETSKI_SELECT_SELECT, CallOn<JetskiSelect, &cJetskiSelectScreen::SelectButtonPressed>);
    actions.Add(cButton::JETSKI_SELECT_UPGRADE, CallOn<JetskiSelect, &cJetskiSelectScreen::UpgradeButtonPressed>);
    actions.Add(cButton::JETSKI_SELECT_LEFT, CallOn<JetskiSelect, &cJetskiSelectScreen::LeftButtonPressed>);
    actions.Add(cButton::JETSKI_SELECT_RIGHT, CallOn<JetskiSelect, &cJetskiSelectScreen::RightButtonPressed>);
    actions.Add(cButton::JETSKI_SELECT_BUY, CallOn<JetskiSelect, &cJetskiSelectScreen::BuyButtonPressed>);
    actions.Add(cButton::CUSTOMISATION_ENTER, CustomisationEnter);
    actions.Add(cButton::CUSTOMISATION_LEAVE, CustomisationLeave);
    actions.Add(cButton::CUSTOMISATION_TO_JETSKI, CustomisationToJetski);
    actions.Add(cButton::JETSKI_FTUE_POPUP_ACCEPT, JetskiFtuePopupAccept);
    actions.Add(cButton::CHESTS_SCREEN_ENTER, ChestsScreenEnter);
    actions.Add(cButton::CHESTS_SCREEN_LEAVE, ChestsScreenLeave);
    // Only starts the rewarded video; the upgrade itself is not made in this action.
    actions.Add(cButton::UPGRADE_CHEST, VideoAction<Reward::CHEST_UPGRADE>);
    actions.Add(cButton::TITLE_BUILD_ENTER, TitleBuildEnter);
    actions.Add(cButton::BUILD_LEAVE, BuildLeave);
    // The three purchase attempts go straight to the island manager, with no check of price or
    // funds here. When it is not live, the press is reported and has no other effect.
    actions.Add(cButton::BUILD_BUY_HOUSE, CallOn<Islands, &cIslandManager::TryPurchaseHouseUpgrade>);
    actions.Add(cButton::BUILD_BUY_PROPS, CallOn<Islands, &cIslandManager::TryPurchasePropsUpgrade>);
    actions.Add(cButton::BUY_ISLAND, CallOn<Islands, &cIslandManager::TryPurchaseIsland>);
    actions.Add(cButton::BUILD_HOUSE_WITH_VIDEO, VideoAction<Reward::VIDEO_BUILD_HOUSE>);
    actions.Add(cButton::BUILD_PROPS_WITH_VIDEO, VideoAction<Reward::VIDEO_BUILD_PROPS>);
    actions.Add(cButton::CHARACTER_SELECT_ENTER, CharacterSelectEnter);
    actions.Add(cButton::CHARACTER_SELECT_LEAVE, CallOn<CharacterSelect, &cCharacterSelectScreen::Close>);
    actions.Add(cButton::CHARACTER_SELECT_LEFT, CallOn<CharacterSelect, &cCharacterSelectScreen::MoveLeft>);
    actions.Add(cButton::CHARACTER_SELECT_RIGHT, CallOn<CharacterSelect, &cCharacterSelectScreen::MoveRight>);
    actions.Add(cButton::CHARACTER_SELECT, CallOn<CharacterSelect, &cCharacterSelectScreen::OnCharacterSelected>);
    actions.Add(cButton::CHARACTER_SELECT_UNLOCK, CallOn<CharacterSelect, &cCharacterSelectScreen::OnCharacterUnlock>);
    // Despite its id, this button buys nothing by itself: it only shows a chest page, and the
    // character page is not hidden.
    actions.Add(cButton::CHARACTER_SELECT_PURCHASE, ShowAction<cPage::NEW_YEAR_BORUN_CHEST_SCREEN>);
}
