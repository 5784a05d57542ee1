/*
 * Borrows effects from the effects manager, parents them under holders and hands them back. Spawn
 * fills the ripple and extra slots, PlayCollisionEffects marks the hit and starts its timers, and
 * Update runs these until the respawn or the end of the rescale. The triggered flag blocks a
 * second hit on a one-hit object and tells Despawn that a hit has to be undone. A held handle is
 * the record of a borrowed effect, so it has to go through PushEffect before it is overwritten.
 */
#include "race/objects/cFurnitureEffects.h"

#include "core/Main.h"
#include "engine/animation/Animation.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"
#include "race/racer/cPlayerController.h"
#include "race/cRaceManager.h"
#include "race/track/cSpawnableObject.h"

engine::ObjectRef<cFurnitureEffects> cFurnitureEffects::m_CollisionEffectUser;

void cFurnitureEffects::DeclareFields(engine::FieldTable<cFurnitureEffects>& f) {
    f.Add("m_RandomRotation_Y", &cFurnitureEffects::m_RandomRotation_Y);
    f.Add("m_FurnitureCollisionType", &cFurnitureEffects::m_FurnitureCollisionType);
    f.Add("m_fFurnitureCollisionStrength", &cFurnitureEffects::m_fFurnitureCollisionStrength);
    f.Add("m_bOneCollisionOnly", &cFurnitureEffects::m_bOneCollisionOnly);
    f.Add("m_fRespawnTime", &cFurnitureEffects::m_fRespawnTime);
    f.Add("m_RescaleableObject", &cFurnitureEffects::m_RescaleableObject);
    f.Add("m_RescaleCurve", &cFurnitureEffects::m_RescaleCurve);
    f.Add("m_CollisionEffectType", &cFurnitureEffects::m_CollisionEffectType);
    f.Add("m_CollisionEffectHolder", &cFurnitureEffects::m_CollisionEffectHolder);
    f.Add("m_CollisionEffectOffset", &cFurnitureEffects::m_CollisionEffectOffset);
    f.Add("m_Animation", &cFurnitureEffects::m_Animation);
    f.Add("m_EnableObject", &cFurnitureEffects::m_EnableObject);
    f.Add("m_DeathAnimationTypes", &cFurnitureEffects::m_DeathAnimationTypes);
    f.Add("m_bHasWaterRipples", &cFurnitureEffects::m_bHasWaterRipples);
    f.Add("m_WaterRippleEffectTypes", &cFurnitureEffects::m_WaterRippleEffectTypes);
    f.Add("m_WaterRippleEffectHolders", &cFurnitureEffects::m_WaterRippleEffectHolders);
    f.Add("m_WaterRippleEffectOffsets", &cFurnitureEffects::m_WaterRippleEffectOffsets);
    f.Add("m_ExtraEffects", &cFurnitureEffects::m_ExtraEffects);
}

namespace {

cEffectsManager* Effects() { return Main::EffectsManager.get(); }

cEffect* PopEffect(eEffectsType type) {
    cEffectsManager* effects = Effects();
    return effects ? effects->Pop(type) : nullptr;
}

// The handle is cleared even when there is no effects manager, so the slot reads as empty and can
// be filled by a later Spawn.
void PushEffect(engine::ObjectRef<cEffect>& held) {
    if (cEffect* effect = held.get())
        if (cEffectsManager* effects = Effects()) effects->Push(effect);
    held = nullptr;
}

// The local pose is written in full after parenting, so nothing of the pose the effect had under
// an earlier holder carries over.
void Attach(cEffect& effect, engine::Transform& holder, engine::Vector3 offset) {
    effect.transform().SetParent(&holder, false);
    effect.transform().setLocalPosition(offset);
    effect.transform().setLocalRotation(engine::Quaternion::identity());
    effect.transform().setLocalScale(engine::Vector3::one());
}

// The pickup glows show only for the matching ability of the human's jetski.
bool ExtraEffectShown(eEffectsType type) {
    using A = Enums::eJetskiAbilities;
    A wanted;
    switch (type) {
        case eEffectsType::LUGGAGE_GLOW: wanted = A::SUITCASE_LOVER; break;
        case eEffectsType::FRUIT_GLOW: wanted = A::MELON_LOVER; break;
        case eEffectsType::INFLATABLE_GLOW: wanted = A::INFLATABLE_LOVER; break;
        // Types other than the three pickup glows don't depend on an ability.
        default: return true;
    }
    const cRaceManager* race = Main::RaceManager.get();
    // Without a race or a human racer the pickup glows stay hidden.
    const cPlayerController* human = race ? race->m_PlayerController.get() : nullptr;
    return human && human->m_JetskiAbility == wanted;
}

}  // namespace

engine::Transform& cFurnitureEffects::Holder(Link& link) {
    engine::GameObject* g = link.Get(gameObject());
    return g ? g->transform() : transform();
}

