#include "progression/jetskis/cJetskiSelectScreen.h"

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "core/flow/cGameManager.h"
#include "core/flow/cOfferPageRotation.h"
#include "engine/objects/ComponentType.h"

void cJetskiSelectScreen::Awake() {
    Main::JetskiSelectScreen = this;
    Main::ClassInitialised(this);
}

void cJetskiSelectScreen::OnDisable() {
    // Not when the screen goes with its scene.
    if (IsDestroyRequested()) return;
    cGameManager* game = Main::GameManager.get();
    if (game && !game->IsDestroyRequested()) cOfferPageRotation::TryShowAfterJetskiSelect(*game);
}

void cJetskiSelectScreen::SelectButtonPressed() { ++m_nSelectButtonPresses; }
void cJetskiSelectScreen::UpgradeButtonPressed() { ++m_nUpgradeButtonPresses; }
void cJetskiSelectScreen::LeftButtonPressed() { ++m_nLeftButtonPresses; }
void cJetskiSelectScreen::RightButtonPressed() { ++m_nRightButtonPresses; }
void cJetskiSelectScreen::BuyButtonPressed() { ++m_nBuyButtonPresses; }

void cJetskiSelectScreen::CloseButtonPressed() {
    ++m_nCloseButtonPresses;
    PageCalls::Hide("cJetskiSelectScreen", cPage::JETSKI_SELECT_SCREEN);
}

JETRACE_COMPONENT(cJetskiSelectScreen)
