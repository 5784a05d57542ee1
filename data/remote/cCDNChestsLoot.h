#pragma once
// Remote table AQUA2_CHESTS_LOOT: per chest type its opening time, coin and gem ranges,
// number of cards and skip price. Every chest definition looks up the row named after its
// chest type and takes the values it holds (ApplyToChest).
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/remote/cCDNData.h"
#include "data/remote/cCDNDataConverter.h"

class cCDNChestsLoot : public cCDNData {
public:
    class cData : public cCDNDataConverter {
    public:
        explicit cData(const engine::JsonReader& row);
        stringValue type;        // "t": the chest type's name
        floatValue timeToOpen;   // "tTO"
        intValue minCoins;       // "minCs"
        intValue maxCoins;       // "maxCs"
        intValue minGems;        // "minGs"
        intValue maxGems;        // "maxGs"
        intValue amountOfCards;  // "aOCs"
        intValue skipCost;       // "sC"
    };

    cCDNChestsLoot() : cCDNData(eType::AQUA2_CHESTS_LOOT) {}

    std::vector<cData> m_Data;

    // Rebuilds the rows, then tells the registered metagame manager (UpdateChestData).
    void OnDataChanged(const engine::JsonReader& array) override;
    // The first row whose "t" equals the name ignoring letter case; null when none.
    const cData* GetData(std::string_view type) const;

    // A chest definition's refresh: the values of the row named `chestTypeName` go into the
    // targets (each only when it was read). Negative times, amounts and prices are refused and
    // logged; a range whose minimum would end above its maximum keeps both previous ends.
    // False when the table has no such row.
    bool ApplyToChest(std::string_view chestTypeName, float& timeToOpenInSeconds, std::int32_t& coinsMinAmount,
                      std::int32_t& coinsMaxAmount, std::int32_t& gemsMinAmount, std::int32_t& gemsMaxAmount,
                      std::int32_t& cardsAmount, std::int32_t& gemsToSkip) const;

    static void DeclareFields(engine::FieldTable<cCDNChestsLoot>& f) { DeclareTypeField(f); }
};
