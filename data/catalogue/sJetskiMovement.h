#pragma once
// The movement model of a racer (cJetskiData::sJetskiMovement). The catalogue holds two: the
// standard one and a gentler one for the AI in the racing tutorial. A racer works on a copy in
// which the maximum speed and the acceleration are set for its jetski and level
// (cJetskiData::GetJetskiMovement).
#include "data/cContentReader.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/utilities/Math.h"

struct sJetskiMovement {
    engine::AnimationCurve m_SimpleVelocityCurve;  // sideways speed factor over 1 - |distance to target| / play space
    float m_fMaxHorizontalSpeed = 0;
    float m_fMinimumSpeed = 0;                      // also the speed at the start line
    engine::Vector2 m_MaximumSpeedRange;            // x lowest, y highest maximum speed
    float m_fMaximumSpeed = 0;                      // set per jetski and level
    engine::Vector2 m_AccelerationRange;            // x lowest, y highest acceleration
    float m_fAcceleration = 0;                      // set per jetski and level
    engine::AnimationCurve m_AccelerationCurve;                  // over speed / maximum speed
    engine::AnimationCurve m_SteeringMaxSpeedLossCurve;          // over sideways distance / play space
    engine::AnimationCurve m_SteeringSpeedLossZSpeedMultiplier;  // over speed / maximum speed
    float m_fMaxSteeringSpeedLoss = 0;
    engine::AnimationCurve m_SteeringMinNormalisedAccCurve;      // over speed / maximum speed
    float m_SteeringInAirMultiplier = 0;
    float m_SteeringInAirAfterWaterslideMultiplier = 0;
    engine::AnimationCurve m_WobbleCurve;                        // over wobble time / duration
    float m_fWobbleDuration = 0;
    float m_fWobbleAffectControlsNormalisedDuration = 0;
    engine::AnimationCurve m_StartLineMovementDampening;         // over racing time; 1 ends the dampening

    // Content checks: ranges in order, positive durations, every curve keyed, the start-line
    // dampening reaching 1 (otherwise it would never end).
    void Validate(cContentReader& reader) const;
};

// The per-level values m_fMaximumSpeed and m_fAcceleration are optional in a file.
template <>
struct cContentField<sJetskiMovement> {
    static void Read(cContentReader& reader, const nlohmann::json& j, sJetskiMovement& out);
};
