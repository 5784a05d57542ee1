#pragma once
// Remote table AQUA2_DECKS_CONFIGURATION: per deck the numbers of duplicate and new cards of
// each rarity. Downloaded, stored and rebuilt like every table; nothing in the game reads it.
#include <cstdint>
#include <vector>

#include "data/remote/cCDNData.h"
#include "data/remote/cCDNDataConverter.h"

class cCDNDecksConfiguration : public cCDNData {
public:
    class cData : public cCDNDataConverter {
    public:
        explicit cData(const engine::JsonReader& row);
        intValue id;                // "id"
        intValue duplicateCommons;  // "dCs"
        intValue duplicateRares;    // "dRs"
        intValue duplicateEpics;    // "dEs"
        intValue newCommons;        // "nCs"
        intValue newRares;          // "nRs"
        intValue newEpics;          // "nEs"
    };

    cCDNDecksConfiguration() : cCDNData(eType::AQUA2_DECKS_CONFIGURATION) {}

    std::vector<cData> m_Data;

    void OnDataChanged(const engine::JsonReader& array) override;
    // The first row whose "id" was read and equals the deck; null when none.
    const cData* GetData(std::int32_t deckIndex) const;

    static void DeclareFields(engine::FieldTable<cCDNDecksConfiguration>& f) { DeclareTypeField(f); }
};
