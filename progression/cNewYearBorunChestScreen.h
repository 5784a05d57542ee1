#pragma once
// The new-year character pack offer page. Registers itself in Main when created; the behaviour is
// built on this.
#include "engine/Component.h"

class cNewYearBorunChestScreen : public engine::Component {
public:
    void Awake() override;
};
