#pragma once
// Where a chest came from (sent with the chest analytics).
#include "engine/utilities/EnumNames.h"

namespace Enums {

enum class eChestSource : int { NOT_SET = 0, BUY = 1, SKIP = 2, TIMEOUT = 3, FREE = 4, RACE = 5 };

}  // namespace Enums

template <>
struct engine::EnumNames<Enums::eChestSource> {
    using E = Enums::eChestSource;
    static constexpr EnumEntry<E> entries[] = {
        {E::NOT_SET, "NOT_SET"}, {E::BUY, "BUY"}, {E::SKIP, "SKIP"}, {E::TIMEOUT, "TIMEOUT"}, {E::FREE, "FREE"}, {E::RACE, "RACE"},
    };
};
