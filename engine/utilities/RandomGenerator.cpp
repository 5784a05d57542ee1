/*
 * Sets the generator's four state words, from a seed or from a saved state, and keeps them from
 * being all zero, a state xorshift cannot leave.
 */
#include "engine/utilities/RandomGenerator.h"

namespace engine {
namespace {

// Spreads a 32-bit seed over the four state words (splitmix64 steps).
std::uint64_t SplitMix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

void RandomGenerator::Seed(std::int32_t seed) {
    // Goes through the unsigned type so a negative seed is not sign-extended: -1 becomes
    // 0xFFFFFFFF.
    std::uint64_t s = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix(s);
    // SplitMix advances s, so this second call gives different bits; the order of the calls is
    // part of each seed's sequence.
    const std::uint64_t b = SplitMix(s);
    m_State = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
               static_cast<std::uint32_t>(b >> 32)};
    if (m_State == State{0, 0, 0, 0}) m_State.w = 0x6C078965u;
}

void RandomGenerator::SetState(const State& state) {
    if (state == State{0, 0, 0, 0}) {
        Seed(0);
        return;
    }
    m_State = state;
}

}  // namespace engine
