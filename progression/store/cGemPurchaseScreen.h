#pragma once
// On the page's content object (assets/Pages/GemsPurchasePage.json).
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/Text.h"

// The gem purchase confirmation page (GEMS_PURCHASE_SCREEN): "+" and the unconfirmed gems.
class cGemPurchaseScreen : public engine::Component {
public:
    engine::ui::ObjectLink<engine::ui::Text> m_GemText;

    static void DeclareFields(engine::FieldTable<cGemPurchaseScreen>& f);
    // Shown: the text reads "+" and the amount.
    void OnEnable() override;
};
