/*
 * Turns engine button clicks and back key presses into the action bound to a button's id. Awake
 * subscribes to the clicks, while enabling and disabling the component registers it for the back
 * key. Both routes meet in ButtonPressed, which runs the common steps, lets PerformAction look the
 * id up in cButtonActions, and finally raises one event shared by all buttons for whoever watches
 * presses.
 */
#include "core/ui/cButton.h"

#include <string>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/input/cInputManager.h"
#include "core/input/cUIBackButtonManager.h"
#include "core/ui/buttons/ButtonSteps.h"
#include "core/ui/cButtonActions.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Event.h"
#include "presentation/audio/cAudioManager.h"

JETRACE_COMPONENT(cButton)

namespace {

// One event for all buttons, created on first use, so a subscriber does not depend on the order in
// which static objects are initialised.
engine::Event<cButton&>& Handlers() {
    static engine::Event<cButton&> handlers;
    return handlers;
}

}  // namespace

// ---------------------------------------------------------------- the component

void cButton::Awake() {
    m_ButtonComponent = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = m_ButtonComponent.get()) {
        // The listener holds an object reference, not the bare pointer, and tests it on each
        // click: a click that arrives after this component has gone does nothing.
        engine::ObjectRef<cButton> self = this;
        m_ClickToken = b->onClick.AddListener([self] {
            if (self) self->ButtonPressed();
        });
    }
}

void cButton::OnDestroy() {
    // The engine button may have been destroyed before this component; then there is no listener
    // left to remove.
    if (engine::ui::Button* b = m_ButtonComponent.get()) b->onClick.RemoveListener(m_ClickToken);
}

// The flag must keep its value while the button is registered: DeregisterBackButton tests it too,
// and would skip the removal if it had been cleared in between.
void cButton::RegisterBackButton() {
    if (!m_RespondToBackButton) return;
    if (auto* manager = Main::BackButtonManager.get()) manager->RegisterBackButton(this);
}

void cButton::DeregisterBackButton() {
    if (!m_RespondToBackButton) return;
    if (auto* manager = Main::BackButtonManager.get()) manager->DeRegisterBackButton(this);
}

// False tells the caller that this button did not take the key. True means that these checks
// passed; ButtonPressed may still drop the press during a game state transition.
bool cButton::BackButtonPressed() {
    if (!m_RespondToBackButton || !gameObject().activeInHierarchy()) return false;
    engine::ui::Button* button = m_ButtonComponent.get();
    if (!button || !button->IsInteractable()) return false;
    if (cUIManager* ui = Main::UIManager.get(); ui && ui->IsTransitioning()) return false;
    ButtonPressed();
    return true;
}

engine::Subscription cButton::SetPressHandler(PressHandler handler) { return Handlers().Scoped(std::move(handler)); }

std::string cButton::ButtonName(eButton id) { return engine::EnumToString(id); }

void cButton::DeclareFields(engine::FieldTable<cButton>& f) {
    f.Add("m_Button", &cButton::m_Button);
    f.Add("m_RespondToBackButton", &cButton::m_RespondToBackButton);
    f.Add("m_bAccessButtonGlobally", &cButton::m_bAccessButtonGlobally);
}

// ---------------------------------------------------------------- the press

void cButton::ButtonPressed() {
    using namespace ButtonSteps;
    // Comes before every other step, so a dropped press makes no sound, records no name and
    // reaches no handler.
    if (cGameManager* game = Main::GameManager.get(); game && game->IsTransitioning()) return;

    PlayButtonSound();
    if (cInputManager* input = Need(Main::InputManager, "InputManager")) input->ResetInput();
    if (m_Button != TITLE_BUILD_ENTER && m_Button != BUILD_LEAVE) {
        if (cAudioManager* audio = Need(Main::AudioManager, "AudioManager")) audio->StopVO();
    }
    // Recorded before the action, so that anything the action calls already sees this button as
    // the last one pressed.
    SetLastButton(ButtonName(m_Button));

    // The action may destroy this button. The reference is tested afterwards, so the handlers are
    // never given a button that is gone.
    engine::ObjectRef<cButton> self = this;
    // An id outside the range skips the action but still reaches the handlers. NOT_SET is let
    // through so that PerformAction can log it.
    if (m_Button >= NOT_SET && m_Button < COUNT) PerformAction();
    if (self) Handlers().Raise(*this);
}

void cButton::PerformAction() {
    if (m_Button == NOT_SET) {
        engine::Log::Error("Button not set! " + gameObject().name());
        return;
    }
    // An id without an action yields null and the press ends quietly after the common steps.
    if (cButtonActions::Action action = cButtonActions::Get().Find(m_Button)) action(*this);
}
