/*
 * Builds the game's pages at Start, then routes every show and hide through one registry indexed
 * by page id. Showing or hiding a page that is no overlay only raises a pending flag; the
 * end-of-frame check consumes it, finds the uppermost page and signals it if it is new. The
 * registry also serves components that sleep until a page appears and the list of pages still
 * moving. Border values are recomputed from the stored safe areas and banner state whenever either
 * changes.
 */
#include "core/ui/cUIManager.h"

#include <filesystem>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/flow/cQualityManager.h"
#include "engine/animation/Animator.h"
#include "engine/java/JavaException.h"
#include "engine/rendering/Camera.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Resources.h"
#include "engine/objects/RoutineScheduler.h"
#include "engine/objects/Scene.h"
#include "engine/device/Screen.h"
#include "engine/objects/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "platform/framework/BrakkenApp_AndroidJava.h"
#include "platform/sdk/VmSDK.h"
#include "platform/adverts/cAdvertsManager.h"
#include "platform/sdk/cScreenEventHelper.h"
#include "publisher/channel/ChannelInfo.h"
#include "publisher/common/Zo_DebugTest.h"

JETRACE_COMPONENT(cUIManager)

float cUIManager::m_SafeBorderTop = 0;
float cUIManager::m_SafeBorderBottom = 0;
float cUIManager::m_SafeBorderLeft = 0;
float cUIManager::m_SafeBorderRight = 0;

// ---------------------------------------------------------------- life cycle

void cUIManager::Awake() {
    // cTextUpdater looks the manager up here during its own Awake, so texts that want to be
    // registered depend on this assignment having run.
    Main::UIManager = this;
    Main::ClassInitialised(this);
}

void cUIManager::Start() {
    if (!m_UICamera) m_UICamera = engine::Camera::FindNamed("UICamera");
    FindUIHolder();
    // The order of these steps matters: FindUIHolder supplies the scaler read here and the parent
    // for the pages, and the border calculation needs the reference height and the holder's size.
    if (engine::ui::CanvasScaler* scaler = m_CanvasScaler.get()) m_OriginalReferenceRes = scaler->referenceResolution();
    InstantiatePages();
    RecalculateUIBorders();
    SignalInitCompleteToChannel();
}

void cUIManager::SignalInitCompleteToChannel() {
    if (ChannelInfo::INSTANCE().MChannel() != MC::M_tencent) return;
    engine::Log::Info("enter initComplete...3");
    // A failing Java call is logged and startup goes on.
    try {
        Brakken::BrakkenApp_AndroidJava::GetCurrentActivity().Call("initComplete");
    } catch (const engine::JavaException& e) {
        Zo_DebugTest::Zo_DebugErrorException(std::string("调用initComplete出错：") + e.what());
    }
}

void cUIManager::OnEnable() {
    // Enabling again while the check is still running must not start a second one.
    if (!m_EndOfFrameCheck.IsRunning())
        m_EndOfFrameCheck = engine::World::Get().Routines().StartEndOfFrameCalls(
            *this, [](engine::Component& self) { static_cast<cUIManager&>(self).LateFrameCheck(); });
}

void cUIManager::FindUIHolder() {
    engine::World& w = engine::World::Get();
    // The active scene is searched before the persistent one and the first match ends the search.
    // With no match m_UIHolder stays null: pages are then created without a parent and the borders
    // come out as zero.
    for (engine::Scene* scene : {&w.activeScene(), &w.persistentScene()}) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            for (engine::ui::CanvasScaler* s : root->GetComponentsInChildren<engine::ui::CanvasScaler>(true)) {
                if (s->gameObject().name() != "UI") continue;
                m_UIHolder = &s->gameObject();
                m_CanvasScaler = s;
                return;
            }
        }
    }
    engine::Log::Error(
        "Couldn't find UI holder object, make sure that it is present in the scene and has Canvas Scaler component assigned");
}

