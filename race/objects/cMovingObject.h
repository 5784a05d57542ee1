#pragma once
// The moving part of a track object (a boat crossing the track): it moves by its velocity, scaled
// by a curve over the time since it was placed, once the race runs. Sits on the object's root
// beside its cSpawnableObject. Running into an indestructible object breaks the moving object
// up; running into a destructible one breaks that one.
#include "engine/animation/AnimationCurve.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/utilities/Math.h"

class cMovingObject : public engine::Component {
public:
    static void DeclareFields(engine::FieldTable<cMovingObject>& f);

    // Moving; the track switches every placed moving object on when the countdown ends.
    bool m_bActive = true;
    // Local velocity in units per second.
    engine::Vector3 m_Velocity;
    // Velocity factor over the seconds since the object was placed (1 when the curve has no keys).
    engine::AnimationCurve m_SpeedMultiplierCurve;
    float m_Timer = 0;

    // Placed by its spawnable: the timer restarts, and the object moves at once only while the game
    // is in the race (state PLAYING), else it waits for the countdown's end.
    void Spawn();
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
