#pragma once
// The root of a UI tree, or a nested canvas with its own sorting order. Every canvas is
// drawn as a screen overlay: a root canvas covers the screen, divided by its scale factor
// (set by a CanvasScaler on the same object when there is one).
#include <string>

#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"

namespace engine::ui {

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode() const { return m_RenderMode; }
    void setRenderMode(RenderMode m) { m_RenderMode = m; }
    // Draw order among canvases: higher is drawn later (on top). A nested canvas uses its
    // own order only with overrideSorting; otherwise it draws with its parent canvas.
    int sortingOrder() const { return m_SortingOrder; }
    void setSortingOrder(int order) { m_SortingOrder = order; }
    bool overrideSorting() const { return m_OverrideSorting; }
    void setOverrideSorting(bool on) { m_OverrideSorting = on; }
    // The sorting layer the canvas draws in (empty: the default layer); layers draw in the
    // order of the renderer's layer list, before the order within a layer.
    const std::string& sortingLayerName() const { return m_SortingLayerName; }
    void setSortingLayerName(std::string name) { m_SortingLayerName = std::move(name); }
    // UI units to pixels; a CanvasScaler on the same object decides it when present.
    float scaleFactor() const;
    void setScaleFactor(float f) { m_ScaleFactor = f; }

    // True when no parent object carries a canvas.
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The canvas whose sorting order applies to this one's content: itself when it is a root
    // or overrides sorting, else the nearest such parent.
    const Canvas* sortingCanvas() const;

    static void DeclareFields(FieldTable<Canvas>& f);

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    std::string m_SortingLayerName;
    float m_ScaleFactor = 1.0f;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::Canvas::RenderMode> {
    using E = engine::ui::Canvas::RenderMode;
    static constexpr engine::EnumEntry<E> entries[] = {
        {E::ScreenSpaceOverlay, "ScreenSpaceOverlay"}, {E::ScreenSpaceCamera, "ScreenSpaceCamera"}, {E::WorldSpace, "WorldSpace"}};
};
