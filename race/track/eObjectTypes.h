#pragma once
// The kinds of track object. A kind's name is also the name of its object template and of the
// resource it is loaded from. Kinds 12 to 31 (pickups and power-ups) are the same on every
// island; every other kind belongs to one island.
#include "engine/utilities/EnumNames.h"

// The one list of the kinds, in value order (SELECT 0 .. JELLY_FISH_01 104, then COUNT 105).
#define JETRACE_OBJECT_TYPES(X)                                                                           \
    X(SELECT) X(ENVIRONMENT_TUNNEL_01) X(ENVIRONMENT_TUNNEL_02) X(ENVIRONMENT_TUNNEL_03)                 \
    X(ENVIRONMENT_01) X(ENVIRONMENT_02) X(ENVIRONMENT_03) X(ENVIRONMENT_04) X(ENVIRONMENT_05)           \
    X(ENVIRONMENT_06) X(FINISH_LINE_01) X(START_LINE_01) X(PICKUP_GOLD_COIN_01)                        \
    X(PICKUP_FRUIT_BANANA_01) X(PICKUP_FRUIT_ORANGE_01) X(PICKUP_FRUIT_PINEAPPLE_01)                    \
    X(PICKUP_FRUIT_WATERMELON_01) X(PICKUP_INFLATABLE_BALL_01) X(PICKUP_INFLATABLE_BALL_02)             \
    X(PICKUP_INFLATABLE_BALL_03) X(PICKUP_INFLATABLE_BOAT_01) X(PICKUP_INFLATABLE_RING_01)              \
    X(PICKUP_INFLATABLE_RING_02) X(PICKUP_INFLATABLE_RING_03) X(PICKUP_LUGGAGE_01) X(PICKUP_LUGGAGE_02)  \
    X(PICKUP_LUGGAGE_03) X(POWERUP_RANDOM_01) X(POWERUP_DOUBLE_COINS_01) X(POWERUP_GLIDER_01)          \
    X(POWERUP_MAGNET_01) X(POWERUP_SUBMARINE_01) X(BARREL_01) X(BARRIER_01) X(BARRIER_02) X(BARRIER_03) \
    X(BARRIER_04) X(BOAT_01) X(BUOY_01) X(BUOY_02) X(CRATES_01) X(CRATES_02) X(CRATES_03) X(ISLAND_01) \
    X(ISLAND_02) X(ISLAND_03) X(ISLAND_04) X(ISLAND_05) X(ISLAND_06) X(ISLAND_07) X(LIGHT_HOUSE_01)     \
    X(LIGHT_HOUSE_02) X(MOVING_HAZARD_01) X(MOVING_HAZARD_02) X(RAMP_SMALL_01) X(RAMP_SMALL_02)         \
    X(RAMP_MEDIUM_01) X(RAMP_MEDIUM_02) X(RAMP_LARGE_01) X(ROCK_01) X(ROCK_02) X(ROCK_03)               \
    X(SAND_BANK_01) X(SAND_BANK_02) X(SPEEDBOAT_01) X(UNIQUE_01) X(UNIQUE_02) X(WALK_WAY_01)            \
    X(WALK_WAY_02) X(WALK_WAY_03) X(WALK_WAY_04) X(WOODEN_POST_01) X(WOODEN_POST_02) X(WOODEN_SIGN_01)  \
    X(WOODEN_SIGN_02) X(WATERSLIDE_01) X(WATERSLIDE_02) X(WATERSLIDE_03) X(WATERSLIDE_04)               \
    X(WATERSLIDE_05) X(SEA_BOMB_01) X(WATERSLIDE_06) X(WATERSLIDE_07) X(WATERSLIDE_08) X(WATERSLIDE_09) \
    X(WATERSLIDE_10) X(WATERSLIDE_11) X(WATERSLIDE_12) X(PINBALL_BUMPER_01) X(TRAMPOLINE_01)            \
    X(SLALOM_GATE_01) X(SLALOM_FINISH_GATE_01) X(SLALOM_GATE_02) X(PINBALL_BUMPER_02)                   \
    X(PINBALL_BUMPER_03) X(PINBALL_BUMPER_04) X(PINBALL_BUMPER_05) X(PINBALL_BUMPER_06)                 \
    X(PINBALL_BUMPER_07) X(SHRINK_GATE_01) X(GROW_GATE_01) X(CORKSCREW_RAMP_01) X(CORKSCREW_RAMP_02)    \
    X(DIVE_RAMP_01) X(JELLY_FISH_01)

enum class eObjectTypes : int {
#define JETRACE_OBJECT_TYPE_VALUE(name) name,
    JETRACE_OBJECT_TYPES(JETRACE_OBJECT_TYPE_VALUE)
#undef JETRACE_OBJECT_TYPE_VALUE
    COUNT,
};

template <>
struct engine::EnumNames<eObjectTypes> {
    static constexpr EnumEntry<eObjectTypes> entries[] = {
#define JETRACE_OBJECT_TYPE_ENTRY(name) {eObjectTypes::name, #name},
        JETRACE_OBJECT_TYPES(JETRACE_OBJECT_TYPE_ENTRY)
#undef JETRACE_OBJECT_TYPE_ENTRY
        {eObjectTypes::COUNT, "COUNT"},
    };
};

namespace ObjectTypes {

constexpr int COUNT = static_cast<int>(eObjectTypes::COUNT);

constexpr int Value(eObjectTypes type) { return static_cast<int>(type); }
// A kind an object can be (SELECT and COUNT are not).
constexpr bool IsObject(eObjectTypes type) { return Value(type) > 0 && Value(type) < COUNT; }
// Pickups and power-ups (12 to 31): the same template on every island.
constexpr bool IsShared(eObjectTypes type) {
    return Value(type) >= Value(eObjectTypes::PICKUP_GOLD_COIN_01) && Value(type) <= Value(eObjectTypes::POWERUP_SUBMARINE_01);
}
// POWERUP_RANDOM_01 to POWERUP_SUBMARINE_01.
constexpr bool IsPowerup(eObjectTypes type) {
    return Value(type) >= Value(eObjectTypes::POWERUP_RANDOM_01) && Value(type) <= Value(eObjectTypes::POWERUP_SUBMARINE_01);
}
// The scenery pieces laid end to end (ENVIRONMENT_01 to ENVIRONMENT_06).
constexpr bool IsEnvironment(eObjectTypes type) {
    return Value(type) >= Value(eObjectTypes::ENVIRONMENT_01) && Value(type) <= Value(eObjectTypes::ENVIRONMENT_06);
}
// The name of a kind ("BARREL_01"); "?" outside the list.
inline const char* Name(eObjectTypes type) {
    const int v = Value(type);
    return v >= 0 && v <= COUNT ? engine::EnumNames<eObjectTypes>::entries[v].name : "?";
}

}  // namespace ObjectTypes
