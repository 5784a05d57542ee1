/*
 * Binds the page's field names to its links and, each time the page is enabled, activates the
 * two-button layout without touching the one-button layout.
 */
#include "platform/adverts/cNewsScreen.h"

#include "engine/objects/ComponentType.h"

void cNewsScreen::DeclareFields(engine::FieldTable<cNewsScreen>& f) {
    f.Add("m_Title", &cNewsScreen::m_Title);
    f.Add("m_Body", &cNewsScreen::m_Body);
    f.Add("m_OneButtonLayout", &cNewsScreen::m_OneButtonLayout);
    f.Add("m_TwoButtonLayout", &cNewsScreen::m_TwoButtonLayout);
}

void cNewsScreen::OnEnable() {
    if (engine::GameObject* layout = m_TwoButtonLayout.Get(gameObject())) layout->SetActive(true);
}

JETRACE_COMPONENT(cNewsScreen)