void cUIManager::InstantiatePages() {
    // A list set on the component wins; the resource is read only when that list is empty.
    if (m_PageDrawOrder.empty() && !m_PageDrawOrderResource.empty()) {
        // Without the page list there is no screen to show: the game cannot run.
        if (auto doc = engine::Resources::LoadRequiredJson(m_PageDrawOrderResource)) {
            std::string err;
            if (!engine::JsonField<std::vector<sPageResource>>::Read(*doc, m_PageDrawOrder, err))
                engine::Resources::ReportUnbuildable(m_PageDrawOrderResource, "is not a page list: " + err);
        }
    }
    std::map<cPage::ePage, int> order;
    std::vector<engine::ObjectRef<engine::GameObject>> instances;
    engine::Transform* holder = m_UIHolder ? &m_UIHolder->transform() : nullptr;
    for (size_t i = 0; i < m_PageDrawOrder.size(); ++i) {
        const sPageResource& r = m_PageDrawOrder[i];
        if (r.m_Prefab.empty() || !engine::Resources::Exists(r.m_Prefab)) {
            engine::Log::Error("UI page prefab not found: " + cPage::PageName(r.m_Type));
            engine::Resources::ReportUnbuildable(r.m_Prefab.empty() ? m_PageDrawOrderResource : r.m_Prefab,
                                                 "is missing (the page " + cPage::PageName(r.m_Type) + ")");
            // A bad entry costs only its own page; the loop goes on with the rest.
            continue;
        }
        if (r.m_Type == cPage::NOT_SET) {
            engine::Log::Error("Page enum on the " + std::filesystem::path(r.m_Prefab).filename().string() + " was not set");
            continue;
        }
        if (r.m_Type == cPage::DEBUG_SCREEN) continue;
        if (order.count(r.m_Type)) {
            engine::Log::Error("Page " + cPage::PageName(r.m_Type) + " appears twice in the draw order");
            continue;
        }
        engine::GameObject* page = engine::Prefab::Instantiate(r.m_Prefab, nullptr);
        if (!page) continue;
        // The page joins the canvas with its first child switched off.
        if (page->transform().childCount() > 0) page->transform().GetChild(0)->gameObject().SetActive(false);
        // Stored only once the page exists, so if instantiating fails a later entry with the same
        // id can still be used. The value is the index in the full list, skipped entries included:
        // for a first page, a missing prefab and a third page, the stored indices are 0 and 2.
        order[r.m_Type] = static_cast<int>(i);
        instances.push_back(page);
        if (holder) page->transform().SetParent(holder, false);
    }
    // Ordering waits for a second pass, when all pages are under the holder and have their
    // siblings around them. It goes by the id on the page's own component, not the one in the
    // list, so a prefab whose component carries an unlisted id keeps the place it was given.
    for (auto& ref : instances) {
        engine::GameObject* g = ref.get();
        if (!g) continue;
        if (cPage* p = g->GetComponent<cPage>()) {
            auto it = order.find(p->m_Page);
            if (it != order.end()) g->transform().SetSiblingIndex(it->second);
        }
    }
}

// ---------------------------------------------------------------- pages

void cUIManager::RegisterPage(cPage::ePage page, cPage* instance) {
    if (!instance) return;
    // The id becomes an array index below, so PAGE_COUNT itself is already out of range.
    if (page < 0 || page >= cPage::PAGE_COUNT) {
        engine::Log::Error("Page id " + std::to_string(static_cast<int>(page)) + " is no page; it is not registered");
        return;
    }
    // A slot whose page was destroyed tests empty, so a new instance may take it over.
    if (m_Pages[static_cast<size_t>(page)]) {
        engine::Log::Error("Page " + cPage::PageName(page) + " is registered twice; the first one stays");
        return;
    }
    m_Pages[static_cast<size_t>(page)] = instance;
    m_PageList.push_back(instance);
}

cPage* cUIManager::TryGetPage(cPage::ePage page) const {
    // Null for an id out of range as well as for an empty slot. Other methods rely on this check
    // before they use the id as an index.
    return page >= 0 && page < cPage::PAGE_COUNT ? m_Pages[static_cast<size_t>(page)].get() : nullptr;
}

