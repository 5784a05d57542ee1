#pragma once
// One racer slot's ride on a waterslide: the clip plays at the racer's waterslide speed times the
// time the clip takes for the slide's first unit.
#include <string>

#include "race/objects/cRideAnimation.h"

class cWaterslide;

class cWaterslideAnimation : public cRideAnimation {
public:
    std::string m_AnimationName;  // the default clip, read at creation
    engine::ObjectRef<cWaterslide> m_Waterslide;

    void Awake() override;
    engine::Transform* Play(cPlayerController* racer, float fTimeToCover1stUnit);
    void OnAnimationComplete() override;
};
