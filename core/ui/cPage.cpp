/*
 * Shows and hides one page by switching its first child and firing animator triggers. Awake
 * collects the controls, animations and texts below the page and leaves the content off. Show and
 * Hide start a transition with the controls locked; TransitionInComplete and TransitionOutComplete
 * end it, unlock or switch off the content, and report to the game manager. The two transition
 * flags record the running direction and decide which requests are ignored. The page's own object
 * is not switched, so it can be shown again.
 */
#include "core/ui/cPage.h"

#include "core/ui/IAwake.h"
#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/input/cInputManager.h"
#include "core/ui/cTextUpdater.h"
#include "core/ui/cUIManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/utilities/Log.h"
#include "engine/objects/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

JETRACE_COMPONENT(cPage)

namespace {
constexpr const char* kKeepCullingTag = "KeepAnimationCullingType";
}

// The trigger names are hashed once here, since every Show and Hide uses both.
cPage::cPage()
    : m_TransitionInTrigger(engine::Animator::StringToHash("TransitionIn")),
      m_TransitionOutTrigger(engine::Animator::StringToHash("TransitionOut")) {
    m_Animations.reserve(8);
    m_TextToUpdate.reserve(8);
}

std::string cPage::PageName(ePage page) { return engine::EnumToString(page); }

// Needs both the animator and a controller. When this is false no animation can report its end, so
// Show and Hide complete the transition themselves.
bool cPage::Animated() const {
    const engine::Animator* a = m_Animator.get();
    return a && a->runtimeAnimatorController();
}

void cPage::Awake() {
    m_GameManager = Main::GameManager;
    m_UIManager = Main::UIManager;
    if (cUIManager* ui = m_UIManager.get()) ui->RegisterPage(m_Page, this);

    // The first child is the content that Show and Hide switch. A page without children has none:
    // it never counts as active, and Hide returns at once.
    if (transform().childCount() > 0) m_PageObject = &transform().GetChild(0)->gameObject();

    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) animator = gameObject().AddComponent<engine::Animator>();
    m_Animator = animator;
    const std::string notAssigned = "Page " + PageName(m_Page) + " Animator not assigned!";
    // An animator already on the object may hold a controller of its own. Then a missing asset is
    // logged once and the page still animates; without any controller the message appears twice.
    if (!m_AnimatorController) engine::Log::Error(notAssigned);
    else animator->setRuntimeAnimatorController(m_AnimatorController);
    if (!animator->runtimeAnimatorController()) engine::Log::Error(notAssigned);
    // Unscaled time keeps the page transitions running while the game time is slowed or stopped.
    animator->setUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
    // The animator runs only during transitions: Show and Hide enable it and the two completion
    // methods disable it.
    animator->SetEnabled(false);

    // The references are gathered before the scripts run, so that OnAwake can already find buttons
    // and sliders through TryGetButton and TryGetSlider.
    SetupButtonReferences();
    SetupSlidersReferences();
    SetupAnimationReferences();
    SetupTextToUpdate();
    AwakeScripts();
    // OnAwake may have created buttons, so the list is rebuilt to include them and lock them.
    // Buttons already entered in the id table keep their places.
    SetupButtonReferences();
    if (!m_TransitionOutStateName.empty()) m_TransitionOutStateHash = engine::Animator::StringToHash(m_TransitionOutStateName);
    if (engine::GameObject* content = m_PageObject.get()) content->SetActive(false);
}

void cPage::Start() {
    if (engine::GameObject* content = m_PageObject.get()) {
        engine::ui::Canvas* canvas = content->GetComponent<engine::ui::Canvas>();
        if (!canvas) canvas = content->AddComponent<engine::ui::Canvas>();
        const bool onTop = m_Page == CREATE_CLOUD_SAVE_DATA_SCREEN || m_Page == START_NEW_GAME_SCREEN ||
                           m_Page == INTERNET_CONNECTION_SCREEN;
        canvas->setOverrideSorting(true);
        // Pages stack in sibling order: the third child has index 2 and is drawn above the first
        // two. The three pages above take 999 to stay over the others, which holds while the
        // sibling indices are lower.
        canvas->setSortingOrder(onTop ? 999 : transform().GetSiblingIndex());
    }
    SetEnabled(false);  // nothing to do per frame
}

void cPage::SetupButtonReferences() {
    m_ButtonComponents.clear();
    for (engine::ui::Button* b : GetComponentsInChildren<engine::ui::Button>(true)) {
        m_ButtonComponents.push_back(b);
        cButton* cb = b->GetComponent<cButton>();
        // The first button found with an id keeps it; later ones with the same id are still locked
        // and unlocked with the page but cannot be found by id.
        if (cb && cb->m_bAccessButtonGlobally && !m_ButtonReferences.count(cb->m_Button)) m_ButtonReferences[cb->m_Button] = cb;
    }
    SetButtonsInteractable(false);
}

