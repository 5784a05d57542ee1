#pragma once
// The chest reward page shown after a race that won a chest. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cChestRewardScreen : public engine::Component {
public:
    void Awake() override;
};
