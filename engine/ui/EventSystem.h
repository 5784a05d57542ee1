#pragma once
// Turns pointer input into UI events: a ray cast of the UI at the pointer, then pointer
// down, up, click and drag handlers on the objects hit. Switching the event system off
// (disabling the component) makes the UI ignore pointers. The current event system is the
// most recently enabled one.
//
// Pointers come from the input layer (or a test) as PointerDown / PointerMove / PointerUp
// in screen pixels, y up.
#include <map>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"
#include "engine/objects/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Graphic;

struct RaycastResult {
    ObjectRef<GameObject> gameObject;
    ObjectRef<Graphic> graphic;
    int sortingOrder = 0;
};

class EventSystem : public Component {
public:
    static EventSystem* current();

    // Every graphic under the screen point that takes ray casts, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost object under the point, or null.
    static GameObject* RaycastFirst(Vector2 screenPoint);

    // Pointer input. Ignored (false) while the event system is switched off.
    bool PointerDown(Vector2 screen, int pointerId = 0);
    bool PointerMove(Vector2 screen, int pointerId = 0);
    bool PointerUp(Vector2 screen, int pointerId = 0);
    // Down and up at the same point.
    bool Click(Vector2 screen, int pointerId = 0);

    // Whether a pointer that is down lies over a UI object (any pointer when id < 0).
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Pixels a pressed pointer moves before a drag begins.
    float pixelDragThreshold = 10;

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldTable<EventSystem>& f);

private:
    void Release(PointerEventData& e, Vector2 screen);
    std::map<int, PointerEventData> m_Pointers;
};

}  // namespace engine::ui
