#pragma once
// The Christmas jigsaw chest page. Registers itself in Main when created; the behaviour is built on
// this.
#include "engine/objects/Component.h"

class cChristmasChestScreen : public engine::Component {
public:
    void Awake() override;
};
