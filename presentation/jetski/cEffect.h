#pragma once
// A pooled particle effect: the component on every effect template. It knows its particle
// systems (all among its children, found at creation), their scales at creation, and which of
// them and which emitted meshes are switched off on low-end devices. Effects are lent by
// cEffectsManager::Pop and given back with Push; the pool that lent an effect is remembered, so
// an effect that comes back after its pool was rebuilt is destroyed rather than joining the new
// pool.
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Math.h"
#include "presentation/jetski/eEffectsType.h"

class cEffect : public engine::Component {
public:
    eEffectsType m_Type = eEffectsType::NONE;
    engine::Transform* m_Transform = nullptr;  // this object's own transform
    std::vector<engine::ui::ObjectLink<engine::ParticleSystem>> m_DisabledOnLowEndDevices;
    std::vector<std::shared_ptr<engine::Mesh>> m_MeshDisabledOnLowEndDevices;
    std::vector<engine::ObjectRef<engine::ParticleSystem>> m_ParticleSystems;
    std::vector<std::vector<std::shared_ptr<engine::Mesh>>> m_ParticleSystemMeshes;
    int m_nParticleSystemLength = 0;
    std::vector<engine::Vector3> m_ParticleSystemScales;

    // Which pool build lent it (0: none) and whether it is idle in that pool.
    int m_nPoolSerial = 0;
    bool m_bInPool = false;

    void Awake() override;
    // Plays / stops each particle system whose object is active (low-end parts switched off stay
    // silent, and an idle effect in its pool is not alive); alive while any of those is alive.
    void Play();
    void Stop();
    bool IsAlive() const;
    // Every system that does not follow its parents' scale gets its creation scale × scale.
    void SetScale(float scale);
    void EnableLowQuality(bool bLowQuality);

    static void DeclareFields(engine::FieldTable<cEffect>& f);
};
