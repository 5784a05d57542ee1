/*
 * Holds a single list of groups waiting for layout and works it off when geometry is read. Marking
 * only queues a group; RebuildPending then calls SetLayout on the queued ones in passes. The
 * forced path skips the queue and lays out one group at once. Both set the same flag, which keeps
 * a layout that reads geometry from starting a second run and from marking the parent of a child
 * it resizes.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
struct State {
    std::vector<ObjectRef<LayoutGroup>> pending;
    bool rebuilding = false;
};
State& S() {
    static State s;
    return s;
}
// Counts ancestors: a root gives 0, its grandchild 2.
int Depth(const GameObject& g) {
    int d = 0;
    for (const Transform* t = g.transform().parent(); t; t = t->parent()) ++d;
    return d;
}
}  // namespace

void LayoutRebuilder::MarkForRebuild(LayoutGroup& group) {
    for (auto& r : S().pending)
        if (r.get() == &group) return;
    S().pending.push_back(&group);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (LayoutGroup* g = rect.GetComponent<LayoutGroup>()) MarkForRebuild(*g);
}

void LayoutRebuilder::MarkParentLayoutForRebuild(RectTransform& rect) {
    // A resized rectangle lays out its own children again.
    if (LayoutGroup* own = rect.GetComponent<LayoutGroup>()) MarkForRebuild(*own);
    if (S().rebuilding) return;  // a layout moving its own children
    if (const Transform* p = rect.transform().parent())
        if (LayoutGroup* g = p->gameObject().GetComponent<LayoutGroup>()) MarkForRebuild(*g);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (LayoutGroup* g = rect.GetComponent<LayoutGroup>()) {
        // Restored rather than cleared, since a forced layout can run inside RebuildPending, which
        // still needs the flag set.
        bool was = S().rebuilding;
        S().rebuilding = true;
        g->SetLayout();
        S().rebuilding = was;
    }
}

bool LayoutRebuilder::HasPending() { return !S().pending.empty(); }

void LayoutRebuilder::RebuildPending() {
    State& s = S();
    if (s.rebuilding || s.pending.empty()) return;
    s.rebuilding = true;
    // Laying out a group resizes its children, which marks their own groups: a few passes.
    for (int pass = 0; pass < 8 && !s.pending.empty(); ++pass) {
        // Emptied by the swap because SetLayout can mark groups during the walk; those wait for
        // the next pass.
        std::vector<ObjectRef<LayoutGroup>> list;
        list.swap(s.pending);
        // Dead handles must go before the sort, whose comparison dereferences both sides.
        std::erase_if(list, [](const ObjectRef<LayoutGroup>& r) { return !r; });
        std::stable_sort(list.begin(), list.end(), [](const ObjectRef<LayoutGroup>& a, const ObjectRef<LayoutGroup>& b) {
            return Depth(a->gameObject()) < Depth(b->gameObject());
        });
        // Tested again because an earlier layout in this pass may have destroyed or disabled the
        // group.
        for (auto& r : list)
            if (r && r->isActiveAndEnabled()) r->SetLayout();
    }
    // Groups still marked after the eighth pass are dropped, so layouts that keep marking each
    // other cannot loop forever.
    s.pending.clear();
    s.rebuilding = false;
}

}  // namespace engine::ui
