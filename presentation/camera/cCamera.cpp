/*
 * Moves one camera between a parked state and a race state. Awake finds the parts and leaves the
 * component disabled; MoveToRace hangs the camera under the holder and enables stepping, and
 * ParkAt undoes both. In a race, Step first moves the holder along z, then works out the camera's
 * local pose from a curve animation or the finish blend, then moves an attached player. The pose
 * lives in m_CameraPosition and m_CameraRotation, and ApplyPose copies it to the camera's
 * transform. Animations and blends are only started by the Play methods; Step advances and ends
 * them.
 */
#include "presentation/camera/cCamera.h"

#include <cmath>
#include <limits>

#include "core/Main.h"
#include "core/flow/cQualityManager.h"
#include "engine/rendering/Camera.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/BlobShadows.h"
#include "engine/rendering/CurvedWorldCamera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/utilities/Math.h"
#include "presentation/camera/cCameraAnimations.h"
#include "presentation/camera/cCameraMode.h"
#include "presentation/scenery/cPhasedRender.h"
#include "progression/islands/cIslandManager.h"
#include "race/racer/cPlayerController.h"
#include "data/save/cSaveDataPlayer.h"
#include "race/cRaceManager.h"

using engine::Vector3;

namespace {

// An empty curve counts as 0, so an animation channel without keys leaves its axis at the resting
// offset.
float Evaluate(const engine::AnimationCurve& curve, float t) { return curve.length() > 0 ? curve.Evaluate(t) : 0.0f; }

}  // namespace

void cCamera::Awake() {
    m_HolderTransform = &transform();
    // A controller that is already set is kept; the child is only searched for when there is none.
    if (!m_ArcworldController) {
        if (engine::Transform* t = transform().Find("ArcworldController")) m_ArcworldController = &t->gameObject();
    }
    if (!m_TitleCameraAnimation) m_TitleCameraAnimation = GetComponentInChildren<cCameraAnimations>(true);
    Main::Camera = this;
    Main::ClassInitialised(this);
    if (engine::GameObject* cam = m_CameraTransform.Get(gameObject())) m_Camera = cam->GetComponent<engine::Camera>();
    m_Skybox.Get(gameObject());
    m_Environmentbase.Get(gameObject());
    // The phased renderer of distant scenery, with the phase camera.
    cPhasedRender* phased = GetComponent<cPhasedRender>();
    // An existing phased renderer on this object is reused, so the object does not end up with
    // two.
    if (!phased) phased = gameObject().AddComponent<cPhasedRender>();
    phased->SetPhaseCamera(PhaseCamera());
    m_PhasedRender = phased;
    Main::PhasedRender = phased;
    // Starts switched off: the holder must not follow anything until MoveToRace has put the camera
    // under it.
    SetEnabled(false);
}

engine::Transform* cCamera::CameraTransform() {
    engine::GameObject* g = m_CameraTransform.Get(gameObject());
    return g ? &g->transform() : nullptr;
}

engine::Camera* cCamera::PhaseCamera() {
    engine::GameObject* g = m_PhasedCameraTransform.Get(gameObject());
    return g ? g->GetComponent<engine::Camera>() : nullptr;
}

cPhasedRender* cCamera::PhasedRender() const { return m_PhasedRender.get(); }

// Picks up the player's racer the first time it is needed, because it may not exist yet when this
// object wakes. A target set from outside wins. Returns null while there is neither, and callers
// then keep the holder's z or use 0.
engine::Transform* cCamera::TargetTransform() {
    if (!m_Target)
        if (cRaceManager* race = Main::RaceManager.get())
            if (cPlayerController* player = race->m_PlayerController.get()) m_Target = &player->gameObject();
    engine::GameObject* target = m_Target.get();
    return target ? &target->transform() : nullptr;
}

