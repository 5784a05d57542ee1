#include "progression/chests/cCelebrationScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "progression/cMetagameManager.h"

void cCelebrationScreen::Awake() {
    Main::CelebrationScreen = this;
    Main::ClassInitialised(this);
}

void cCelebrationScreen::OpenChest() {
    cMetagameManager* metagame = Main::MetagameManager.get();
    auto* record = Main::SaveDataPlayer();
    if (!metagame || !record || metagame->m_SlotToOpen == Enums::eChestSlot::NOT_AVAILABLE) return;
    const Enums::eChestType chest = record->GetChestTypeFromSlot(metagame->m_SlotToOpen);
    if (chest == Enums::eChestType::NOT_SET) return;
    m_LastOpenedChest = chest;
    ++m_nChestsOpened;
    record->RemoveChestFromSlot(metagame->m_SlotToOpen);
}

JETRACE_COMPONENT(cCelebrationScreen)
