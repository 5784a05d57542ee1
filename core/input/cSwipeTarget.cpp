/*
 * Sets the input manager's swipe flag on a pointer press; without a live input manager nothing
 * happens.
 */
#include "core/input/cSwipeTarget.h"

#include "core/Main.h"
#include "core/input/cInputManager.h"
#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cSwipeTarget)

void cSwipeTarget::OnPointerDown(engine::ui::PointerEventData&) {
    if (cInputManager* input = Main::InputManager.get()) input->m_bSwipeEnabled = true;
}
