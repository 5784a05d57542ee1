/*
 * Serves the static draws from two generators that live for the whole run, one for general draws
 * and one for sound choices. InitState restarts both from one seed, after which each advances only
 * through its own draws. The launch seed is merely stored and reported here; it takes effect once
 * passed to InitState.
 */
#include "engine/utilities/Random.h"

#include <cmath>

#include "engine/utilities/Clock.h"

namespace engine {
namespace {

RandomGenerator& Shared() {
    static RandomGenerator generator(0);
    return generator;
}

RandomGenerator& Sound() {
    static RandomGenerator generator(0);
    return generator;
}

std::optional<int>& FixedLaunchSeed() {
    static std::optional<int> seed;
    return seed;
}

}  // namespace

void Random::InitState(int seed) {
    Shared().Seed(seed);
    Sound().Seed(seed);
}
int Random::LaunchSeed() { return FixedLaunchSeed().value_or(Clock::Now().Millisecond()); }
void Random::SetLaunchSeed(std::optional<int> seed) { FixedLaunchSeed() = seed; }
// Covers the shared stream only; saving and restoring it leaves the sound stream where it was.
RandomGenerator::State Random::state() { return Shared().GetState(); }
void Random::setState(const RandomGenerator::State& state) { Shared().SetState(state); }

float Random::value() { return Shared().NextFloatInclusive(); }

int Random::Range(int min, int maxExclusive) { return Shared().Next(min, maxExclusive); }

int Random::SoundRange(int min, int maxExclusive) { return Sound().Next(min, maxExclusive); }

float Random::Range(float min, float max) {
    const float t = Shared().NextFloatInclusive();
    // Returns max itself at the top end, because min + (max - min) can round to a neighbouring
    // value.
    return t >= 1.0f ? max : min + (max - min) * t;
}

// Uses up three raw values, two for the angle and one for the radius; changing that shifts all
// later draws of a seeded run.
Vector2 Random::insideUnitCircle() {
    // An angle and the square root of a uniform radius fraction give a uniform area density.
    const float angle = static_cast<float>(Shared().NextDouble() * 2.0 * 3.14159265358979323846);
    const float radius = std::sqrt(Shared().NextFloatInclusive());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
