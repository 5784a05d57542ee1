#pragma once
// On the page's content object (assets/Pages/CoinsPurchasePage.json).
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

// The coin purchase confirmation page (COINS_PURCHASE_SCREEN): "+" and the unconfirmed coins.
class cCoinPurchaseScreen : public engine::Component {
public:
    engine::ui::ObjectLink<engine::ui::Text> m_CoinText;

    static void DeclareFields(engine::FieldTable<cCoinPurchaseScreen>& f);
    // Shown: the text reads "+" and the amount.
    void OnEnable() override;
};
