#include "progression/islands/cIslandUpgradesScreen.h"

#include "core/ui/PageCalls.h"

void cIslandUpgradesScreen::ShowFTUE() {
    m_bFTUEShown = true;
    PageCalls::Show("cIslandUpgradesScreen", cPage::BOSS_BAR_SCREEN);
}

void cIslandUpgradesScreen::CloseIfCannotUpgrade() { m_bCurrentlyUpgrading = false; }
