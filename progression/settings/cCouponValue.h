#pragma once
// Reader of one verified coupon reward: a JSON object whose members are "gems" and "coins",
// each an integer.
#include <cstdint>
#include <string_view>

class cCouponValue {
public:
    struct sContent {
        std::int32_t gems = 0;
        std::int32_t coins = 0;
    };

    // Reads a reward into a fresh content: "gems" and "coins" add their value when it is an
    // integer (a value of another kind is skipped); any other member makes the reward
    // unreadable ("Reward item not recognised: " and the name). False (with one error line)
    // for an empty text, a text that is not a JSON object or an unreadable reward.
    static bool TryGetContent(std::string_view reward, sContent& out);
};
