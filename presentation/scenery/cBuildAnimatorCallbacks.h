#pragma once
// Animator state behaviour of the characters' build states: entering the state shows the
// character's hammer effect when the state asks for it, leaving it hides the effect:
//   "behaviours": [{"name": "cBuildAnimatorCallbacks", "fields": {"m_bActivateHammerFX": true}}]
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/objects/Object.h"

class cCharacter;

class cBuildAnimatorCallbacks : public engine::StateMachineBehaviour {
public:
    bool m_bActivateHammerFX = false;
    // The character on the animator's object, found when the state is first entered or left.
    engine::ObjectRef<cCharacter> m_Character;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    bool ReadFields(const nlohmann::json& fields, std::string& error) override;

private:
    cCharacter* Character(engine::Animator& animator);
    bool m_bLooked = false;
};
