/*
 * Declares the slider, its pointer handling and the names its directions go by in data. Setters
 * that affect what is seen refresh the rectangles at once, so callers need no separate update.
 * Value changes can be announced or silent, by the setter chosen.
 */
#pragma once
// A value between a minimum and a maximum, set from code or by pressing and dragging
// along the slider's rectangle; the fill and handle rectangles follow the value.
#include "engine/utilities/EnumNames.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    // Names the way the value grows: BottomToTop puts the minimum at the bottom edge. The names
    // are repeated in EnumNames below, which has to follow any change here.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Receives the value after clamping and rounding, not the one asked for.
    UIEvent<float> onValueChanged;

    float minValue() const { return m_MinValue; }
    float maxValue() const { return m_MaxValue; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void setWholeNumbers(bool on);
    Direction direction() const { return m_Direction; }
    void setDirection(Direction d) { m_Direction = d; UpdateVisuals(); }

    float value() const { return m_Value; }
    // Clamped to the range (and rounded with whole numbers); notifies on a change.
    void setValue(float v);
    // Same limits and redraw as setValue, for code that copies a state into the widget and must
    // not set off its own listeners.
    void SetValueWithoutNotify(float v);
    // Share of the way from minimum to maximum, 0 for an empty range: value 15 in 10..30 gives
    // 0.25.
    float normalizedValue() const;
    // Clamps n to 0..1 and notifies like setValue.
    void setNormalizedValue(float n);

    RectTransform* fillRect() { return m_FillRect.Get(gameObject()); }
    void setFillRect(RectTransform* rt) { m_FillRect.Set(rt); UpdateVisuals(); }
    RectTransform* handleRect() { return m_HandleRect.Get(gameObject()); }
    void setHandleRect(RectTransform* rt) { m_HandleRect.Set(rt); UpdateVisuals(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Start() override;

    static void DeclareFields(FieldTable<Slider>& f);

private:
    // The setters and pointer input all end here; notify affects the listeners, not the redraw.
    void Set(float v, bool notify);
    void SetFromScreenPoint(Vector2 screen);
    void UpdateVisuals();
    float m_MinValue = 0, m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    Direction m_Direction = Direction::LeftToRight;
    // Either may be absent; the update then skips it.
    ObjectLink<RectTransform> m_FillRect, m_HandleRect;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::Slider::Direction> {
    using E = engine::ui::Slider::Direction;
    static constexpr engine::EnumEntry<E> entries[] = {{E::LeftToRight, "LeftToRight"}, {E::RightToLeft, "RightToLeft"},
                                                       {E::BottomToTop, "BottomToTop"}, {E::TopToBottom, "TopToBottom"}};
};