engine::Animator* cUIManager::TryGetPageAnimator(cPage::ePage page) const {
    cPage* p = TryGetPage(page);
    return p ? p->GetAnimator() : nullptr;
}

int cUIManager::GetPageShownCount(cPage::ePage page) const {
    cPage* p = TryGetPage(page);
    return p ? p->GetShownCount() : 0;
}

void cUIManager::ShowPage(cPage::ePage page) {
    cPage* p = TryGetPage(page);
    if (!p) {
        engine::Log::Error("[ShowPage] Page " + cPage::PageName(page) + " doesn't exist in the scene!");
        return;
    }
    // The game is told before the page moves, and since that call can run arbitrary game code the
    // pointer is looked up again afterwards.
    if (cGameManager* game = Main::GameManager.get()) game->PageTransitionInStarted(page);
    if (!(p = TryGetPage(page))) return;  // the hook may have destroyed it
    p->Show();
    // Several changes in one frame raise the same flag and lead to a single check. Overlays leave
    // it alone because they never count as the uppermost page.
    if (!IsOverlayPage(page)) m_bTransitionCheckPending = true;
}

void cUIManager::HidePage(cPage::ePage page) {
    cPage* p = TryGetPage(page);
    // Hiding a page that does not exist is silently ignored, while ShowPage logs an error for it.
    if (!p) return;
    if (cGameManager* game = Main::GameManager.get()) game->PageTransitionOutStarted(page);
    if (!(p = TryGetPage(page))) return;
    p->Hide();
    if (!IsOverlayPage(page)) m_bTransitionCheckPending = true;
}

void cUIManager::ForceHidePage(cPage::ePage page) {
    cPage* p = TryGetPage(page);
    if (!p) return;
    // The game gets the same notice as for an ordinary hide; only the call on the page differs.
    if (cGameManager* game = Main::GameManager.get()) game->PageTransitionOutStarted(page);
    if (!(p = TryGetPage(page))) return;
    p->ForceHide();
    if (!IsOverlayPage(page)) m_bTransitionCheckPending = true;
}

bool cUIManager::IsPageActive(cPage::ePage page) {
    cPage* p = TryGetPage(page);
    if (!p) {
        engine::Log::Error("[IsPageActive] Page " + cPage::PageName(page) + " doesn't exist in the scene!");
        return false;
    }
    return p->IsPageActive();
}

int cUIManager::GetActivePageCount() const {
    int n = 0;
    // Overlays count too, as does a page on its way out for as long as it reports itself active.
    for (const engine::ObjectRef<cPage>& ref : m_Pages)
        if (cPage* p = ref.get(); p && p->IsPageActive()) ++n;
    return n;
}

bool cUIManager::IsTransitioning() const {
    bool moving = false;
    // Asking also prunes: pages at rest and destroyed ones leave the list. Each entry is tested
    // even after a moving one was found, so with one of three still moving the result is true and
    // the list shrinks to that one.
    std::erase_if(m_MovingPages, [&moving](const engine::ObjectRef<cPage>& ref) {
        const cPage* p = ref.get();
        const bool stillMoving = p && p->IsInTransition();
        moving = moving || stillMoving;
        return !stillMoving;
    });
    return moving;
}

bool cUIManager::IdleUntilShown(engine::Component& waiter, std::initializer_list<cPage::ePage> pages) {
    // All pages are checked before any list is touched, so a false result leaves no registration
    // behind. `pages` must not be empty: the waiter would go idle with no page to wake it.
    for (cPage::ePage id : pages) {
        const cPage* page = TryGetPage(id);
        if (!page || !page->ContentOff()) return false;
    }
    for (cPage::ePage id : pages) {
        std::vector<engine::ObjectRef<engine::Component>>& waiting = m_WaitingForShow[static_cast<size_t>(id)];
        std::erase_if(waiting, [](const engine::ObjectRef<engine::Component>& ref) { return !ref; });
        // Entries stay in the list after a wake-up, so a component that idles again is usually
        // there already and must not be added twice.
        if (std::find(waiting.begin(), waiting.end(), &waiter) == waiting.end()) waiting.emplace_back(&waiter);
    }
    waiter.SetUpdateIdle(true);
    return true;
}

