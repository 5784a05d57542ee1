#pragma once
// The locked-island page. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cLockedIslandScreen : public engine::Component {
public:
    void Awake() override;
};