void cCamera::MoveToRace() {
    if (engine::GameObject* arc = m_ArcworldController.get()) arc->SetActive(true);
    if (engine::Transform* cam = CameraTransform()) {
        // The camera has to be under the holder before ApplyPose, which ignores a camera with any
        // other parent. The pose then replaces the local position and rotation left over from
        // parking.
        cam->SetParent(m_HolderTransform, false);
        ApplyPose();
    }
    engine::BlobShadows::SetEnabled(false);
    UpdateFOV(true);
    SetEnabled(true);
    m_bLeavingTarget = false;
}

// Puts the camera exactly on `holder` by parenting it with a zero local pose, then detaches it
// with its world pose kept, so it no longer depends on the holder. With a null holder the camera
// stays where it is, but the shadows, field of view and enabled flag still change.
void cCamera::ParkAt(engine::GameObject* holder, bool shadows) {
    engine::BlobShadows::SetEnabled(shadows);
    if (engine::Transform* cam = CameraTransform(); cam && holder) {
        cam->SetParent(&holder->transform(), false);
        cam->setLocalPosition(Vector3::zero());
        cam->setLocalRotation(engine::Quaternion::identity());
        cam->SetParent(nullptr, true);
    }
    if (engine::GameObject* arc = m_ArcworldController.get()) arc->SetActive(false);
    UpdateFOV(false);
    SetEnabled(false);
}

void cCamera::MoveToIsland() {
    cIslandManager* islands = Main::IslandManager.get();
    ParkAt(islands ? islands->m_CameraHolder.get() : nullptr, true);
}

void cCamera::MoveToCustomisation() {
    cIslandManager* islands = Main::IslandManager.get();
    ParkAt(islands ? islands->m_CustomisationCameraHolder.get() : nullptr, false);
}

engine::CurvedWorldCamera* cCamera::Culling(engine::Camera& camera) {
    engine::CurvedWorldCamera* culling = m_Culling.get();
    // A component whose destruction was requested counts as gone, even if the reference still
    // finds it.
    if (!culling || culling->IsDestroyRequested() || &culling->gameObject() != &camera.gameObject()) {
        culling = camera.GetComponent<engine::CurvedWorldCamera>();
        m_Culling = culling;
    }
    return culling;
}

// Called every frame by the game core.
void cCamera::UpdateFOV(bool ingame) {
    engine::Camera* camera = m_Camera.get();
    engine::CurvedWorldCamera* culling = camera ? Culling(*camera) : nullptr;
    // Both components are needed: without the culling settings the camera's own field of view is
    // left alone too.
    if (!camera || !culling) return;
    const cQualityManager* quality = Main::QualityManager.get();
    const int width = quality ? quality->m_NativeResolution.width : 0;
    const int height = quality ? quality->m_NativeResolution.height : 0;
    // Only portrait screens taller than 2:1 take the separate values. For example 1125 x 2436 does
    // (2436 > 2250), while 1080 x 2160 does not (2160 is not above 2160) and uses m_FOV, whatever
    // `ingame` says. Without a quality manager both sizes are 0, which also ends at m_FOV.
    if (height > 2 * width) {
        camera->fieldOfView = ingame ? m_iPhoneX_FOV_InGame : m_iPhoneX_FOV_Island;
        culling->fieldOfView = m_iPhoneX_FOV_Arcworld;
    } else {
        camera->fieldOfView = m_FOV;
    }
}

void cCamera::ApplyPose() {
    // A parked camera has no holder parent, so changing the stored pose cannot pull it away from
    // its parking place.
    if (engine::Transform* cam = CameraTransform(); cam && cam->parent() == m_HolderTransform) {
        cam->setLocalPosition(m_CameraPosition);
        cam->setLocalEulerAngles(m_CameraRotation);
    }
}

