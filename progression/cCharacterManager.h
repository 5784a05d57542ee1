#pragma once
// Character templates and the pools of rider and jetski models. Registers itself in Main when created;
// the behaviour is built on this.
#include "engine/objects/Component.h"

class cCharacterManager : public engine::Component {
public:
    void Awake() override;
};