void cUIManager::NotePageShown(const cPage& page) {
    // Only the registered page of an id may wake its waiters; the test also proves that the id is
    // a valid index.
    if (TryGetPage(page.m_Page) != &page) return;
    for (const engine::ObjectRef<engine::Component>& ref : m_WaitingForShow[static_cast<size_t>(page.m_Page)])
        if (engine::Component* waiter = ref.get()) waiter->SetUpdateIdle(false);
}

void cUIManager::NotePageMoving(cPage& page) {
    if (TryGetPage(page.m_Page) != &page) return;  // only the registered page of an id counts
    // A page already noted is not added again, for example when it is told to hide while still
    // moving in.
    for (const engine::ObjectRef<cPage>& ref : m_MovingPages)
        if (ref.get() == &page) return;
    m_MovingPages.emplace_back(&page);
}

bool cUIManager::IsOverlayPage(cPage::ePage page) {
    switch (page) {
        case cPage::FRAMERATE_OVERLAY_SCREEN:
        case cPage::PURCHASE_STARTING_SCREEN:
        case cPage::VIDEO_LOADING_SCREEN:
        case cPage::GAMEPLAY_DEBUG_SCREEN:
        case cPage::PICKUP_OVERLAY_SCREEN:
        case cPage::BOSS_BAR_SCREEN:
        case cPage::INTERNET_CONNECTION_SCREEN:
        case cPage::UPDATE_BANNER_SCREEN: return true;
        default: return false;
    }
}

// These pages can be the uppermost one, unlike overlays, but LateFrameCheck does not signal them.
bool cUIManager::IsTransitoryPage(cPage::ePage page) {
    switch (page) {
        case cPage::GENERIC_TRANSITION_SCREEN:
        case cPage::TRANSITION_SCREEN:
        case cPage::RACEENTRY_SCREEN:
        case cPage::BOSSRACEENTRY_SCREEN:
        case cPage::TITLE_TRANSITION_SCREEN:
        case cPage::TITLE_TRANSITION_REVERSE_SCREEN:
        case cPage::RACE_FINISH_SCREEN: return true;
        default: return false;
    }
}

// A narrower set than IsTransitoryPage: the race entry, boss race entry and race finish pages are
// left out.
bool cUIManager::IsAnimatedTransitionPage(cPage::ePage page) {
    return page == cPage::GENERIC_TRANSITION_SCREEN || page == cPage::TRANSITION_SCREEN ||
           page == cPage::TITLE_TRANSITION_SCREEN || page == cPage::TITLE_TRANSITION_REVERSE_SCREEN;
}

cPage::ePage cUIManager::GetPageRepresentedByPage(cPage::ePage page) {
    // The countdown counts as gameplay, so passing from one to the other yields the same id and no
    // second event.
    return page == cPage::COUNTDOWN_SCREEN ? cPage::GAMEPLAY_SCREEN : page;
}

cPage::ePage cUIManager::GetUppermostShownPage() const {
    // Walks from the end of the draw order because later entries lie on top. A page moving out is
    // passed over, so the one beneath is reported while the upper is still leaving.
    for (auto it = m_PageDrawOrder.rbegin(); it != m_PageDrawOrder.rend(); ++it) {
        if (IsOverlayPage(it->m_Type)) continue;
        cPage* p = TryGetPage(it->m_Type);
        if (p && p->IsPageActive() && !p->IsInTransitionOUT()) return GetPageRepresentedByPage(it->m_Type);
    }
    return cPage::NOT_SET;
}

// ---------------------------------------------------------------- the frame's screen change

void cUIManager::LateFrameCheck() {
    if (!m_bTransitionCheckPending) return;
    // Cleared before the tests below, so a transitory page on top uses up this check and the next
    // one waits for another show or hide.
    m_bTransitionCheckPending = false;
    const cPage::ePage page = GetUppermostShownPage();
    cScreenEventHelper* helper = Main::ScreenEventHelper.get();
    // The helper's last page takes precedence; the manager's own copy serves only when there is no
    // helper.
    const cPage::ePage last = helper ? helper->LastPage : m_LastSignalledPage;
    if (page == cPage::NOT_SET || IsTransitoryPage(page) || page == last) return;
    SignalPageTransition(page);
}

