/*
 * Fills the state from one seed, then hands out tempered words, renewing the whole state whenever
 * its N words are used up.
 */
#include "platform/framework/cRandomNumberGenerator.h"

namespace Brakken {

cRandomNumberGenerator::cRandomNumberGenerator(int32_t seed) {
    mt[0] = static_cast<uint32_t>(seed);
    for (int i = 1; i < N; ++i) mt[i] = INIT_F * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
    mti = N;
}

uint32_t cRandomNumberGenerator::Random() {
    if (mti > N - 1) Twist();
    uint32_t y = mt[mti++];
    y ^= (y >> TEMPER_SHIFT_U) & TEMPER_MASK_D;
    y ^= (y << TEMPER_SHIFT_S) & TEMPER_MASK_B;
    y ^= (y << TEMPER_SHIFT_T) & TEMPER_MASK_C;
    y ^= y >> TEMPER_SHIFT_L;
    return y;
}

void cRandomNumberGenerator::Twist() {
    // Ascending order matters: from i = 227 on, (i + M) % N wraps to words already renewed in this
    // pass.
    for (int i = 0; i < N; ++i) {
        uint32_t y = (mt[i] & UPPER_MASK) | (mt[(i + 1) % N] & LOWER_MASK);
        mt[i] = mt[(i + M) % N] ^ (y >> 1) ^ ((y & 1u) ? TWIST_MATRIX : 0u);
    }
    mti = 0;
}

}  // namespace Brakken
