#pragma once
// The race HUD. Registers itself in Main when created.
#include "engine/objects/Component.h"
#include "presentation/cSpeedometer.h"

class cGameplayScreen : public engine::Component {
public:
    cSpeedometer m_Speedometer;

    void Awake() override;
};
