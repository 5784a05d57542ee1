/*
 * Lays the children out along a main axis, horizontal or vertical, and aligns them on the cross
 * axis. SetLayout maps width and height to main and cross once, so the same arithmetic serves both
 * directions, and swaps them back when calling Place. It first measures the children and the
 * preferred size, then shares out the free space in one of three ways: stretching, equal extra
 * slots or aligning the whole block. Both exits end in FitContent, which needs the preferred size.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    const Rect r = self->rect();
    auto children = LayoutChildren();
    const int n = static_cast<int>(children.size());
    const float innerW = r.width - static_cast<float>(m_Padding.left + m_Padding.right);
    const float innerH = r.height - static_cast<float>(m_Padding.top + m_Padding.bottom);
    const float innerMain = m_Vertical ? innerH : innerW;
    const float innerCross = m_Vertical ? innerW : innerH;
    const bool controlMain = m_Vertical ? childControlHeight : childControlWidth;
    const bool controlCross = m_Vertical ? childControlWidth : childControlHeight;
    const bool expandMain = m_Vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = m_Vertical ? childForceExpandWidth : childForceExpandHeight;

    std::vector<float> mainSize(static_cast<size_t>(n)), crossSize(static_cast<size_t>(n));
    float total = 0, maxCross = 0;
    for (int i = 0; i < n; ++i) {
        const Child& c = children[static_cast<size_t>(i)];
        mainSize[static_cast<size_t>(i)] = m_Vertical ? c.preferred.y : c.preferred.x;
        float cross = m_Vertical ? c.preferred.x : c.preferred.y;
        // A stretched child fills the cross axis exactly, so its alignment offset below becomes 0.
        if (controlCross && expandCross) cross = innerCross;
        crossSize[static_cast<size_t>(i)] = cross;
        total += mainSize[static_cast<size_t>(i)];
        // Takes the preferred size, not the stretched one, so the group's preferred size does not
        // depend on its current cross size.
        maxCross = std::max(maxCross, m_Vertical ? c.preferred.x : c.preferred.y);
    }
    total += m_Spacing * static_cast<float>(std::max(0, n - 1));
    if (m_Vertical)
        m_PreferredSize = {maxCross + static_cast<float>(m_Padding.left + m_Padding.right),
                           total + static_cast<float>(m_Padding.top + m_Padding.bottom)};
    else
        m_PreferredSize = {total + static_cast<float>(m_Padding.left + m_Padding.right),
                           maxCross + static_cast<float>(m_Padding.top + m_Padding.bottom)};

    // Free space: stretched children take it, otherwise the block is aligned in it.
    float free = innerMain - total;
    // Stays 0 when the children overflow: they then start at the padding and run past the far
    // edge.
    float lead = 0;
    if (free > 0 && controlMain && expandMain && n > 0) {
        // With 300 inside, two children of 100 and spacing 10, the total is 210, so each child
        // gains 90 / 2 = 45 and becomes 145.
        for (auto& s : mainSize) s += free / static_cast<float>(n);
    } else if (free > 0 && expandMain && n > 0) {
        // Force-expand without size control spreads the children over equal slots.
        const float slotExtra = free / static_cast<float>(n);
        float at = 0;
        for (int i = 0; i < n; ++i) {
            const Child& c = children[static_cast<size_t>(i)];
            const float slot = mainSize[static_cast<size_t>(i)] + slotExtra;
            // The child keeps its size and is aligned within its slot: 100 in a slot of 145,
            // centred, starts 22.5 in.
            const float inSlot = (slot - mainSize[static_cast<size_t>(i)]) * (m_Vertical ? AlignY() : AlignX());
            const float cross = crossSize[static_cast<size_t>(i)];
            const float crossAt = (innerCross - cross) * (m_Vertical ? AlignX() : AlignY());
            if (m_Vertical)
                Place(*c.rect, static_cast<float>(m_Padding.left) + crossAt, static_cast<float>(m_Padding.top) + at + inSlot,
                      cross, mainSize[static_cast<size_t>(i)]);
            else
                Place(*c.rect, static_cast<float>(m_Padding.left) + at + inSlot, static_cast<float>(m_Padding.top) + crossAt,
                      mainSize[static_cast<size_t>(i)], cross);
            at += slot + m_Spacing;
        }
        // This branch has already placed the children, so it finishes here instead of reaching the
        // common loop.
        FitContent();
        return;
    } else if (free > 0) {
        lead = free * (m_Vertical ? AlignY() : AlignX());
    }
    float at = lead;
    for (int i = 0; i < n; ++i) {
        const Child& c = children[static_cast<size_t>(i)];
        const float main = mainSize[static_cast<size_t>(i)], cross = crossSize[static_cast<size_t>(i)];
        // Negative when the child is larger than the inner space: 120 in 100, centred, gives -10
        // and overhangs both sides equally.
        const float crossAt = (innerCross - cross) * (m_Vertical ? AlignX() : AlignY());
        if (m_Vertical)
            Place(*c.rect, static_cast<float>(m_Padding.left) + crossAt, static_cast<float>(m_Padding.top) + at, cross, main);
        else
            Place(*c.rect, static_cast<float>(m_Padding.left) + at, static_cast<float>(m_Padding.top) + crossAt, main, cross);
        at += main + m_Spacing;
    }
    FitContent();
}

}  // namespace engine::ui
