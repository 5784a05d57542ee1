#include "platform/framework/cAgeGateScreen.h"

#include "core/Main.h"
#include "core/ui/PageCalls.h"
#include "core/flow/cGameManager.h"
#include "engine/objects/ComponentType.h"

void cAgeGateScreen::Awake() {
    Main::AgeGateScreen = this;
    Main::ClassInitialised(this);
}

void cAgeGateScreen::SelectButton() { ++m_nBirthYearsSent; }

void cAgeGateScreen::GenderButton(eGender gender) { m_Gender = gender; }

void cAgeGateScreen::IBAConsentButton(eIBAConsent consent) {
    m_IBAConsent = consent;
    // The same answer buttons sit on the settings' consent page, where no gate is open.
    if (!PageCalls::Active("cAgeGateScreen", cPage::AGE_GATE_SCREEN)) return;
    PageCalls::Hide("cAgeGateScreen", cPage::AGE_GATE_SCREEN);
    if (cGameManager* game = Main::GameManager.get()) game->AgeGateClosed();
}

JETRACE_COMPONENT(cAgeGateScreen)