// Returns to the resting framing and cancels any animation, finish blend or leaving. The holder
// jumps straight to the target's z instead of easing there; without a target it keeps its last
// stored position.
void cCamera::ResetCamera() {
    m_CameraPosition = m_CameraPositionOffset;
    m_CameraRotation = m_CameraRotationOffset;
    ApplyPose();
    if (engine::Transform* target = TargetTransform()) m_HolderPosition.z = target->localPosition().z;
    m_HolderTransform->setLocalPosition(m_HolderPosition);
    m_fLeaveTargetSpeed = 1;
    m_bAnimating = false;
    m_bLeavingTarget = false;
    m_bTransitioningOffset = false;
    m_fAnimationTimer = 0;
}

// Works on a copy, so a later ApplyMode does not change the animation that is running. Starting
// again while one plays restarts it from 0. A finish blend in progress is not cancelled: Step
// serves animations first, so the blend waits and continues afterwards.
void cCamera::StartAnimation(const sCameraAnimation& animation) {
    m_CurrentAnimation = animation;
    m_fAnimationTimer = 0;
    m_bAnimating = true;
}

void cCamera::PlayStartLineAnimation() {
    const auto* record = Main::SaveDataPlayer();
    const bool introDone = record && record->IsFTUETypeComplete(Enums::eFTUETypes::RACING_INTRODUCTION);
    const bool normal = !record || record->CurrentRaceType() == Enums::eRaceTypes::NORMAL;
    // The introduction animation has priority over the race type. Without a save record introDone
    // is false, so the introduction one plays then as well.
    StartAnimation(!introDone ? m_RacingIntro_StartLineAnimation : normal ? m_StartLineAnimation : m_RaceType_StartLineAnimation);
}

void cCamera::PlayFinishLineAnimation() {
    // Step prefers an animation to a blend, so a running one must be stopped or the blend would
    // wait for it.
    m_bAnimating = false;
    // Blending from the current pose, not the resting one, avoids a jump when an animation is cut
    // short. The goal and the curve are copied, so a later ApplyMode does not redirect the blend.
    m_TransitionFromPosition = m_CameraPosition;
    m_TransitionFromRotation = m_CameraRotation;
    m_TransitionToPosition = m_FinishLineCameraPositionOffset;
    m_TransitionToRotation = m_FinishLineCameraRotationOffset;
    m_TransitionCurve = m_FinishLineTransitionCurve;
    m_fTransitionTime = m_FinishLineOffsetTransitionTime;
    m_fTransitionTimer = 0;
    m_bTransitioningOffset = true;
}

void cCamera::PlayDeathAnimation() { StartAnimation(m_DeathAnimation); }

// The flight itself is done by Step, which runs it as long as the timer is below the movement
// time. Setting the timer to 0 here is what starts it.
void cCamera::AttachPlayer(engine::Transform& player, Vector3 target) {
    if (engine::Transform* cam = CameraTransform()) player.SetParent(cam, true);
    m_AttachedPlayerTransform = &player.gameObject();
    // Read after the parenting, so that start and target are both in the camera's local space.
    m_AttachedPlayerStartPosition = player.localPosition();
    m_AttachedPlayerTargetPosition = target;
    m_fAttachedPlayerMovementTimer = 0;
    if (m_fAttachedPlayerMovementTime <= 0) {  // no movement time: arrives at once
        // With the timer equal to the time, Step skips the flight and never divides by a time of
        // 0. Its arrival code is skipped too, which is why the death animation is started here.
        m_fAttachedPlayerMovementTimer = m_fAttachedPlayerMovementTime;
        MoveAttachedPlayer(1.0f);
        PlayDeathAnimation();
    }
}

// Switches the engine camera only; this component's own enabled flag, and so the following, is
// unaffected.
void cCamera::SetCameraEnabled(bool bEnabled) {
    if (engine::Camera* camera = m_Camera.get()) camera->SetEnabled(bEnabled);
}

bool cCamera::IsCameraEnabled() const {
    const engine::Camera* camera = m_Camera.get();
    return camera && camera->enabled();
}

