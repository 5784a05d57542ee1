#pragma once
// A coin object's look by its value (single, double with the coin doubler or the human's INVESTOR
// ability, quadruple with both) and its tie to the magnet that pulls it. Sits on the coin's root
// beside its cSpawnableObject. A look that changes while the coin is out pops it (its animation).
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

namespace engine {
class Animation;
}
class cMagnet;

class cCoin : public engine::Component {
public:
    using Link = engine::ui::ObjectLink<engine::GameObject>;

    static void DeclareFields(engine::FieldTable<cCoin>& f);

    Link m_SingleCoin;
    Link m_DoubleCoin;
    Link m_QuadCoin;
    engine::ui::ObjectLink<engine::Animation> m_Animation;
    engine::ObjectRef<cMagnet> m_ActiveMagnet;

    // The last value asked for: doubler on, investor ability, asked while the coin was placed.
    bool m_bDoubleCoins = false;
    bool m_bInvestorAbility = false;
    bool m_bSpawning = false;

    void SetCoinValue(bool doubleCoins, bool investorAbility, bool spawning);
    // The coin is taken away: released from its magnet, its animation rewound.
    void Despawn();
    // A magnet pulls the coin: it moves to the magnet's coin layer, so it is caught once.
    void ActivateMagnet(cMagnet* magnet);
    // Back on the coin layer, free.
    void DeactivateMagnet();
    bool HasMagnet() const;
};
