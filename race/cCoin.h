#pragma once
// The coin look of a coin object (single, double or quadruple value, by the coin doubler and the
// human's INVESTOR ability). Sits on the coin's root beside its cSpawnableObject. The looks, the
// pop animation and the magnet's pull are built on these operations, which keep what they were
// last asked.
#include "engine/objects/Component.h"

class cCoin : public engine::Component {
public:
    // The last value asked for: doubler on, investor ability, asked while the coin was placed.
    bool m_bDoubleCoins = false;
    bool m_bInvestorAbility = false;
    bool m_bSpawning = false;
    int m_nSetCoinValueCalls = 0;

    void SetCoinValue(bool doubleCoins, bool investorAbility, bool spawning) {
        m_bDoubleCoins = doubleCoins;
        m_bInvestorAbility = investorAbility;
        m_bSpawning = spawning;
        ++m_nSetCoinValueCalls;
    }
    // The coin is taken away: released from its magnet, its animation rewound.
    void Despawn() {}
};
