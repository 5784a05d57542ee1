/*
 * Answers whether a widget takes input and which graphic shows it.
 */
#include "engine/ui/Selectable.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    return m_Interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::targetGraphic() {
    Graphic* g = m_TargetGraphic.Get(gameObject());
    // Looks on the object itself only when no path was given, so a path that finds nothing still
    // yields null.
    if (!g && !m_TargetGraphic.HasPath()) g = GetComponent<Graphic>();
    return g;
}

}  // namespace engine::ui
