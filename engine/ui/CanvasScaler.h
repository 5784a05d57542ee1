/*
 * Holds the scaling settings and turns them into one factor on demand. The scale mode picks which
 * settings count: a fixed factor, or the screen size set against a reference resolution. The
 * setters store values as given and ComputeScaleFactor deals with those out of range, so a getter
 * returns exactly what was set.
 */
#pragma once
// Decides the scale factor of the root canvas on its object from the screen size.
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

namespace engine::ui {

class CanvasScaler : public Component {
public:
    // ConstantPixelSize ignores the screen size; ScaleWithScreenSize ignores scaleFactor.
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // How the width and height ratios become one factor: a weighted blend, the smaller, or the
    // larger.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return m_UiScaleMode; }
    void setUiScaleMode(ScaleMode m) { m_UiScaleMode = m; }
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void setReferenceResolution(Vector2 r) { m_ReferenceResolution = r; }
    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void setMatchWidthOrHeight(float m) { m_MatchWidthOrHeight = m; }
    ScreenMatchMode screenMatchMode() const { return m_ScreenMatchMode; }
    void setScreenMatchMode(ScreenMatchMode m) { m_ScreenMatchMode = m; }
    // Zero or less counts as 1 when the factor is computed.
    float scaleFactor() const { return m_ScaleFactor; }  // for ConstantPixelSize
    void setScaleFactor(float f) { m_ScaleFactor = f; }

    // The factor for the current screen size.
    float ComputeScaleFactor() const;

    static void DeclareFields(FieldTable<CanvasScaler>& f);

private:
    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    // The screen size that gives factor 1; a 1600 by 1200 screen then gives 2.
    Vector2 m_ReferenceResolution{800, 600};
    // 0 follows the width ratio alone, 1 the height ratio alone.
    float m_MatchWidthOrHeight = 0.0f;
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_ScaleFactor = 1.0f;
};

}  // namespace engine::ui

// An enumerator added to ScaleMode needs an entry here to have a name.
template <>
struct engine::EnumNames<engine::ui::CanvasScaler::ScaleMode> {
    using E = engine::ui::CanvasScaler::ScaleMode;
    static constexpr engine::EnumEntry<E> entries[] = {{E::ConstantPixelSize, "ConstantPixelSize"},
                                                       {E::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};
template <>
struct engine::EnumNames<engine::ui::CanvasScaler::ScreenMatchMode> {
    using E = engine::ui::CanvasScaler::ScreenMatchMode;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::MatchWidthOrHeight, "MatchWidthOrHeight"}, {E::Expand, "Expand"}, {E::Shrink, "Shrink"}};
};
