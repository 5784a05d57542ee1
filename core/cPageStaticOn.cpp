/*
 * Reports the transition in as complete to the animator's cPage on each state update, after one
 * lookup that is not repeated even when it finds no page.
 */
#include "core/cPageStaticOn.h"

#include "core/cPage.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

JETRACE_STATE_BEHAVIOUR(cPageStaticOn)

void cPageStaticOn::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!m_Looked) {
        m_Looked = true;
        m_CurrentPage = animator.GetComponent<cPage>();
    }
    if (cPage* page = m_CurrentPage.get()) page->TransitionInComplete();
}
