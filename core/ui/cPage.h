#pragma once
// A page of the UI: the component on the root of a page template. It owns the page's
// content (the root's first child, active exactly while the page is shown or moving),
// drives the root's animator with the triggers "TransitionIn" and "TransitionOut", keeps
// the page's buttons and sliders non-interactive while it moves, refreshes its live texts
// each time it is shown and calls IAwake::OnAwake of the screen scripts on the page when
// the page is created. Pages are shown and hidden only through cUIManager.
//
// A page is hidden (content inactive), coming in, shown, or going out. The animator's
// state behaviours cPageStaticOn and cPageStaticOff report the ends of the in and out
// animations. A page without an animator controller is an error; it then shows and
// hides at once instead of waiting for animations that never end.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/PageIds.h"
#include "core/ui/cButton.h"
#include "core/ui/cSlider.h"
#include "engine/animation/Animation.h"
#include "engine/objects/Component.h"
#include "engine/utilities/EnumNames.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"

namespace engine {
class Animator;
class AnimatorController;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

class cGameManager;
class cUIManager;
class cTextUpdater;

class cPage : public engine::Component {
public:
    enum ePage : std::int32_t {
#define JETRACE_ID(name, value) name = value,
        JETRACE_PAGE_IDS(JETRACE_ID)
#undef JETRACE_ID
    };
    static constexpr int PAGE_COUNT = 108;
#define JETRACE_COUNT_ID(name, value) +1
    static_assert(0 JETRACE_PAGE_IDS(JETRACE_COUNT_ID) == PAGE_COUNT, "every id from 0 to PAGE_COUNT - 1 is in the list");
#undef JETRACE_COUNT_ID

    ePage m_Page = NOT_SET;
    engine::ObjectRef<engine::GameObject> m_PageObject;
    engine::ObjectRef<engine::Animator> m_Animator;
    std::shared_ptr<const engine::AnimatorController> m_AnimatorController;
    bool m_bIsTransitioningIN = false;
    bool m_bIsTransitioningOUT = false;
    int m_nShownCount = 0;
    std::vector<engine::ObjectRef<cSlider>> m_Sliders;
    std::vector<engine::ObjectRef<engine::ui::Button>> m_ButtonComponents;
    std::vector<engine::ObjectRef<engine::Animation>> m_Animations;
    std::vector<engine::ObjectRef<cTextUpdater>> m_TextToUpdate;
    std::map<cButton::eButton, engine::ObjectRef<cButton>> m_ButtonReferences;
    std::map<cSlider::eSlider, engine::ObjectRef<cSlider>> m_SliderReferences;
    engine::ObjectRef<cGameManager> m_GameManager;
    engine::ObjectRef<cUIManager> m_UIManager;
    int m_TransitionInTrigger;
    int m_TransitionOutTrigger;
    std::string m_TransitionOutStateName;
    int m_TransitionOutStateHash = -1;

    cPage();

    void Show();
    void Hide();
    void ForceHide();
    void TransitionInComplete();
    void TransitionOutComplete();

    bool IsInTransition() const { return m_bIsTransitioningIN || m_bIsTransitioningOUT; }
    bool IsInTransitionOUT() const { return m_bIsTransitioningOUT; }
    // False when the content is gone; else whether it is active (also while going out).
    bool IsPageActive() const;
    // The content is gone or switched off: the page becomes active again only through Show.
    bool ContentOff() const;
    int GetShownCount() const { return m_nShownCount; }
    engine::Animator* GetAnimator() const;
    cButton* TryGetButton(cButton::eButton id) const;
    cSlider* TryGetSlider(cSlider::eSlider id) const;
    void SetButtonsInteractable(bool interactable);
    void SetSlidersInteractable(bool interactable);
    void SetAnimationsCulling(engine::AnimationCullingType type);
    // Replaces the button list with every button now under the root and returns the old list.
    std::vector<engine::ObjectRef<engine::ui::Button>> InstantiatedButtonsIn();
    void InstantiatedButtonsOut(std::vector<engine::ObjectRef<engine::ui::Button>> buttons);
    // Appends the rectangle of every button of the page.
    void GetButtonsRectTransforms(std::vector<engine::ObjectRef<engine::ui::RectTransform>>& out) const;

    // The page's name as the analytics events send it ("TITLE_SCREEN").
    static std::string PageName(ePage page);

    void Awake() override;
    void Start() override;

    static void DeclareFields(engine::FieldTable<cPage>& f);

private:
    void SetupButtonReferences();
    void SetupSlidersReferences();
    void SetupAnimationReferences();
    void SetupTextToUpdate();
    void AwakeScripts();
    // Without a controller nothing would ever report the end of an animation.
    bool Animated() const;
    void NoteMoving();  // tells the UI manager that this page started moving
};

template <>
struct engine::EnumNames<cPage::ePage> {
    static constexpr engine::EnumEntry<cPage::ePage> entries[] = {
#define JETRACE_ID_NAME(name, value) {cPage::name, #name},
        JETRACE_PAGE_IDS(JETRACE_ID_NAME)
#undef JETRACE_ID_NAME
    };
};
