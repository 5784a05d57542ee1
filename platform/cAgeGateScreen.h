#pragma once
// The age gate and ad-consent question. Registers itself in Main when created; the behaviour is built
// on this.
#include "engine/Component.h"

class cAgeGateScreen : public engine::Component {
public:
    void Awake() override;
};
