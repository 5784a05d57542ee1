// The racer's body as the racer sees it: gravity, its constraints, its velocity, the layer of
// its body collider, riding, the magnet box and the ground ray. No physics runs on this build
// yet: the racer keeps the constraints it was given and stays on its water floor.
#include "race/cPlayerController.h"

engine::Vector3 cPlayerController::PhysicsGravity() const { return {0.0f, -9.81f, 0.0f}; }
void cPlayerController::SetRigidbodyConstraints(int constraints) { m_RigidbodyConstraints = constraints; }
void cPlayerController::ResetBodyVelocity() {}
void cPlayerController::StopBody(float verticalVelocity) {}
void cPlayerController::SetBodyLayer(int layer) {}
void cPlayerController::SetBodyRide(bool riding) {}
void cPlayerController::ApplyMagnetBox() {}

void cPlayerController::RecalculateInAir() {
    m_bInAir = false;
    m_HitLayer = m_FloorLayerMask;
}

bool cPlayerController::InfiniteSpeedSteps(int island, const std::vector<int>*& distances, const std::vector<float>*& factors) {
    return false;
}
