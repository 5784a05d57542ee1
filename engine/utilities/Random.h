#pragma once
// The engine's one shared random generator. Every engine random draw (values,
// ranges, points in the unit circle) uses it; seed it with InitState.
// Main thread only.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/utilities/Math.h"
#include "engine/utilities/RandomGenerator.h"

namespace engine {

class Random {
public:
    static void InitState(int seed);
    // The seed a launch of the game starts the random state from: the wall clock's millisecond,
    // as on the device, unless a run fixed it (a headless run repeated from its seed).
    static int LaunchSeed();
    static void SetLaunchSeed(std::optional<int> seed);
    static RandomGenerator::State state();
    static void setState(const RandomGenerator::State& state);

    // Uniform in [0, 1], 1 included.
    static float value();
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // Uniform in [min, max], both ends included (also when max < min).
    static float Range(float min, float max);
    // A uniform point inside the circle of radius 1.
    static Vector2 insideUnitCircle();

    // Uniform in [min, maxExclusive) from a second stream, which InitState seeds alike: for
    // choices of what is heard (which recording plays), so that sound being on or off never
    // moves the draws that decide the game.
    static int SoundRange(int min, int maxExclusive);
};

// A deterministic 32-bit hash of a text (FNV-1a over its bytes): equal texts give
// equal hashes in every run and on every platform.
constexpr std::uint32_t StableHash32(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace engine
