#pragma once
// The device-rating package: a component that scores the device it runs on.
// The score comes from a settable source (tests and tools choose the device);
// without one every device scores DefaultScore. The component detects the score
// when it is created; Detect reads the source again.
#include <functional>

#include "engine/objects/Component.h"

namespace engine {

class DeviceRating : public Component {
public:
    static constexpr float DefaultScore = 15.0f;
    using ScoreSource = std::function<float()>;

    // Replaces the score source; null restores the default (World::Reset does that too).
    // Affects later detections.
    static void SetScoreSource(ScoreSource source);
    // A source that always gives `score`.
    static void SetScore(float score);
    static void ResetScoreSource() { SetScoreSource(nullptr); }

    void Awake() override;
    // Reads the score source now (a source that throws leaves DefaultScore and a log line).
    void Detect();
    bool IsDetected() const { return m_bDetected; }
    // The total score of the last detection (DefaultScore before any).
    float TotalScore() const { return m_fTotalScore; }

private:
    float m_fTotalScore = DefaultScore;
    bool m_bDetected = false;
};

}  // namespace engine
