#pragma once
// The new-year jetski pack offer page. Registers itself in Main when created; the behaviour is built
// on this.
#include "engine/Component.h"

class cNewYearJetskiChestScreen : public engine::Component {
public:
    void Awake() override;
};
