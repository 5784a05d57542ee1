/*
 * Drives the race camera's rig behind a plain object that stands in for the racer, mostly by
 * stepping the camera by hand so that each position can be worked out in advance. The rig follows
 * the target along z, while framing offsets and animations move the camera inside the rig, so the
 * two are checked separately. Most tests enter the race and reset the camera before they step it.
 * The rest cover the field of view by screen shape and the camera and speed modes, including mode
 * numbers outside the lists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Main.h"
#include "core/flow/cQualityManager.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/rendering/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/CurvedWorldCamera.h"
#include "presentation/camera/cCamera.h"
#include "presentation/camera/cCameraMode.h"
#include "presentation/scenery/cPhasedRender.h"
#include "progression/cMetagameManager.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::AnimationCurve;
using engine::Vector3;

// Seconds per step, so 50 steps are one second.
constexpr float kStep = 0.02f;

class RaceCamera : public testing_support::WorldFixture {
protected:
    // Sets up the quality manager that holds the screen size, the rig from its template and a
    // target at the origin. The camera is left outside the race, so a test that needs the follow
    // has to call MoveToRace.
    void SetUp() override {
        WorldFixture::SetUp();
        m_Quality = engine::GameObject::Create("Quality")->AddComponent<cQualityManager>();
        m_Camera = engine::Prefab::Instantiate(std::string("Camera/CameraRig"))->GetComponent<cCamera>();
        m_Target = engine::GameObject::Create("Racer");
        m_Camera->m_Target = m_Target;
    }
    // Replaces the native resolution, whose ratio of height to width decides which fields of view
    // apply.
    void Screen(int w, int h) {
        m_Quality->m_NativeResolution.width = w;
        m_Quality->m_NativeResolution.height = h;
    }
    void Steps(int n) {
        // Calls the camera directly, without frames, so the number of steps is exact.
        for (int i = 0; i < n; ++i) m_Camera->Step(kStep);
    }
    // The rig's own position along the track. CameraPosition is the camera's place inside the rig
    // and does not change with the follow.
    float HolderZ() const { return m_Camera->transform().localPosition().z; }
    Vector3 CameraPosition() { return m_Camera->CameraTransform()->localPosition(); }
    void MoveTarget(float z, float x = 0) { m_Target->transform().setLocalPosition({x, 0, z}); }

    cQualityManager* m_Quality = nullptr;
    cCamera* m_Camera = nullptr;
    engine::GameObject* m_Target = nullptr;
};

TEST_F(RaceCamera, CreationRegistersTheRigAndItsPhasedRendererWithUpdatesOff) {
    EXPECT_EQ(Main::Camera.get(), m_Camera);
    // Asserted because the lines below read through it.
    ASSERT_TRUE(Main::PhasedRender);
    EXPECT_EQ(Main::PhasedRender->m_Camera.get(), m_Camera->PhaseCamera());
    EXPECT_FALSE(Main::PhasedRender->IsPhasedRenderingOn());
    EXPECT_FALSE(m_Camera->enabled());
    m_Camera->MoveToRace();
    EXPECT_TRUE(m_Camera->enabled());
    EXPECT_TRUE(m_Camera->m_ArcworldController->activeSelf());
    m_Camera->MoveToIsland();
    // Leaving the race undoes both things that entering it switched on: the updates and the curved
    // world's controller.
    EXPECT_FALSE(m_Camera->enabled());
    EXPECT_FALSE(m_Camera->m_ArcworldController->activeSelf());
}

TEST_F(RaceCamera, TallScreensUseTheNotchFieldsOfView) {
    engine::Camera& camera = *m_Camera->m_Camera;
    auto& culling = *camera.GetComponent<engine::CurvedWorldCamera>();
    // 2400 / 1080 is about 2.22, above the limit of 2.
    Screen(1080, 2400);
    // A marker value: if it is still 1 afterwards, the culling settings were not written.
    culling.fieldOfView = 1;
    m_Camera->MoveToRace();
    EXPECT_EQ(camera.fieldOfView, m_Camera->m_iPhoneX_FOV_InGame);
    EXPECT_EQ(culling.fieldOfView, m_Camera->m_iPhoneX_FOV_Arcworld);
    m_Camera->UpdateFOV(false);  // the game core's every-frame call
    EXPECT_EQ(camera.fieldOfView, m_Camera->m_iPhoneX_FOV_Island);

    Screen(1080, 2160);  // exactly twice as tall: an ordinary screen
    culling.fieldOfView = 1;
    m_Camera->UpdateFOV(true);
    EXPECT_EQ(camera.fieldOfView, m_Camera->m_FOV);
    // On an ordinary screen only the camera's own field of view is set and the culling settings
    // keep their value.
    EXPECT_EQ(culling.fieldOfView, 1);

    // Culling settings put in place of the old ones, or those of another camera, are the ones set.
    Screen(1080, 2400);
    // The settings have to be looked up again on each call; a pointer kept from before would refer
    // to the destroyed component.
    engine::Destroy(&culling);
    auto& replaced = *camera.gameObject().AddComponent<engine::CurvedWorldCamera>();
    replaced.fieldOfView = 1;
    m_Camera->UpdateFOV(true);
    EXPECT_EQ(replaced.fieldOfView, m_Camera->m_iPhoneX_FOV_Arcworld);
    engine::GameObject* other = engine::GameObject::Create("OtherCamera");
    m_Camera->m_Camera = other->AddComponent<engine::Camera>();
    auto& otherCulling = *other->AddComponent<engine::CurvedWorldCamera>();
    otherCulling.fieldOfView = 1;
    replaced.fieldOfView = 1;
    m_Camera->UpdateFOV(true);
    EXPECT_EQ(otherCulling.fieldOfView, m_Camera->m_iPhoneX_FOV_Arcworld);
    // The former camera still has its settings, and they must stay untouched once another camera
    // is in use.
    EXPECT_EQ(replaced.fieldOfView, 1);
}

TEST_F(RaceCamera, TheFollowIsExactAndACatchUpClosesTheLagOverTheCurve) {
    m_Camera->MoveToRace();
    MoveTarget(5);
    m_Camera->ResetCamera();
    // A reset puts the rig on the target at once, without a catch-up.
    EXPECT_EQ(HolderZ(), 5);
    EXPECT_EQ(CameraPosition(), m_Camera->m_CameraPositionOffset);
    for (int i = 1; i <= 10; ++i) {
        // The target moves half a unit per step and the rig has to be level with it after each
        // one, with no smoothing.
        MoveTarget(5 + i * 0.5f);
        Steps(1);
        EXPECT_EQ(HolderZ(), 5 + i * 0.5f);
    }

    m_Camera->PauseGameCamera();
    MoveTarget(100);
    Steps(1);
    // The rig was at 10 and the gap is 90, so one paused step brings it to 19.
    EXPECT_FLOAT_EQ(HolderZ(), 10 + 0.1f * 90);  // paused: a tenth of the way per step
    m_Camera->transform().setLocalPosition({0, 0, 90});  // 10 units behind
    m_Camera->ResumeGameCamera();
    // The lag is measured once, on resuming: 100 - 90 = 10.
    EXPECT_FLOAT_EQ(m_Camera->m_fResumeGameCameraDifference, 10);
    Steps(25);
    // 25 steps are 0.5 s. The curve gives the share of the lag that is left, so the rig is that
    // share of 10 behind the target.
    EXPECT_NEAR(HolderZ(), 100 - m_Camera->m_ResumeGameCameraCurve.Evaluate(0.5f) * 10, 1e-4);
    EXPECT_LT(HolderZ(), 100);
    Steps(25);
    // After one second the lag is used up, and the exact follow checked below takes over.
    EXPECT_NEAR(HolderZ(), 100, 1e-4);
    MoveTarget(101);
    Steps(1);
    EXPECT_EQ(HolderZ(), 101);
}

TEST_F(RaceCamera, LeavingTheTargetLetsTheRacerDriveAway) {
    m_Camera->MoveToRace();
    m_Camera->ResetCamera();
    m_Camera->LeaveTarget();
    float previousSpeed = m_Camera->m_fLeaveTargetSpeed;
    for (int i = 1; i <= 100; ++i) {
        // The racer goes on at one unit per step while the camera's share of the gap shrinks, so
        // the rig drops further behind.
        MoveTarget(i * 1.0f);
        Steps(1);
        EXPECT_LE(m_Camera->m_fLeaveTargetSpeed, previousSpeed);
        previousSpeed = m_Camera->m_fLeaveTargetSpeed;
    }
    EXPECT_LT(previousSpeed, 0.01f);
    EXPECT_GT(100 - HolderZ(), 30.0f);  // far behind the racer at 100, and falling back
    const float rest = HolderZ();
    MoveTarget(200);
    Steps(1);
    // The leaving speed is the share of the gap covered in one step. It is below 0.01 by now, so
    // even a jump of the racer to 200 moves the rig by less than a hundredth of the gap.
    EXPECT_LT(HolderZ() - rest, 0.01f * (200 - rest));
}

TEST_F(RaceCamera, TheFinishLineBlendEndsCentredOnTheRacersLane) {
    m_Camera->MoveToRace();
    m_Camera->ResetCamera();
    // The racer is off the centre line by 2, which the final framing has to add to its own x.
    MoveTarget(10, 2);
    m_Camera->m_FinishLineOffsetTransitionTime = 2;
    m_Camera->PlayFinishLineAnimation();
    // 50 steps are one of the two seconds, so the blend must still be running.
    Steps(50);
    EXPECT_TRUE(m_Camera->m_bTransitioningOffset);
    Steps(51);  // 2 s at 0.02 (and one step for the float sum)
    EXPECT_FALSE(m_Camera->m_bTransitioningOffset);
    const Vector3 end = m_Camera->m_FinishLineCameraPositionOffset;
    // The rig follows only along z, so the lane has to be part of the camera's own offset.
    EXPECT_NEAR(CameraPosition().x, end.x + 2, 1e-5);
    EXPECT_NEAR(CameraPosition().z, end.z, 1e-5);
    EXPECT_NEAR(m_Camera->m_CameraRotation.y, m_Camera->m_FinishLineCameraRotationOffset.y, 1e-4);
}

TEST_F(RaceCamera, ZeroTimesCompleteAtOnceWithoutNaN) {
    m_Camera->MoveToRace();
    m_Camera->ResetCamera();
    // A blend divides the time passed by its duration, and with 0 that could give NaN. It has to
    // count as finished on the first step.
    m_Camera->m_FinishLineOffsetTransitionTime = 0;
    m_Camera->PlayFinishLineAnimation();
    Steps(1);
    EXPECT_FALSE(m_Camera->m_bTransitioningOffset);
    EXPECT_EQ(CameraPosition().z, m_Camera->m_FinishLineCameraPositionOffset.z);

    engine::GameObject* rider = engine::GameObject::Create("Rider");
    m_Camera->m_fAttachedPlayerMovementTime = -1;
    m_Camera->AttachPlayer(rider->transform(), {0, -0.8f, 2.2f});
    // With no time for the movement the rider is in place as soon as it is attached, before any
    // step.
    EXPECT_EQ(rider->transform().localPosition(), Vector3(0, -0.8f, 2.2f));
    // The arrival also starts the death animation, although nobody has asked for it yet.
    EXPECT_TRUE(m_Camera->IsCameraAnimating());
    m_Camera->m_DeathAnimation.m_AnimationTime = 0;
    m_Camera->PlayDeathAnimation();
    Steps(1);
    EXPECT_FALSE(m_Camera->IsCameraAnimating());
    // A NaN in a position spreads to what is computed from it, so one look at the end covers the
    // steps before.
    for (float v : {CameraPosition().x, CameraPosition().y, CameraPosition().z, HolderZ()}) EXPECT_FALSE(std::isnan(v));
}

TEST_F(RaceCamera, AnAttachedRiderRestartsTheDeathAnimationOnArrival) {
    m_Camera->MoveToRace();
    m_Camera->ResetCamera();
    m_Camera->PlayDeathAnimation();
    Steps(20);
    EXPECT_FLOAT_EQ(m_Camera->m_fAnimationTimer, 0.4f);
    engine::GameObject* rider = engine::GameObject::Create("Rider");
    // The rider starts 8 units in front of the camera in world space. Attaching makes it a child
    // of the camera, so its movement is measured in local positions from there on.
    rider->transform().setPosition(m_Camera->CameraTransform()->position() + Vector3{0, 0, 8});
    m_Camera->AttachPlayer(rider->transform(), {0.4f, -0.8f, 3.0f});
    EXPECT_EQ(rider->transform().parent(), m_Camera->CameraTransform());
    const Vector3 start = rider->transform().localPosition();
    Steps(6);
    // 6 steps are 0.12 s of a movement of 0.25 s, which is 0.48 of the way at an even speed.
    EXPECT_NEAR(rider->transform().localPosition().z, start.z + (3.0f - start.z) * 0.48f, 1e-3);
    Steps(6);
    // 12 steps are 0.24 s. The animation begun before the rider came goes on until it arrives.
    EXPECT_GT(m_Camera->m_fAnimationTimer, 0.4f);  // not yet restarted
    Steps(1);  // 0.26 s: arrived
    const Vector3 end = rider->transform().localPosition();
    EXPECT_NEAR(end.x, 0.4f, 1e-5);
    EXPECT_NEAR(end.y, -0.8f, 1e-5);
    EXPECT_NEAR(end.z, 3.0f, 1e-5);
    // The timer is exactly 0 on the step of the arrival, so the restarted animation plays from its
    // beginning.
    EXPECT_FLOAT_EQ(m_Camera->m_fAnimationTimer, 0.0f);
    EXPECT_TRUE(m_Camera->IsCameraAnimating());
}

TEST_F(RaceCamera, TheStartLineAnimationPlaysItsCurvesOverTheRestingFraming) {
    m_Camera->MoveToRace();
    m_Camera->ResetCamera();
    m_Camera->PlayStartLineAnimation();  // no player record: the racing introduction's
    const cCamera::sCameraAnimation& a = m_Camera->m_RacingIntro_StartLineAnimation;
    Steps(1);
    // The curve is added to the resting offset and does not replace it. After one step it is read
    // at 0.02 s.
    EXPECT_NEAR(CameraPosition().y, m_Camera->m_CameraPositionOffset.y + a.m_PositionY.Evaluate(kStep), 1e-5);
    // The cast drops a fraction of a step, and the extra one makes sure the end is passed. The
    // camera must then be back in its resting place.
    Steps(static_cast<int>(a.m_AnimationTime / kStep) + 1);
    EXPECT_FALSE(m_Camera->IsCameraAnimating());
    EXPECT_NEAR(CameraPosition().y, m_Camera->m_CameraPositionOffset.y, 1e-4);
}

TEST_F(RaceCamera, AModeCopiesItsFramingAndLeavesTheRestAlone) {
    const auto& modes = cCameraMode::List();
    // The test reads entry 1, so the list needs at least two.
    ASSERT_GE(modes.size(), 2u);
    const float island = m_Camera->m_iPhoneX_FOV_Island;
    m_Camera->ApplyMode(modes[1]);
    EXPECT_EQ(m_Camera->m_CameraPositionOffset, modes[1].m_CameraPositionOffset);
    EXPECT_EQ(m_Camera->m_FOV, modes[1].m_FOV);
    EXPECT_EQ(m_Camera->m_StartLineAnimation.m_AnimationTime, modes[1].m_StartLineAnimation.m_AnimationTime);
    // The island's field of view does not belong to a mode and has to survive the change.
    EXPECT_EQ(m_Camera->m_iPhoneX_FOV_Island, island);
}

TEST_F(RaceCamera, TheFollowRunsInTheFixedStepsOnlyWhileInARace) {
    MoveTarget(3);
    RunFrames(10);
    // The target has moved to 3, but outside a race the frames do not step the camera.
    EXPECT_EQ(HolderZ(), 0);  // parked: no updates
    m_Camera->MoveToRace();
    m_Camera->ResetCamera();
    for (int f = 0; f < 60; ++f) {
        MoveTarget(3 + f * 0.25f);
        RunFrames(1);
    }
    // The last move put the target at 3 + 14.75 = 17.75, and the rig has to have reached it within
    // the same frame.
    EXPECT_EQ(HolderZ(), 3 + 59 * 0.25f);
}

TEST_F(RaceCamera, AModeIndexPastTheListAppliesModeZero) {
    auto* metagame = engine::GameObject::Create("Metagame")->AddComponent<cMetagameManager>();
    // Mode 1 is applied first so that the fall back to mode 0 is a visible change.
    m_Camera->ApplyMode(cCameraMode::List()[1]);
    metagame->UpdateCameraModeSettings(7);
    EXPECT_EQ(metagame->m_nCameraModeInForce, 0);
    EXPECT_EQ(m_Camera->m_CameraPositionOffset, cCameraMode::List()[0].m_CameraPositionOffset);
    // A number outside the list does no lasting harm: a valid one is applied as usual afterwards.
    metagame->UpdateCameraModeSettings(1);
    EXPECT_EQ(m_Camera->m_FOV, cCameraMode::List()[1].m_FOV);
}

// A tuning index below 0 (the template refuses one, a table set by hand may hold one) takes mode
// 0 of both lists, never an entry before them.
TEST_F(RaceCamera, ANegativeTuningModeIndexAppliesModeZero) {
    auto* tuning = engine::GameObject::Create("Tuning")->AddComponent<cTweakablesManager>();
    auto* metagame = engine::GameObject::Create("Metagame")->AddComponent<cMetagameManager>();
    // The tuning's numbers and the arguments passed below are all negative, so whichever of them
    // is used, the result has to be mode 0.
    tuning->m_CameraMode = -2;
    tuning->m_SpeedMode = -5;
    m_Camera->ApplyMode(cCameraMode::List()[1]);
    metagame->UpdateCameraModeSettings(-1);
    EXPECT_EQ(metagame->m_nCameraModeInForce, 0);
    EXPECT_EQ(m_Camera->m_CameraPositionOffset, cCameraMode::List()[0].m_CameraPositionOffset);
    metagame->UpdateSpeedModeSettings(-1);
    EXPECT_EQ(metagame->m_nSpeedModeInForce, 0);
    // The jetski data has to come from entry 0 as well, not just the number of the mode in force.
    EXPECT_EQ(metagame->GetJetskiData().m_JetskiMovement_Standard.m_MaximumSpeedRange,
              metagame->m_SpeedModes[0].m_JetskiMovement.m_MaximumSpeedRange);
}

}  // namespace
