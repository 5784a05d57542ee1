/*
 * Fills a 256-entry table in the constructor, then folds each input byte into the checksum with
 * one lookup.
 */
#include "platform/framework/Crc32.h"

namespace Brakken {

Crc32::Crc32() {
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        table[n] = c;
    }
}

uint32_t Crc32::ComputeChecksum(std::span<const uint8_t> bytes) const {
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
    // Empty input gives 0, because the all-ones starting value is inverted back.
    return ~crc;
}

std::array<uint8_t, 4> Crc32::ComputeChecksumBytes(std::span<const uint8_t> bytes) const {
    uint32_t c = ComputeChecksum(bytes);
    return {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 24)};
}

}  // namespace Brakken
