#pragma once
// The Christmas jigsaw chest page. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cChristmasChestScreen : public engine::Component {
public:
    void Awake() override;
};
