#pragma once
// A slalom gate: it glows while it is the next gate of the racer. A shown glow is stopped when the
// gate is passed and goes back to the effects pools once its particles have died, or when the
// gate is enabled again or despawned; showing a glow again first gives the old one back, so every
// glow taken returns. On a finish gate the track stores how many gates were placed since the
// previous finish gate.
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class cEffect;

class cSlalomGate : public engine::Component {
public:
    int m_nGatesInSlalomRun = 0;
    engine::ObjectRef<cEffect> m_GlowEffect;

    void OnEnable() override { StopGlow(); }
    void Update() override;
    void ShowGlow();
    void HideGlow();
    // Returns the held glow to the effects manager.
    void StopGlow();
};
