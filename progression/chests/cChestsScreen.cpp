#include "progression/chests/cChestsScreen.h"

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "progression/cMetagameManager.h"
#include "data/save/cSaveDataManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/ComponentType.h"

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
    if (chest == eChestType::NOT_SET || record->GetChestTypeFromSlot(eChestSlot::SLOT_MAIN) != eChestType::NOT_SET) return;
    record->PutChestInSlot(eChestSlot::SLOT_MAIN, chest, record->GetChestIslandFromSlot(m_PreviewSlot));
    record->RemoveChestFromSlot(m_PreviewSlot);
    m_PreviewSlot = eChestSlot::NOT_AVAILABLE;
    if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
}

void cChestsScreen::OpenChest(Enums::eChestSlot slot, Enums::eChestSource source) {
    if (cMetagameManager* metagame = Main::MetagameManager.get()) metagame->SetSlotToOpen(slot, source);
    PageCalls::Hide("cChestsScreen", cPage::CHESTS_SCREEN);
    PageCalls::Show("cChestsScreen", cPage::CELEBRATION_SCREEN);
}

bool cChestsScreen::AllChestSlotsFull() const {
    const auto* record = Main::SaveDataPlayer();
    if (!record) return false;
    for (Enums::eChestSlot slot : {Enums::eChestSlot::SLOT_1, Enums::eChestSlot::SLOT_2, Enums::eChestSlot::SLOT_3})
        if (record->GetChestTypeFromSlot(slot) == Enums::eChestType::NOT_SET) return false;
    return true;
}

bool cChestsScreen::TryExitScreen() {
    if (m_bChestCallToActionDue && !m_bExitRefused) {
        m_bExitRefused = true;
        ++m_nWobbleAnimationsPlayed;
        return false;
    }
    m_bExitRefused = false;
    return true;
}

Enums::eFTUETypes cChestsScreen::DueFTUE() const {
    using Enums::eFTUETypes;
    auto* record = Main::SaveDataPlayer();
    if (!record) return eFTUETypes::COUNT;
    if (!record->IsFTUETypeComplete(eFTUETypes::CHEST)) return eFTUETypes::CHEST;
    if (!record->IsFTUETypeComplete(eFTUETypes::CHEST_PROMPT)) return eFTUETypes::CHEST_PROMPT;
    return eFTUETypes::COUNT;
}

bool cChestsScreen::CheckForFTUE() {
    using Enums::eChestSlot;
    using Enums::eChestType;
    const Enums::eFTUETypes due = DueFTUE();
    if (due == Enums::eFTUETypes::COUNT) return false;
    auto* record = Main::SaveDataPlayer();
    if (due == Enums::eFTUETypes::CHEST && record) {
        constexpr eChestSlot kWaiting[] = {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3};
        bool placed = false;
        for (eChestSlot slot : kWaiting) placed = placed || record->GetChestTypeFromSlot(slot) == eChestType::FTUE;
        for (eChestSlot slot : kWaiting) {
            if (placed) break;
            if (record->GetChestTypeFromSlot(slot) != eChestType::NOT_SET) continue;
            record->PutChestInSlot(slot, eChestType::FTUE, record->IslandSelected());
            placed = true;
            if (auto* save = Main::SaveDataManager.get()) save->SaveGame();
        }
    }
    return true;
}

void cChestsScreen::ShowFTUE() {
    const Enums::eFTUETypes due = DueFTUE();
    if (due == Enums::eFTUETypes::COUNT) return;
    m_ActiveFTUE = due;
    m_bFTUEPointerShown = true;
}

bool cChestsScreen::HasActiveFTUE() const {
    // A shown tutorial runs until its step is complete.
    return m_ActiveFTUE != Enums::eFTUETypes::COUNT && m_ActiveFTUE == DueFTUE();
}

bool cChestsScreen::DisplayChestButtonCTA() {
    using Enums::eChestSlot;
    using Enums::eChestType;
    const auto* record = Main::SaveDataPlayer();
    const cMetagameManager* metagame = Main::MetagameManager.get();
    bool due = false;
    if (record) {
        const bool racing02 = record->IsFTUETypeComplete(Enums::eFTUETypes::COMPETITIVE_RACING_02);
        const bool raceChest = metagame && metagame->IsAnyRaceChestAvailable() &&
                               record->Flags() >= cTweakablesManager::RegisteredOrDefaults().m_RaceChestFlagsForChest;
        const bool freeChest = record->GetChestTypeFromSlot(eChestSlot::SLOT_FREE_1) != eChestType::NOT_SET ||
                               record->GetChestTypeFromSlot(eChestSlot::SLOT_FREE_2) != eChestType::NOT_SET;
        const eChestType main = record->GetChestTypeFromSlot(eChestSlot::SLOT_MAIN);
        bool waiting = false;
        for (eChestSlot slot : {eChestSlot::SLOT_1, eChestSlot::SLOT_2, eChestSlot::SLOT_3})
            waiting = waiting || record->GetChestTypeFromSlot(slot) != eChestType::NOT_SET;
        const bool mainReady = main != eChestType::NOT_SET && metagame && metagame->GetChestTimeLeft(main) <= 0;
        due = ((raceChest || freeChest) && racing02) || (main == eChestType::NOT_SET && waiting) || mainReady;
    }
    m_nConsecutiveCTADisplays = due ? m_nConsecutiveCTADisplays + 1 : 0;
    return due;
}

JETRACE_COMPONENT(cChestsScreen)
