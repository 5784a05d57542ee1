#pragma once
// Where a chest came from (sent with the chest analytics).
namespace Enums {

enum class eChestSource : int { NOT_SET = 0, BUY = 1, SKIP = 2, TIMEOUT = 3, FREE = 4, RACE = 5 };

}  // namespace Enums
