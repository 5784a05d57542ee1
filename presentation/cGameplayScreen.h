#pragma once
// The race HUD. Registers itself in Main when created; the behaviour is built on this.
#include "engine/Component.h"

class cGameplayScreen : public engine::Component {
public:
    void Awake() override;
};
