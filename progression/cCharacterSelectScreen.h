#pragma once
// The character select carousel. Registers itself in Main when created; the behaviour is built on
// this.
#include "engine/Component.h"

class cCharacterSelectScreen : public engine::Component {
public:
    void Awake() override;
};