void cUIManager::SignalPageTransition(cPage::ePage page) {
    cScreenEventHelper* helper = Main::ScreenEventHelper.get();
    const ScreenTiming::sInterval lastButtonTime = helper ? helper->LastButtonTime : ScreenTiming::sInterval{};
    const ScreenTiming::sInterval timer = helper ? helper->Timer : ScreenTiming::sInterval{};
    const std::string lastButton = helper ? helper->LastButton() : std::string();
    // Read before BeginPage and the assignment to m_LastSignalledPage below, because both the
    // event and the advert call need the page being left.
    const cPage::ePage previous = helper ? helper->LastPage : m_LastSignalledPage;
    const std::string previousName = cPage::PageName(previous), newName = cPage::PageName(page);
    // Times are multiplied by 1000 and cut to whole numbers: a timer at 12.5 with the last button
    // at 10.0 sends 2500 as the gap and 10000 as the button time. Without a helper these values
    // are 0 and the button is "None".
    VmSDK::addEvent("screen-enter", "screen", previousName, newName, static_cast<std::int64_t>(lastButtonTime.frameCount),
                    static_cast<std::int64_t>((timer.time - lastButtonTime.time) * 1000.0f),
                    lastButton.empty() ? std::string("None") : lastButton,
                    static_cast<std::int64_t>(lastButtonTime.time * 1000.0f), std::nullopt, true);
    if (helper) helper->BeginPage(page);
    m_LastSignalledPage = page;
    // Comes last, once the new page is on record as the current one.
    if (cAdvertsManager* adverts = Main::AdvertsManager.get()) adverts->ShowInterstitial(previousName, newName);
}

// ---------------------------------------------------------------- texts

void cUIManager::RegisterText(cTextUpdater::eText id, cTextUpdater* text) {
    // Creates the list on first use. There is no duplicate check, so a text registered twice is
    // written twice.
    auto& list = m_TextToUpdate[id];
    if (list.capacity() < 4) list.reserve(4);
    list.push_back(text);
}

void cUIManager::UpdateText(cTextUpdater::eText id, int amount, bool bUpdateInactive) {
    auto it = m_TextToUpdate.find(id);
    if (it == m_TextToUpdate.end()) return;
    // The loop runs over a copy, so a registration made during an update cannot invalidate it.
    auto list = it->second;
    for (auto& ref : list)
        if (cTextUpdater* t = ref.get(); t && (bUpdateInactive || t->gameObject().activeSelf())) t->SetFormattedNumber(amount);
}

void cUIManager::RefreshText(cTextUpdater::eText id) {
    auto it = m_TextToUpdate.find(id);
    if (it == m_TextToUpdate.end()) return;
    auto list = it->second;
    // Inactive texts are refreshed as well, unlike in UpdateText, where the caller decides.
    for (auto& ref : list)
        if (cTextUpdater* t = ref.get()) t->RefreshText();
}

// ---------------------------------------------------------------- borders

void cUIManager::OnBannerAdvertOpened(bool bOpened, bool bTop, int nHeight) {
    engine::Log::Info(std::string("Banner ad was ") + (bOpened ? "opened" : "closed"));
    // The height is stored even for a closed banner; the open flag decides whether it counts.
    m_AdBannerHeight = nHeight;
    m_AdBannerOpen = bOpened;
    m_AdBannerTop = bTop;
    RecalculateUIBorders();
}

// The values are static, so they can arrive before a manager exists; its Start then picks them up
// through RecalculateUIBorders.
void cUIManager::SetSafeAreas(float fTop, float fBottom, float fLeft, float fRight) {
    m_SafeBorderTop = fTop;
    m_SafeBorderBottom = fBottom;
    m_SafeBorderLeft = fLeft;
    m_SafeBorderRight = fRight;
    if (cUIManager* ui = Main::UIManager.get()) ui->RecalculateUIBorders();
}

