/*
 * Loads a movement model from content and checks that its numbers can drive a race. Read only
 * transfers fields; the relations between them are tested in Validate, which needs a filled
 * struct. Validate goes on after a failure, so one pass can report several bad fields.
 */
#include "data/catalogue/sJetskiMovement.h"

#include <utility>

void cContentField<sJetskiMovement>::Read(cContentReader& reader, const nlohmann::json& j, sJetskiMovement& out) {
    cContentObject o(reader, j);
    o.Field("m_SimpleVelocityCurve", out.m_SimpleVelocityCurve);
    o.Field("m_fMaxHorizontalSpeed", out.m_fMaxHorizontalSpeed);
    o.Field("m_fMinimumSpeed", out.m_fMinimumSpeed);
    o.Field("m_MaximumSpeedRange", out.m_MaximumSpeedRange);
    // The false marks the field as optional, here and for m_fAcceleration. Validate accordingly
    // tests the two ranges and not these two values.
    o.Field("m_fMaximumSpeed", out.m_fMaximumSpeed, false);
    o.Field("m_AccelerationRange", out.m_AccelerationRange);
    o.Field("m_fAcceleration", out.m_fAcceleration, false);
    o.Field("m_AccelerationCurve", out.m_AccelerationCurve);
    o.Field("m_SteeringMaxSpeedLossCurve", out.m_SteeringMaxSpeedLossCurve);
    o.Field("m_SteeringSpeedLossZSpeedMultiplier", out.m_SteeringSpeedLossZSpeedMultiplier);
    o.Field("m_fMaxSteeringSpeedLoss", out.m_fMaxSteeringSpeedLoss);
    o.Field("m_SteeringMinNormalisedAccCurve", out.m_SteeringMinNormalisedAccCurve);
    o.Field("m_SteeringInAirMultiplier", out.m_SteeringInAirMultiplier);
    o.Field("m_SteeringInAirAfterWaterslideMultiplier", out.m_SteeringInAirAfterWaterslideMultiplier);
    o.Field("m_WobbleCurve", out.m_WobbleCurve);
    o.Field("m_fWobbleDuration", out.m_fWobbleDuration);
    o.Field("m_fWobbleAffectControlsNormalisedDuration", out.m_fWobbleAffectControlsNormalisedDuration);
    o.Field("m_StartLineMovementDampening", out.m_StartLineMovementDampening);
    o.Finish();
}

void sJetskiMovement::Validate(cContentReader& reader) const {
    auto check = [&](const char* field, bool ok, const char* what) {
        if (ok) return;
        // Opened only for a failed check, so that the failure is placed under the field concerned.
        cContentReader::Scope scope(reader, field);
        reader.Fail(what);
    };
    // Pointers, so no curve is copied just to be checked. A curve added to the struct must be
    // added here as well to be tested for keys.
    const std::pair<const char*, const engine::AnimationCurve*> curves[] = {
        {"m_SimpleVelocityCurve", &m_SimpleVelocityCurve},
        {"m_AccelerationCurve", &m_AccelerationCurve},
        {"m_SteeringMaxSpeedLossCurve", &m_SteeringMaxSpeedLossCurve},
        {"m_SteeringSpeedLossZSpeedMultiplier", &m_SteeringSpeedLossZSpeedMultiplier},
        {"m_SteeringMinNormalisedAccCurve", &m_SteeringMinNormalisedAccCurve},
        {"m_WobbleCurve", &m_WobbleCurve},
        {"m_StartLineMovementDampening", &m_StartLineMovementDampening},
    };
    for (const auto& [field, curve] : curves) check(field, curve->length() > 0, "the curve has no keys");

    // The lowest maximum must be above 0 because several curves are read over speed / maximum
    // speed. Equal ends are allowed and give a fixed maximum.
    check("m_MaximumSpeedRange", m_MaximumSpeedRange.x > 0 && m_MaximumSpeedRange.x <= m_MaximumSpeedRange.y,
          "needs 0 < lowest <= highest");
    check("m_AccelerationRange", m_AccelerationRange.x > 0 && m_AccelerationRange.x <= m_AccelerationRange.y,
          "needs 0 < lowest <= highest");
    // Measured against the lowest maximum so that it holds across the whole range: with a range of
    // 20 to 40, a minimum of 20 passes and 25 fails.
    check("m_fMinimumSpeed", m_fMinimumSpeed >= 0 && m_fMinimumSpeed <= m_MaximumSpeedRange.x,
          "needs 0 <= minimum speed <= the lowest maximum speed");
    check("m_fMaxHorizontalSpeed", m_fMaxHorizontalSpeed > 0, "must be above 0");
    check("m_fMaxSteeringSpeedLoss", m_fMaxSteeringSpeedLoss >= 0, "must not be negative");
    // The wobble curve is read over time / duration, so 0 would divide by zero.
    check("m_fWobbleDuration", m_fWobbleDuration > 0, "must be above 0");
    check("m_fWobbleAffectControlsNormalisedDuration",
          m_fWobbleAffectControlsNormalisedDuration > 0 && m_fWobbleAffectControlsNormalisedDuration <= 1,
          "must lie in (0, 1]");
    // back() on an empty key list is undefined, and an empty curve has been reported above
    // already. The last key's value decides: 1 passes, 0.99 does not.
    if (m_StartLineMovementDampening.length() > 0)
        check("m_StartLineMovementDampening", m_StartLineMovementDampening.keys().back().value >= 1,
              "must end at 1 or above, or the start-line dampening never ends");
}
