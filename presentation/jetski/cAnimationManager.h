#pragma once
// Which death and stunt animation a racer plays: the lists with their conditions, drawn through
// shuffle bags so that no animation comes twice before the others have had their turn. At
// creation it also adds the authored animation events to the characters' controller
// (m_AnimatorController, the copy the character models use). Registers itself in Main. The lists
// are content ("Data/AnimationPicks": "m_DeathAnimations", "m_StuntAnimations",
// "m_AnimatorEvents", "m_AnimatorController"), read through the content reader and built into
// the game as well: a file with a problem is refused with the field named and the built-in lists
// are used (an index of a list is a blend value of the animators, so no entry is left out alone).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Enums.h"
#include "core/utilities/cShuffleBag.h"
#include "data/cContentReader.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

namespace engine {
class AnimatorController;
}

class cAnimationManager : public engine::Component {
public:
    struct cDeathAnimation {
        Enums::eDeathAnimationType m_AnimationType = Enums::eDeathAnimationType::GENERAL;
        Enums::eDeathAnimationSide m_AnimationSide = Enums::eDeathAnimationSide::EITHER;
        bool m_bPlayerOnly = false;
    };
    struct cStuntAnimation {
        Enums::eStuntSwipeDirections m_SwipeDirection = Enums::eStuntSwipeDirections::UP;
    };
    struct sAnimatorEvent {
        std::string m_AnimationClipName;
        float m_fEventTime = 0;
        std::string m_FunctionName;
        int m_nParameter = 0;
    };

    static constexpr const char* RESOURCE_PATH = "Data/AnimationPicks";
    // The lists as the content file holds them.
    struct sPicks {
        std::vector<cDeathAnimation> m_DeathAnimations;
        std::vector<cStuntAnimation> m_StuntAnimations;
        std::vector<sAnimatorEvent> m_AnimatorEvents;
        std::string m_AnimatorController;  // resource path; empty: none
        void Read(cContentReader& reader, const nlohmann::json& doc);
        // Every animator event names a clip and a function.
        void Validate(cContentReader& reader) const;
    };

    std::string m_Content = RESOURCE_PATH;
    std::vector<cDeathAnimation> m_DeathAnimations;
    cShuffleBag<int> m_DeathAnimationsBag;
    int m_nDeathAnimationsCount = 0;
    std::vector<cStuntAnimation> m_StuntAnimations;
    cShuffleBag<int> m_StuntAnimationsBag;
    int m_nStuntAnimationsCount = 0;
    std::vector<sAnimatorEvent> m_AnimatorEvents;
    std::shared_ptr<const engine::AnimatorController> m_AnimatorController;

    void Awake() override;
    // Fills the bags and adds the animator events (also after the lists are changed by hand).
    void Setup();
    int GetDeathAnimation(int deathAnimTypes, bool leftCollision, bool player);
    int GetStuntAnimation(Enums::eStuntSwipeDirections direction);

    // Takes the lists of a content document when it has no problem; the problems ("<field path>:
    // <problem>") go to `problems` and leave the lists as they were.
    void Load(const nlohmann::json& doc, std::vector<std::string>& problems);
    void Take(const sPicks& picks);
    static void DeclareFields(engine::FieldTable<cAnimationManager>& f);
};
