#pragma once
// A horizontal fill bar: its rectangle's width goes from the empty width to the full
// width with the progress (clamped to 0..1), optionally with a "current/max" text.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"
#include "engine/ui/ObjectLink.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class cProgressBar : public engine::Component {
public:
    float m_EmptyWidth = 0;
    float m_FullWidth = 0;
    engine::ui::ObjectLink<engine::ui::Text> m_ProgressText;
    engine::ObjectRef<engine::ui::RectTransform> m_Transform;
    float m_Width = 0;
    engine::Vector2 m_Size{0, 0};

    void Initialise(float fEmptyWidth, float fFullWidth);
    void Initialise();
    void UpdateBar(float progress);
    void UpdateBar(float progress, int currentAmount, int maxAmount);
    // Progress = current / max in floating point, clamped; with a zero maximum a positive
    // amount is full and any other amount empty.
    void UpdateBar(int currentAmount, int maxAmount);

    static void DeclareFields(engine::FieldTable<cProgressBar>& f);
};
