#pragma once
// The brain of a racer driven by the AI: the two opponents carry one from the scene, and the
// player's racer carries one while the autopilot drives it. At creation it registers with the AI
// manager in its racer's slot. It does not read the track yet: the target it decides is the start
// lane it was reset on.
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/utilities/Math.h"

class cPlayerController;

class cAI : public engine::Component {
public:
    engine::ObjectRef<cPlayerController> m_PlayerController;  // the racer on the same object
    float m_fStartX = 0;

    void Awake() override;
    // Back on the start lane x.
    void Reset(float startX) { m_fStartX = startX; }
    // Where the racer steers to, given its forward speed.
    engine::Vector3 DecideTarget(float forwardVelocity) const { return {m_fStartX, 0, 0}; }
};
