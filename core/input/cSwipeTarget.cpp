#include "core/input/cSwipeTarget.h"

#include "core/ui/UILinks.h"
#include "engine/objects/ComponentType.h"

JETRACE_COMPONENT(cSwipeTarget)

void cSwipeTarget::OnPointerDown(engine::ui::PointerEventData&) { UILinks::EnableSwipe(); }
