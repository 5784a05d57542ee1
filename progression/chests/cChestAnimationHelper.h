#pragma once
// The state behaviour on the chest model's opening state (assets/Animators/Chest.json): when the
// opening ends, the chest-opening page shows the rewards. Chests of the other pages never open,
// and a chest that is not the page's own is ignored.
#include "engine/animation/StateMachineBehaviour.h"

class cChestAnimationHelper : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
