/*
 * Turns swiping on through UILinks when a pointer goes down on this component.
 */
#include "core/cSwipeTarget.h"

#include "core/UILinks.h"
#include "engine/ComponentType.h"

JETRACE_COMPONENT(cSwipeTarget)

void cSwipeTarget::OnPointerDown(engine::ui::PointerEventData&) { UILinks::EnableSwipe(); }
