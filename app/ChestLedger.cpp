/*
 * Turns chest openings and chest slots into text. While a ledger lives, its subscription receives
 * each opened chest, numbers it and writes one line to the story if the story is being told. The
 * slot summary needs no ledger: it is built from the record passed in, the metagame manager and
 * the tweakables.
 */
#include "app/ChestLedger.h"

#include <cstdio>
#include <ostream>

#include "app/Story.h"
#include "app/StoryWords.h"
#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/utilities/EnumNames.h"
#include "progression/cMetagameManager.h"
#include "progression/chests/cCelebrationScreen.h"

namespace app {
namespace {

using Record = cSaveDataComponent_Player::cSaveDataPlayer;

// The chest in a slot of the record ("-" when empty).
std::string SlotText(const Record& record, Enums::eChestSlot slot) {
    const Enums::eChestType type = record.GetChestTypeFromSlot(slot);
    return type == Enums::eChestType::NOT_SET ? "-" : engine::EnumToString(type);
}

std::string ChestLine(int number, const cCelebrationScreen::sOpenedChest& chest) {
    std::string line = "chest " + std::to_string(number) + ": " + engine::EnumToString(chest.type) + " from " +
                       engine::EnumToString(chest.slot) + " by " + engine::EnumToString(chest.source) + ": " +
                       words::Count(chest.coins, "coin") + ", " + words::Count(chest.gems, "gem") + ", ";
    if (chest.cards.empty()) return line + "no cards";
    line += "cards";
    // The first card follows the word "cards" after a space; later ones follow a comma.
    const char* separator = " ";
    for (const cCelebrationScreen::sJetskiCard& card : chest.cards) {
        line += separator + engine::EnumToString(card.type) + " x" + std::to_string(card.amount) + (card.isNew ? " new" : "");
        separator = ", ";
    }
    return line;
}

}  // namespace

// The callback captures this, so the ledger must stay at one address. m_Watch is declared last: it
// is set up after the members its callback uses and destroyed before them.
ChestLedger::ChestLedger(Story& story)
    : m_Story(story),
      m_Watch(cCelebrationScreen::OnChestOpened.Scoped([this](const cCelebrationScreen::sOpenedChest& chest) {
          // Counted even when the story is not told, so a chest's number is its place in the
          // session.
          ++m_Opened;
          if (m_Story.told()) m_Story.Text() << ChestLine(m_Opened, chest) << "\n";
      })) {}

std::string ChestLedger::SlotsText(const Record& record) {
    using Enums::eChestSlot;
    std::string text = "waiting " + SlotText(record, eChestSlot::SLOT_1) + ", " + SlotText(record, eChestSlot::SLOT_2) + ", " +
                       SlotText(record, eChestSlot::SLOT_3) + "; main " + SlotText(record, eChestSlot::SLOT_MAIN);
    const Enums::eChestType main = record.GetChestTypeFromSlot(eChestSlot::SLOT_MAIN);
    // The time is added only when a chest is in the main slot and a manager exists to ask;
    // otherwise the text goes straight on to the free slot.
    if (const cMetagameManager* metagame = Main::MetagameManager.get(); metagame && main != Enums::eChestType::NOT_SET) {
        char left[32];
        // Rounded to whole seconds: 3599.6 prints as 3600.
        std::snprintf(left, sizeof left, " %.0f s left", metagame->GetChestTimeLeft(main));
        text += left;
    }
    text += "; free " + SlotText(record, eChestSlot::SLOT_FREE_1) + "; race " + SlotText(record, eChestSlot::SLOT_RACE_1) +
            ", " + SlotText(record, eChestSlot::SLOT_RACE_2) + "; flags " + std::to_string(record.Flags()) + " of " +
            std::to_string(cTweakablesManager::RegisteredOrDefaults().m_RaceChestFlagsForChest);
    return text;
}

}  // namespace app
