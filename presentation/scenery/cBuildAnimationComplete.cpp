#include "presentation/scenery/cBuildAnimationComplete.h"

#include "core/Main.h"
#include "engine/animation/Animator.h"
#include "progression/characters/cCharacter.h"
#include "progression/islands/cIslandManager.h"

JETRACE_STATE_BEHAVIOUR(cBuildAnimationComplete)

void cBuildAnimationComplete::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!m_bLooked) {
        m_bLooked = true;
        m_Character = animator.GetComponent<cCharacter>();
    }
    if (cIslandManager* islands = Main::IslandManager.get()) islands->m_IslandsUpgradeScreen.CloseIfCannotUpgrade();
}
