#pragma once
// The second clear-user-data page. Registers itself in Main when created; the behaviour is built on
// this.
#include "engine/Component.h"

class cClearUserDataSecondScreen : public engine::Component {
public:
    void Awake() override;
};
