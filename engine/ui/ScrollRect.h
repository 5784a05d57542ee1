#pragma once
// A viewport over a larger content rectangle; dragging moves the content within bounds.
// Normalized positions: 0 is the left (bottom) end of the content, 1 the right (top) end.
#include "engine/ui/ObjectLink.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    UIEvent<Vector2> onValueChanged;
    bool horizontal = true, vertical = true;

    RectTransform* content() { return m_Content.Get(gameObject()); }
    void setContent(RectTransform* rt) { m_Content.Set(rt); }
    // The viewport; its own rectangle when none is linked.
    RectTransform* viewport();
    void setViewport(RectTransform* rt) { m_Viewport.Set(rt); }

    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);
    bool isDragging() const { return m_Dragging; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    static void DeclareFields(FieldTable<ScrollRect>& f);

private:
    // Content and viewport bounds in the viewport's space.
    bool Bounds(Rect& view, Rect& content);
    void MoveContent(Vector2 deltaLocal);
    ObjectLink<RectTransform> m_Content, m_Viewport;
    bool m_Dragging = false;
};

}  // namespace engine::ui
