/*
 * Fades a whole effect through m_fAlpha: Awake stores each particle system's start alpha at the
 * same index as the system, and LateUpdate rewrites the live particles from it.
 */
#include "presentation/jetski/cParticleEffectAlpha.h"

#include <cstdint>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

using engine::ParticleSystem;

namespace {
// A 0..1 value as an 8-bit colour channel (clamped; NaN reads as 0).
uint8_t ToByte(float v) { return static_cast<uint8_t>((v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * 255.0f); }
}  // namespace

void cParticleEffectAlpha::Awake() {
    m_ParticleSystems.clear();
    m_StartAlphas.clear();
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) {
        m_ParticleSystems.emplace_back(p);
        m_StartAlphas.push_back(p->m_StartColor.a);
    }
}

void cParticleEffectAlpha::LateUpdate() {
    for (size_t i = 0; i < m_ParticleSystems.size(); ++i) {
        ParticleSystem* p = m_ParticleSystems[i].get();
        if (!p) continue;
        // Scaling the stored start alpha keeps the fade from compounding every frame. The byte is
        // truncated: 0.5 * 0.5 = 0.25, times 255 is 63.75, giving 63.
        const uint8_t alpha = ToByte(m_StartAlphas[i] * m_fAlpha);
        for (ParticleSystem::Particle& particle : p->particles()) particle.color.a = alpha;
    }
}

void cParticleEffectAlpha::DeclareFields(engine::FieldTable<cParticleEffectAlpha>& f) { f.Add("m_fAlpha", &cParticleEffectAlpha::m_fAlpha); }

JETRACE_COMPONENT(cParticleEffectAlpha)
