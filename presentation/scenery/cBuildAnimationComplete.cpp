/*
 * Looks the character up once, then asks the upgrades screen, if there is one, to close unless
 * another upgrade is possible.
 */
#include "presentation/scenery/cBuildAnimationComplete.h"

#include "engine/animation/Animator.h"
#include "progression/characters/cCharacter.h"
#include "progression/islands/cIsland.h"
#include "progression/islands/cIslandUpgradesScreen.h"

JETRACE_STATE_BEHAVIOUR(cBuildAnimationComplete)

void cBuildAnimationComplete::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // The flag marks the search as done even when it found nothing.
    if (!m_bLooked) {
        m_bLooked = true;
        m_Character = animator.GetComponent<cCharacter>();
    }
    if (cIslandUpgradesScreen* page = cIsland::UpgradesScreen()) page->CloseIfCannotUpgrade();
}