void cCamera::ResumeGameCamera() {
    m_bGameCameraPaused = false;
    m_fResumeGameCameraTimer = 0;
    const engine::Transform* target = TargetTransform();
    // The gap at this moment is what the catch-up curve scales in Step. With the target at 50 and
    // the holder at 40 it is 10: a curve value of 1 gives 50 - 10 = 40, the present place, and a
    // value of 0 gives 50, fully caught up.
    m_fResumeGameCameraDifference = (target ? target->localPosition().z : 0.0f) - m_HolderTransform->localPosition().z;
}

// Starts from full following (1) with no velocity, so Step can ease the holder to a halt without a
// jolt.
void cCamera::LeaveTarget() {
    m_bLeavingTarget = true;
    m_fLeaveTargetSpeed = 1;
    m_fLeaveTargetVelocity = 0;
}

// Only stores values. The offsets reach the camera at the next ResetCamera or animation step, and
// the fields of view at the next UpdateFOV. The death and race type animations and the island
// field of view are not part of a preset and stay as they are.
void cCamera::ApplyMode(const cCameraMode& mode) {
    m_CameraPositionOffset = mode.m_CameraPositionOffset;
    m_CameraRotationOffset = mode.m_CameraRotationOffset;
    m_FOV = mode.m_FOV;
    m_iPhoneX_FOV_InGame = mode.m_iPhoneX_FOV_InGame;
    m_iPhoneX_FOV_Arcworld = mode.m_iPhoneX_FOV_Arcworld;
    m_FinishLineCameraPositionOffset = mode.m_FinishLineCameraPositionOffset;
    m_FinishLineCameraRotationOffset = mode.m_FinishLineCameraRotationOffset;
    m_FinishLineTransitionCurve = mode.m_FinishLineTransitionCurve;
    m_RacingIntro_StartLineAnimation = mode.m_RacingIntro_StartLineAnimation;
    m_StartLineAnimation = mode.m_StartLineAnimation;
}

void cCamera::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }

