#pragma once
// Animator state behaviour of the state that ends a character's build animation: entering it
// lets the build page stay for another level or give way to the title
// (cIslandUpgradesScreen::CloseIfCannotUpgrade, through the island manager).
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/objects/Object.h"

class cCharacter;

class cBuildAnimationComplete : public engine::StateMachineBehaviour {
public:
    // The character on the animator's object, found when the state is first entered.
    engine::ObjectRef<cCharacter> m_Character;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    bool m_bLooked = false;
};
