#pragma once
// A button: a click on it (pointer down and up on the same button) calls onClick while it
// is interactable.
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // A click from code: calls onClick when the button is interactable; false otherwise.
    bool Press();
    void OnPointerClick(PointerEventData& e) override;

    static void DeclareFields(FieldTable<Button>& f);
};

}  // namespace engine::ui
