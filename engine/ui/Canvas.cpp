/*
 * Works out how a canvas relates to those above it by walking the parent transforms on each call.
 * Nothing is cached, so a changed hierarchy shows in the next answer.
 */
#include "engine/ui/Canvas.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/CanvasScaler.h"

JETRACE_COMPONENT_NAMED(engine::ui::Canvas, "Canvas")

namespace engine::ui {

float Canvas::scaleFactor() const {
    // A nested canvas, or a root whose scaler is disabled, uses its own stored factor.
    if (isRootCanvas())
        if (const CanvasScaler* s = GetComponent<CanvasScaler>(); s && s->enabled()) return s->ComputeScaleFactor();
    return m_ScaleFactor;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    // The walk goes on to the top and overwrites found each time, so the outermost canvas wins.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

const Canvas* Canvas::sortingCanvas() const {
    if (m_OverrideSorting || isRootCanvas()) return this;
    // Stops at the nearest canvas that overrides sorting, or at the root, whose order applies when
    // none in between does.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && (c->m_OverrideSorting || c->isRootCanvas()))
            return c;
    return this;
}

void Canvas::DeclareFields(FieldTable<Canvas>& f) {
    f.Add("renderMode", &Canvas::m_RenderMode);
    f.Add("sortingOrder", &Canvas::m_SortingOrder);
    f.Add("overrideSorting", &Canvas::m_OverrideSorting);
    f.Add("sortingLayerName", &Canvas::m_SortingLayerName);
    f.Add("scaleFactor", &Canvas::m_ScaleFactor);
}

}  // namespace engine::ui
