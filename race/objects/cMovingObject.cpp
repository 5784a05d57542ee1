/*
 * Moves an object through its parent's space each frame while it is active, and turns trigger
 * contacts into break-up effects. Spawn restarts the clock that the speed curve is read with and
 * decides whether motion begins at once.
 */
#include "race/objects/cMovingObject.h"

#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/physics/Collider.h"
#include "race/objects/cFurnitureEffects.h"
#include "race/track/cSpawnableObject.h"

void cMovingObject::DeclareFields(engine::FieldTable<cMovingObject>& f) {
    f.Add("m_bActive", &cMovingObject::m_bActive);
    f.Add("m_Velocity", &cMovingObject::m_Velocity);
    f.Add("m_SpeedMultiplierCurve", &cMovingObject::m_SpeedMultiplierCurve);
}

void cMovingObject::Spawn() {
    m_Timer = 0;
    cGameManager* game = Main::GameManager.get();
    // Without a game manager the object stays still until m_bActive is set from outside.
    m_bActive = game && game->m_State == cGameManager::PLAYING;
}

void cMovingObject::Update() {
    if (!m_bActive) return;
    const float dt = engine::Time::deltaTime();
    m_Timer += dt;
    const float factor = m_SpeedMultiplierCurve.length() > 0 ? m_SpeedMultiplierCurve.Evaluate(m_Timer) : 1.0f;
    // The step is scaled by frame time: velocity 4, factor 0.5 and a frame of 0.02 s move it 0.04
    // units.
    transform().setLocalPosition(transform().localPosition() + m_Velocity * (factor * dt));
}

void cMovingObject::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Collision_Indestructable")) {
        if (cSpawnableObject* self = GetComponent<cSpawnableObject>()) self->PlayAllCollisionEffects();
    } else if (other.gameObject().CompareTag("Collision_Destructable")) {
        cFurnitureEffects::PlayParentCollisionEffects(other);
    }
}

JETRACE_COMPONENT(cMovingObject)
