/*
 * Computes the factor afresh on each call from the settings and the current screen size.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/objects/ComponentType.h"
#include "engine/device/Screen.h"

JETRACE_COMPONENT_NAMED(engine::ui::CanvasScaler, "CanvasScaler")

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor() const {
    if (m_UiScaleMode == ScaleMode::ConstantPixelSize) return m_ScaleFactor > 0 ? m_ScaleFactor : 1.0f;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Keeps zero or negative sizes out of the divisions and logarithms below.
    if (w <= 0 || h <= 0 || m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0) return 1.0f;
    const float sx = w / m_ReferenceResolution.x, sy = h / m_ReferenceResolution.y;
    switch (m_ScreenMatchMode) {
        // On a 1600 by 600 screen with an 800 by 600 reference the ratios are 2 and 1: Expand
        // gives 1, Shrink 2.
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float m = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at m = 0.5 give 1, where a plain
    // average would give 1.25.
    return std::exp2(std::log2(sx) * (1.0f - m) + std::log2(sy) * m);
}

void CanvasScaler::DeclareFields(FieldTable<CanvasScaler>& f) {
    f.Add("uiScaleMode", &CanvasScaler::m_UiScaleMode);
    f.Add("referenceResolution", &CanvasScaler::m_ReferenceResolution);
    f.Add("matchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight);
    f.Add("screenMatchMode", &CanvasScaler::m_ScreenMatchMode);
    f.Add("scaleFactor", &CanvasScaler::m_ScaleFactor);
}

}  // namespace engine::ui
