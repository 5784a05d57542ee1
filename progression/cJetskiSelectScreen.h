#pragma once
// The jetski select and upgrade page. Registers itself in Main when created; the behaviour is built on
// this.
#include "engine/Component.h"

class cJetskiSelectScreen : public engine::Component {
public:
    void Awake() override;
};
