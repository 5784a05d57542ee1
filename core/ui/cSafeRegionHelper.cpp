/*
 * Fits a rectangle to the current insets in two steps that run at the end of each frame: first the
 * size, then the position. Awake records the original size and position as four borders, and each
 * pass subtracts the insets from those originals, so repeated passes do not add up. The last size,
 * position and shift written are remembered, which is how a pass tells its own result from a
 * change made elsewhere.
 */
#include "core/ui/cSafeRegionHelper.h"

#include "core/Main.h"
#include "core/ui/cUIManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/RoutineScheduler.h"
#include "engine/objects/World.h"
#include "engine/ui/RectTransform.h"

JETRACE_COMPONENT(cSafeRegionHelper)

cSafeRegionHelper::Insets cSafeRegionHelper::EvaluateInsets() const {
    Insets in;
    const cUIManager* ui = m_UIManager.get();
    if (!ui) return in;
    const bool safe = m_RespectInputs & SAFE_REGION, banner = m_RespectInputs & BANNER_ADS;
    // Safe region and banner add up when both are respected. The left and right insets below
    // depend on the edge bits alone, not on m_RespectInputs.
    const float top = (safe ? ui->m_UIBorderTop_SafeRegion : 0.0f) + (banner ? ui->m_UIBorderTop_Banner : 0.0f);
    const float bottom = (safe ? ui->m_UIBorderBottom_SafeRegion : 0.0f) + (banner ? ui->m_UIBorderBottom_Banner : 0.0f);
    in.top = (m_RespectEdges & RESPECT_TOP) ? top : 0.0f;
    in.bottom = (m_RespectEdges & RESPECT_BOTTOM) ? bottom : 0.0f;
    in.left = (m_RespectEdges & RESPECT_LEFT) ? ui->m_UIBorderLeft : 0.0f;
    in.right = (m_RespectEdges & RESPECT_RIGHT) ? ui->m_UIBorderRight : 0.0f;
    return in;
}

void cSafeRegionHelper::Awake() {
    m_FrameRect = GetComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* rt = m_FrameRect.get();
    if (!rt) return;
    m_UIManager = Main::UIManager;
    const Insets in = EvaluateInsets();
    const engine::Vector2 s = rt->sizeDelta(), p = rt->anchoredPosition();
    m_fSizeDeltaX = s.x;
    m_fSizeDeltaY = s.y;
    m_fAnchorPosX = p.x;
    m_fAnchorPosY = p.y;
    // Opposite borders always sum to the original size. A height of 100 at y 0 gives 50 and 50; a
    // top inset of 20 later leaves 30 and 50, so the height becomes 80.
    m_fOrigTopBorder = s.y * 0.5f - p.y;
    m_fOrigBottomBorder = s.y * 0.5f + p.y;
    m_fOrigLeftBorder = s.x * 0.5f - p.x;
    m_fOrigRightBorder = s.x * 0.5f + p.x;
    m_fTopBorder = m_fOrigTopBorder - in.top;
    m_fBottomBorder = m_fOrigBottomBorder - in.bottom;
    m_fLeftBorder = m_fOrigLeftBorder - in.left;
    m_fRightBorder = m_fOrigRightBorder - in.right;
}

void cSafeRegionHelper::OnEnable() {
    // Routines end when the object is deactivated: the check starts again each time.
    if (m_FrameRect && !m_Check.IsRunning())
        m_Check = engine::World::Get().Routines().StartEndOfFrameCalls(
            *this, [](engine::Component& self) { static_cast<cSafeRegionHelper&>(self).Evaluate(); });
}

