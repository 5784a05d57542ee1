#pragma once
// A state behaviour of the race HUD's tutorial hand: while the hand's animator is in the state,
// the hand is held at the centre (cGameplayScreen::m_bLockPointerToCentre).
#include "engine/animation/StateMachineBehaviour.h"

class cGameplayPointerAnimatorCallbacks : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
