#pragma once
// One racer slot's ride on a pinball bumper; at its end the racer leaves with the bumper's exit
// boost and jump speed.
#include "race/objects/cRideAnimation.h"

class cPinballBumper;

class cPinballBumperAnimation : public cRideAnimation {
public:
    engine::ObjectRef<cPinballBumper> m_PinballBumper;

    void Awake() override;
    engine::Transform* Play(cPlayerController* racer);
    void OnAnimationComplete() override;
};
