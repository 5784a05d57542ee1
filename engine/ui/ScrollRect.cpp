/*
 * Scrolls by changing the content's anchored position, with the limits worked out in screen
 * pixels. Drags and the glide after them both go through MoveContent, which applies the axis
 * switches and the clamp; setting a normalized position places the content directly. Both ways end
 * by telling onValueChanged the new position. A drag leaves its velocity behind, and LateUpdate
 * spends it once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include <cmath>

#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"

JETRACE_COMPONENT_NAMED(engine::ui::ScrollRect, "ScrollRect")

namespace engine::ui {

RectTransform* ScrollRect::viewport() {
    RectTransform* v = m_Viewport.Get(gameObject());
    return v ? v : GetComponent<RectTransform>();
}

// Both rectangles are in screen pixels, which makes them comparable whatever their parents.
// Returns false and leaves them untouched when the content or viewport is missing.
bool ScrollRect::Bounds(Rect& view, Rect& contentRect) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    view = v->ScreenRect();
    contentRect = c->ScreenRect();
    return true;
}

Vector2 ScrollRect::normalizedPosition() {
    Rect view, cr;
    if (!Bounds(view, cr)) return {0, 0};
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        const float range = contentSize - viewSize;
        // Content no larger than the viewport has no range to divide by, so the result is just one
        // end: 1 when it starts before the viewport's lower edge, else 0.
        if (range <= 0.0001f) return viewMin > contentMin ? 1.0f : 0.0f;
        // With the viewport starting at 100 and 200 wide, and content starting at 0 and 600 wide,
        // this is 100 / 400 = 0.25.
        return std::clamp((viewMin - contentMin) / range, 0.0f, 1.0f);
    };
    return {axis(view.xMin(), view.width, cr.xMin(), cr.width), axis(view.yMin(), view.height, cr.yMin(), cr.height)};
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    Rect view, cr;
    RectTransform* c = content();
    if (!Bounds(view, cr) || !c) return;
    const Vector2 scale = c->ScreenScale();
    // The inverse of normalizedPosition: 0.25 with a viewport start of 100 and a range of 400 puts
    // the content's start at 0. Content that fits has range 0 and lines up with the viewport's
    // lower edge.
    const float targetX = view.xMin() - std::clamp(p.x, 0.0f, 1.0f) * std::max(0.0f, cr.width - view.width);
    const float targetY = view.yMin() - std::clamp(p.y, 0.0f, 1.0f) * std::max(0.0f, cr.height - view.height);
    Vector2 pos = c->anchoredPosition();
    // A zero scale leaves the axis where it is instead of dividing by it.
    if (scale.x != 0) pos.x += (targetX - cr.xMin()) / scale.x;
    if (scale.y != 0) pos.y += (targetY - cr.yMin()) / scale.y;
    c->setAnchoredPosition(pos);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }

void ScrollRect::MoveContent(Vector2 deltaScreen) {
    RectTransform* c = content();
    Rect view, cr;
    if (!c || !Bounds(view, cr)) return;
    if (!horizontal) deltaScreen.x = 0;
    if (!vertical) deltaScreen.y = 0;
    // Clamped: the content never leaves the viewport uncovered where it is larger.
    auto clampAxis = [](float d, float viewMin, float viewMax, float cMin, float cMax) {
        // For a viewport from 100 to 300 and content from 0 to 600, the move may run from -300 to
        // 100, where the content's far or near edge meets the viewport's.
        const float lo = std::min(viewMax - cMax, 0.0f), hi = std::max(viewMin - cMin, 0.0f);
        // Smaller content may move while it stays inside: 150 to 250 in that viewport allows -50
        // to 50.
        if (cMax - cMin <= viewMax - viewMin) return std::clamp(d, viewMin - cMin, viewMax - cMax);
        return std::clamp(d, lo, hi);
    };
    // Elastic takes the same clamp as Clamped.
    if (movementType != MovementType::Unrestricted) {
        deltaScreen.x = clampAxis(deltaScreen.x, view.xMin(), view.xMax(), cr.xMin(), cr.xMax());
        deltaScreen.y = clampAxis(deltaScreen.y, view.yMin(), view.yMax(), cr.yMin(), cr.yMax());
    }
    const Vector2 scale = c->ScreenScale();
    Vector2 pos = c->anchoredPosition();
    if (scale.x != 0) pos.x += deltaScreen.x / scale.x;
    if (scale.y != 0) pos.y += deltaScreen.y / scale.y;
    c->setAnchoredPosition(pos);
    // Sent even when the clamp left nothing to move.
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    m_Dragging = true;
    // Stops a glide still running from an earlier drag.
    velocity = {0, 0};
    e.used = true;
    onBeginDrag.Invoke();
}
void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging) return;
    MoveContent(e.delta);
    const float dt = Time::unscaledDeltaTime();
    RectTransform* c = content();
    const Vector2 scale = c ? c->ScreenScale() : Vector2{1, 1};
    // Taken from the pointer's movement before clamping: 20 pixels at scale 2 in 0.02 seconds give
    // 500 units per second. Without elapsed time the previous velocity stays.
    if (dt > 0 && scale.x != 0 && scale.y != 0) velocity = {e.delta.x / scale.x / dt, e.delta.y / scale.y / dt};
}
void ScrollRect::OnEndDrag(PointerEventData&) {
    m_Dragging = false;
    onEndDrag.Invoke();
}

void ScrollRect::LateUpdate() {
    // Resting content returns here, so listeners are not called every frame.
    if (m_Dragging || (velocity.x == 0 && velocity.y == 0)) return;
    RectTransform* c = content();
    const float dt = Time::unscaledDeltaTime();
    if (!c || dt <= 0) return;
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    const Vector2 scale = c->ScreenScale();
    // Velocity is in content units, while MoveContent expects pixels.
    MoveContent({velocity.x * dt * scale.x, velocity.y * dt * scale.y});
    if (inertia) {
        // Raising the rate to the elapsed time makes the decay independent of frame rate: at
        // 0.135, a speed of 1000 falls to about 367 after half a second and 135 after one.
        const float decay = std::pow(decelerationRate, dt);
        velocity = {velocity.x * decay, velocity.y * decay};
        // The decay alone would only approach zero, so slow speeds are cut off.
        if (std::abs(velocity.x) < 1) velocity.x = 0;
        if (std::abs(velocity.y) < 1) velocity.y = 0;
    } else {
        // Without inertia a velocity moves the content for a single frame.
        velocity = {0, 0};
    }
}

void ScrollRect::DeclareFields(FieldTable<ScrollRect>& f) {
    f.Add("content", &ScrollRect::m_Content);
    f.Add("viewport", &ScrollRect::m_Viewport);
    f.Add("horizontal", &ScrollRect::horizontal);
    f.Add("vertical", &ScrollRect::vertical);
    f.Add("inertia", &ScrollRect::inertia);
    f.Add("decelerationRate", &ScrollRect::decelerationRate);
    f.Custom("movementType", [](ScrollRect& s, const nlohmann::json& j, std::string& err) {
        static constexpr std::pair<const char*, MovementType> kTypes[] = {
            {"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic}, {"Clamped", MovementType::Clamped}};
        // Names must match exactly, case included; a value that is not a string matches none and
        // ends in the error.
        for (const auto& [name, type] : kTypes)
            if (j.is_string() && j.get<std::string>() == name) {
                s.movementType = type;
                return true;
            }
        err = "expected \"Unrestricted\", \"Elastic\" or \"Clamped\"";
        return false;
    });
}

}  // namespace engine::ui
