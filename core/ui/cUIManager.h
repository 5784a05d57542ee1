#pragma once
// The page manager of the game scene. At its first frame it instantiates every page
// template of its draw-order list under the UI canvas ("UI", with a CanvasScaler) and
// orders them by that list (later entries draw over earlier ones); afterwards it is the
// only way to show, hide or query pages by id. Before a page starts to move in or out it
// tells the game state machine; at the end of a frame in which a full-screen page changed
// it reports the uppermost page to analytics ("screen-enter", at most one event a frame)
// and lets the adverts manager decide on an interstitial. It also computes the UI borders
// that keep content clear of the device's unsafe areas and of a banner advert, and keeps
// the registry of live texts by id.
//
// The draw order is scene data: the field m_PageDrawOrder, or, when that is empty, the
// resource named by m_PageDrawOrderResource (default "Pages/DrawOrder", a JSON array of
// {"m_Type": page name, "m_Prefab": template path}).
#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/ui/cPage.h"
#include "core/ui/cTextUpdater.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"

namespace engine {
class Animator;
class Camera;
class Transform;
namespace ui {
class CanvasScaler;
}
}  // namespace engine

class cUIManager : public engine::Component {
public:
    struct sPageResource {
        cPage::ePage m_Type = cPage::NOT_SET;
        std::string m_Prefab;  // template path, e.g. "Pages/TitlePage"
    };

    // The page registry, indexed by page id: a lookup is one load.
    std::array<engine::ObjectRef<cPage>, cPage::PAGE_COUNT> m_Pages;
    std::map<cTextUpdater::eText, std::vector<engine::ObjectRef<cTextUpdater>>> m_TextToUpdate;
    std::vector<engine::ObjectRef<cPage>> m_PageList;
    // The registered pages that started moving and were not yet seen at rest; IsTransitioning
    // drops the others.
    mutable std::vector<engine::ObjectRef<cPage>> m_MovingPages;
    std::vector<sPageResource> m_PageDrawOrder;
    std::string m_PageDrawOrderResource = "Pages/DrawOrder";
    // The camera that renders the UI: set in the scene, else the first camera named "UICamera".
    engine::ObjectRef<engine::Camera> m_UICamera;
    bool m_AdBannerOpen = false;
    bool m_AdBannerTop = false;
    static float m_SafeBorderTop, m_SafeBorderBottom, m_SafeBorderLeft, m_SafeBorderRight;
    float m_UIBorderTop_SafeRegion = 0, m_UIBorderTop_Banner = 0, m_UIBorderTop = 0;
    float m_UIBorderBottom_SafeRegion = 0, m_UIBorderBottom_Banner = 0, m_UIBorderBottom = 0;
    float m_UIBorderLeft = 0, m_UIBorderRight = 0;
    int m_AdBannerHeight = 0;
    engine::ObjectRef<engine::GameObject> m_UIHolder;
    engine::ObjectRef<engine::ui::CanvasScaler> m_CanvasScaler;
    engine::Vector2 m_OriginalReferenceRes{0, 0};
    engine::Vector4 m_SafeBorderScaling{1, 1, 1, 1};  // top, bottom, left, right
    bool m_bTransitionCheckPending = false;

    // --- pages ---
    void ShowPage(cPage::ePage page);
    void HidePage(cPage::ePage page);
    void ForceHidePage(cPage::ePage page);
    bool IsPageActive(cPage::ePage page);
    cPage* TryGetPage(cPage::ePage page) const;
    engine::Animator* TryGetPageAnimator(cPage::ePage page) const;
    int GetPageShownCount(cPage::ePage page) const;
    int GetActivePageCount() const;
    bool IsTransitioning() const;
    void RegisterPage(cPage::ePage page, cPage* instance);
    // A registered page tells when it starts moving in or out, so that IsTransitioning looks
    // only at those pages.
    void NotePageMoving(cPage& page);
    // A component whose Update waits for pages to be shown calls this when it has nothing to do:
    // if every one of `pages` exists with its content switched off, `waiter` leaves the frame's
    // Update list (engine::Component::SetUpdateIdle) until one of them is shown, and this
    // returns true. A missing page keeps it updated, so it goes on reporting what it reports.
    bool IdleUntilShown(engine::Component& waiter, std::initializer_list<cPage::ePage> pages);
    // A registered page switched its content on: the components waiting for it are woken.
    void NotePageShown(const cPage& page);
    cPage::ePage GetUppermostShownPage() const;
    static bool IsOverlayPage(cPage::ePage page);
    static bool IsTransitoryPage(cPage::ePage page);
    static bool IsAnimatedTransitionPage(cPage::ePage page);
    static cPage::ePage GetPageRepresentedByPage(cPage::ePage page);
    const std::vector<sPageResource>& GetPageDrawOrder() const { return m_PageDrawOrder; }

    // --- live texts ---
    void RegisterText(cTextUpdater::eText id, cTextUpdater* text);
    void UpdateText(cTextUpdater::eText id, int amount, bool bUpdateInactive);
    void RefreshText(cTextUpdater::eText id);

    // --- borders ---
    void OnBannerAdvertOpened(bool bOpened, bool bTop, int nHeight);
    static void SetSafeAreas(float fTop, float fBottom, float fLeft, float fRight);
    float CalculateGapForUpdateBanner(float safeBorderScaling) const;
    void RecalculateUIBorders();
    // The UI canvas: the first CanvasScaler in the loaded scenes whose object is named "UI".
    void FindUIHolder();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    // The end-of-frame check: one "screen-enter" event for the uppermost page, if it changed.
    void LateFrameCheck();

    static void DeclareFields(engine::FieldTable<cUIManager>& f);

private:
    void SignalPageTransition(cPage::ePage page);
    void InstantiatePages();
    // On the channel M_tencent the host activity is told that the game's UI is up.
    static void SignalInitCompleteToChannel();
    // Screen height in pixels and UI units per pixel (r) and the border divisor (k).
    bool BorderFactors(float& r, float& k) const;
    cPage::ePage m_LastSignalledPage = cPage::NOT_SET;  // when no screen-event helper exists
    engine::Coroutine m_EndOfFrameCheck;
    std::array<std::vector<engine::ObjectRef<engine::Component>>, cPage::PAGE_COUNT> m_WaitingForShow;
};

template <>
struct engine::JsonField<cUIManager::sPageResource> {
    static bool Read(const nlohmann::json& j, cUIManager::sPageResource& out, std::string& err) {
        if (!j.is_object()) { err = "a page resource must be {\"m_Type\": page, \"m_Prefab\": path}"; return false; }
        cUIManager::sPageResource r;
        if (j.contains("m_Type") && !JsonField<cPage::ePage>::Read(j["m_Type"], r.m_Type, err)) return false;
        if (j.contains("m_Prefab") && !JsonField<std::string>::Read(j["m_Prefab"], r.m_Prefab, err)) return false;
        out = r;
        return true;
    }
};
