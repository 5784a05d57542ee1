/*
 * Each time the page is enabled, writes the record's unconfirmed gems into the linked text, so 80
 * reads "+80"; without the text or the record nothing is changed.
 */
#include "progression/store/cGemPurchaseScreen.h"

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

void cGemPurchaseScreen::DeclareFields(engine::FieldTable<cGemPurchaseScreen>& f) { f.Add("m_GemText", &cGemPurchaseScreen::m_GemText); }

void cGemPurchaseScreen::OnEnable() {
    const auto* record = Main::SaveDataPlayer();
    if (engine::ui::Text* text = m_GemText.Get(gameObject()); text && record)
        text->setText("+" + std::to_string(record->UnconfirmedGems()));
}

JETRACE_COMPONENT(cGemPurchaseScreen)
