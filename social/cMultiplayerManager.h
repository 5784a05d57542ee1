#pragma once
// The generated race opponents. Registers itself in Main when created; the behaviour is built on this.
#include "engine/Component.h"

class cMultiplayerManager : public engine::Component {
public:
    void Awake() override;
};
