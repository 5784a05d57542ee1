#pragma once
// A pooled particle effect, lent by cEffectsManager::Pop and given back with Push. Headless, an
// effect is alive from Play until Stop: its particles die at once when it stops.
#include "engine/objects/Component.h"
#include "presentation/eEffectsType.h"

class cEffect : public engine::Component {
public:
    eEffectsType m_Type = eEffectsType::NONE;
    engine::Transform* m_Transform = nullptr;

    void Awake() override { m_Transform = &transform(); }
    // Plays every active particle system of the effect.
    void Play() { m_bAlive = true; }
    // Stops them.
    void Stop() { m_bAlive = false; }
    // True while any of its particle systems is still alive.
    bool IsAlive() const { return m_bAlive; }

private:
    bool m_bAlive = false;
};