void cSafeRegionHelper::Evaluate() {
    engine::ui::RectTransform* rt = m_FrameRect.get();
    if (!rt) return;
    // The manager may not have been set yet during Awake, so the lookup is repeated until it
    // succeeds; until then all insets are zero.
    if (!m_UIManager) m_UIManager = Main::UIManager;
    const Insets in = EvaluateInsets();
    // Computed before the size step stores the new insets, because the position step needs the
    // same answer.
    const bool changed = in.top != m_fCurrSafeTop || in.bottom != m_fCurrSafeBottom || in.left != m_fCurrSafeLeft ||
                         in.right != m_fCurrSafeRight;
    const engine::Vector2 p0 = rt->anchoredPosition(), s = rt->sizeDelta();

    const bool resizes = m_HelperType == ALL || m_HelperType == TOP_AND_BOTTOM || m_HelperType == LEFT_AND_RIGHT;
    // A size changed from outside also triggers this, and the adjusted axes are then set back to
    // the border sums. The axis a type does not adjust keeps its present size.
    if (resizes && (changed || m_fSizeDeltaX != s.x || m_fSizeDeltaY != s.y)) {
        if (m_HelperType != LEFT_AND_RIGHT) {
            m_fCurrSafeTop = in.top;
            m_fCurrSafeBottom = in.bottom;
            m_fTopBorder = m_fOrigTopBorder - in.top;
            m_fBottomBorder = m_fOrigBottomBorder - in.bottom;
        }
        float width = s.x;
        if (m_HelperType != TOP_AND_BOTTOM) {
            m_fCurrSafeLeft = in.left;
            m_fCurrSafeRight = in.right;
            m_fLeftBorder = m_fOrigLeftBorder - in.left;
            m_fRightBorder = m_fOrigRightBorder - in.right;
            width = m_fLeftBorder + m_fRightBorder;
        }
        const float height = m_HelperType == LEFT_AND_RIGHT ? s.y : m_fTopBorder + m_fBottomBorder;
        rt->setSizeDelta({width, height});
        m_fSizeDeltaX = width;
        m_fSizeDeltaY = height;
    }

    if (!changed && p0.x == m_fAnchorPosX && p0.y == m_fAnchorPosY) return;
    m_fCurrSafeTop = in.top;
    m_fCurrSafeBottom = in.bottom;
    m_fCurrSafeLeft = in.left;
    m_fCurrSafeRight = in.right;
    // A position changed from outside becomes the new base, so the old shift must not be added
    // back. If y was left at -10 and is now 5, a shift of 10 gives -5.
    if (p0.x != m_fAnchorPosX) m_fAppliedPosDeltaX = 0;
    if (p0.y != m_fAnchorPosY) m_fAppliedPosDeltaY = 0;

    float dx = 0, dy = 0;
    switch (m_HelperType) {
        case ALL:
            dx = (m_fRightBorder - m_fLeftBorder) * 0.5f;
            dy = (m_fBottomBorder - m_fTopBorder) * 0.5f;
            break;
        case TOP_AND_BOTTOM: dy = (m_fBottomBorder - m_fTopBorder) * 0.5f; break;
        case LEFT_AND_RIGHT: dx = (m_fRightBorder - m_fLeftBorder) * 0.5f; break;
        // The one-sided types move by the whole inset and keep the size: a top inset of 20 lowers
        // y by 20.
        case TOP: dy = in.top; break;
        case BOTTOM: dy = -in.bottom; break;
        case LEFT: dx = in.left; break;
        case RIGHT: dx = -in.right; break;
    }
    const engine::Vector2 p = rt->anchoredPosition();
    // Takes the previous shift back before applying the new one. In the example of 100 at y 0, dy
    // is 10 and y becomes -10; when the inset returns to 0, y is -10 + 10 - 0 = 0.
    const engine::Vector2 np{p.x + m_fAppliedPosDeltaX - dx, p.y + m_fAppliedPosDeltaY - dy};
    rt->setAnchoredPosition(np);
    m_fAnchorPosX = np.x;
    m_fAnchorPosY = np.y;
    m_fAppliedPosDeltaX = dx;
    m_fAppliedPosDeltaY = dy;
}

void cSafeRegionHelper::DeclareFields(engine::FieldTable<cSafeRegionHelper>& f) {
    f.Add("m_HelperType", &cSafeRegionHelper::m_HelperType);
    f.Add("m_RespectEdges", &cSafeRegionHelper::m_RespectEdges);
    f.Add("m_RespectInputs", &cSafeRegionHelper::m_RespectInputs);
}
