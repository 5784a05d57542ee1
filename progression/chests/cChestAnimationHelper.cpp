/*
 * Passes the end of an animator state on to the page registered in Main, after finding the chest
 * model above that animator.
 */
#include "progression/chests/cChestAnimationHelper.h"

#include "core/Main.h"
#include "engine/animation/Animator.h"
#include "engine/objects/GameObject.h"
#include "progression/chests/cCelebrationScreen.h"
#include "progression/chests/cChestInstance.h"

JETRACE_STATE_BEHAVIOUR(cChestAnimationHelper)

void cChestAnimationHelper::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    cCelebrationScreen* celebration = Main::CelebrationScreen.get();
    const cChestInstance* chest = animator.gameObject().GetComponentInParent<cChestInstance>();
    // Comparing instances rather than types keeps another model's animator from moving the page
    // on.
    if (celebration && chest && celebration->m_ChestInstance.get() == chest) celebration->ChestAnimationComplete();
}
