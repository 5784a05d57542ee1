/*
 * Keeps an on/off state and activates the linked object to match. Clicks go through the notifying
 * setter; loaded state reaches the object in Start.
 */
#include "engine/ui/Toggle.h"

#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT_NAMED(engine::ui::Toggle, "Toggle")

namespace engine::ui {

void Toggle::setIsOn(bool on) {
    // Setting the same state again stays silent, so listeners that set each other's toggles come
    // to rest.
    if (on == m_IsOn) return;
    m_IsOn = on;
    // Updated before the listeners run, so they see the matching graphic.
    UpdateGraphic();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_IsOn = on;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (GameObject* g = m_Graphic.Get(gameObject())) g->SetActive(m_IsOn);
}

void Toggle::Start() { UpdateGraphic(); }

void Toggle::OnPointerClick(PointerEventData& e) {
    if (!IsInteractable()) return;
    e.used = true;
    setIsOn(!m_IsOn);
}

void Toggle::DeclareFields(FieldTable<Toggle>& f) {
    DeclareSelectableFields(f);
    f.Add("isOn", &Toggle::m_IsOn);
    f.Add("graphic", &Toggle::m_Graphic);
}

}  // namespace engine::ui