// Works like the button pass, but Awake runs it only once, before the scripts, so a slider created
// in OnAwake is not collected.
void cPage::SetupSlidersReferences() {
    m_Sliders.clear();
    for (cSlider* s : GetComponentsInChildren<cSlider>(true)) {
        m_Sliders.push_back(s);
        if (s->m_bAccessSliderGlobally && !m_SliderReferences.count(s->m_Slider)) m_SliderReferences[s->m_Slider] = s;
    }
    SetSlidersInteractable(false);
}

// Appends without clearing, as SetupTextToUpdate does: a second run would enter every animation
// again. Tagged animations stay out of the list, so the page never changes their culling.
void cPage::SetupAnimationReferences() {
    for (engine::Animation* a : GetComponentsInChildren<engine::Animation>(true)) {
        if (a->gameObject().CompareTag(kKeepCullingTag)) continue;
        a->setCullingType(engine::AnimationCullingType::BasedOnRenderers);
        m_Animations.push_back(a);
    }
}

void cPage::SetupTextToUpdate() {
    for (cTextUpdater* t : GetComponentsInChildren<cTextUpdater>(true))
        if (t->m_bRefreshOnPageTransition) m_TextToUpdate.push_back(t);
}

// The scripts are collected as references before any is called, because an OnAwake may add or
// destroy objects. One destroyed by an earlier script is skipped.
void cPage::AwakeScripts() {
    std::vector<engine::ObjectRef<engine::Component>> scripts;
    for (IAwake* a : GetComponentsInChildren<IAwake>(true))
        if (auto* c = dynamic_cast<engine::Component*>(a)) scripts.push_back(c);
    for (auto& ref : scripts) {
        engine::Component* c = ref.get();
        if (!c) continue;
        // Cannot be null, since only components that implement IAwake were collected.
        IAwake* a = dynamic_cast<IAwake*>(c);
        engine::World::Get().Call(*c, "OnAwake", [&] { a->OnAwake(); });
    }
}

engine::Animator* cPage::GetAnimator() const { return m_Animator.get(); }

bool cPage::IsPageActive() const {
    const engine::GameObject* content = m_PageObject.get();
    return content && content->activeInHierarchy();
}

// Looks at the content's own switch, whereas IsPageActive also needs its parents on. With the
// content on under an inactive parent both return false, so neither is the opposite of the other.
bool cPage::ContentOff() const {
    const engine::GameObject* content = m_PageObject.get();
    return !content || !content->activeSelf();
}

void cPage::Show() {
    engine::GameObject* content = m_PageObject.get();
    // A page that is shown or still arriving ignores the request. One on its way out goes on and
    // is turned round to come back in.
    if (content && content->activeInHierarchy() && !m_bIsTransitioningOUT) return;
    if (content) {
        content->SetActive(true);
        if (cUIManager* ui = m_UIManager.get()) ui->NotePageShown(*this);
    }
    // Locked until TransitionInComplete, so nothing can be pressed on a page that is still moving.
    SetButtonsInteractable(false);
    SetSlidersInteractable(false);
    // Animations must run while the page moves in, whether or not their renderers are visible yet;
    // TransitionOutComplete sets the culling back.
    SetAnimationsCulling(engine::AnimationCullingType::AlwaysAnimate);
    for (auto& t : m_TextToUpdate)
        if (cTextUpdater* text = t.get()) text->RefreshText();
    if (engine::Animator* a = m_Animator.get()) {
        a->SetEnabled(true);
        a->ResetTrigger(m_TransitionOutTrigger);  // the latest request wins
        a->SetTrigger(m_TransitionInTrigger);
        m_bIsTransitioningIN = true;
        m_bIsTransitioningOUT = false;
        NoteMoving();
    }
    // Counts accepted requests only, including one that turns a leaving page round.
    ++m_nShownCount;
    // Showing TRANSITION_SCREEN turns this input blocker on, and showing any other page turns it
    // off again.
    if (cInputManager* input = Main::InputManager.get())
        input->SetInputBlockerActive(cInputManager::InputBlocker::GameEventSystem, m_Page == TRANSITION_SCREEN);
    // A page without a controller would never report its arrival: it arrives at once.
    if (m_bIsTransitioningIN && !Animated()) TransitionInComplete();
}

void cPage::Hide() {
    engine::GameObject* content = m_PageObject.get();
    // Nothing to do when the content is off or already leaving. A page still arriving may be
    // hidden: its in trigger is reset and its flag cleared below.
    if (!content || !content->activeInHierarchy() || m_bIsTransitioningOUT) return;
    if (engine::Animator* a = m_Animator.get()) {
        a->SetEnabled(true);
        a->ResetTrigger(m_TransitionInTrigger);
        a->SetTrigger(m_TransitionOutTrigger);
        m_bIsTransitioningOUT = true;
        NoteMoving();
    } else {
        // With no animator the content goes off at once, and the game manager gets no report.
        content->SetActive(false);
    }
    SetButtonsInteractable(false);
    SetSlidersInteractable(false);
    m_bIsTransitioningIN = false;
    if (m_bIsTransitioningOUT && !Animated()) TransitionOutComplete();
}

