/*
 * Borrows a glow effect from the effects manager and returns it in two steps: HideGlow stops it
 * but keeps the reference, and Update hands it back once it is no longer alive.
 */
#include "race/objects/cSlalomGate.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "presentation/jetski/cEffect.h"
#include "presentation/jetski/cEffectsManager.h"

void cSlalomGate::ShowGlow() {
    // HideGlow must come first, because StopGlow clears the reference that it needs.
    HideGlow();
    StopGlow();
    cEffectsManager* effects = Main::EffectsManager.get();
    cEffect* glow = effects ? effects->Pop(eEffectsType::SLALOM_GATE_GLOW) : nullptr;
    m_GlowEffect = glow;
    if (!glow) return;
    glow->transform().SetParent(&transform(), false);
    // A pooled effect may still carry an offset from its last use, so it is reset to the gate's
    // origin.
    glow->transform().setLocalPosition({});
    glow->transform().setLocalRotation(engine::Quaternion::identity());
    glow->Play();
}

void cSlalomGate::HideGlow() {
    if (cEffect* glow = m_GlowEffect.get()) glow->Stop();
}

void cSlalomGate::StopGlow() {
    cEffect* glow = m_GlowEffect.get();
    m_GlowEffect = nullptr;
    if (glow)
        if (cEffectsManager* effects = Main::EffectsManager.get()) effects->Push(glow);
}

void cSlalomGate::Update() {
    if (const cEffect* glow = m_GlowEffect.get(); glow && !glow->IsAlive()) StopGlow();
}

JETRACE_COMPONENT(cSlalomGate)
