/*
 * Supplies what the concrete layout groups share: requesting a rebuild, choosing and measuring the
 * children, turning alignment into fractions, placing a child and fitting the group to its
 * content. A derived SetLayout calls LayoutChildren first, then Place for each child, and sets
 * m_PreferredSize before FitContent.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::SetDirty() { LayoutRebuilder::MarkForRebuild(*this); }
void LayoutGroup::OnEnable() { SetDirty(); }
void LayoutGroup::OnDisable() {
    if (RectTransform* rt = GetComponent<RectTransform>()) LayoutRebuilder::MarkParentLayoutForRebuild(*rt);
}

std::vector<LayoutGroup::Child> LayoutGroup::LayoutChildren() const {
    std::vector<Child> out;
    for (Transform* t : transform().children()) {
        GameObject& g = t->gameObject();
        if (!g.activeInHierarchy() || g.IsDestroyRequested()) continue;
        RectTransform* rt = g.GetComponent<RectTransform>();
        if (!rt) continue;
        const LayoutElement* le = g.GetComponent<LayoutElement>();
        // A disabled layout element has no say: its object is laid out by its rectangle.
        if (le && le->enabled() && le->ignoreLayout) continue;
        Rect r = rt->rect();
        Vector2 pref{r.width, r.height};
        if (le && le->enabled()) {
            // Zero counts as a set size; only negative values fall back to the rectangle.
            if (le->preferredWidth >= 0) pref.x = le->preferredWidth;
            if (le->preferredHeight >= 0) pref.y = le->preferredHeight;
        }
        out.push_back({rt, pref});
    }
    return out;
}

// Alignments are numbered row by row, three to a row: value 5 gives 1 across (right) and 0.5 down
// (middle).
float LayoutGroup::AlignX() const { return static_cast<float>(static_cast<int>(m_ChildAlignment) % 3) * 0.5f; }
float LayoutGroup::AlignY() const { return static_cast<float>(static_cast<int>(m_ChildAlignment) / 3) * 0.5f; }

void LayoutGroup::Place(RectTransform& child, float x, float y, float w, float h) const {
    child.setAnchorMin({0, 1});
    child.setAnchorMax({0, 1});
    child.setSizeDelta({w, h});
    const Vector2 p = child.pivot();
    // Callers measure y downwards from the top-left corner, while anchored positions point up and
    // refer to the pivot. A 100 by 40 child at (10, 20) with a centred pivot gets (60, -40).
    child.setAnchoredPosition({x + w * p.x, -(y + h * (1.0f - p.y))});
}

void LayoutGroup::FitContent() {
    const ContentSizeFitter* fit = GetComponent<ContentSizeFitter>();
    RectTransform* rt = GetComponent<RectTransform>();
    if (!fit || !fit->enabled() || !rt) return;
    if (fit->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_PreferredSize.x);
    if (fit->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_PreferredSize.y);
}

}  // namespace engine::ui
