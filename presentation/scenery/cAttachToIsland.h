#pragma once
// Animator state behaviour: entering its state sends the character on the animator's object back
// to its place on the island (cCharacter::AttachToIsland), forced or not as set on the state:
//   "behaviours": [{"name": "cAttachToIsland", "fields": {"m_bForce": true}}]
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/objects/Object.h"

class cCharacter;

class cAttachToIsland : public engine::StateMachineBehaviour {
public:
    bool m_bForce = false;
    // The character on the animator's object, found when the state is first entered.
    engine::ObjectRef<cCharacter> m_Character;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    bool ReadFields(const nlohmann::json& fields, std::string& error) override;

private:
    bool m_bLooked = false;
};
