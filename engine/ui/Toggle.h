#pragma once
// An on/off switch; a click flips it and calls onValueChanged with the new state.
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    void setIsOn(bool on);  // notifies when the state changes
    void SetIsOnWithoutNotify(bool on);
    // The graphic shown while on (its object is activated with the state).
    GameObject* checkmark() { return m_Graphic.Get(gameObject()); }

    void OnPointerClick(PointerEventData& e) override;
    void Start() override;

    static void DeclareFields(FieldTable<Toggle>& f);

private:
    void UpdateGraphic();
    bool m_IsOn = true;
    ObjectLink<GameObject> m_Graphic;
};

}  // namespace engine::ui