void cCamera::Step(float dt) {
    // 1. The holder follows the target along z.
    const engine::Transform* target = TargetTransform();
    // Without a target the holder's own z stands in, so plain following leaves it in place.
    const float targetZ = target ? target->localPosition().z : m_HolderTransform->localPosition().z;
    float z = m_HolderTransform->localPosition().z;
    // The order is the priority: leaving beats a pause, a pause beats catching up, and plain
    // following comes last.
    if (m_bLeavingTarget) {
        m_fLeaveTargetSpeed = engine::Mathf::SmoothDamp(m_fLeaveTargetSpeed, 0.0f, m_fLeaveTargetVelocity, m_fLeaveTargetTime, dt);
        // The speed is the share of the gap closed in this step. At 1 the holder sits on the
        // target; at 0.5, with the holder at 10 and the target at 12, it moves to 11; near 0 it
        // stands still while the target runs on.
        z = engine::Mathf::Lerp(z, targetZ, m_fLeaveTargetSpeed);
    } else if (m_bGameCameraPaused) {
        // A pause does not stop the holder dead: each step closes a tenth of the gap, so a still
        // target 10 ahead is 9 and then 8.1 ahead. The share is per step and does not scale with
        // dt.
        z = engine::Mathf::Lerp(z, targetZ, 0.1f);
    } else if (m_fResumeGameCameraTimer < m_fResumeGameCameraTime) {
        m_fResumeGameCameraTimer += dt;
        // The curve is sampled in seconds, not as a 0 to 1 share, so its keys must span
        // m_fResumeGameCameraTime. It should end at 0, or the holder jumps when plain following
        // takes over.
        z = targetZ - Evaluate(m_ResumeGameCameraCurve, m_fResumeGameCameraTimer) * m_fResumeGameCameraDifference;
    } else {
        z = targetZ;
    }
    m_HolderPosition = {m_HolderPosition.x, m_HolderPosition.y, z};
    m_HolderTransform->setLocalPosition(m_HolderPosition);

    // 2. The camera's pose.
    if (m_bAnimating) {
        m_fAnimationTimer += dt;
        if (m_fAnimationTimer >= m_CurrentAnimation.m_AnimationTime) {
            // Holding the timer at the end makes the last sample land exactly on the end of the
            // curves; the pose below is still applied in this final step. A length of 0 samples
            // once at 0 and finishes.
            m_fAnimationTimer = std::max(m_CurrentAnimation.m_AnimationTime, 0.0f);
            m_bAnimating = false;
        }
        const float t = m_fAnimationTimer;
        const sCameraAnimation& a = m_CurrentAnimation;
        // The curves are added to the resting offsets, not to the current pose, so the steps do
        // not accumulate.
        m_CameraPosition = m_CameraPositionOffset + Vector3{Evaluate(a.m_PositionX, t), Evaluate(a.m_PositionY, t), Evaluate(a.m_PositionZ, t)};
        m_CameraRotation = m_CameraRotationOffset + Vector3{Evaluate(a.m_RotationX, t), Evaluate(a.m_RotationY, t), Evaluate(a.m_RotationZ, t)};
        ApplyPose();
    } else if (m_bTransitioningOffset) {
        m_fTransitionTimer += dt;
        if (m_fTransitionTimer >= m_fTransitionTime) {
            m_fTransitionTimer = m_fTransitionTime;
            m_bTransitioningOffset = false;
        }
        // A time of 0 or less completes at once.
        const float u = m_fTransitionTime > 0 ? m_fTransitionTimer / m_fTransitionTime : 1.0f;
        // Without a curve the blend is linear.
        const float c = m_TransitionCurve.length() > 0 ? m_TransitionCurve.Evaluate(u) : u;
        // The holder follows only z, so the racer's sideways position is added to the goal. It is
        // read in every step, so the framing keeps up with lane changes: a goal x of 0.5 with the
        // racer at 2 ends at 2.5.
        const float laneX = target ? target->localPosition().x : 0.0f;
        using engine::Mathf::Lerp;
        m_CameraPosition = {Lerp(m_TransitionFromPosition.x, m_TransitionToPosition.x + laneX, c),
                            Lerp(m_TransitionFromPosition.y, m_TransitionToPosition.y, c),
                            Lerp(m_TransitionFromPosition.z, m_TransitionToPosition.z, c)};
        // Angles are blended as plain numbers, not the short way round: from 350 to 10 the
        // midpoint is 180. Authored angles should be chosen close to each other.
        m_CameraRotation = {Lerp(m_TransitionFromRotation.x, m_TransitionToRotation.x, c),
                            Lerp(m_TransitionFromRotation.y, m_TransitionToRotation.y, c),
                            Lerp(m_TransitionFromRotation.z, m_TransitionToRotation.z, c)};
        ApplyPose();
    }

    // 3. An attached rider flies to its target; on arrival the death animation (re)starts.
    if (m_fAttachedPlayerMovementTimer < m_fAttachedPlayerMovementTime) {
        // Capped so that the share reaches exactly 1. With a time of 0.25 and a dt of 0.02 the
        // first step gives 0.08. Once the timer equals the time this block no longer runs, so the
        // arrival happens once.
        m_fAttachedPlayerMovementTimer = std::min(m_fAttachedPlayerMovementTimer + dt, m_fAttachedPlayerMovementTime);
        MoveAttachedPlayer(m_fAttachedPlayerMovementTimer / m_fAttachedPlayerMovementTime);
        if (m_fAttachedPlayerMovementTimer >= m_fAttachedPlayerMovementTime) PlayDeathAnimation();
    }
}

// `u` is the share of the way, 0 at the start and 1 at the target. If the player is gone nothing
// moves, but the caller's timer still runs out and starts the death animation.
void cCamera::MoveAttachedPlayer(float u) {
    if (engine::GameObject* attached = m_AttachedPlayerTransform.get())
        attached->transform().setLocalPosition(m_AttachedPlayerStartPosition + (m_AttachedPlayerTargetPosition - m_AttachedPlayerStartPosition) * u);
}

