/*
 * Two timers place the body: Update advances both by the frame time, and PlaceBody reads the
 * movement curve in seconds for x and the wobble curve as a fraction of one wobble for y. SetUp
 * copies the curves and the range from the tuning table and must run before OnEnable, which draws
 * its start values from them.
 */
#include "race/objects/cJellyfish.h"

#include <algorithm>
#include <cmath>

#include "data/tuning/cTweakablesManager.h"
#include "engine/animation/Animator.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/utilities/Random.h"

void cJellyfish::DeclareFields(engine::FieldTable<cJellyfish>& f) { f.Add("m_Jellyfish", &cJellyfish::m_Jellyfish); }

void cJellyfish::SetUp() {
    // The collider comes from the linked body, not from this object, so the inherited
    // GetLandHeight follows the drifting and bobbing.
    if (engine::GameObject* body = m_Jellyfish.Get(gameObject())) {
        m_SphereCollider = body->GetComponent<engine::SphereCollider>();
        m_Animator = body->GetComponent<engine::Animator>();
    }
    const cTweakablesManager& tuning = cTweakablesManager::RegisteredOrDefaults();
    m_Movement = tuning.m_JellyfishMovement;
    m_Wobbble = tuning.m_JellyfishWobble;
    m_WobbleTimeRange = tuning.m_JellyfishWobbleTimeRange;
    m_fMovementTime = m_Movement.length() > 0 ? m_Movement.keys().back().time : 0.0f;
}

float cJellyfish::DrawWobbleTime() const {
    // The range's ends may come in either order: (3, 1) draws between 1 and 3. The floor also
    // keeps PlaceBody from dividing by zero.
    const float lo = std::min(m_WobbleTimeRange.x, m_WobbleTimeRange.y);
    const float hi = std::max(m_WobbleTimeRange.x, m_WobbleTimeRange.y);
    return std::max(engine::Random::Range(lo, hi), MIN_WOBBLE_TIME);
}

void cJellyfish::PlaceBody() {
    if (engine::GameObject* body = m_Jellyfish.Get(gameObject()))
        body->transform().setLocalPosition({m_Movement.Evaluate(m_fMovementTimer), m_Wobbble.Evaluate(m_fWobbleTimer / m_fWobbleTime), 0});
}

void cJellyfish::OnEnable() {
    m_fMovementTimer = engine::Random::Range(0.0f, m_fMovementTime);
    m_fWobbleTimer = 0;
    m_fWobbleTime = DrawWobbleTime();
    PlaceBody();
}

void cJellyfish::Update() {
    const float dt = engine::Time::deltaTime();
    m_fMovementTimer += dt;
    m_fWobbleTimer += dt;
    if (m_fWobbleTimer > m_fWobbleTime) {
        // The overshoot carries over so the bob keeps its pace: a timer of 1.3 after a 1.0 wobble
        // restarts at 0.3, and if the new wobble lasts 0.2 the remainder is 0.1.
        m_fWobbleTimer -= m_fWobbleTime;
        m_fWobbleTime = DrawWobbleTime();
        // A long frame may pass several wobbles.
        m_fWobbleTimer = std::fmod(m_fWobbleTimer, m_fWobbleTime);
    }
    PlaceBody();
}

void cJellyfish::OnPlayerLand() {
    if (engine::Animator* animator = m_Animator.get()) animator->SetTrigger("Jump");
}

JETRACE_COMPONENT(cJellyfish)
