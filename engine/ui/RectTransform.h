#pragma once
// The UI rectangle of an object: anchors in the parent's rectangle, a pivot, an anchored
// position and a size offset, in UI units with y up. The geometry is computed on demand
// from the root canvas down, so ray casts and layout work without drawing.
//
// An object without a RectTransform inside a UI tree counts as stretched over its parent.
// The rectangle of a root canvas is the whole screen divided by the canvas's scale factor.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return m_AnchorMin; }
    Vector2 anchorMax() const { return m_AnchorMax; }
    Vector2 pivot() const { return m_Pivot; }
    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v);
    // Edges relative to the anchors: lower-left and upper-right corners' offsets.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Anchors over the whole parent and zero offsets.
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the object's own space (origin at the pivot), in UI units.
    Rect rect() const;
    // The rectangle on the screen, in pixels (y up, origin at the lower-left corner).
    Rect ScreenRect() const;
    Vector2 LocalToScreen(Vector2 local) const;
    Vector2 ScreenToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const { return ScreenRect().Contains(screen); }
    // UI units to screen pixels at this rectangle (the product of scale factor and scales).
    Vector2 ScreenScale() const;

    // The RectTransform of the parent object, if it has one.
    RectTransform* parentRect() const;

    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(FieldTable<RectTransform>& f);

private:
    void Changed();
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{0, 0};
    Vector2 m_SizeDelta{100, 100};
};

// Placement of a UI node on the screen: screen = origin + scale * local.
struct UIFrame {
    Vector2 origin{0, 0};
    Vector2 scale{1, 1};
    Vector2 Apply(Vector2 p) const { return {origin.x + scale.x * p.x, origin.y + scale.y * p.y}; }
    Vector2 Inverse(Vector2 s) const {
        return {scale.x != 0 ? (s.x - origin.x) / scale.x : 0.0f, scale.y != 0 ? (s.y - origin.y) / scale.y : 0.0f};
    }
};

// The frame and local rectangle of any object of a UI tree (with or without a RectTransform).
void ComputeUIGeometry(const GameObject& g, UIFrame& frame, Rect& local);

}  // namespace engine::ui
