#include "engine/rendering/ParticleSystem.h"

#include <limits>

#include "engine/objects/ComponentType.h"
#include "engine/objects/Time.h"

namespace engine {

void ParticleSystem::Play() {
    const double now = Time::time();
    m_bPlaying = true;
    m_PlayStart = now;
    m_AliveUntil = m_bLoop ? std::numeric_limits<double>::infinity() : now + m_fDuration + m_fStartLifetime;
    ++m_nPlays;
}

void ParticleSystem::Stop() {
    if (!m_bPlaying) return;
    m_bPlaying = false;
    const double now = Time::time();
    if (m_AliveUntil > now + m_fStartLifetime) m_AliveUntil = now + m_fStartLifetime;
}

bool ParticleSystem::isPlaying() const { return m_bPlaying && (m_bLoop || Time::time() < m_PlayStart + m_fDuration); }

bool ParticleSystem::IsAlive() const { return Time::time() < m_AliveUntil || !m_Particles.empty(); }

void ParticleSystem::Emit(int count) {
    const Color32 c{static_cast<uint8_t>(m_StartColor.r * 255.0f), static_cast<uint8_t>(m_StartColor.g * 255.0f),
                    static_cast<uint8_t>(m_StartColor.b * 255.0f), static_cast<uint8_t>(m_StartColor.a * 255.0f)};
    for (int i = 0; i < count; ++i) m_Particles.push_back({c});
}

void ParticleSystem::Awake() {
    if (m_bPlayOnAwake) Play();
}

void ParticleSystem::DeclareFields(FieldTable<ParticleSystem>& f) {
    f.Add("m_bLoop", &ParticleSystem::m_bLoop);
    f.Add("m_fDuration", &ParticleSystem::m_fDuration);
    f.Add("m_fStartLifetime", &ParticleSystem::m_fStartLifetime);
    f.Add("m_bPlayOnAwake", &ParticleSystem::m_bPlayOnAwake);
    f.Add("m_bEmission", &ParticleSystem::m_bEmission);
    f.Add("m_StartColor", &ParticleSystem::m_StartColor);
    f.Add("m_ScalingMode", &ParticleSystem::m_ScalingMode);
    f.Add("m_Meshes", &ParticleSystem::m_Meshes);
}

}  // namespace engine

JETRACE_COMPONENT_NAMED(engine::ParticleSystem, "ParticleSystem")