void cFurnitureEffects::Initialise() {
    // Both Awake and Spawn come here, and the work may run just once: a second pass could take a
    // half-rescaled size for the original and would clear the handles of effects still held.
    if (m_bInitialised) return;
    m_SpawnableObject = GetComponentInParent<cSpawnableObject>();
    if (m_RandomRotation_Y != Point2()) {
        engine::Vector3 euler = transform().eulerAngles();
        euler.y = static_cast<float>(engine::Random::Range(m_RandomRotation_Y.x, m_RandomRotation_Y.y));
        transform().setEulerAngles(euler);
    }
    if (engine::GameObject* part = m_RescaleableObject.Get(gameObject())) m_OriginalScale = part->transform().localScale();
    m_nWaterRippleCount = static_cast<int>(m_WaterRippleEffectTypes.size());
    m_WaterRippleEffects.assign(m_WaterRippleEffectTypes.size(), nullptr);
    m_nDeathAnimationTypes = 0;
    // The types are combined as bits, so values 1 and 4 would give 5.
    for (Enums::eDeathAnimationType type : m_DeathAnimationTypes) m_nDeathAnimationTypes |= static_cast<int>(type);
    m_ExtraEffectInstances.assign(m_ExtraEffects.size(), nullptr);
    m_bInitialised = true;
}

void cFurnitureEffects::Spawn() {
    Initialise();
    if (!m_bLowQuality) ShowWaterRipples();
    ShowExtraEffects();
}

void cFurnitureEffects::Despawn() {
    // The reset is needed only after a hit. Clearing the flag afterwards lets a one-hit object
    // react again on its next use.
    if (m_bCollisionEffectsTriggered) {
        ResetCollisionEffects();
        m_bCollisionEffectsTriggered = false;
    }
    m_fRespawnTimer = 0;
    RefreshUpdateIdle();
    ReleaseRipplesAndExtras();
}

void cFurnitureEffects::Respawn() {
    Despawn();
    Spawn();
    // PlayCollisionEffects switched the colliders off for a one-hit object; Despawn and Spawn here
    // don't switch them back on.
    if (m_bOneCollisionOnly)
        if (cSpawnableObject* spawnable = m_SpawnableObject.get()) spawnable->SetColliders(true);
}

void cFurnitureEffects::ShowWaterRipples() {
    if (!m_bHasWaterRipples) return;
    for (size_t i = 0; i < m_WaterRippleEffectTypes.size(); ++i) {
        if (m_WaterRippleEffects[i]) continue;  // still shown
        cEffect* ripple = PopEffect(m_WaterRippleEffectTypes[i]);
        m_WaterRippleEffects[i] = ripple;
        if (!ripple) continue;
        // The holder and offset lists may be shorter than the type list: with three types and one
        // holder, the second and third ripples sit on this object, and a missing offset counts as
        // zero.
        engine::Transform& holder = i < m_WaterRippleEffectHolders.size() ? Holder(m_WaterRippleEffectHolders[i]) : transform();
        const engine::Vector3 offset = i < m_WaterRippleEffectOffsets.size() ? m_WaterRippleEffectOffsets[i] : engine::Vector3();
        Attach(*ripple, holder, offset);
    }
}

void cFurnitureEffects::ShowExtraEffects() {
    for (size_t i = 0; i < m_ExtraEffects.size(); ++i) {
        // A slot still filled is kept, so a repeated Spawn doesn't borrow a second effect. A slot
        // left empty by a failed pop is tried again next time.
        if (m_ExtraEffectInstances[i] || !ExtraEffectShown(m_ExtraEffects[i].Type)) continue;
        cEffect* effect = PopEffect(m_ExtraEffects[i].Type);
        m_ExtraEffectInstances[i] = effect;
        if (effect) Attach(*effect, Holder(m_ExtraEffects[i].Holder), {});
    }
}

void cFurnitureEffects::ReleaseRipplesAndExtras() {
    for (auto& ripple : m_WaterRippleEffects) PushEffect(ripple);
    for (auto& extra : m_ExtraEffectInstances) PushEffect(extra);
}

void cFurnitureEffects::HoldCollisionEffect(cEffect* effect) {
    // The earlier effect has to go back before its handle is replaced, or it would never return to
    // the manager.
    if (m_CollisionEffect) ResetCollisionEffects();
    m_CollisionEffect = effect;
    // The slot is claimed after the new effect is stored; TakeCollisionEffectSlot skips this
    // object, so it doesn't push back the effect just taken.
    if (m_bLowQuality) TakeCollisionEffectSlot();
    Attach(*effect, Holder(m_CollisionEffectHolder), m_CollisionEffectOffset);
    effect->Play();
}

