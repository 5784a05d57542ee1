#pragma once
// A racer's speed boosts: three lists side by side, one entry a boost (its size, its elapsed time
// and duration, the curve it decays along), and their decay once per physics step. The racer
// carries them as its own fields.
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/utilities/EnumNames.h"
#include "engine/utilities/Math.h"

struct sSpeedBoosts {
    enum class eSpeedBoostDecayCurves : int { STANDARD = 0, PINBALL_BUMPER = 1 };

    std::vector<engine::Vector2> m_SpeedBoostTimers;  // x elapsed, y duration
    std::vector<float> m_fSpeedBoosts;
    std::vector<eSpeedBoostDecayCurves> m_SpeedBoostCurveTypes;

    void AppendSpeedBoost(float boost, float time, eSpeedBoostDecayCurves curveType);
    void ClearSpeedBoosts();
    // Every boost's time starts again from 0.
    void RestartSpeedBoosts();
    // One step, newest boost first: its time advances by dt unless `held` (a ride stands boost
    // time still); a boost whose time is up leaves the lists; each other adds its size times its
    // curve (`standard` or `pinballBumper`) at elapsed / duration. Returns the sum.
    float DecaySpeedBoosts(float dt, bool held, const engine::AnimationCurve& standard,
                           const engine::AnimationCurve& pinballBumper);
};

template <>
struct engine::EnumNames<sSpeedBoosts::eSpeedBoostDecayCurves> {
    using E = sSpeedBoosts::eSpeedBoostDecayCurves;
    static constexpr EnumEntry<E> entries[] = {{E::STANDARD, "STANDARD"}, {E::PINBALL_BUMPER, "PINBALL_BUMPER"}};
};
