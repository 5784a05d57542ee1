/*
 * Waits for one press, then leads from the leaderboard to the chest won there. The guards in
 * Update return early, so the pages are hidden only once a chest is known to be in the slot.
 */
#include "social/leagues/cLeaderboardTapToContinue.h"

#include "core/Main.h"
#include "core/input/cInputManager.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "progression/chests/cChestsScreen.h"
#include "progression/title/cTitleScreen.h"

using Enums::eChestSlot;

void cLeaderboardTapToContinue::Update() {
    const cInputManager* input = Main::InputManager.get();
    if (!input || !input->IsPressed(true)) return;
    ++m_nTaps;
    // Switched off before the chest check, so the press is used up even when the slot is empty and
    // the pages stay as they are.
    SetEnabled(false);
    const auto* record = Main::SaveDataPlayer();
    if (!record || record->GetChestTypeFromSlot(eChestSlot::SLOT_LEADERBOARD) == Enums::eChestType::NOT_SET) return;
    if (cUIManager* ui = Main::UIManager.get()) {
        const cTitleScreen* title = Main::TitleScreen.get();
        ui->HidePage(cPage::RESULTS_SCREEN);
        ui->HidePage(title && title->isInfiniteMode ? cPage::INFINITE_LEADER_BOARD_SCREEN : cPage::LEADER_BOARD_SCREEN);
        ui->HidePage(cPage::INFINITE_LEADER_BOARD_SCREEN);
    }
    if (cChestsScreen* chests = Main::ChestsScreen.get()) chests->OpenChest(eChestSlot::SLOT_LEADERBOARD, Enums::eChestSource::FREE);
}

JETRACE_COMPONENT(cLeaderboardTapToContinue)
