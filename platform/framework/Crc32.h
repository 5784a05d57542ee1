#pragma once
// CRC-32 of IEEE 802.3 (the checksum of zlib and PNG).
#include <array>
#include <cstdint>
#include <span>

namespace Brakken {

class Crc32 {
public:
    Crc32();
    uint32_t ComputeChecksum(std::span<const uint8_t> bytes) const;
    // The checksum's four bytes, least significant first.
    std::array<uint8_t, 4> ComputeChecksumBytes(std::span<const uint8_t> bytes) const;

private:
    std::array<uint32_t, 256> table{};
};

}  // namespace Brakken
