#pragma once
// A viewport over a larger content rectangle; dragging moves the content within bounds.
// Normalized positions: 0 is the left (bottom) end of the content, 1 the right (top) end.
// The content also moves by its velocity (content units per second of real time) while it is
// not dragged; with inertia the velocity decays by the deceleration rate each second (a speed
// below 1 stops). A drag sets the velocity to the drag's own. Unrestricted content may leave the
// viewport (a wheel that wraps its rows); clamped content may not.
#include "engine/ui/ObjectLink.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UIEvent<Vector2> onValueChanged;
    // A drag of the content begins and ends.
    UIEvent<> onBeginDrag, onEndDrag;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity{0, 0};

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
    void LateUpdate() override;

    static void DeclareFields(FieldTable<ScrollRect>& f);

private:
    // Content and viewport bounds in the viewport's space.
    bool Bounds(Rect& view, Rect& content);
    void MoveContent(Vector2 deltaScreen);
    ObjectLink<RectTransform> m_Content, m_Viewport;
    bool m_Dragging = false;
};

}  // namespace engine::ui
