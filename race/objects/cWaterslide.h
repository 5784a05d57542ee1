#pragma once
// A waterslide of a waterslide object: carries a racer up and along the slide at the racer's own
// speed, one ride per racer slot (cWaterslideAnimation children). Sits on a child of the object
// and is driven by the root's cSpawnableObject.
#include "race/objects/cWaterslideAnimation.h"
#include "race/objects/tRide.h"

class cWaterslide : public tRide<cWaterslideAnimation> {
public:
    static void DeclareFields(engine::FieldTable<cWaterslide>& f);

    // The clip covers the slide's first unit of length in m_nFrameCountToFirstUnit frames at
    // m_nSampleRate frames a second.
    int m_nFrameCountToFirstUnit = 17;
    int m_nSampleRate = 60;

    // The racer rides its slot's animation at its own speed; the transform it is attached to.
    engine::Transform* AttachPlayer(cPlayerController* racer);
};
