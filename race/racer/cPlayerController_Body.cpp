// The racer's body as the racer sees it: gravity, its constraints, its velocity, the layer of
// its body collider, riding, the magnet box, the physics step that gives the body its velocity,
// and the ground ray with the take-off and landing it decides.
#include <algorithm>
#include <cmath>

#include "core/Main.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "presentation/jetski/cJetski.h"
#include "race/track/TestInfiniteData.h"
#include "race/racer/cPlayerController.h"

using Enums::eJetskiDiveState;

// Applies the racer's state to its rigidbody, colliders and layer, and reads the body's state
// back. In each physics step of a running race the velocity is copied into m_RigidbodyVelocity,
// PhysicsStep runs, and the copy is written back only if PhysicsStep returns true.
// RecalculateInAir compares a downward ray with m_bInAir and does the landing or take-off work
// only when the two disagree with the last state. Body and colliders are tested for null before
// use, so a racer lacking one skips that part.
engine::Vector3 cPlayerController::PhysicsGravity() const { return engine::Physics::gravity(); }

void cPlayerController::SetRigidbodyConstraints(int constraints) {
    if (engine::Rigidbody* body = m_Rigidbody.get()) body->setConstraints(static_cast<engine::RigidbodyConstraints>(constraints));
}

void cPlayerController::ResetBodyVelocity() {
    if (engine::Rigidbody* body = m_Rigidbody.get()) body->setVelocity(ZERO);
}

void cPlayerController::StopBody(float verticalVelocity) {
    if (engine::Rigidbody* body = m_Rigidbody.get()) body->setVelocity({0, verticalVelocity, 0});
}

void cPlayerController::SetBodyLayer(int layer) {
    if (engine::CapsuleCollider* capsule = m_CapsuleCollider.get()) capsule->gameObject().setLayer(layer);
}

void cPlayerController::SetBodyRide(bool riding) {
    engine::Rigidbody* body = m_Rigidbody.get();
    if (!body) return;
    // The submarine and the dive keep gravity off until they end (their body layer does not meet
    // the water): a racer leaving a ride during one would otherwise sink through the surface.
    const bool heldUnderWater = IsPowerupActive(ePowerups::SUBMARINE) || m_DiveState != eJetskiDiveState::INACTIVE;
    // Leaving a slide with SUBMARINE active gives !false && !true, so gravity stays off although
    // the body stops being kinematic.
    body->setUseGravity(!riding && !heldUnderWater);
    body->setIsKinematic(riding);
}

// A non-zero hull multiplier keeps a magnet box in use without the power-up: a hull of (2, 1, 4)
// at 1.5 becomes (3, 1.5, 6).
void cPlayerController::ApplyMagnetBox() {
    engine::BoxCollider* magnet = m_MagnetCollider.get();
    if (m_fMagneticHullMulitplier != 0) {
        if (magnet) {
            magnet->setSize(m_MagneticHullSize * m_fMagneticHullMulitplier);
            magnet->setCenter(m_MagneticHullCenter);
        }
        if (engine::GameObject* holder = m_MagnetTransform.get(); holder && !holder->activeSelf()) holder->SetActive(true);
    } else if (magnet) {
        magnet->setSize(m_MagnetSize);
        magnet->setCenter(m_MagnetCenter);
    }
}

// With a hull multiplier the collider is not switched off here; on and off only swap the full
// magnet box and the scaled hull box.
void cPlayerController::SetMagnetBox(bool magnetOn) {
    engine::BoxCollider* magnet = m_MagnetCollider.get();
    if (m_fMagneticHullMulitplier != 0) {
        if (!magnet) return;
        magnet->setSize(magnetOn ? m_MagnetSize : m_MagneticHullSize * m_fMagneticHullMulitplier);
        magnet->setCenter(magnetOn ? m_MagnetCenter : m_MagneticHullCenter);
        return;
    }
    if (magnetOn)
        if (engine::GameObject* holder = m_MagnetTransform.get(); holder && !holder->activeSelf()) holder->SetActive(true);
    if (magnet) magnet->SetEnabled(magnetOn);
}

void cPlayerController::SetBodyGravity(bool on) {
    if (engine::Rigidbody* body = m_Rigidbody.get()) body->setUseGravity(on);
}

// Reads the velocity first so that x and z survive the write, where StopBody clears them.
void cPlayerController::SetBodyVerticalVelocity(float verticalVelocity) {
    if (engine::Rigidbody* body = m_Rigidbody.get()) {
        engine::Vector3 v = body->velocity();
        v.y = verticalVelocity;
        body->setVelocity(v);
    }
}

engine::Vector3 cPlayerController::BodyVelocity() const {
    const engine::Rigidbody* body = m_Rigidbody.get();
    return body ? body->velocity() : m_RigidbodyVelocity;
}

float cPlayerController::LandingOffset() const {
    const engine::CapsuleCollider* capsule = m_CapsuleCollider.get();
    return capsule ? std::max(0.0f, capsule->radius() - capsule->center().y) : 0.0f;
}

