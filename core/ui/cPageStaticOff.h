#pragma once
// Animator state behaviour on the hidden state that follows the out animation: on its state update the page's out transition is complete.
#include "engine/objects/Object.h"
#include "engine/animation/StateMachineBehaviour.h"

class cPage;

class cPageStaticOff : public engine::StateMachineBehaviour {
public:
    // The page on the animator's object, found at the first update.
    engine::ObjectRef<cPage> m_CurrentPage;

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    bool m_Looked = false;
};
