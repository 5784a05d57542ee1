#pragma once
// Character death and stunt animation picks. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cAnimationManager : public engine::Component {
public:
    void Awake() override;
};