void cPlayerController::FollowWithFloor() {
    engine::GameObject* floor = m_FloorCollider.get();
    if (!floor) return;
    // The floor carries the body by a contact the physics solves on its own.
    if (engine::Rigidbody* body = m_Rigidbody.get()) {
        engine::BoxCollider* box = m_FloorBox.get();
        // Looked up again only when the floor object has changed, so a swapped floor does not
        // leave the body on the old box.
        if (!box || &box->gameObject() != floor) m_FloorBox = box = floor->GetComponent<engine::BoxCollider>();
        body->SetFloor(box);
    }
    engine::Transform& t = floor->transform();
    const engine::Vector3 at = t.localPosition();
    const float z = transform().position().z;
    // The racer's world z becomes the floor's local z, so the floor's parent must add no offset
    // along the track.
    if (at.x != 0 || at.y != 0 || std::fabs(z - at.z) > kFloorSlack) t.setLocalPosition({0, 0, z});
}

// ---------------------------------------------------------------- the physics step

void cPlayerController::FixedUpdate() {
    if (!m_bRacing || !m_bSpeedStartBoostApplied) return;
    FollowWithFloor();
    engine::Rigidbody* body = m_Rigidbody.get();
    // Refreshed before the step; otherwise the write-back would undo what gravity and contacts
    // changed since the last one.
    if (body) m_RigidbodyVelocity = body->velocity();
    const bool writeVelocity = PhysicsStep();
    if (!body) return;
    if (writeVelocity) body->setVelocity(m_RigidbodyVelocity);
    // The balloon cancels that share of gravity while the racer flies.
    if (m_fBalloon_Modifier != 0 && m_bInAir && m_DiveState == eJetskiDiveState::INACTIVE)
        body->AddForce(m_Balloon_UpdateForce, engine::ForceMode::Acceleration);
}

// ---------------------------------------------------------------- the ground ray

void cPlayerController::RecalculateInAir() {
    // Starting one unit up and reaching two down, the ray finds ground up to one unit below the
    // origin: at y 0.8 it runs from 1.8 to -0.2 and meets water at 0.
    constexpr float kRayLength = 2.0f;
    const engine::Vector3 origin = transform().position() + engine::Vector3{0, 1, 1};
    const bool hit = engine::Physics::Raycast(origin, DOWN, m_RaycastHit, kRayLength, m_InAirLayerMask,
                                              engine::QueryTriggerInteraction::Ignore);
    const engine::Collider* ground = hit ? m_RaycastHit.collider.get() : nullptr;
    // The layer index becomes a one-bit mask to compare with m_FloorLayerMask: layer 4 gives 16.
    // No hit gives 0.
    const int groundLayer = ground ? static_cast<int>(1u << (ground->gameObject().layer() & 31)) : 0;
    const engine::Rigidbody* body = m_Rigidbody.get();
    const engine::Vector3 velocity = body ? body->velocity() : m_RigidbodyVelocity;
    cJetski* jetski = m_Jetski.get();

    bool tookOff = false;
    // Equal values mean a change: a hit while flying is a landing, no hit while grounded is a
    // take-off.
    if (hit == m_bInAir) {
        m_bInAir = !hit;
        if (hit) {
            m_HitLayer = groundLayer;
            if (jetski) jetski->PlayLandEffect();
            m_bLandedAfterWaterslide = true;
            // A queued submarine starts at touchdown in place of the landing animation; its bit is
            // cleared first so that it starts once.
            if ((m_nQueuedPowerups & Enums::Bits(ePowerups::SUBMARINE)) != 0) {
                m_nQueuedPowerups &= ~Enums::Bits(ePowerups::SUBMARINE);
                SetPowerupActive(ePowerups::SUBMARINE, true);
            } else {
                PlayLandAnimation();
            }
        } else {
            tookOff = true;
            if (velocity.y > 0) FindNearestApproachingTrampoline();
        }
    }

    if (m_bInAir) {
        if (jetski) jetski->PlayWakeEffect(false);
    } else {
        // Refreshed on each grounded call, because the racer can pass from a ramp to the water
        // without leaving the ground.
        m_HitLayer = groundLayer;
        if (jetski) jetski->PlayWakeEffect(m_HitLayer == m_FloorLayerMask && !IsPowerupActive(ePowerups::SUBMARINE));
    }
    // The spray takes a signed share of the maximum: -3 of 12 gives -0.25.
    const float maxSideways = m_JetskiMovement.m_fMaxHorizontalSpeed;
    if (jetski)
        jetski->PlaySprayEffect(!m_bInAir && m_HitLayer == m_FloorLayerMask && maxSideways > MIN_DIVISOR ? velocity.x / maxSideways
                                                                                                    : 0.0f);
    if (tookOff) PlayJumpAnimation();
}

// Hands out pointers, not copies. On false they may be unset or null, so test the result before
// reading them.
bool cPlayerController::InfiniteSpeedSteps(int island, const std::vector<int>*& distances, const std::vector<float>*& factors) {
    const TestInfiniteData* data = TestInfiniteData::Instance.get();
    if (!data) return false;
    distances = data->RaceDistances(island);
    factors = data->Velocitys(island);
    return distances && factors;
}
