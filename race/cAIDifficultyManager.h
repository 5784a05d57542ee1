#pragma once
// Adaptive AI difficulty and the AI racers' loadout. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cAIDifficultyManager : public engine::Component {
public:
    void Awake() override;
};
