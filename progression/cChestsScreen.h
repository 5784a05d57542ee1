#pragma once
// The chests page with its chest slots and timers. Registers itself in Main when created; the
// page's slots and timers are built on this.
#include "core/Enums.h"
#include "core/eChestSource.h"
#include "engine/Component.h"

class cChestsScreen : public engine::Component {
public:
    // The waiting slot whose chest the preview popup shows (NOT_AVAILABLE: none).
    Enums::eChestSlot m_PreviewSlot = Enums::eChestSlot::NOT_AVAILABLE;

    void Awake() override;
    // Records the slot and source of the chest to open, hides the chests page and shows the
    // celebration page.
    void OpenChest(Enums::eChestSlot slot, Enums::eChestSource source);
    // Moves the previewed waiting chest into the empty main slot (its timer starts there),
    // empties the old slot and saves.
    void StartChestTimer();
};
