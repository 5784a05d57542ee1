#pragma once
// The race track: generation before a race and streaming during it. Registers itself in Main when
// created; the behaviour is built on this.
#include "engine/objects/Component.h"

class cTrackManager : public engine::Component {
public:
    void Awake() override;
};
