/*
 * Registers the chests page in Main and moves chests on from it. A waiting chest goes to the main
 * slot through the player record, and an opened chest is handed to the metagame manager before the
 * celebration page takes over.
 */
#include "progression/cChestsScreen.h"

#include "core/Main.h"
#include "core/PageCalls.h"
#include "progression/cMetagameManager.h"
#include "data/cSaveDataManager.h"
#include "data/cSaveDataPlayer.h"
#include "engine/ComponentType.h"

void cChestsScreen::Awake() {
    Main::ChestsScreen = this;
    Main::ClassInitialised(this);
}

void cChestsScreen::StartChestTimer() {
    using Enums::eChestSlot;
    using Enums::eChestType;
    auto* record = Main::SaveDataPlayer();
    if (!record || m_PreviewSlot == eChestSlot::NOT_AVAILABLE) return;
    const eChestType chest = record->GetChestTypeFromSlot(m_PreviewSlot);
    // Nothing moves when the previewed slot is empty or the main slot is taken, so a chest in
    // SLOT_MAIN is never overwritten.
    if (chest == eChestType::NOT_SET || record->GetChestTypeFromSlot(eChestSlot::SLOT_MAIN) != eChestType::NOT_SET) return;
    record->PutChestInSlot(eChestSlot::SLOT_MAIN, chest, record->GetChestIslandFromSlot(m_PreviewSlot));
    // The old slot is emptied only after its type and island have been copied into the main slot.
    record->RemoveChestFromSlot(m_PreviewSlot);
    m_PreviewSlot = eChestSlot::NOT_AVAILABLE;
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
}

void cChestsScreen::OpenChest(Enums::eChestSlot slot, Enums::eChestSource source) {
    if (cMetagameManager* metagame = Main::MetagameManager.get()) metagame->SetSlotToOpen(slot, source);
    PageCalls::Hide("cChestsScreen", cPage::CHESTS_SCREEN);
    PageCalls::Show("cChestsScreen", cPage::CELEBRATION_SCREEN);
}

JETRACE_COMPONENT(cChestsScreen)
