#include "progression/title/cTitleTransitionScreen.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"

void cTitleTransitionScreen::DeclareFields(engine::FieldTable<cTitleTransitionScreen>& fields) {
    fields.Add("m_bReverse", &cTitleTransitionScreen::m_bReverse);
}

void cTitleTransitionScreen::Awake() {
    if (m_bReverse)
        Main::TitleTransitionReverseScreen = this;
    else
        Main::TitleTransitionScreen = this;
}

JETRACE_COMPONENT(cTitleTransitionScreen)
