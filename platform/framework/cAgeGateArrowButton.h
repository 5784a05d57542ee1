#pragma once
// One of the age gate wheel's arrows: holding it down scrolls the wheel (a press and a release
// of cAgeGateScreen's up or down arrow).
#include "engine/objects/FieldTable.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"

class cAgeGateArrowButton : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    // The up arrow (else the down arrow).
    bool m_bUp = true;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    static void DeclareFields(engine::FieldTable<cAgeGateArrowButton>& f);
};
