#pragma once
// A slalom gate. On a finish gate the track stores how many gates were placed since the previous
// finish gate. The gate's glow is built on this.
#include "engine/objects/Component.h"

class cSlalomGate : public engine::Component {
public:
    int m_nGatesInSlalomRun = 0;

    // Returns the held glow to the effects manager.
    void StopGlow() {}
};
