/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and handle rectangles.
 * Code and pointer input meet in Set, which limits the value, moves the rectangles and then, if
 * asked, calls the listeners. Pointer positions first become a 0..1 share of the slider's screen
 * rectangle. The range has to be widened before a larger value is set: with the default 0..1,
 * setValue(5) stores 1.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

JETRACE_COMPONENT_NAMED(engine::ui::Slider, "Slider")

namespace engine::ui {

void Slider::setMinValue(float v) {
    m_MinValue = v;
    // Runs the present value through the new range; with value 8 and a new maximum of 5 it becomes
    // 5 and listeners hear of it.
    Set(m_Value, true);
}

void Slider::setMaxValue(float v) {
    m_MaxValue = v;
    Set(m_Value, true);
}

void Slider::setWholeNumbers(bool on) {
    m_WholeNumbers = on;
    Set(m_Value, true);
}

void Slider::setValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // Sorted because std::clamp needs its low bound first, while the minimum may exceed the
    // maximum, if only between two setter calls.
    float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    // NaN would pass through the clamp and never compare equal to the stored value, so it becomes
    // the low end.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (m_WholeNumbers) v = std::round(v);
    if (v == m_Value) {
        // An unchanged value can still sit elsewhere in a changed range, so the rectangles are
        // placed again, without a notification.
        UpdateVisuals();
        return;
    }
    m_Value = v;
    UpdateVisuals();
    // Comes last so that listeners find the new value and rectangles in place, and may set the
    // slider themselves.
    if (notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
    // An empty range would divide zero by zero; it counts as the start.
    if (m_MaxValue == m_MinValue) return 0.0f;
    return std::clamp((m_Value - m_MinValue) / (m_MaxValue - m_MinValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) { setValue(m_MinValue + (m_MaxValue - m_MinValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    const bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    // The fill stretches from the starting edge. At n = 0.25 its anchors span 0..0.25 along the
    // axis, or 0.75..1 when reversed.
    if (RectTransform* fill = m_FillRect.Get(gameObject())) {
        Vector2 aMin{0, 0}, aMax{1, 1};
        float& lo = horizontal ? aMin.x : aMin.y;
        float& hi = horizontal ? aMax.x : aMax.y;
        if (reversed) lo = 1.0f - n;
        else hi = n;
        fill->setAnchorMin(aMin);
        fill->setAnchorMax(aMax);
    }
    if (RectTransform* handle = m_HandleRect.Get(gameObject())) {
        Vector2 aMin{0, 0}, aMax{1, 1};
        const float at = reversed ? 1.0f - n : n;
        // Both anchors meet at one point along the axis, while the other axis keeps its full 0..1
        // span.
        if (horizontal) aMin.x = aMax.x = at;
        else aMin.y = aMax.y = at;
        handle->setAnchorMin(aMin);
        handle->setAnchorMax(aMax);
    }
}

void Slider::SetFromScreenPoint(Vector2 screen) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->ScreenRect();
    const bool horizontal = m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft;
    const bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    const float len = horizontal ? r.width : r.height;
    // A rectangle without length has no position to measure, and the division below would fail.
    if (len <= 0) return;
    float n = horizontal ? (screen.x - r.xMin()) / len : (screen.y - r.yMin()) / len;
    // A drag beyond the rectangle holds the value at the nearer end.
    n = std::clamp(n, 0.0f, 1.0f);
    setNormalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    e.used = true;
    SetFromScreenPoint(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    SetFromScreenPoint(e.position);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::DeclareFields(FieldTable<Slider>& f) {
    DeclareSelectableFields(f);
    f.Add("minValue", &Slider::m_MinValue);
    f.Add("maxValue", &Slider::m_MaxValue);
    f.Add("wholeNumbers", &Slider::m_WholeNumbers);
    // Loaded straight into the field, past Set, so no listener is called; Start then places the
    // rectangles.
    f.Add("value", &Slider::m_Value);
    f.Add("direction", &Slider::m_Direction);
    f.Add("fillRect", &Slider::m_FillRect);
    f.Add("handleRect", &Slider::m_HandleRect);
}

}  // namespace engine::ui
