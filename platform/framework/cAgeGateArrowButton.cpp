/*
 * Turns pointer presses and releases on an arrow into calls on the age gate screen held in Main,
 * with m_bUp choosing the pair of methods.
 */
#include "platform/framework/cAgeGateArrowButton.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "platform/framework/cAgeGateScreen.h"

JETRACE_COMPONENT(cAgeGateArrowButton)

void cAgeGateArrowButton::OnPointerDown(engine::ui::PointerEventData& e) {
    // Set before the gate lookup, so the event counts as used even with no gate.
    e.used = true;
    cAgeGateScreen* gate = Main::AgeGateScreen.get();
    if (!gate) return;
    if (m_bUp)
        gate->OnUpButtonPressed();
    else
        gate->OnDownButtonPressed();
}

void cAgeGateArrowButton::OnPointerUp(engine::ui::PointerEventData& e) {
    e.used = true;
    cAgeGateScreen* gate = Main::AgeGateScreen.get();
    if (!gate) return;
    if (m_bUp)
        gate->OnUpButtonReleased();
    else
        gate->OnDownButtonReleased();
}

void cAgeGateArrowButton::DeclareFields(engine::FieldTable<cAgeGateArrowButton>& f) { f.Add("m_bUp", &cAgeGateArrowButton::m_bUp); }
