/*
 * Keeps the boosts as parallel lists and turns them into one sum per step. The same index in all
 * three lists describes one boost, so additions, removals and clearing must always touch all
 * three.
 */
#include "race/racer/sSpeedBoosts.h"

#include <cstddef>

void sSpeedBoosts::AppendSpeedBoost(float boost, float time, eSpeedBoostDecayCurves curveType) {
    m_fSpeedBoosts.push_back(boost);
    m_SpeedBoostTimers.push_back({0, time});
    m_SpeedBoostCurveTypes.push_back(curveType);
}

void sSpeedBoosts::ClearSpeedBoosts() {
    m_SpeedBoostTimers.clear();
    m_fSpeedBoosts.clear();
    m_SpeedBoostCurveTypes.clear();
}

void sSpeedBoosts::RestartSpeedBoosts() {
    for (engine::Vector2& timer : m_SpeedBoostTimers) timer.x = 0;
}

float sSpeedBoosts::DecaySpeedBoosts(float dt, bool held, const engine::AnimationCurve& standard,
                                     const engine::AnimationCurve& pinballBumper) {
    float total = 0;
    // Walking backwards lets an entry be erased without shifting the ones still to be visited.
    for (size_t n = m_fSpeedBoosts.size(); n-- > 0;) {
        float elapsed = m_SpeedBoostTimers[n].x;
        const float duration = m_SpeedBoostTimers[n].y;
        if (!held) elapsed += dt;
        // An expired boost adds nothing in its last step.
        if (elapsed >= duration) {
            const auto at = static_cast<std::ptrdiff_t>(n);
            m_fSpeedBoosts.erase(m_fSpeedBoosts.begin() + at);
            m_SpeedBoostTimers.erase(m_SpeedBoostTimers.begin() + at);
            m_SpeedBoostCurveTypes.erase(m_SpeedBoostCurveTypes.begin() + at);
            continue;
        }
        m_SpeedBoostTimers[n].x = elapsed;
        const engine::AnimationCurve& curve =
            m_SpeedBoostCurveTypes[n] == eSpeedBoostDecayCurves::PINBALL_BUMPER ? pinballBumper : standard;
        // A boost of 10 at 0.5 s of 2 s adds 10 times the curve's value at 0.25.
        total += m_fSpeedBoosts[n] * curve.Evaluate(duration > 0 ? elapsed / duration : 1.0f);
    }
    return total;
}
