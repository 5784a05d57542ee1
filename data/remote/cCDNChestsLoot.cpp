/*
 * Reads chest rows from remote JSON and overlays them on the values a chest definition already
 * holds. A table change rebuilds m_Data and then signals the metagame manager; ApplyToChest finds
 * the row by name and passes its cells through checked getters. The targets act as both input and
 * output, since a value that is missing or refused leaves the local one standing.
 */
#include "data/remote/cCDNChestsLoot.h"

#include <string>

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"
#include "progression/cMetagameManager.h"

cCDNChestsLoot::cData::cData(const engine::JsonReader& row) {
    ReadValue(type, row, "t");
    ReadValue(timeToOpen, row, "tTO");
    ReadValue(minCoins, row, "minCs");
    ReadValue(maxCoins, row, "maxCs");
    ReadValue(minGems, row, "minGs");
    ReadValue(maxGems, row, "maxGs");
    ReadValue(amountOfCards, row, "aOCs");
    ReadValue(skipCost, row, "sC");
}

void cCDNChestsLoot::OnDataChanged(const engine::JsonReader& array) {
    RebuildRows(m_Data, array);
    // The rows are replaced before this call, so a lookup made during UpdateChestData sees the new
    // table. With no manager registered, the rows are simply kept for later lookups.
    if (cMetagameManager* metagame = Main::MetagameManager.get()) metagame->UpdateChestData();
}

const cCDNChestsLoot::cData* cCDNChestsLoot::GetData(std::string_view type) const {
    for (const cData& row : m_Data)
        if (cCDNDataConverter::EqualsIgnoreCase(row.type.value, type)) return &row;
    return nullptr;
}

namespace {
// Applies a min/max pair; a pair that would end inverted keeps both previous values.
void ApplyRange(const cCDNDataConverter::intValue& minCell, const cCDNDataConverter::intValue& maxCell,
                std::int32_t& minTarget, std::int32_t& maxTarget, const std::string& what) {
    // Both ends are read into copies first, so the pair is judged as it would end up and stored
    // together or not at all. With local 10 - 20, a remote minimum of 30 alone gives 30 - 20 and
    // is refused, while 30 with a maximum of 40 passes. Equal ends are accepted as a fixed amount.
    std::int32_t lo = minTarget, hi = maxTarget;
    minCell.GetCount(lo, what + " minimum");
    maxCell.GetCount(hi, what + " maximum");
    if (lo > hi) {
        engine::Log::Error("Refused remote " + what + " range " + std::to_string(lo) + " - " + std::to_string(hi) +
                           ": the minimum is above the maximum; the local values stay");
        return;
    }
    minTarget = lo;
    maxTarget = hi;
}
}  // namespace

bool cCDNChestsLoot::ApplyToChest(std::string_view chestTypeName, float& timeToOpenInSeconds,
                                  std::int32_t& coinsMinAmount, std::int32_t& coinsMaxAmount,
                                  std::int32_t& gemsMinAmount, std::int32_t& gemsMaxAmount, std::int32_t& cardsAmount,
                                  std::int32_t& gemsToSkip) const {
    const cData* row = GetData(chestTypeName);
    if (!row) return false;
    const std::string chest(chestTypeName);
    row->timeToOpen.GetNonNegative(timeToOpenInSeconds, chest + " chest opening time");
    ApplyRange(row->minCoins, row->maxCoins, coinsMinAmount, coinsMaxAmount, chest + " chest coins");
    ApplyRange(row->minGems, row->maxGems, gemsMinAmount, gemsMaxAmount, chest + " chest gems");
    row->amountOfCards.GetCount(cardsAmount, chest + " chest cards");
    row->skipCost.GetPrice(gemsToSkip, chest + " chest skip price");
    return true;
}

JETRACE_COMPONENT(cCDNChestsLoot)
