#pragma once
// A particle system, headless: no particle moves, but the state the game reads and sets is real.
// Play starts it (a looping system plays until stopped, another for its duration); Stop ends the
// emission, and the particles already out live on for their lifetime, so the system stays alive
// that long. The emission module switches emission on and off; the scaling mode says whether the
// system follows its parents' scale (Hierarchy) or only its own. Live particles carry a colour
// (tests add them with Emit); the renderer's mesh list is the meshes the system would emit.
#include <memory>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Texture.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Math.h"

namespace engine {

enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
template <>
struct EnumNames<ParticleSystemScalingMode> {
    static constexpr EnumEntry<ParticleSystemScalingMode> entries[] = {
        {ParticleSystemScalingMode::Hierarchy, "Hierarchy"}, {ParticleSystemScalingMode::Local, "Local"}, {ParticleSystemScalingMode::Shape, "Shape"}};
};

class ParticleSystem : public Component {
public:
    struct Particle {
        Color32 color{255, 255, 255, 255};
    };
    // A handle on the system's emission settings (kept by callers, like the engine's module).
    class EmissionModule {
    public:
        EmissionModule() = default;
        explicit EmissionModule(ParticleSystem* system) : m_System(system) {}
        bool enabled() const { return m_System && m_System->m_bEmission; }
        void setEnabled(bool on) {
            if (ParticleSystem* s = m_System.get()) s->m_bEmission = on;
        }

    private:
        ObjectRef<ParticleSystem> m_System;
    };

    bool m_bLoop = true;
    float m_fDuration = 1.0f;
    float m_fStartLifetime = 1.0f;
    bool m_bPlayOnAwake = false;
    bool m_bEmission = true;
    Color m_StartColor = Color::white();
    ParticleSystemScalingMode m_ScalingMode = ParticleSystemScalingMode::Local;
    std::vector<std::shared_ptr<Mesh>> m_Meshes;  // the renderer's meshes

    EmissionModule emission() { return EmissionModule(this); }
    void Play();
    void Stop();
    bool isPlaying() const;
    bool IsAlive() const;
    int PlayCount() const { return m_nPlays; }

    // Live particles.
    std::vector<Particle>& particles() { return m_Particles; }
    void Emit(int count);

    void Awake() override;
    static void DeclareFields(FieldTable<ParticleSystem>& f);

private:
    bool m_bPlaying = false;
    double m_PlayStart = 0;
    double m_AliveUntil = -1;
    int m_nPlays = 0;
    std::vector<Particle> m_Particles;
};

}  // namespace engine
