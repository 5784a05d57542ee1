#pragma once
// The flag words that the age-gate, cross-promotion and push relays answer to "update": each
// 2-bit field carries no (0), yes (1) or nothing new (2 and 3). Field n is
// (word >> 2n) & 3.
#include <cstdint>

namespace VmSDKResponse {

struct sFlagWord {
    static constexpr int FIELD_WIDTH = 2;
    static constexpr int FIELD_MASK = 3;
    static constexpr int VALUE_NO = 0;
    static constexpr int VALUE_YES = 1;

    static constexpr int Field(std::int32_t word, int n) {
        return static_cast<int>((static_cast<std::uint32_t>(word) >> (FIELD_WIDTH * n)) & FIELD_MASK);
    }
};

}  // namespace VmSDKResponse
