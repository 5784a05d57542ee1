/*
 * Turns pointer positions into events on UI objects. PointerDown ray-casts and records the press
 * and drag targets under the pointer's id, PointerMove updates that record and may turn the press
 * into a drag, and PointerUp removes it and lets Release send the closing events. False from these
 * calls means the system is not active, not that nothing was hit. Enabled systems share one list,
 * from which the current one is taken.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

JETRACE_COMPONENT_NAMED(engine::ui::EventSystem, "EventSystem")

namespace engine::ui {

namespace {
std::vector<ObjectRef<EventSystem>>& Systems() {
    static std::vector<ObjectRef<EventSystem>> list;
    return list;
}
}  // namespace

EventSystem* EventSystem::current() {
    auto& list = Systems();
    std::erase_if(list, [](const ObjectRef<EventSystem>& r) { return !r; });
    // The system enabled last is current. With A enabled and then B, B is current until it is
    // disabled, then A again.
    return list.empty() ? nullptr : list.back().get();
}

void EventSystem::OnEnable() { Systems().push_back(this); }

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const ObjectRef<EventSystem>& r) { return !r || r.get() == this; });
    // Presses in progress are dropped without an up or end-drag event.
    m_Pointers.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    // Pending layout is rebuilt first so that the hit test does not work on outdated rectangles.
    LayoutRebuilder::RebuildPending();
    struct Hit {
        Graphic* g;
        Graphic::DrawKey key;
    };
    std::vector<Hit> hits;
    for (Graphic* g : Graphic::ActiveGraphics())
        if (g->Raycast(screenPoint)) hits.push_back({g, g->drawKey()});
    // Topmost first, which RaycastFirst relies on. Equal keys keep the order of the active
    // graphics.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return b.key < a.key; });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back({&h.g->gameObject(), h.g, h.key.sortingOrder});
    return out;
}

GameObject* EventSystem::RaycastFirst(Vector2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject.get();
}

bool EventSystem::PointerDown(Vector2 screen, int pointerId) {
    if (!isActiveAndEnabled()) return false;
    PointerEventData& e = m_Pointers[pointerId];
    // A second press with the same id starts over, with nothing left of the earlier record.
    e = PointerEventData{};
    e.pointerId = pointerId;
    e.position = e.pressPosition = screen;
    GameObject* hit = RaycastFirst(screen);
    e.hit = hit;
    GameObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    ExecuteEvents::Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // The press goes to the click handler (or, without one, to the down handler).
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    e.pointerPress = click ? click : down;
    // The drag target is fixed here, at the press, so a drag stays with it wherever the pointer
    // goes.
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    return true;
}

bool EventSystem::PointerMove(Vector2 screen, int pointerId) {
    if (!isActiveAndEnabled()) return false;
    auto it = m_Pointers.find(pointerId);
    if (it == m_Pointers.end()) return true;  // hovering: nothing to report
    PointerEventData& e = it->second;
    e.delta = screen - e.position;
    e.position = screen;
    if (!e.dragging && e.pointerDrag) {
        const Vector2 moved = screen - e.pressPosition;
        // Measured from the press position, so small moves add up: with a threshold of 10, two
        // moves of 6 in one direction start the drag on the second.
        if (moved.magnitude() >= pixelDragThreshold) {
            e.dragging = true;
            ExecuteEvents::Execute<IBeginDragHandler>(ExecuteEvents::GetEventHandler<IBeginDragHandler>(e.pointerDrag.get()),
                                                      [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            e.pointerPress = nullptr;  // a drag is no click
        }
    }
    // Also runs for the move that started the drag, so OnBeginDrag is followed at once by OnDrag.
    if (e.dragging && e.pointerDrag)
        ExecuteEvents::Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
    return true;
}

// Sends the up event first, then the click, then the end of the drag. The handlers share one event
// object, so each sees what earlier ones changed in it.
void EventSystem::Release(PointerEventData& e, Vector2 screen) {
    e.delta = screen - e.position;
    e.position = screen;
    GameObject* hit = RaycastFirst(screen);
    e.hit = hit;
    GameObject* up = ExecuteEvents::GetEventHandler<IPointerUpHandler>(e.pointerPress ? e.pointerPress.get() : nullptr);
    ExecuteEvents::Execute<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickNow = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // A click needs the release to find the same handler that took the press. A drag has cleared
    // pointerPress, so it ends without a click.
    if (e.pointerPress && clickNow == e.pointerPress.get())
        ExecuteEvents::Execute<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging && e.pointerDrag) {
        GameObject* end = ExecuteEvents::GetEventHandler<IEndDragHandler>(e.pointerDrag.get());
        ExecuteEvents::Execute<IEndDragHandler>(end, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
}

bool EventSystem::PointerUp(Vector2 screen, int pointerId) {
    if (!isActiveAndEnabled()) return false;
    auto it = m_Pointers.find(pointerId);
    if (it == m_Pointers.end()) return true;
    // Copied and erased before any handler runs, so a handler may press the same pointer again or
    // disable the system without disturbing this release.
    PointerEventData e = it->second;
    m_Pointers.erase(it);
    Release(e, screen);
    return true;
}

bool EventSystem::Click(Vector2 screen, int pointerId) {
    if (!PointerDown(screen, pointerId)) return false;
    return PointerUp(screen, pointerId);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Only pressed pointers have a record, so a pointer that merely hovers is not found. A
    // negative id asks about them all, each at its last reported position.
    for (auto& [id, e] : m_Pointers)
        if ((pointerId < 0 || id == pointerId) && RaycastFirst(e.position)) return true;
    return false;
}

void EventSystem::DeclareFields(FieldTable<EventSystem>& f) { f.Add("pixelDragThreshold", &EventSystem::pixelDragThreshold); }

}  // namespace engine::ui
