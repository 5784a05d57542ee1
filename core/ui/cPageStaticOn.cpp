/*
 * Looks the page up once, on the first state update, and calls its TransitionInComplete on every
 * update while the reference holds.
 */
#include "core/ui/cPageStaticOn.h"

#include "core/ui/cPage.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"

JETRACE_STATE_BEHAVIOUR(cPageStaticOn)

void cPageStaticOn::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!m_Looked) {
        m_Looked = true;
        m_CurrentPage = animator.GetComponent<cPage>();
    }
    if (cPage* page = m_CurrentPage.get()) page->TransitionInComplete();
}
