#pragma once
// One stage of an island's house or props track (a child of the island template): shown once its
// level is reached, it plays its loop clip while shown, and its build clip when the level is
// built. The build clip's events (SetCharacterBuildAnim with the event type as int) move the
// building character through its build animation; BUILD_FINISHED sends the build-bar icon to the
// boss bar and plays the star.
//
// A build runs from StartUpgrade until the character's animator leaves its build (it re-attaches
// the character to the island and, through cBuildAnimationComplete, closes or keeps the build
// page). The island watches it (cIsland::Update): a build that cannot animate ends at the next
// frame, one whose animator never gets there ends after a safety time-out, so no build leaves
// the game without input.
#include <string>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"

namespace engine {
class Animation;
}
class cCharacter;

class cIslandUpgradeStage : public engine::Component {
public:
    enum eEventType { BUILD_LEFT = 0, BUILD_CENTRE = 1, BUILD_RIGHT = 2, BUILD_FINISHED = 3 };

    // --- authored on the stage ---
    // Where the building character stands (optional).
    engine::ui::ObjectLink<engine::GameObject> m_CharacterHolder;
    // The stage's clip player ("." when it sits on the stage itself; optional). Its default clip
    // is the build clip.
    engine::ui::ObjectLink<engine::Animation> m_Animation;
    // The clip looped once the stage is shown (empty: none).
    std::string m_LoopedAnimation;

    // The character building this stage.
    engine::ObjectRef<cCharacter> m_Character;
    // The character animator's build triggers.
    const int ANIM_BUILD_LEFT, ANIM_BUILD_CENTRE, ANIM_BUILD_RIGHT, ANIM_BUILD_IDLE;

    cIslandUpgradeStage();
    static void DeclareFields(engine::FieldTable<cIslandUpgradeStage>& f);
    void Awake() override;

    // Shows or hides the stage (only when it differs); shown, it starts its loop clip.
    void ToggleVisiblity(bool bVisible);
    // Builds the stage with `character`: shown, its build clip played with the character in the
    // holder and UI input off. True when the build animates; false when it has no build clip (a
    // warning), whereupon the caller ends the build itself.
    bool StartUpgrade(cCharacter* character);
    // Queues the loop clip after the clip playing now.
    void PlayLoopedAnimations();
    // From the build clip's events.
    void SetCharacterBuildAnim(eEventType type);
    // The build clip's event receiver (the event's int is the type); an unknown type is logged.
    void OnBuildEvent(int type);

    // Length of the build clip in seconds (0 without one).
    float BuildClipLength();

private:
    engine::Animation* Clips();
    // BUILD_FINISHED has run in this build.
    bool m_bFinishedSent = false;
};
