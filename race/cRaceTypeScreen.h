#pragma once
// The race-type popup page. Registers itself in Main when created.
#include "engine/objects/Component.h"

class cRaceTypeScreen : public engine::Component {
public:
    void Awake() override;
};
