/*
 * Writes one of two localised texts into the pop-up's body, chosen by number, and reports the
 * component to Main when it awakes.
 */
#include "progression/jetskis/cJetskiFTUEPopupScreen.h"

#include "core/Main.h"
#include "engine/device/Localisation.h"
#include "engine/objects/ComponentType.h"
#include "engine/ui/Text.h"

JETRACE_COMPONENT(cJetskiFTUEPopupScreen)

void cJetskiFTUEPopupScreen::DeclareFields(engine::FieldTable<cJetskiFTUEPopupScreen>& f) {
    f.Add("m_BodyText", &cJetskiFTUEPopupScreen::m_BodyText);
}

void cJetskiFTUEPopupScreen::Register() { Main::ClassInitialised(this); }

void cJetskiFTUEPopupScreen::Refresh(int nPopupNumber) {
    const char* term = nPopupNumber == 1 ? kPopupTerm : nPopupNumber == 2 ? kLetsGoTerm : nullptr;
    // The link is looked up on each call, since Register does not resolve it.
    engine::ui::Text* body = m_BodyText.Get(gameObject());
    if (term && body) body->setText(std::string(engine::Localisation::GetTerm(term)));
}
