#pragma once
// The race itself: race states, positions, completion and rewards bookkeeping. Registers itself in
// Main when created; the behaviour is built on this.
#include "engine/objects/Component.h"

class cRaceManager : public engine::Component {
public:
    void Awake() override;
};