// Not an immediate switch-off: it runs the same out transition as Hide and is ignored in the same
// cases.
void cPage::ForceHide() { Hide(); }

void cPage::NoteMoving() {
    if (cUIManager* ui = m_UIManager.get()) ui->NotePageMoving(*this);
}

void cPage::TransitionInComplete() {
    // Hide clears this flag, so a late report from an arrival that was cut short cannot unlock the
    // controls of a leaving page.
    if (!m_bIsTransitioningIN) return;
    SetButtonsInteractable(true);
    SetSlidersInteractable(true);
    if (engine::Animator* a = m_Animator.get()) a->SetEnabled(false);
    m_bIsTransitioningIN = false;
    // Reported last, when the page is unlocked and at rest, so the game manager can act on it
    // straight away.
    if (cGameManager* game = Main::GameManager.get()) game->PageTransitionInEnded(m_Page);
}

// Has no flag check of its own, unlike the arrival, so call it only at the end of an out
// transition: it switches the content off in any state.
void cPage::TransitionOutComplete() {
    if (engine::Animator* a = m_Animator.get()) a->SetEnabled(false);
    // During this call the page still counts as active and as leaving; the flag and the content
    // change only afterwards.
    if (cGameManager* game = Main::GameManager.get()) game->PageTransitionOutEnded(m_Page);
    m_bIsTransitioningOUT = false;
    if (engine::GameObject* content = m_PageObject.get()) content->SetActive(false);
    SetAnimationsCulling(engine::AnimationCullingType::BasedOnRenderers);
}

// Null both for an id that was never entered and for a button destroyed since.
cButton* cPage::TryGetButton(cButton::eButton id) const {
    auto it = m_ButtonReferences.find(id);
    return it == m_ButtonReferences.end() ? nullptr : it->second.get();
}

cSlider* cPage::TryGetSlider(cSlider::eSlider id) const {
    auto it = m_SliderReferences.find(id);
    return it == m_SliderReferences.end() ? nullptr : it->second.get();
}

void cPage::SetButtonsInteractable(bool interactable) {
    for (auto& b : m_ButtonComponents)
        if (engine::ui::Button* button = b.get()) button->setInteractable(interactable);
}

void cPage::SetSlidersInteractable(bool interactable) {
    for (auto& s : m_Sliders)
        if (cSlider* slider = s.get()) slider->SetInteractable(interactable);
}

void cPage::SetAnimationsCulling(engine::AnimationCullingType type) {
    for (auto& a : m_Animations)
        if (engine::Animation* anim = a.get()) anim->setCullingType(type);
}

// Takes in buttons created after Awake, so that they are locked and unlocked with the page. The
// caller keeps the returned list and hands it to InstantiatedButtonsOut to restore it. The id
// table is left alone, so the new buttons cannot be found through TryGetButton.
std::vector<engine::ObjectRef<engine::ui::Button>> cPage::InstantiatedButtonsIn() {
    std::vector<engine::ObjectRef<engine::ui::Button>> previous = m_ButtonComponents;
    m_ButtonComponents.clear();
    for (engine::ui::Button* b : GetComponentsInChildren<engine::ui::Button>(true)) m_ButtonComponents.push_back(b);
    return previous;
}

void cPage::InstantiatedButtonsOut(std::vector<engine::ObjectRef<engine::ui::Button>> buttons) {
    m_ButtonComponents = std::move(buttons);
}

// Adds to the list without clearing it, skipping buttons that were destroyed.
void cPage::GetButtonsRectTransforms(std::vector<engine::ObjectRef<engine::ui::RectTransform>>& out) const {
    for (auto& b : m_ButtonComponents)
        if (engine::ui::Button* button = b.get()) out.push_back(button->GetComponent<engine::ui::RectTransform>());
}

void cPage::DeclareFields(engine::FieldTable<cPage>& f) {
    f.Add("m_Page", &cPage::m_Page);
    f.Add("m_TransitionOutStateName", &cPage::m_TransitionOutStateName);
    // The data holds a path, loaded here into a controller. Null clears the controller; a value
    // that is not a string is refused and leaves the old one in place, while a failed load is
    // refused and leaves none.
    f.Custom("m_AnimatorController", [](cPage& p, const nlohmann::json& j, std::string& err) {
        if (j.is_null()) {
            p.m_AnimatorController.reset();
            return true;
        }
        if (!j.is_string()) {
            err = "expected the path of an animator controller";
            return false;
        }
        p.m_AnimatorController = engine::AnimatorController::Load(j.get<std::string>());
        if (!p.m_AnimatorController) {
            err = "animator controller '" + j.get<std::string>() + "' could not be loaded";
            return false;
        }
        return true;
    });
}
