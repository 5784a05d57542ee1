#pragma once
// Drives the AI racers: targets, decisions and their per-frame updates. Registers itself in Main when
// created; the behaviour is built on this.
#include "engine/objects/Component.h"

class cAIManager : public engine::Component {
public:
    void Awake() override;
};
