/*
 * Runs one shock wave from start to end. Switching it on activates the object, borrows an effect
 * from the effects manager and sets the volume to the curve's first value; each frame then scales
 * the volume by the time passed. When the effect dies, the stop goes through the race manager if
 * it and the racer exist, and otherwise the wave switches itself off.
 */
#include "race/racer/cRadialAttack.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"

void cRadialAttack::DeclareFields(engine::FieldTable<cRadialAttack>& f) {
    f.Add("m_Collider", &cRadialAttack::m_Collider);
    f.Add("m_ScaleAnimation", &cRadialAttack::m_ScaleAnimation);
}

void cRadialAttack::Awake() { m_Player = GetComponentInParent<cPlayerController>(); }

bool cRadialAttack::IsActive() const { return gameObject().activeSelf(); }

void cRadialAttack::ScaleVolume(float scale) {
    if (engine::GameObject* volume = m_Collider.Get(gameObject())) volume->transform().setLocalScale({scale, scale, scale});
}

void cRadialAttack::SetActive(bool active) {
    cEffectsManager* effects = Main::EffectsManager.get();
    if (active) {
        gameObject().SetActive(true);
        // An effect still held is played again, so a restart does not take a second one.
        if (effects && !m_Effect) m_Effect = effects->Pop(eEffectsType::RADIAL_ATTACK);
        if (cEffect* effect = m_Effect.get()) {
            effect->transform().SetParent(&transform(), false);
            effect->transform().setLocalPosition({});
            effect->transform().setLocalRotation(engine::Quaternion::identity());
            effect->Play();
        }
        m_fTimer = 0;
        // Sets the starting size at once, so the volume does not keep the size the last wave ended
        // with until the next Update.
        ScaleVolume(m_ScaleAnimation.Evaluate(0));
    } else {
        // The effect goes back before the reference is dropped, as it could not be returned
        // afterwards.
        if (cEffect* effect = m_Effect.get(); effect && effects) effects->Push(effect);
        m_Effect = nullptr;
        gameObject().SetActive(false);
    }
}

void cRadialAttack::Update() {
    cEffect* effect = m_Effect.get();
    if (!effect) return;
    if (!effect->IsAlive()) {
        cRaceManager* race = Main::RaceManager.get();
        const cPlayerController* racer = m_Player.get();
        // The autopilot drives the player's racer, so its wave is stopped under the player's id,
        // NOT_SET.
        if (race && racer) race->StopRadialAttack(racer->m_AIPlayer == Enums::eAIPlayers::AI_3 ? Enums::eAIPlayers::NOT_SET : racer->m_AIPlayer);
        else SetActive(false);
        return;
    }
    m_fTimer += engine::Time::deltaTime();
    ScaleVolume(m_ScaleAnimation.Evaluate(m_fTimer));
}

JETRACE_COMPONENT(cRadialAttack)
