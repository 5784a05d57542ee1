#pragma once
// The first clear-user-data page. It has no field of its own in Main; it only enters the type
// registry. Registers itself in Main when created; the behaviour is built on this.
#include "engine/Component.h"

class cClearUserDataFirstScreen : public engine::Component {
public:
    void Awake() override;
};
