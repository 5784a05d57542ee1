#pragma once
// The jetski customisation page. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cJetskiCustomisationScreen : public engine::Component {
public:
    void Awake() override;
};
