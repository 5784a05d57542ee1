#pragma once
// A small seeded pseudo-random generator (xorshift128). The same seed gives
// the same sequence on every platform and library version.
#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    struct State {
        std::uint32_t x, y, z, w;
        bool operator==(const State&) const = default;
    };

    explicit RandomGenerator(std::int32_t seed = 0) { Seed(seed); }

    void Seed(std::int32_t seed);
    const State& GetState() const { return m_State; }
    // An all-zero state would only ever give zeros; it is replaced by the state of seed 0.
    void SetState(const State& state);

    // The next raw 32-bit value.
    std::uint32_t NextUInt32() {
        std::uint32_t t = m_State.x ^ (m_State.x << 11);
        m_State.x = m_State.y;
        m_State.y = m_State.z;
        m_State.z = m_State.w;
        m_State.w = m_State.w ^ (m_State.w >> 19) ^ t ^ (t >> 8);
        return m_State.w;
    }
    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Next(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt32()) * span) >> 32;
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(pick));
    }
    // Uniform in [0, 1).
    double NextDouble() {
        const std::uint64_t hi = NextUInt32() >> 5;  // 27 bits
        const std::uint64_t lo = NextUInt32() >> 6;  // 26 bits
        return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
    }
    // Uniform in [0, 1], both ends included.
    float NextFloatInclusive() {
        return static_cast<float>(NextUInt32() & 0x7FFFFFu) * (1.0f / 8388607.0f);
    }

private:
    State m_State{};
};

}  // namespace engine
