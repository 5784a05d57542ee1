/*
 * Overlays values from the remote tables on a catalogue in memory, changing its fields in place.
 * Each update finds its table through the registered manager, then looks up rows by jetski type,
 * level, modifier name or unlock group; local values stay where a table or row is absent. The four
 * catalogue updates write to different members, so none depends on another having run first.
 */
#include "data/catalogue/cJetskiDataRemoteUpdate.h"

#include <string>

#include "core/Main.h"
#include "data/remote/cCDNJetskiAbilities.h"
#include "data/remote/cCDNJetskiAwards.h"
#include "data/remote/cCDNJetskiStats.h"
#include "data/remote/cCDNManager.h"
#include "data/remote/cCDNUpgradeLevels.h"
#include "data/catalogue/cJetskiData.h"
#include "engine/utilities/Log.h"

namespace {
// Takes a pointer to the manager's member so that one null check serves all tables. Returns null
// both when no manager is registered and when the manager does not hold the table. The pointer is
// borrowed and is used only within the calling update.
template <class T>
const T* Table(engine::ObjectRef<T> cCDNManager::*field) {
    const cCDNManager* manager = Main::CDNManager.get();
    return manager ? (manager->*field).get() : nullptr;
}
}  // namespace

// Covers the array alone; m_SuperSlowJetski keeps its local values.
void cJetskiDataRemoteUpdate::UpdateJetskiStats(cJetskiData& data) {
    for (cJetskiSetup& setup : data.m_JetskiSetup) UpdateFromRemoteData(setup);
}

// The row is found by m_Type, so the setup must already carry its type. The enum limits passed
// along are inclusive real members, which keeps COUNT out. The jetski's name only labels log
// messages.
void cJetskiDataRemoteUpdate::UpdateFromRemoteData(cJetskiSetup& setup) {
    const cCDNJetskiStats* stats = Table(&cCDNManager::JetskiStats);
    if (!stats) return;
    const cCDNJetskiStats::cData* row = stats->GetData(setup.m_Type);
    if (!row) return;
    const std::string jetski = engine::EnumToString(setup.m_Type);
    row->dropRateDeck.GetValue(setup.m_DropRateDeck);
    row->rarity.GetValue(setup.m_Rarity, Enums::eJetskiRarity::COMMON, Enums::eJetskiRarity::EPIC, jetski + " rarity");
    row->ability.GetValue(setup.m_Ability, Enums::eJetskiAbilities::NONE, Enums::eJetskiAbilities::SCHOOLBUS,
                          jetski + " ability");
    row->speeds.GetValues(setup.m_fNormalisedMaximumSpeedLevels, jetski + " m_fNormalisedMaximumSpeedLevels");
    row->accelerations.GetValues(setup.m_fNormalisedAccelerationLevels, jetski + " m_fNormalisedAccelerationLevels");
    row->AIWeights.GetValues(setup.m_PointValue, jetski + " m_PointValue");
    // The `normalised...` cells feed the display lists, while `speeds` and `accelerations` above
    // feed the values used for movement.
    row->normalisedSpeeds.GetValues(setup.m_fNormalisedMaximumSpeedDisplayLevels,
                                    jetski + " m_fNormalisedMaximumSpeedDisplayLevels");
    row->normalisedAccelerations.GetValues(setup.m_fNormalisedDisplayAccelerationLevels,
                                           jetski + " m_fNormalisedDisplayAccelerationLevels");
}

void cJetskiDataRemoteUpdate::UpdateUpgradeLevels(cJetskiData& data) {
    const cCDNUpgradeLevels* levels = Table(&cCDNManager::UpgradeLevels);
    if (!levels) return;
    for (int i = 0; i <= cJetskiData::MAX_JETSKI_LEVEL; ++i) {
        // Rows are numbered from 1 and the card list from 0: row 1 holds the cards from level 0 to
        // 1 and goes to index 0. Row 8 has no slot in a list of seven, so the size test skips it.
        const int l = i + 1;
        const cCDNUpgradeLevels::cData* row = levels->GetData(l);
        if (!row) continue;
        const std::string level = std::to_string(l);
        if (static_cast<std::size_t>(l - 1) < data.m_JetskiToNextLevel.size())
            row->cardsToNextLevel.GetCount(data.m_JetskiToNextLevel[static_cast<std::size_t>(l - 1)],
                                           "cards to the next level of level row " + level);
        // The cost of row l is the cost of going from level l - 2 up (row 1's is never used).
        if (l >= 2 && static_cast<std::size_t>(l - 1) < data.m_UpgradeCost.size())
            row->upgradeCost.GetPrice(data.m_UpgradeCost[static_cast<std::size_t>(l - 2)],
                                      "upgrade cost of level row " + level);
    }
}

// Walks the member table instead of naming each modifier. The modifier's own m_Name is the row
// key, so renaming one in the catalogue detaches it from its remote row.
void cJetskiDataRemoteUpdate::UpdateAbilityModifiers(cJetskiData& data) {
    const cCDNJetskiAbilities* abilities = Table(&cCDNManager::JetskiAbilities);
    if (!abilities) return;
    for (const sAbilityModifiers::Member& member : sAbilityModifiers::Members()) {
        sAbilityModifier& modifier = data.m_AbilityModifiers.*(member.value);
        const cCDNJetskiAbilities::cData* row = abilities->GetData(modifier.m_Name);
        if (!row) continue;
        row->modifier.GetValue(modifier.m_fModifier);
        row->defaultValue.GetValue(modifier.m_fDefault);
    }
}

void cJetskiDataRemoteUpdate::UpdateJetskiAwards(cJetskiData& data) {
    const cCDNJetskiAwards* awards = Table(&cCDNManager::JetskiAwards);
    if (!awards) return;
    std::vector<int>& cards = data.m_UnlockGroupNewJetskiCards;
    // Groups must be contiguous from 0, as the first missing row ends the loop. Since the group
    // rises by one and each append adds one entry, an append always lands at index `group`: with 3
    // local entries, group 3 becomes the fourth.
    for (std::int32_t group = 0;; ++group) {
        const cCDNJetskiAwards::cData* row = awards->GetData(group);
        if (!row) break;
        const std::string what = "cards per jetski of unlock group " + std::to_string(group);
        if (static_cast<std::size_t>(group) < cards.size()) {
            row->cardsPerJetski.GetCount(cards[static_cast<std::size_t>(group)], what);
            continue;
        }
        // Past the end there is no local value to keep, so a bad cell stops the loop; skipping it
        // would store later groups under the wrong index.
        if (!row->cardsPerJetski.initialised) {
            engine::Log::Error("Remote " + what + " is missing or unreadable; the list of new-jetski cards stops at " +
                               std::to_string(cards.size()) + " groups");
            break;
        }
        if (row->cardsPerJetski.value < 0) {
            cCDNDataConverter::LogNegativeRefused(what, row->cardsPerJetski.value);
            break;
        }
        engine::Log::Warning("Remote list for m_UnlockGroupNewJetskiCards changes its length from " +
                             std::to_string(cards.size()) + " to " + std::to_string(cards.size() + 1));
        cards.push_back(row->cardsPerJetski.value);
    }
}
