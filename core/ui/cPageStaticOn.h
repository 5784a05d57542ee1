#pragma once
// Animator state behaviour on the shown state that follows the in animation: while the animator is in it, the page's in transition is complete.
#include "engine/objects/Object.h"
#include "engine/animation/StateMachineBehaviour.h"

class cPage;

class cPageStaticOn : public engine::StateMachineBehaviour {
public:
    // The page on the animator's object, found at the first update.
    engine::ObjectRef<cPage> m_CurrentPage;

    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;

private:
    bool m_Looked = false;
};
