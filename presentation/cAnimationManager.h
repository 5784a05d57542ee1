#pragma once
// Character death and stunt animation picks. Registers itself in Main when created.
#include "core/Enums.h"
#include "engine/objects/Component.h"

class cAnimationManager : public engine::Component {
public:
    void Awake() override;

    // The blend index of a stunt animation of that direction; no stunt animations are loaded
    // here, so every direction gives 0.
    int GetStuntAnimation(Enums::eStuntSwipeDirections direction) { return 0; }
};
