/*
 * Each time the page is enabled, writes the record's unconfirmed coins into the linked text, so
 * 500 reads "+500"; without the text or the record nothing is changed.
 */
#include "progression/store/cCoinPurchaseScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

void cCoinPurchaseScreen::DeclareFields(engine::FieldTable<cCoinPurchaseScreen>& f) {
    f.Add("m_CoinText", &cCoinPurchaseScreen::m_CoinText);
}

void cCoinPurchaseScreen::OnEnable() {
    const auto* record = Main::SaveDataPlayer();
    if (engine::ui::Text* text = m_CoinText.Get(gameObject()); text && record)
        text->setText("+" + std::to_string(record->UnconfirmedCoins()));
}

JETRACE_COMPONENT(cCoinPurchaseScreen)
