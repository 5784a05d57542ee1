#pragma once
// How a page's tutorial raises a button and calls for it: the button's own canvas draws above the
// page's foreground (or with its page again), and its animator takes the tuning table's attention
// controller (or the shared one).
#include <string>

#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Canvas.h"

namespace TutorialButtons {

inline constexpr int kRaisedSorting = 30;

inline void SetSorting(engine::GameObject* button, bool on) {
    if (!button) return;
    engine::ui::Canvas* canvas = button->GetComponent<engine::ui::Canvas>();
    if (!canvas && on) canvas = button->AddComponent<engine::ui::Canvas>();
    if (!canvas) return;
    canvas->setOverrideSorting(on);
    if (on) canvas->setSortingOrder(kRaisedSorting);
}

inline void SetAttention(engine::GameObject* button, bool attention) {
    engine::Animator* animator = button ? button->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    const std::string& path = attention ? tuning.m_FTUEButtonController : tuning.m_SharedButtonController;
    if (path.empty()) return;
    if (auto controller = engine::AnimatorController::Load(path)) animator->setRuntimeAnimatorController(controller);
}

}  // namespace TutorialButtons
