#pragma once
// The definition of one chest type: the coin and gem ranges a chest of that type pays out, how
// many cards it holds, and a fixed list of jetski cards that it hands out before any drawn
// card (the pack chests fill it with the cards of a bought pack).
#include <vector>

#include "core/Enums.h"

class cChestData {
public:
    Enums::eChestType m_Type = Enums::eChestType::NOT_SET;
    int m_CoinsMinAmount = 0;
    int m_CoinsMaxAmount = 0;
    int m_GemsMinAmount = 0;
    int m_GemsMaxAmount = 0;
    int m_CardsAmount = 0;
    float m_TimeToOpenInSeconds = 0.0f;
    int m_GemsToSkip = 0;
    // The fixed cards, one entry per card.
    std::vector<Enums::eJetski> m_FixedCards;

    cChestData() = default;
    explicit cChestData(Enums::eChestType type) : m_Type(type) {}

    // Clears the fixed card list and zeroes the coin and gem ranges.
    void Reset();
    // Add to both ends of the coin or gem range.
    void AddCoinsAmount(int amount);
    void AddGemsAmount(int amount);
    // One fixed amount: minimum = maximum = amount.
    void SetCoinsAmount(int amount);
    void SetGemsAmount(int amount);
    // Appends `count` fixed cards of the jetski (nothing for a count below 1).
    void AddJetskiCards(Enums::eJetski jetski, int count);
    // Takes the values of the remote chest-loot row named after the chest type; without a
    // registered remote configuration or such a row nothing changes.
    void UpdateData();
};