void cCamera::LateUpdate() {
    if (cPhasedRender* phased = m_PhasedRender.get()) phased->FrameStep(*this);
}

// Every member is optional, and an absent one keeps the value `out` already had. Reading stops at
// the first bad member, with those before it already written, so `out` should not be used after
// false.
bool engine::JsonField<cCamera::sCameraAnimation>::Read(const nlohmann::json& j, cCamera::sCameraAnimation& out, std::string& err) {
    if (!j.is_object()) {
        err = "expected a camera animation object";
        return false;
    }
    if (j.contains("m_AnimationTime") && !JsonField<float>::Read(j["m_AnimationTime"], out.m_AnimationTime, err)) return false;
    const std::pair<const char*, engine::AnimationCurve*> curves[] = {
        {"m_PositionX", &out.m_PositionX}, {"m_PositionY", &out.m_PositionY}, {"m_PositionZ", &out.m_PositionZ},
        {"m_RotationX", &out.m_RotationX}, {"m_RotationY", &out.m_RotationY}, {"m_RotationZ", &out.m_RotationZ},
    };
    for (const auto& [name, curve] : curves)
        if (j.contains(name) && !JsonField<engine::AnimationCurve>::Read(j[name], *curve, err)) {
            err = std::string(name) + ": " + err;
            return false;
        }
    return true;
}

// Holds the settings and object links; timers, flags and the current pose are run-time state and
// stay out.
void cCamera::DeclareFields(engine::FieldTable<cCamera>& f) {
    f.Add("m_CameraTransform", &cCamera::m_CameraTransform);
    f.Add("m_PhasedCameraTransform", &cCamera::m_PhasedCameraTransform);
    f.Add("m_Skybox", &cCamera::m_Skybox);
    f.Add("m_Environmentbase", &cCamera::m_Environmentbase);
    f.Add("m_EnvironmentSkyboxShader", &cCamera::m_EnvironmentSkyboxShader);
    f.Add("m_EnvironmentbaseShader", &cCamera::m_EnvironmentbaseShader);
    f.Add("m_CameraPositionOffset", &cCamera::m_CameraPositionOffset);
    f.Add("m_CameraRotationOffset", &cCamera::m_CameraRotationOffset);
    f.Add("m_FOV", &cCamera::m_FOV);
    f.Add("m_iPhoneX_FOV_InGame", &cCamera::m_iPhoneX_FOV_InGame);
    f.Add("m_iPhoneX_FOV_Island", &cCamera::m_iPhoneX_FOV_Island);
    f.Add("m_iPhoneX_FOV_Arcworld", &cCamera::m_iPhoneX_FOV_Arcworld);
    f.Add("m_FinishLineCameraPositionOffset", &cCamera::m_FinishLineCameraPositionOffset);
    f.Add("m_FinishLineCameraRotationOffset", &cCamera::m_FinishLineCameraRotationOffset);
    f.Add("m_FinishLineTransitionCurve", &cCamera::m_FinishLineTransitionCurve);
    f.Add("m_FinishLineOffsetTransitionTime", &cCamera::m_FinishLineOffsetTransitionTime);
    f.Add("m_RacingIntro_StartLineAnimation", &cCamera::m_RacingIntro_StartLineAnimation);
    f.Add("m_RaceType_StartLineAnimation", &cCamera::m_RaceType_StartLineAnimation);
    f.Add("m_StartLineAnimation", &cCamera::m_StartLineAnimation);
    f.Add("m_DeathAnimation", &cCamera::m_DeathAnimation);
    f.Add("m_ResumeGameCameraCurve", &cCamera::m_ResumeGameCameraCurve);
    f.Add("m_fResumeGameCameraTime", &cCamera::m_fResumeGameCameraTime);
    f.Add("m_fLeaveTargetTime", &cCamera::m_fLeaveTargetTime);
    f.Add("m_fAttachedPlayerMovementTime", &cCamera::m_fAttachedPlayerMovementTime);
}

JETRACE_COMPONENT(cCamera)
