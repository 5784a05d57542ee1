#pragma once
// Amortised rendering of distant scenery: spreads the environment and set objects over several
// frames. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cPhasedRender : public engine::Component {
public:
    void Awake() override;
};
