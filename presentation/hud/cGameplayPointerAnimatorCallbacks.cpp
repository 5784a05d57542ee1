/*
 * Sets the HUD's pointer lock on entering the animator state and clears it on leaving, which
 * UpdatePointer reads when placing the hand. Without a HUD both callbacks do nothing.
 */
#include "presentation/hud/cGameplayPointerAnimatorCallbacks.h"

#include "core/Main.h"
#include "presentation/hud/cGameplayScreen.h"

JETRACE_STATE_BEHAVIOUR(cGameplayPointerAnimatorCallbacks)

void cGameplayPointerAnimatorCallbacks::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (cGameplayScreen* hud = Main::GameplayScreen.get()) hud->m_bLockPointerToCentre = true;
}

void cGameplayPointerAnimatorCallbacks::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (cGameplayScreen* hud = Main::GameplayScreen.get()) hud->m_bLockPointerToCentre = false;
}
