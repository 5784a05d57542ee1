#pragma once
// A pinball bumper of a pinball object: grabs a racer, swings it along its ride and throws it out
// with a speed boost and a jump. One ride per racer slot (cPinballBumperAnimation children). Sits
// on a child of the object and is driven by the root's cSpawnableObject.
#include "race/objects/cPinballBumperAnimation.h"
#include "race/objects/tRide.h"

class cPinballBumper : public tRide<cPinballBumperAnimation> {
public:
    static void DeclareFields(engine::FieldTable<cPinballBumper>& f);

    float m_ExitSpeedBoost = 6;
    float m_ExitJumpSpeed = 18;

    // The racer rides its slot's animation; the transform it is attached to (null without a ride).
    engine::Transform* AttachPlayer(cPlayerController* racer);
};
