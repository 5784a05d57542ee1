#pragma once
// The starter pack offer page. Registers itself in Main when created; the behaviour is built on this.
#include "engine/Component.h"

class cFreshmanScreen : public engine::Component {
public:
    void Awake() override;
};
