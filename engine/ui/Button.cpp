/*
 * Sends pointer clicks and clicks from code through Press, so both obey the same interactable
 * test.
 */
#include "engine/ui/Button.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::ui::Button, "Button")

namespace engine::ui {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& e) {
    // A refused press leaves the event's used flag as it was.
    if (Press()) e.used = true;
}

void Button::DeclareFields(FieldTable<Button>& f) { DeclareSelectableFields(f); }

}  // namespace engine::ui
