#pragma once
// What the event system tells a handler about one pointer, and the handler interfaces a
// component implements to receive pointer events (the first object up the hierarchy from
// the ray cast hit that has a handler of the kind receives the event).
#include "engine/utilities/Math.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels
    Vector2 pressPosition;  // where the pointer went down
    Vector2 delta;          // movement since the last event
    ObjectRef<GameObject> hit;          // the object under the pointer (first ray cast result)
    ObjectRef<GameObject> pointerPress; // the object that took the press (click handler)
    ObjectRef<GameObject> pointerDrag;  // the object being dragged
    bool dragging = false;
    bool used = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine::ui
