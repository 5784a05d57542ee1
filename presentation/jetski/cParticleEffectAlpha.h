#pragma once
// Fades a group of particle systems: every system among the object's children, inactive ones
// included, found at creation with its start-colour alpha. Late in every frame each live
// particle of every system gets its system's start alpha × m_fAlpha as its 8-bit alpha, so a
// SetAlpha shows from that frame on.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/rendering/ParticleSystem.h"

class cParticleEffectAlpha : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::ParticleSystem>> m_ParticleSystems;
    std::vector<float> m_StartAlphas;
    float m_fAlpha = 1;

    void SetAlpha(float alpha) { m_fAlpha = alpha; }

    void Awake() override;
    void LateUpdate() override;
    static void DeclareFields(engine::FieldTable<cParticleEffectAlpha>& f);
};