bool cUIManager::BorderFactors(float& r, float& k) const {
    float h = 0;
    if (const cQualityManager* q = Main::QualityManager.get()) h = static_cast<float>(q->m_NativeResolution.height);
    // The screen height stands in when the quality manager is missing or has no usable native
    // height. With neither there is no result, which also keeps the divisions below away from
    // zero.
    if (h <= 0) h = static_cast<float>(engine::Screen::height());
    if (h <= 0) return false;
    r = m_OriginalReferenceRes.y / h;
    float holderHeight = 0;
    if (const engine::GameObject* holder = m_UIHolder.get()) {
        engine::ui::UIFrame f;
        engine::ui::Rect rect;
        engine::ui::ComputeUIGeometry(*holder, f, rect);
        holderHeight = rect.height;
    }
    // With a reference height of 1000, a screen height of 2000 and a holder height of 1000, r is
    // 0.5 and k is 0.25; a safe border of 20 at scale 1 then becomes 80.
    k = r * holderHeight / h;
    // Without a holder its height is 0 and so is k. Callers divide by k and must stop on false.
    return k > 0;
}

float cUIManager::CalculateGapForUpdateBanner(float safeBorderScaling) const {
    float r = 0, k = 0;
    if (!BorderFactors(r, k)) return 0;
    // Uses the caller's scale instead of m_SafeBorderScaling and ignores any open banner.
    return m_SafeBorderTop * safeBorderScaling / k;
}

void cUIManager::RecalculateUIBorders() {
    float r = 0, k = 0;
    if (!BorderFactors(r, k)) {
        // Without a screen or a UI canvas there is nothing to keep clear.
        m_UIBorderTop_SafeRegion = m_UIBorderTop_Banner = m_UIBorderTop = 0;
        m_UIBorderBottom_SafeRegion = m_UIBorderBottom_Banner = m_UIBorderBottom = 0;
        m_UIBorderLeft = m_UIBorderRight = 0;
        return;
    }
    float sTop = m_SafeBorderScaling.x, sBottom = m_SafeBorderScaling.y;
    // An open banner makes its own edge use the whole safe area, whatever scale is configured; the
    // opposite edge keeps its setting.
    if (m_AdBannerOpen && m_AdBannerTop) sTop = 1;
    if (m_AdBannerOpen && !m_AdBannerTop) sBottom = 1;
    m_UIBorderTop_SafeRegion = m_SafeBorderTop * sTop / k;
    m_UIBorderBottom_SafeRegion = m_SafeBorderBottom * sBottom / k;
    const auto notch = static_cast<float>(ChannelInfo::INSTANCE().GetNativeNeedHeight());
    // The banner height is converted by r, while the channel's height is added as it is, even with
    // no banner. A top banner of 100 with r at 0.5 and a channel height of 20 gives 70.
    m_UIBorderTop_Banner = r * static_cast<float>(m_AdBannerOpen && m_AdBannerTop ? m_AdBannerHeight : 0) + notch;
    m_UIBorderTop = m_UIBorderTop_Banner + m_UIBorderTop_SafeRegion;
    m_UIBorderBottom_Banner = r * static_cast<float>(m_AdBannerOpen && !m_AdBannerTop ? m_AdBannerHeight : 0);
    m_UIBorderBottom = m_UIBorderBottom_SafeRegion + m_UIBorderBottom_Banner;
    // The sides have no banner part, and they share the divisor k, which is derived from heights.
    m_UIBorderLeft = m_SafeBorderLeft * m_SafeBorderScaling.z / k;
    m_UIBorderRight = m_SafeBorderRight * m_SafeBorderScaling.w / k;
}

void cUIManager::DeclareFields(engine::FieldTable<cUIManager>& f) {
    f.Add("m_PageDrawOrder", &cUIManager::m_PageDrawOrder);
    f.Add("m_PageDrawOrderResource", &cUIManager::m_PageDrawOrderResource);
    f.Add("m_SafeBorderScaling", &cUIManager::m_SafeBorderScaling);
}
