#pragma once
// Layout groups marked for a rebuild are laid out before the next read of UI geometry
// (a rect, a screen rect or a ray cast), parents before children.
namespace engine::ui {

class RectTransform;
class LayoutGroup;

class LayoutRebuilder {
public:
    // Marks the layout group on the rectangle's object, if any.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Marks the layout group of the rectangle's parent (a child moved, resized or toggled).
    static void MarkParentLayoutForRebuild(RectTransform& rect);
    static void MarkForRebuild(LayoutGroup& group);
    // Lays out the group on the rectangle's object now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Lays out every marked group.
    static void RebuildPending();
    static bool HasPending();
};

}  // namespace engine::ui
