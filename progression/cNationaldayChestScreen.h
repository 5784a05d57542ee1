#pragma once
// The national-day chest pack offer page. Registers itself in Main when created; the behaviour is
// built on this.
#include "engine/Component.h"

class cNationaldayChestScreen : public engine::Component {
public:
    void Awake() override;
};
