/*
 * Equal seeds give equal sequences: all state is the array mt and the read position mti, held per
 * instance.
 */
#pragma once
// The studio framework's 32-bit Mersenne Twister (MT19937).
#include <array>
#include <cstdint>

namespace Brakken {

class cRandomNumberGenerator {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    // The two masks split a word into its low 31 bits and its top bit, which Twist joins from
    // neighbouring words.
    static constexpr uint32_t LOWER_MASK = 0x7FFFFFFFu;
    static constexpr uint32_t UPPER_MASK = 0x80000000u;
    static constexpr uint32_t TWIST_MATRIX = 0x9908B0DFu;
    static constexpr uint32_t INIT_F = 1812433253u;
    static constexpr int TEMPER_SHIFT_U = 11;
    static constexpr uint32_t TEMPER_MASK_D = 0xFFFFFFFFu;
    static constexpr int TEMPER_SHIFT_S = 7;
    static constexpr uint32_t TEMPER_MASK_B = 0x9D2C5680u;
    static constexpr int TEMPER_SHIFT_T = 15;
    static constexpr uint32_t TEMPER_MASK_C = 0xEFC60000u;
    static constexpr int TEMPER_SHIFT_L = 18;

    explicit cRandomNumberGenerator(int32_t seed);
    uint32_t Random();

private:
    void Twist();
    std::array<uint32_t, N> mt{};
    // N means that no unread word is left, so the next Random call twists first.
    int mti = N;
};

}  // namespace Brakken
