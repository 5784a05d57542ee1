/*
 * Plays the chests page one button press at a time. The caller asks WantsToEnter on the title,
 * reports the visit with Entered, then calls Frame repeatedly; each call looks at the page afresh
 * and presses the first button that applies, in a fixed order. What a visit did is remembered in
 * m_bActed and, on leaving, decides whether the player will want to come back.
 */
#include "app/ChestsPagePlayer.h"

#include <ostream>

#include "app/Story.h"
#include "core/Main.h"
#include "core/ui/cButton.h"
#include "core/ui/cUIManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/utilities/EnumNames.h"
#include "progression/chests/cChestSlotUI.h"
#include "progression/chests/cChestsScreen.h"

namespace app {
namespace {

bool Pressable(const engine::ui::Button* button) { return button && button->IsInteractable(); }

// Gives "no" without a save record. The texts below are built before press tests the button, so
// this has to work even when nothing is pressed.
std::string ChestIn(Enums::eChestSlot slot) {
    const auto* record = Main::SaveDataPlayer();
    return record ? engine::EnumToString(record->GetChestTypeFromSlot(slot)) : std::string("no");
}

}  // namespace

bool ChestsPagePlayer::ChestsButtonCallsForAttention() {
    const cChestsScreen* chests = Main::ChestsScreen.get();
    return chests && chests->ChestButtonCTADue();
}

bool ChestsPagePlayer::WantsToEnter(int titleEntry) const {
    // The entry number allows one visit per title entry, so a button that still calls for
    // attention afterwards cannot send the player back and forth.
    return titleEntry != m_nEntry && !m_bLastVisitIdle && ChestsButtonCallsForAttention();
}

void ChestsPagePlayer::Entered(int titleEntry) {
    m_nEntry = titleEntry;
    m_bActed = false;
    m_nLeavePresses = 0;
}

bool ChestsPagePlayer::Frame(cButton* leave, Story& story) {
    cChestsScreen* chests = Main::ChestsScreen.get();
    cUIManager* ui = Main::UIManager.get();
    // False tells the caller that nothing was pressed; while a chest is flying to its slot the
    // page is left alone.
    if (!chests || !ui || chests->m_ChestSlotAssign.Flying()) return false;
    using eChestSlot = Enums::eChestSlot;
    // Presses the button when it can be pressed, after telling the story what it does.
    auto press = [&](engine::ui::Button* button, const std::string& what) {
        if (!Pressable(button)) return false;
        story.Line() << "the scripted player " << what << "\n";
        button->Press();
        m_bActed = true;
        // A press that did something starts the leave count again, so the next leave is told as a
        // first one.
        m_nLeavePresses = 0;
        return true;
    };

    // A tutorial step leaves one button to press.
    if (chests->m_ShownFTUEStep != cChestsScreen::eFTUEStep::NONE && chests->HasActiveFTUE()) {
        // Presses the first pressable button of the page. With none, the branch still returns, so
        // the ordinary openings and the leave button wait until the tutorial step is over.
        if (cPage* page = ui->TryGetPage(cPage::CHESTS_SCREEN))
            for (auto& ref : page->m_ButtonComponents)
                if (engine::ui::Button* button = ref.get(); Pressable(button))
                    return press(button, "follows the chest tutorial's pointer to " +
                                             button->transform().parent()->gameObject().name() + "/" + button->gameObject().name());
        return false;
    }

    if (press(chests->m_RaceChestOpenButton.get(), "opens the race chest, its flags complete")) return true;
    if (press(chests->m_FreeChestOpenButton.get(), "opens the free chest")) return true;
    if (cChestSlotUI* main = chests->m_MainChestSlot.get()) {
        if (press(main->m_OpenButton.get(), "opens the main chest (" + ChestIn(eChestSlot::SLOT_MAIN) + "), its time up")) return true;
        if (press(main->m_SkipForFreeButton.get(), "skips the main chest (" + ChestIn(eChestSlot::SLOT_MAIN) + ") for free")) return true;
    }
    for (auto& link : chests->m_ChestSlots)
        if (cChestSlotUI* slot = link.get();
            slot && press(slot->m_OpenButton.get(), "moves the " + ChestIn(slot->m_ChestSlot) + " chest of " +
                                                        engine::EnumToString(slot->m_ChestSlot) +
                                                        " into the main slot, where its countdown starts"))
            return true;

    // Nothing left to do: leave, twice when the first press is refused.
    if (!leave || !Pressable(leave->m_ButtonComponent.get())) return false;
    // A second call here within the visit, with no other press between, means that the page is
    // still shown.
    ++m_nLeavePresses;
    // A visit without a press marks the player idle, and WantsToEnter then stays false until a
    // later visit has pressed something.
    m_bLastVisitIdle = !m_bActed;
    story.Line() << (m_nLeavePresses == 1 ? "the scripted player leaves the chests page"
                                          : "the scripted player presses leave again, as the first press was refused")
                 << "\n";
    leave->m_ButtonComponent->Press();
    return true;
}

}  // namespace app
