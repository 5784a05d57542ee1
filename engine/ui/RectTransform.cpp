/*
 * Turns anchors, pivot, position and size offset into rectangles on the screen. Nothing is cached:
 * each read walks up to the root canvas, or to the screen when there is none, and builds the
 * frames on the way back down. Setters store values and, where size may change, mark layout groups
 * through Changed. The reads that return a rectangle or convert a point run the pending layouts
 * first, so they see the children already placed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

JETRACE_COMPONENT_NAMED(engine::ui::RectTransform, "RectTransform")

namespace engine::ui {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Stands in as the parent of an object that has none: an 800 by 600 screen gives origin (400,
// 300), scale 1 and a local rectangle starting at (-400, -300).
void ScreenNode(UIFrame& frame, Rect& local) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    frame = UIFrame{{w * 0.5f, h * 0.5f}, {1, 1}};
    local = Rect(-w * 0.5f, -h * 0.5f, w, h);
}

}  // namespace

// Recurses to the parent first, as a node's frame and size are both derived from the parent's. It
// runs no pending layouts itself; callers do that where they need it.
void ComputeUIGeometry(const GameObject& g, UIFrame& frame, Rect& local) {
    // A root canvas ends the recursion, so its own RectTransform and any ancestors have no effect.
    if (const Canvas* c = g.GetComponent<Canvas>(); c && c->isRootCanvas()) {
        // A factor of zero or less counts as 1, which keeps the divisions below valid. With factor
        // 2, a screen 1920 pixels wide becomes 960 units.
        const float s = c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        frame = UIFrame{{w * 0.5f, h * 0.5f}, {s, s}};
        local = Rect(-w / s * 0.5f, -h / s * 0.5f, w / s, h / s);
        return;
    }
    UIFrame pf;
    Rect pr;
    const Transform* parent = g.transform().parent();
    if (parent) ComputeUIGeometry(parent->gameObject(), pf, pr);
    else ScreenNode(pf, pr);

    const RectTransform* rt = g.GetComponent<RectTransform>();
    if (!rt) {  // stretched over the parent, no offsets
        frame = pf;
        local = pr;
        return;
    }
    const Vector2 aMin = rt->anchorMin(), aMax = rt->anchorMax(), pivot = rt->pivot();
    const Vector2 psize = pr.size();
    // The anchors take a share of the parent and sizeDelta adds to it: in a parent 400 wide,
    // anchors 0 to 1 with a delta of -20 give 380. Equal anchors leave sizeDelta as the whole
    // size.
    const Vector2 size = Mul(psize, aMax - aMin) + rt->sizeDelta();
    // The reference point lies at the pivot's fraction of the span between the anchors: anchors 0
    // and 0.5 with pivot 0.5 give a quarter of the parent's size from its lower-left corner.
    const Vector2 anchorRef = pr.min() + Mul(psize, aMin + Mul(aMax - aMin, pivot));
    const Vector2 pivotPos = anchorRef + rt->anchoredPosition();
    const Vector3 ls = g.transform().localScale();
    // The pivot is placed with the parent's scale alone; the object's own scale acts around the
    // pivot, on its contents and descendants.
    frame = UIFrame{pf.Apply(pivotPos), Mul(pf.scale, Vector2{ls.x, ls.y})};
    local = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
}

void RectTransform::Changed() { LayoutRebuilder::MarkParentLayoutForRebuild(*this); }

void RectTransform::setAnchorMin(Vector2 v) { m_AnchorMin = v; Changed(); }
void RectTransform::setAnchorMax(Vector2 v) { m_AnchorMax = v; Changed(); }
void RectTransform::setPivot(Vector2 v) { m_Pivot = v; Changed(); }
// Marks no layout, unlike the other setters. Geometry is computed on each read, so the move still
// shows at once.
void RectTransform::setAnchoredPosition(Vector2 v) { m_AnchoredPosition = v; }
void RectTransform::setSizeDelta(Vector2 v) {
    // Setting the same size again queues no layout.
    if (v == m_SizeDelta) return;
    m_SizeDelta = v;
    Changed();
}

Vector2 RectTransform::offsetMin() const { return m_AnchoredPosition - Mul(m_SizeDelta, m_Pivot); }
Vector2 RectTransform::offsetMax() const { return m_AnchoredPosition + Mul(m_SizeDelta, Vector2{1, 1} - m_Pivot); }

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, changing the offset from -50 to -30 gives size 80 and position 10, so offsetMax stays 50.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    m_SizeDelta -= offset;
    m_AnchoredPosition += Mul(offset, Vector2{1, 1} - m_Pivot);
    Changed();
}

// The mirror case: from the same start, changing 50 to 70 gives size 120 and position 10, and
// offsetMin stays -50.
void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    m_SizeDelta += offset;
    m_AnchoredPosition += Mul(offset, m_Pivot);
    Changed();
}

void RectTransform::Stretch() {
    m_AnchorMin = {0, 0};
    m_AnchorMax = {1, 1};
    m_AnchoredPosition = {0, 0};
    m_SizeDelta = {0, 0};
    Changed();
}

// Solves the size formula of ComputeUIGeometry for sizeDelta: a width of 300 under a parent 400
// wide with anchors 0 to 1 needs a delta of -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    UIFrame pf;
    Rect pr;
    if (const Transform* p = transform().parent()) ComputeUIGeometry(p->gameObject(), pf, pr);
    else ScreenNode(pf, pr);
    if (axis == Axis::Horizontal) m_SizeDelta.x = size - pr.width * (m_AnchorMax.x - m_AnchorMin.x);
    else m_SizeDelta.y = size - pr.height * (m_AnchorMax.y - m_AnchorMin.y);
    Changed();
}

Rect RectTransform::rect() const {
    // Returns at once while a layout is running, so SetLayout may read rectangles without
    // recursing.
    LayoutRebuilder::RebuildPending();
    UIFrame f;
    Rect r;
    ComputeUIGeometry(gameObject(), f, r);
    return r;
}

Rect RectTransform::ScreenRect() const {
    LayoutRebuilder::RebuildPending();
    UIFrame f;
    Rect r;
    ComputeUIGeometry(gameObject(), f, r);
    Vector2 a = f.Apply(r.min()), b = f.Apply(r.max());
    // A negative scale swaps the corners on the screen, so they are sorted again.
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    LayoutRebuilder::RebuildPending();
    UIFrame f;
    Rect r;
    ComputeUIGeometry(gameObject(), f, r);
    return f.Apply(local);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    LayoutRebuilder::RebuildPending();
    UIFrame f;
    Rect r;
    ComputeUIGeometry(gameObject(), f, r);
    return f.Inverse(screen);
}

// Needs no pending layouts, because the scale comes only from the canvas factor and local scales,
// not from sizes.
Vector2 RectTransform::ScreenScale() const {
    UIFrame f;
    Rect r;
    ComputeUIGeometry(gameObject(), f, r);
    return f.scale;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::OnEnable() { Changed(); }
void RectTransform::OnDisable() { Changed(); }

void RectTransform::DeclareFields(FieldTable<RectTransform>& f) {
    f.Add("anchorMin", &RectTransform::m_AnchorMin);
    f.Add("anchorMax", &RectTransform::m_AnchorMax);
    f.Add("pivot", &RectTransform::m_Pivot);
    f.Add("anchoredPosition", &RectTransform::m_AnchoredPosition);
    f.Add("sizeDelta", &RectTransform::m_SizeDelta);
    // An anchor preset; it replaces anchorMin and anchorMax given in the same entry.
    f.Custom("anchors", [](RectTransform& rt, const nlohmann::json& j, std::string& err) {
        if (!j.is_string()) { err = "expected \"stretch\", \"center\", \"top\", \"bottom\", \"left\" or \"right\""; return false; }
        const std::string s = j.get<std::string>();
        if (s == "stretch") { rt.m_AnchorMin = {0, 0}; rt.m_AnchorMax = {1, 1}; }
        else if (s == "center") { rt.m_AnchorMin = rt.m_AnchorMax = {0.5f, 0.5f}; }
        else if (s == "top") { rt.m_AnchorMin = {0, 1}; rt.m_AnchorMax = {1, 1}; }
        else if (s == "bottom") { rt.m_AnchorMin = {0, 0}; rt.m_AnchorMax = {1, 0}; }
        else if (s == "left") { rt.m_AnchorMin = {0, 0}; rt.m_AnchorMax = {0, 1}; }
        else if (s == "right") { rt.m_AnchorMin = {1, 0}; rt.m_AnchorMax = {1, 1}; }
        else { err = "unknown anchor preset '" + s + "'"; return false; }
        return true;
    });
}

}  // namespace engine::ui