cEffect* cFurnitureEffects::PlayCollisionEffects() {
    if (m_bOneCollisionOnly && m_bCollisionEffectsTriggered) return nullptr;
    m_bCollisionEffectsTriggered = true;
    m_bPlayingEffects = true;
    if (m_CollisionEffectType != eEffectsType::NONE)
        if (cEffect* effect = PopEffect(m_CollisionEffectType)) HoldCollisionEffect(effect);
    m_fPlayingEffectsTime = 0;
    if (engine::Animation* animation = m_Animation.Get(gameObject())) animation->Play();
    if (engine::GameObject* enable = m_EnableObject.Get(gameObject())) enable->SetActive(true);
    if (m_bOneCollisionOnly) {
        if (cSpawnableObject* spawnable = m_SpawnableObject.get()) spawnable->SetColliders(false);
        // A one-hit object loses its ripples and glows once hit; the Spawn inside Respawn brings
        // them back.
        ReleaseRipplesAndExtras();
    }
    // A further hit restarts the countdown: with a respawn time of 3 and a second hit after 2
    // seconds, the reset comes 5 seconds after the first.
    if (m_fRespawnTime > 0) m_fRespawnTimer = m_fRespawnTime;
    RefreshUpdateIdle();
    return m_CollisionEffect.get();
}

void cFurnitureEffects::PlayUnpredefinedCollisionEffect(eEffectsType type) {
    if (cEffect* effect = PopEffect(type)) HoldCollisionEffect(effect);
    // Marks the object as hit so that Despawn returns this effect. On a one-hit object it also
    // makes a later PlayCollisionEffects return null.
    m_bCollisionEffectsTriggered = true;
}

void cFurnitureEffects::ResetCollisionEffects() {
    m_fPlayingEffectsTime = 0;
    m_bPlayingEffects = false;
    RefreshUpdateIdle();
    if (engine::GameObject* part = m_RescaleableObject.Get(gameObject())) part->transform().setLocalScale(m_OriginalScale);
    if (engine::Animation* animation = m_Animation.Get(gameObject()); animation && !animation->clip().empty()) {
        // The clip is started, set to time 0 and stepped by zero before the stop, to put the
        // object back in its first pose instead of where the hit left it.
        animation->Play();
        if (engine::AnimationState* state = animation->GetState(animation->clip())) state->time = 0;
        animation->Step(0);
        animation->Stop();
    }
    if (m_CollisionEffect) {
        PushEffect(m_CollisionEffect);
        if (m_bLowQuality) GiveUpCollisionEffectSlot();
    }
}

void cFurnitureEffects::TakeCollisionEffectSlot() {
    cFurnitureEffects* user = m_CollisionEffectUser.get();
    // Only the other object's effect is taken away; its hit animation, rescale and respawn
    // countdown carry on.
    if (user && user != this && user->m_CollisionEffect) PushEffect(user->m_CollisionEffect);
    m_CollisionEffectUser = this;
}

void cFurnitureEffects::GiveUpCollisionEffectSlot() {
    // Checked first so that a claim made by another object in the meantime is left alone.
    if (m_CollisionEffectUser.get() == this) m_CollisionEffectUser = nullptr;
}

void cFurnitureEffects::PlayParentCollisionEffects(const engine::Component& volume) {
    engine::Transform* parent = volume.transform().parent();
    const std::vector<cFurnitureEffects*> effects =
        parent ? parent->gameObject().GetComponents<cFurnitureEffects>() : std::vector<cFurnitureEffects*>{};
    if (effects.empty()) {
        engine::Log::Error("The destructible volume " + volume.transform().Path() + " has no furniture effects on its parent");
        return;
    }
    // The parent can carry several of these components, and each plays its own hit.
    for (cFurnitureEffects* fx : effects) fx->PlayCollisionEffects();
}

void cFurnitureEffects::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_fRespawnTimer > 0) {
        m_fRespawnTimer -= dt;
        if (m_fRespawnTimer <= 0) {
            m_fRespawnTimer = 0;
            Respawn();
        }
    }
    // Runs after the respawn check: a respawn in this frame has already ended the hit and restored
    // the scale, so the curve can't overwrite it.
    if (m_bPlayingEffects && m_fPlayingEffectsTime < 1.0f) {
        if (engine::GameObject* part = m_RescaleableObject.Get(gameObject())) {
            m_fPlayingEffectsTime += dt;
            // The curve is read in seconds since the hit. The last step may land just past 1, as
            // 0.99 + 0.02 = 1.01, and the part keeps that scale until a reset.
            m_NewScale = m_OriginalScale * m_RescaleCurve.Evaluate(m_fPlayingEffectsTime);
            part->transform().setLocalScale(m_NewScale);
        }
    }
    RefreshUpdateIdle();
}

JETRACE_COMPONENT(cFurnitureEffects)
