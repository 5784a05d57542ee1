#pragma once
// The race and title camera: follows the player's racer, moves between the island's and the race's
// camera holders and plays the camera animations. Registers itself in Main when created. Where the
// camera is and what it does is kept in its fields.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"

class cCameraAnimations;
namespace engine {
class Transform;
}

class cCamera : public engine::Component {
public:
    // The world-curvature controller's scene object (by default the child "ArcworldController").
    engine::ObjectRef<engine::GameObject> m_ArcworldController;
    // The title camera animations (by default the first on this object or below).
    engine::ObjectRef<cCameraAnimations> m_TitleCameraAnimation;

    float m_MenuFieldOfView = 40.0f;
    float m_InGameFieldOfView = 60.0f;
    float m_NotchMenuFieldOfView = 46.0f;
    float m_NotchInGameFieldOfView = 68.0f;

    float m_fFieldOfView = 40.0f;
    bool m_bInRace = false;       // under the race holder (else the island's)
    bool m_bFollowTarget = false;
    bool m_bShadowsEnabled = true;
    bool m_bCameraEnabled = true;
    bool m_bStartLineAnimationPlaying = false;
    // Length of the finish-line camera transition (the race's successful completing time).
    float m_FinishLineOffsetTransitionTime = 3.0f;
    bool m_bFinishLineAnimationPlaying = false;
    bool m_bDeathAnimationPlaying = false;
    int m_nResets = 0;
    bool m_bGameCameraPaused = false;
    // The transform handed over by AttachPlayer and its target local position.
    engine::ObjectRef<engine::GameObject> m_AttachedPlayer;
    engine::Vector3 m_AttachedPlayerTarget;

    void Awake() override;

    // The current island's holder: shadows on, curvature controller off, menu view, no follow.
    void MoveToIsland();
    // The race holder: curvature controller on, shadows off, in-game view, follow on.
    void MoveToRace();
    // The start-line animation of the race about to start.
    void PlayStartLineAnimation();
    // Back to the configured race offsets, any camera animation stopped.
    void ResetCamera();
    void PlayFinishLineAnimation() { m_bFinishLineAnimationPlaying = true; }
    void PlayDeathAnimation() { m_bDeathAnimationPlaying = true; }
    // Parents the transform to the camera and moves it towards the target local position.
    void AttachPlayer(engine::Transform& player, engine::Vector3 target);
    // Freeze and resume the race camera's follow; stop following for good.
    void PauseGameCamera() { m_bGameCameraPaused = true; }
    void ResumeGameCamera() { m_bGameCameraPaused = false; }
    void LeaveTarget() { m_bFollowTarget = false; }
    // The field of view for the race (ingame) or the island; screens taller than twice their
    // width use the notch values.
    void UpdateFOV(bool ingame);
    void SetCameraEnabled(bool bEnabled);

    static void DeclareFields(engine::FieldTable<cCamera>& f);
};
