/*
 * Turns the arrival of pickup icons into rotation of this UI element. PickupKilled adds turns and
 * time to the current spin, and Step, run once a frame, counts the time down and shows either the
 * spin or the sway through ApplyRotation. Both motions share m_fTimer, m_fDuration and
 * m_fCurrentRotation, so m_State decides what these mean. Initialise must come first, since it
 * records the starting angle that every motion is measured from.
 */
#include "presentation/hud/cPickupDestination.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/utilities/Math.h"
#include "presentation/hud/cBossBarScreen.h"
#include "presentation/hud/cPickupManager.h"

JETRACE_COMPONENT(cPickupDestination)

namespace {
// a / b, and 0 where b is 0.
float Ratio(float a, float b) { return b != 0 ? a / b : 0.0f; }

void SetParticles(engine::ui::ObjectLink<engine::GameObject>& link, bool on) {
    if (engine::GameObject* g = link.get()) g->SetActive(on);
}
}  // namespace

void cPickupDestination::DeclareFields(engine::FieldTable<cPickupDestination>& f) {
    using D = cPickupDestination;
    f.Add("m_PickupDestination", &D::m_PickupDestination);
    f.Add("m_Animation", &D::m_Animation);
    f.Add("m_RotationParticles", &D::m_RotationParticles);
    f.Add("m_SwayParticles", &D::m_SwayParticles);
    f.Add("m_RotationCurve", &D::m_RotationCurve);
    f.Add("m_DurationPerPickup", &D::m_DurationPerPickup);
    f.Add("m_RotationsPerPickup", &D::m_RotationsPerPickup);
    f.Add("m_Rotate", &D::m_Rotate);
    f.Add("m_SwayCurve", &D::m_SwayCurve);
    f.Add("m_SwayDuration", &D::m_SwayDuration);
    f.Add("m_SwayAmount", &D::m_SwayAmount);
    f.Add("m_Sway", &D::m_Sway);
}

void cPickupDestination::Awake() { Initialise(); }
void cPickupDestination::OnAwake() { Initialise(); }

// The flag lets only the first of Awake and OnAwake through; a second run during a spin would
// record a turned angle as the starting one.
void cPickupDestination::Initialise() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    m_Animation.Get(gameObject());
    m_RotationParticles.Get(gameObject());
    m_SwayParticles.Get(gameObject());
    // Without a manager nothing is lost: its own Initialise looks for destinations that were
    // created earlier.
    if (cPickupManager* manager = Main::PickupManager.get()) manager->RegisterPickupDestination(*this);
    SetParticles(m_RotationParticles, false);
    SetParticles(m_SwayParticles, true);
    m_fStartingRotation = m_fCurrentRotation = m_fRotation = m_fShownRotation = transform().localEulerAngles().y;
}

void cPickupDestination::ApplyRotation(float degrees) {
    m_fShownRotation = degrees;
    const engine::Vector3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, degrees, e.z});
}

void cPickupDestination::PickupKilled(int nAmount) {
    if (m_Rotate) {
        if (m_State == eState::IDLE) {
            SetParticles(m_RotationParticles, true);
            SetParticles(m_SwayParticles, false);
            // While idle the timer holds the rest of a sway or, without sway, a negative count.
            // Clearing it gives the first spin exactly m_DurationPerPickup.
            m_fTimer = 0;
        }
        if (m_RotationsPerPickup > 0) {
            // Whole turns are added, so the angle faces the same way as at rest: from 0 with 2
            // turns per pickup, the first arrival gives 720 and a second one during the spin 1440.
            m_fRotation += static_cast<float>(m_RotationsPerPickup) * 360.0f;
            ApplyRotation(m_fRotation);
            m_fCurrentRotation = m_fRotation;
        }
        // Time left is kept: with 0.2 s to go and 0.5 s per pickup, timer and duration both become
        // 0.7, so the curve starts again from 0 over the longer time.
        m_fTimer = m_fDuration = m_fTimer + m_DurationPerPickup;
        m_State = eState::ROTATE;
    }
    if (engine::Animation* a = m_Animation.get()) {
        a->Stop();
        a->Play();
    }
    if (m_PickupDestination == PickupIds::ePickupDestination::BUILD_BAR)
        if (cBossBarScreen* bar = Main::BossBarScreen.get()) bar->UpdateBar();
}

void cPickupDestination::Update() { Step(engine::Time::deltaTime()); }

void cPickupDestination::Step(float dt) {
    m_fTimer -= dt;
    const bool spins = m_Rotate && m_RotationsPerPickup > 0;
    float rotation = m_fShownRotation;
    if (m_State == eState::ROTATE && m_Rotate) {
        // The curve's input rises from 0 to 1: with 0.2 s left of 0.5 s it is 0.6. A curve value
        // of 0 shows the wound-up angle, 1 the starting angle.
        if (m_fTimer > 0) {
            if (m_RotationsPerPickup > 0)
                rotation = engine::Mathf::LerpUnclamped(m_fCurrentRotation, m_fStartingRotation,
                                                        m_RotationCurve.Evaluate(1 - Ratio(m_fTimer, m_fDuration)));
        } else {
            SetParticles(m_RotationParticles, false);
            SetParticles(m_SwayParticles, true);
            m_State = eState::IDLE;
            m_fTimer = 0;
            // The turns start afresh with the next spin: a target that kept every earlier
            // arrival's turns would make each later spin turn more times in the same time.
            m_fRotation = m_fCurrentRotation = m_fStartingRotation;
            rotation = m_fStartingRotation;
        }
    } else if (m_State == eState::IDLE && m_Sway) {
        // Each sway cycle sets its far end again, because a spin uses the same field: from 10 with
        // an amount of 15 it is -5.
        if (m_fTimer <= 0) {
            m_fDuration = m_fTimer = m_SwayDuration;
            m_fCurrentRotation = m_fStartingRotation - m_SwayAmount;
        }
        rotation = engine::Mathf::LerpUnclamped(m_fStartingRotation, m_fCurrentRotation, m_SwayCurve.Evaluate(1 - Ratio(m_fTimer, m_fDuration)));
    }
    // An element that neither turns nor sways keeps whatever rotation its transform has.
    if (spins || m_Sway) ApplyRotation(rotation);
}
