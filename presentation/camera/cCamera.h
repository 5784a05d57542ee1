#pragma once
// The game's one camera rig (this object is the holder). Between races it parks the camera on
// the current island's (or the customisation scene's) camera holder; in a race it follows the
// player's racer along the track in physics steps, plays authored curve animations at the start
// line and at death, blends to the finish-line framing on a win, can stop following (end of a
// survival race) or freeze and catch up (pinball bumpers). It creates the phased renderer of
// distant scenery and drives it once per frame. Its per-step and per-frame updates run only
// between MoveToRace and the next MoveToIsland / MoveToCustomisation (the component's enabled
// flag).
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"

namespace engine {
class Camera;
class CurvedWorldCamera;
class MeshRenderer;
class Shader;
class Transform;
}  // namespace engine
class cCameraAnimations;
class cCameraMode;
class cPhasedRender;

class cCamera : public engine::Component {
public:
    // Offsets over time added to the resting framing (position x, y, z, rotation x, y, z).
    struct sCameraAnimation {
        float m_AnimationTime = 0;
        engine::AnimationCurve m_PositionX, m_PositionY, m_PositionZ, m_RotationX, m_RotationY, m_RotationZ;
    };

    // --- references ---
    engine::ObjectRef<engine::Camera> m_Camera;
    engine::Transform* m_HolderTransform = nullptr;  // this object's own transform
    engine::ui::ObjectLink<engine::GameObject> m_CameraTransform{std::string("MainCamera")};
    engine::ui::ObjectLink<engine::GameObject> m_PhasedCameraTransform{std::string("PhaseCamera")};
    engine::ObjectRef<engine::GameObject> m_Target;  // the player's racer unless set
    engine::ObjectRef<engine::GameObject> m_ArcworldController;
    engine::ui::ObjectLink<engine::MeshRenderer> m_Skybox{std::string("MainCamera/Skybox")};
    engine::ui::ObjectLink<engine::MeshRenderer> m_Environmentbase{std::string("MainCamera/Environmentbase")};
    std::string m_EnvironmentSkyboxShader = "Environment/SkyboxOverlay";
    std::string m_EnvironmentbaseShader = "Environment/Backdrop";

    // --- pose ---
    engine::Vector3 m_HolderPosition{};
    engine::Vector3 m_CameraPosition{}, m_CameraRotation{};
    engine::Vector3 m_CameraPositionOffset{}, m_CameraRotationOffset{};

    float m_FOV = 70, m_iPhoneX_FOV_InGame = 75, m_iPhoneX_FOV_Island = 80, m_iPhoneX_FOV_Arcworld = 80;

    // --- finish line ---
    engine::Vector3 m_FinishLineCameraPositionOffset{}, m_FinishLineCameraRotationOffset{};
    engine::AnimationCurve m_FinishLineTransitionCurve;
    float m_FinishLineOffsetTransitionTime = 2;

    // --- curve animations ---
    bool m_bAnimating = false;
    sCameraAnimation m_CurrentAnimation;
    float m_fAnimationTimer = 0;
    sCameraAnimation m_RacingIntro_StartLineAnimation, m_RaceType_StartLineAnimation, m_StartLineAnimation, m_DeathAnimation;

    // --- offset transition ---
    bool m_bTransitioningOffset = false;
    float m_fTransitionTimer = 0, m_fTransitionTime = 0;
    engine::Vector3 m_TransitionFromPosition{}, m_TransitionFromRotation{}, m_TransitionToPosition{}, m_TransitionToRotation{};
    engine::AnimationCurve m_TransitionCurve;

    // --- attached object ---
    engine::ObjectRef<engine::GameObject> m_AttachedPlayerTransform;
    engine::Vector3 m_AttachedPlayerStartPosition{}, m_AttachedPlayerTargetPosition{};
    float m_fAttachedPlayerMovementTime = 0.25f, m_fAttachedPlayerMovementTimer = 0.25f;

    engine::ObjectRef<cCameraAnimations> m_TitleCameraAnimation;

    // --- pause and catch-up ---
    bool m_bGameCameraPaused = false;
    engine::AnimationCurve m_ResumeGameCameraCurve;
    float m_fResumeGameCameraTime = 1, m_fResumeGameCameraTimer = 1, m_fResumeGameCameraDifference = 0;

    // --- leaving the target ---
    bool m_bLeavingTarget = false;
    float m_fLeaveTargetSpeed = 1, m_fLeaveTargetTime = 0.5f, m_fLeaveTargetVelocity = 0;

    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void MoveToRace();
    void MoveToIsland();
    void MoveToCustomisation();
    void UpdateFOV(bool ingame);
    void ResetCamera();
    void PlayStartLineAnimation();
    void PlayFinishLineAnimation();
    void PlayDeathAnimation();
    // Parents `player` to the camera (keeping its world pose) and moves it to `target` (local).
    void AttachPlayer(engine::Transform& player, engine::Vector3 target);
    bool IsCameraAnimating() const { return m_bAnimating; }
    void SetCameraEnabled(bool bEnabled);
    bool IsCameraEnabled() const;
    void PauseGameCamera() { m_bGameCameraPaused = true; }
    void ResumeGameCamera();
    void LeaveTarget();
    // Copies a preset's eleven framing values.
    void ApplyMode(const cCameraMode& mode);
    // One physics step of the follow, the pose and the attached object, of length dt.
    void Step(float dt);

    engine::Transform* CameraTransform();
    engine::Camera* PhaseCamera();
    cPhasedRender* PhasedRender() const;

    static void DeclareFields(engine::FieldTable<cCamera>& f);

private:
    engine::Transform* TargetTransform();
    void ParkAt(engine::GameObject* holder, bool shadows);
    void ApplyPose();
    void StartAnimation(const sCameraAnimation& animation);
    void MoveAttachedPlayer(float u);
    // The camera's curved-world culling settings, looked up again only when they are gone or
    // the camera is another one.
    engine::CurvedWorldCamera* Culling(engine::Camera& camera);
    engine::ObjectRef<cPhasedRender> m_PhasedRender;
    engine::ObjectRef<engine::CurvedWorldCamera> m_Culling;
};

template <>
struct engine::JsonField<cCamera::sCameraAnimation> {
    static bool Read(const nlohmann::json& j, cCamera::sCameraAnimation& out, std::string& err);
};
