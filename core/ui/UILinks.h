#pragma once
// The page framework's calls into the game state machine, the input manager and the
// adverts manager. Each call is made when the class offers the operation and is skipped
// while it does not yet (those classes are being built alongside); the names and
// arguments are the ones the classes are to offer.
#include <string>
#include <utility>

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "core/input/cInputManager.h"
#include "core/ui/cPage.h"
#include "engine/utilities/Math.h"
#include "platform/cAdvertsManager.h"

namespace UILinks {

// cGameManager::PageTransitionInStarted / InEnded / OutStarted / OutEnded (page hooks).
template <class GM = cGameManager>
void PageTransitionInStarted(cPage::ePage page) {
    if constexpr (requires(GM& g) { g.PageTransitionInStarted(page); })
        if (GM* g = Main::GameManager.get()) g->PageTransitionInStarted(page);
}
template <class GM = cGameManager>
void PageTransitionInEnded(cPage::ePage page) {
    if constexpr (requires(GM& g) { g.PageTransitionInEnded(page); })
        if (GM* g = Main::GameManager.get()) g->PageTransitionInEnded(page);
}
template <class GM = cGameManager>
void PageTransitionOutStarted(cPage::ePage page) {
    if constexpr (requires(GM& g) { g.PageTransitionOutStarted(page); })
        if (GM* g = Main::GameManager.get()) g->PageTransitionOutStarted(page);
}
template <class GM = cGameManager>
void PageTransitionOutEnded(cPage::ePage page) {
    if constexpr (requires(GM& g) { g.PageTransitionOutEnded(page); })
        if (GM* g = Main::GameManager.get()) g->PageTransitionOutEnded(page);
}

// cGameManager::StartState(state).
template <class GM = cGameManager>
void StartState(cGameManager::eState state) {
    if constexpr (requires(GM& g) { g.StartState(state); })
        if (GM* g = Main::GameManager.get()) g->StartState(state);
}

// Writes the state field directly, without entry actions.
inline void SetGameState(cGameManager::eState state) {
    if (cGameManager* g = Main::GameManager.get()) g->m_State = state;
}
inline cGameManager::eState GameState(cGameManager::eState fallback) {
    cGameManager* g = Main::GameManager.get();
    return g ? g->m_State : fallback;
}

// cInputManager::SetInputBlockerActive(GameEventSystem, active).
template <class IM = cInputManager>
void SetGameEventSystemBlocker(bool active) {
    if constexpr (requires(IM& m) { m.SetInputBlockerActive(IM::InputBlocker::GameEventSystem, active); })
        if (IM* m = Main::InputManager.get()) m->SetInputBlockerActive(IM::InputBlocker::GameEventSystem, active);
}

// cInputManager::IsPressed(position, began): a touch that began (true) or ended (false)
// this frame, and where. False while the input manager does not offer it.
template <class IM = cInputManager>
bool IsPressed(engine::Vector2& position, bool began) {
    if constexpr (requires(IM& m) { { m.IsPressed(position, began) } -> std::convertible_to<bool>; }) {
        if (IM* m = Main::InputManager.get()) return m->IsPressed(position, began);
    }
    return false;
}

// cInputManager::m_bSwipeEnabled = true: the current touch may produce one swipe.
template <class IM = cInputManager>
void EnableSwipe() {
    if constexpr (requires(IM& m) { m.m_bSwipeEnabled = true; })
        if (IM* m = Main::InputManager.get()) m->m_bSwipeEnabled = true;
}

// cAdvertsManager::ShowInterstitial(from, to) after a screen change.
template <class AM = cAdvertsManager>
void ShowInterstitial(const std::string& from, const std::string& to) {
    if constexpr (requires(AM& a) { a.ShowInterstitial(from, to); })
        if (AM* a = Main::AdvertsManager.get()) a->ShowInterstitial(from, to);
}

}  // namespace UILinks
