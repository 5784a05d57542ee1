#pragma once
// Animator state behaviour of the title character: entering its state summons the character's
// sticker or removes it, as set on the state:
//   "behaviours": [{"name": "cTitleCharacterAnimatorCallbacks", "fields": {"m_bActivateSticker": true}}]
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/objects/Object.h"

class cCharacter;

class cTitleCharacterAnimatorCallbacks : public engine::StateMachineBehaviour {
public:
    bool m_bActivateSticker = false;
    // The character on the animator's object, found when the state is first entered.
    engine::ObjectRef<cCharacter> m_Character;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
    bool ReadFields(const nlohmann::json& fields, std::string& error) override;

private:
    bool m_bLooked = false;
};
