#pragma once
// The kinds of flying pickup icons, where they fly to and where they can start from; reached as
// cPickupManager::ePickupType, ePickupDestination and ePickupSource.
#include "engine/utilities/EnumNames.h"

namespace PickupIds {
enum class ePickupType : int { NOT_SET = -1, COINS = 0, BUILD_BAR = 1, COUNT = 2 };
enum class ePickupDestination : int { NOT_SET = -1, COINS = 0, BUILD_BAR = 1, COUNT = 2 };
enum class ePickupSource : int { NOT_SET = -1, RACE_COIN = 0, BUILD_COMPLETE = 1, COUNT = 2 };
}  // namespace PickupIds

template <>
struct engine::EnumNames<PickupIds::ePickupType> {
    using E = PickupIds::ePickupType;
    static constexpr EnumEntry<E> entries[] = {{E::NOT_SET, "NOT_SET"}, {E::COINS, "COINS"}, {E::BUILD_BAR, "BUILD_BAR"}, {E::COUNT, "COUNT"}};
};
template <>
struct engine::EnumNames<PickupIds::ePickupDestination> {
    using E = PickupIds::ePickupDestination;
    static constexpr EnumEntry<E> entries[] = {{E::NOT_SET, "NOT_SET"}, {E::COINS, "COINS"}, {E::BUILD_BAR, "BUILD_BAR"}, {E::COUNT, "COUNT"}};
};
template <>
struct engine::EnumNames<PickupIds::ePickupSource> {
    using E = PickupIds::ePickupSource;
    static constexpr EnumEntry<E> entries[] = {
        {E::NOT_SET, "NOT_SET"}, {E::RACE_COIN, "RACE_COIN"}, {E::BUILD_COMPLETE, "BUILD_COMPLETE"}, {E::COUNT, "COUNT"}};
};
