/*
 * Takes a device score from one source shared by the whole process and stores it in each component
 * that asks. Awake detects only if nothing has done so yet, while Detect can be called again to
 * pick up a source set later.
 */
#include "engine/device/DeviceRating.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/objects/ComponentType.h"
#include "engine/utilities/Log.h"
#include "engine/objects/World.h"

namespace engine {
namespace {

DeviceRating::ScoreSource& Source() {
    static DeviceRating::ScoreSource source;
    return source;
}

// Runs during static initialisation; the hook keeps a source chosen in one world from carrying
// over a reset.
[[maybe_unused]] const bool g_Installed = [] {
    World::Get().AddServiceHook(FramePhase::WorldReset, [] { Source() = nullptr; });
    return true;
}();

}  // namespace

void DeviceRating::SetScoreSource(ScoreSource source) { Source() = std::move(source); }

void DeviceRating::SetScore(float score) {
    SetScoreSource([score] { return score; });
}

void DeviceRating::Awake() {
    if (!m_bDetected) Detect();
}

void DeviceRating::Detect() {
    float score = DefaultScore;
    if (Source()) {
        try {
            score = Source()();
        } catch (const std::exception& e) {
            Log::Error(std::string("Device rating failed: ") + e.what());
            score = DefaultScore;
        }
        if (!std::isfinite(score)) {
            Log::Error("Device rating gave no usable score");
            score = DefaultScore;
        }
    }
    m_fTotalScore = score;
    // Set after a failed read too, so Awake does not retry a failing source.
    m_bDetected = true;
}

}  // namespace engine

JETRACE_COMPONENT_NAMED(engine::DeviceRating, "DeviceRating")
