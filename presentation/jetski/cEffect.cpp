/*
 * Drives a group of child particle systems as one effect. Awake records the systems, their scales
 * and, when needed, their meshes in vectors that share one index. SetScale and EnableLowQuality
 * work from those recorded values and not from the current ones, so repeated calls do not build on
 * each other.
 */
#include "presentation/jetski/cEffect.h"

#include <algorithm>

#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

using engine::ParticleSystem;

void cEffect::Awake() {
    m_Transform = &transform();
    m_ParticleSystems.clear();
    m_ParticleSystemScales.clear();
    m_ParticleSystemMeshes.clear();
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) {
        m_ParticleSystems.emplace_back(p);
        m_ParticleSystemScales.push_back(p->transform().localScale());
        // Meshes are recorded only if some are to be switched off; the vector is therefore either
        // empty or as long as m_ParticleSystems.
        if (!m_MeshDisabledOnLowEndDevices.empty()) m_ParticleSystemMeshes.push_back(p->m_Meshes);
    }
    m_nParticleSystemLength = static_cast<int>(m_ParticleSystems.size());
    for (auto& link : m_DisabledOnLowEndDevices) link.Get(gameObject());
}

void cEffect::Play() {
    for (const auto& ref : m_ParticleSystems)
        if (ParticleSystem* p = ref.get(); p && p->gameObject().activeInHierarchy()) p->Play();
}

void cEffect::Stop() {
    for (const auto& ref : m_ParticleSystems)
        if (ParticleSystem* p = ref.get(); p && p->gameObject().activeInHierarchy()) p->Stop();
}

// An effect without particle systems counts as not alive.
bool cEffect::IsAlive() const {
    return std::any_of(m_ParticleSystems.begin(), m_ParticleSystems.end(),
                       [](const auto& ref) {
        const ParticleSystem* p = ref.get();
        return p && p->gameObject().activeInHierarchy() && p->IsAlive();
    });
}

// Scales from the creation value: a system created at 2 goes to 1 with SetScale(0.5) and back to 2
// with SetScale(1).
void cEffect::SetScale(float scale) {
    for (int i = 0; i < m_nParticleSystemLength; ++i) {
        ParticleSystem* p = m_ParticleSystems[static_cast<size_t>(i)].get();
        if (p && p->m_ScalingMode != engine::ParticleSystemScalingMode::Hierarchy)
            p->transform().setLocalScale(m_ParticleSystemScales[static_cast<size_t>(i)] * scale);
    }
}

// Works both ways: false switches the linked objects on again and puts the recorded meshes back.
void cEffect::EnableLowQuality(bool bLowQuality) {
    for (auto& link : m_DisabledOnLowEndDevices)
        if (ParticleSystem* p = link.Get(gameObject())) p->gameObject().SetActive(!bLowQuality);
    if (m_MeshDisabledOnLowEndDevices.empty()) return;
    const auto& off = m_MeshDisabledOnLowEndDevices;
    for (size_t i = 0; i < m_ParticleSystems.size() && i < m_ParticleSystemMeshes.size(); ++i) {
        const auto& all = m_ParticleSystemMeshes[i];
        // A system that had none of the listed meshes at creation is left untouched.
        if (std::none_of(all.begin(), all.end(), [&](const auto& m) { return std::find(off.begin(), off.end(), m) != off.end(); }))
            continue;
        ParticleSystem* p = m_ParticleSystems[i].get();
        if (!p) continue;
        if (!bLowQuality) {
            p->m_Meshes = all;
            continue;
        }
        // Filtered from the recorded list, in its order: with A, B and C recorded and B listed,
        // low quality leaves A and C, and full quality later restores the three.
        std::vector<std::shared_ptr<engine::Mesh>> kept;
        for (const auto& m : all)
            if (std::find(off.begin(), off.end(), m) == off.end()) kept.push_back(m);
        p->m_Meshes = std::move(kept);
    }
}

void cEffect::DeclareFields(engine::FieldTable<cEffect>& f) {
    f.Add("m_Type", &cEffect::m_Type);
    f.Add("m_DisabledOnLowEndDevices", &cEffect::m_DisabledOnLowEndDevices);
    f.Add("m_MeshDisabledOnLowEndDevices", &cEffect::m_MeshDisabledOnLowEndDevices);
}

JETRACE_COMPONENT(cEffect)
