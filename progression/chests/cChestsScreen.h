#pragma once
// The chests page with its chest slots and timers. Registers itself in Main when created.
#include "core/Enums.h"
#include "core/eChestSource.h"
#include "engine/objects/Component.h"

class cChestsScreen : public engine::Component {
public:
    // The waiting slot whose chest the preview popup shows (NOT_AVAILABLE: none).
    Enums::eChestSlot m_PreviewSlot = Enums::eChestSlot::NOT_AVAILABLE;
    // A chest call to action is due (a chest is ready to be opened or started).
    bool m_bChestCallToActionDue = false;
    // How often the slots' wobble animations were played to hold the player on the page.
    int m_nWobbleAnimationsPlayed = 0;
    // The chest tutorial shown (COUNT: none) and whether its pointer is up.
    Enums::eFTUETypes m_ActiveFTUE = Enums::eFTUETypes::COUNT;
    bool m_bFTUEPointerShown = false;

    void Awake() override;
    // Brings the slots, timers and buttons of the page up to date. The page has no slot
    // elements yet: the refreshes are counted.
    void RefreshElements() { ++m_nRefreshes; }
    int m_nRefreshes = 0;
    // Records the slot and source of the chest to open, hides the chests page and shows the
    // celebration page.
    void OpenChest(Enums::eChestSlot slot, Enums::eChestSource source);
    // Moves the previewed waiting chest into the empty main slot (its timer starts there),
    // empties the old slot and saves.
    void StartChestTimer();
    // Whether the player may leave the page: false (and the wobble animations) on the first
    // attempt while a chest call to action is due, true otherwise.
    bool TryExitScreen();
    // True when the waiting slots SLOT_1, SLOT_2 and SLOT_3 all hold a chest.
    bool AllChestSlotsFull() const;
    // Whether the chests button on the title and results pages should call for attention: a race
    // chest waits with its flags complete, a free chest waits (both once COMPETITIVE_RACING_02
    // is complete), the main slot is empty while a waiting slot holds a chest, or the main chest
    // is ready. Counts the consecutive answers that were true (a false answer resets the count).
    bool DisplayChestButtonCTA();
    int m_nConsecutiveCTADisplays = 0;

    // Whether a chest tutorial step is due: the CHEST tutorial (for which the tutorial chest is
    // placed in a free waiting slot, and saved, when no waiting slot holds it yet) or the
    // CHEST_PROMPT prompt.
    bool CheckForFTUE();
    // Shows the pointer of the due chest tutorial; nothing when none is due.
    void ShowFTUE();
    // True while the CHEST tutorial or the CHEST_PROMPT prompt is shown and not yet complete.
    bool HasActiveFTUE() const;

private:
    bool m_bExitRefused = false;
    // The chest tutorial step that is due (COUNT: none).
    Enums::eFTUETypes DueFTUE() const;
};
