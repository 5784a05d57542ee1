/*
 * Turns the JSON text of one reward into gem and coin totals, all or nothing: amounts gather in a
 * local content that reaches the caller only once every member has been accepted.
 */
#include "progression/settings/cCouponValue.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/utilities/JsonReader.h"
#include "engine/utilities/Log.h"

namespace {

// Sums in 64 bits so that the range can be tested before narrowing: 2147483647 + 1 gives
// 2147483648, which is refused, and total keeps its old value.
bool Add(std::int32_t& total, std::int32_t amount) {
    const std::int64_t sum = std::int64_t{total} + amount;
    if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max()) return false;
    total = static_cast<std::int32_t>(sum);
    return true;
}

}  // namespace

// The output is zeroed first, so a false result never leaves old amounts in it.
// {"gems":5,"coins":"x"} succeeds with 5 gems and 0 coins, while {"gems":5,"other":1} fails with
// both at 0.
bool cCouponValue::TryGetContent(std::string_view reward, sContent& out) {
    out = sContent{};
    if (reward.empty()) return false;
    engine::JsonReader parsed = engine::JsonReader::Parse(reward);
    if (!parsed || !parsed.IsObject()) {
        engine::Log::Error("Reward is not a JSON object: " + std::string(reward));
        return false;
    }
    sContent content;
    for (auto it = parsed.Node()->begin(); it != parsed.Node()->end(); ++it) {
        std::int32_t* target = nullptr;
        if (it.key() == "gems")
            target = &content.gems;
        else if (it.key() == "coins")
            target = &content.coins;
        else {
            engine::Log::Error("Reward item not recognised: " + it.key());
            return false;
        }
        if (std::optional<std::int32_t> amount = engine::JsonReader::WholeInt32(it.value())) {
            if (!Add(*target, *amount)) {
                engine::Log::Error("Reward amounts add up beyond the integer range: " + std::string(reward));
                return false;
            }
        }
    }
    out = content;
    return true;
}
