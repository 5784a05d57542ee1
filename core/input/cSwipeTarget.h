#pragma once
// The area a swipe starts on: a pointer going down on it lets the current touch produce
// one horizontal swipe (the input manager's m_bSwipeEnabled).
#include "engine/objects/Component.h"
#include "engine/ui/PointerEventData.h"

class cSwipeTarget : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData& e) override;
};
