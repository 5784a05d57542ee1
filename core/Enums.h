/*
 * Fixes the integer values that the rest of the game uses as array indexes, bit positions, bit
 * flags and plain states, and pairs them with their spellings. Each engine::EnumNames
 * specialisation lists an enumeration's values beside their names; eTimeFormat, eJetskiDiveState,
 * eJetskiCorkscrewState and ePowerups have none. Negative members mark special cases outside the
 * index range, COUNT ends the range in use, and SAVE_DATA_COUNT is a separate, usually larger,
 * size. The namespace closes before each group of specialisations because C++ does not allow them
 * inside Enums. A new enumerator needs its row in the table as well as its value here.
 */
#pragma once
// The game's shared enumerations.
#include <cstddef>

#include "engine/utilities/EnumNames.h"

namespace Enums {

// How cGlobalData writes a number of seconds.
enum class eTimeFormat : int {
    // The numbers run from 0 without a gap, so a cast value is a valid format exactly when it is
    // at least 0 and below COUNT.
    FREE_CHEST_TIMER = 0,                     // cooldown term, " ", then hh:mm:ss (time first for right-to-left)
    HOURS_OR_MINUTES_OR_SECONDS = 1,          // one unit with its term
    HOURS_AND_MINUTES_AND_SECONDS = 2,        // hh:mm:ss
    MINUTES_AND_SECONDS_AND_MICROSECOND = 3,  // mm:ss:hundredths
    COUNT = 4,
};

}  // namespace Enums

// ---------------------------------------------------------------- jetskis

namespace Enums {

// The jetskis of the catalogue; the value indexes the catalogue and the player record.
enum class eJetski : int {
    // Both negative members must be handled before a jetski is used as an index: -2 is a real
    // loadout, while -1 means no jetski at all.
    JETSKI_1_SUPER_SLOW = -2,  // the AI's slowest loadout; shown with jetski 1's model
    NOT_SET = -1,
    // The number in the name is one more than the value: JETSKI_1 is 0, JETSKI_14 is 13 and
    // JETSKI_28 is 27. Inserting a jetski in the middle would shift every later one onto another's
    // index, so new ones go at the end.
    JETSKI_1 = 0, JETSKI_2, JETSKI_3, JETSKI_4, JETSKI_5, JETSKI_6, JETSKI_7,
    JETSKI_8, JETSKI_9, JETSKI_10, JETSKI_11, JETSKI_12, JETSKI_13, JETSKI_14,
    JETSKI_15, JETSKI_16, JETSKI_17, JETSKI_18, JETSKI_19, JETSKI_20, JETSKI_21,
    JETSKI_22, JETSKI_23, JETSKI_24, JETSKI_25, JETSKI_26, JETSKI_27, JETSKI_28,
    // Written out rather than counted, so it has to be raised by hand when a jetski is added; it
    // must stay one above the last jetski's value.
    COUNT = 28,
    // Values 28 to 63 are spare: 36 more jetskis fit before the arrays would have to grow. Loops
    // over real jetskis end at COUNT, not here.
    SAVE_DATA_COUNT = 64,  // size of the player record's per-jetski arrays
};

// The values rise with rarity, so they can be compared as well as used as indexes from 0 to 2.
enum class eJetskiRarity : int { COMMON = 0, RARE = 1, EPIC = 2, COUNT = 3 };

// There is no COUNT, so a loop over the abilities has to end at SCHOOLBUS, 28. NONE is 0, which
// makes a zero-initialised ability mean no ability.
enum class eJetskiAbilities : int {
    NONE = 0, DRAGSTER = 1, PETALS = 2, RUBBER = 3, BALLOON = 4, MELON_LOVER = 5,
    SUITCASE_LOVER = 6, INFLATABLE_LOVER = 7, RAINBOW_POWER = 8, SCAVENGER = 9,
    FRICTIONLESS = 10, INVESTOR = 11, THIEF = 12, PREDATOR = 13, BOOSTER_ROCKETS = 14,
    SLITHER = 15, WRECKING_BALL = 16, DRAGON = 17, FISH = 18, PADDED = 19, PIRATE = 20,
    PIGGY = 21, BIPLANE = 22, PINATA = 23, DODGEM = 24, ON_YOUR_MARKS = 25, ANVIL = 26,
    JOUSTER = 27, SCHOOLBUS = 28,
};

// The two sizes are equal here, unlike those of the other enumerations that have both: a fourth
// kind of customisation would leave no spare place and need both raised.
enum class eCustomisationType : int { MAIN_COLOR = 0, SADDLE_COLOR = 1, WAKE_TRAIL = 2, COUNT = 3, SAVE_DATA_COUNT = 3 };

}  // namespace Enums

// A specialisation must be declared before anything makes the compiler instantiate EnumNames for
// this type, which is why the tables sit in the same header as the enumerations.
template <>
struct engine::EnumNames<Enums::eJetski> {
    using E = Enums::eJetski;
    // Each row carries its own value, so the gap between SAVE_DATA_COUNT at 64 and the last jetski
    // at 27 and the negative members need no filler rows. A row's position is not its value:
    // JETSKI_1 is the third row but has the value 0.
    static constexpr EnumEntry<E> entries[] = {
        {E::JETSKI_1_SUPER_SLOW, "JETSKI_1_SUPER_SLOW"}, {E::NOT_SET, "NOT_SET"},
        {E::JETSKI_1, "JETSKI_1"}, {E::JETSKI_2, "JETSKI_2"}, {E::JETSKI_3, "JETSKI_3"},
        {E::JETSKI_4, "JETSKI_4"}, {E::JETSKI_5, "JETSKI_5"}, {E::JETSKI_6, "JETSKI_6"},
        {E::JETSKI_7, "JETSKI_7"}, {E::JETSKI_8, "JETSKI_8"}, {E::JETSKI_9, "JETSKI_9"},
        {E::JETSKI_10, "JETSKI_10"}, {E::JETSKI_11, "JETSKI_11"}, {E::JETSKI_12, "JETSKI_12"},
        {E::JETSKI_13, "JETSKI_13"}, {E::JETSKI_14, "JETSKI_14"}, {E::JETSKI_15, "JETSKI_15"},
        {E::JETSKI_16, "JETSKI_16"}, {E::JETSKI_17, "JETSKI_17"}, {E::JETSKI_18, "JETSKI_18"},
        {E::JETSKI_19, "JETSKI_19"}, {E::JETSKI_20, "JETSKI_20"}, {E::JETSKI_21, "JETSKI_21"},
        {E::JETSKI_22, "JETSKI_22"}, {E::JETSKI_23, "JETSKI_23"}, {E::JETSKI_24, "JETSKI_24"},
        {E::JETSKI_25, "JETSKI_25"}, {E::JETSKI_26, "JETSKI_26"}, {E::JETSKI_27, "JETSKI_27"},
        {E::JETSKI_28, "JETSKI_28"}, {E::COUNT, "COUNT"}, {E::SAVE_DATA_COUNT, "SAVE_DATA_COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eJetskiRarity> {
    using E = Enums::eJetskiRarity;
    // COUNT has a row too, so finding a value in this table does not prove that it is a real
    // rarity.
    static constexpr EnumEntry<E> entries[] = {
        {E::COMMON, "COMMON"}, {E::RARE, "RARE"}, {E::EPIC, "EPIC"}, {E::COUNT, "COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eJetskiAbilities> {
    using E = Enums::eJetskiAbilities;
    // Here position and value agree, from NONE in row 0 to SCHOOLBUS in row 28, and there is no
    // size among the rows.
    static constexpr EnumEntry<E> entries[] = {
        {E::NONE, "NONE"}, {E::DRAGSTER, "DRAGSTER"}, {E::PETALS, "PETALS"}, {E::RUBBER, "RUBBER"},
        {E::BALLOON, "BALLOON"}, {E::MELON_LOVER, "MELON_LOVER"}, {E::SUITCASE_LOVER, "SUITCASE_LOVER"},
        {E::INFLATABLE_LOVER, "INFLATABLE_LOVER"}, {E::RAINBOW_POWER, "RAINBOW_POWER"},
        {E::SCAVENGER, "SCAVENGER"}, {E::FRICTIONLESS, "FRICTIONLESS"}, {E::INVESTOR, "INVESTOR"},
        {E::THIEF, "THIEF"}, {E::PREDATOR, "PREDATOR"}, {E::BOOSTER_ROCKETS, "BOOSTER_ROCKETS"},
        {E::SLITHER, "SLITHER"}, {E::WRECKING_BALL, "WRECKING_BALL"}, {E::DRAGON, "DRAGON"},
        {E::FISH, "FISH"}, {E::PADDED, "PADDED"}, {E::PIRATE, "PIRATE"}, {E::PIGGY, "PIGGY"},
        {E::BIPLANE, "BIPLANE"}, {E::PINATA, "PINATA"}, {E::DODGEM, "DODGEM"},
        {E::ON_YOUR_MARKS, "ON_YOUR_MARKS"}, {E::ANVIL, "ANVIL"}, {E::JOUSTER, "JOUSTER"},
        {E::SCHOOLBUS, "SCHOOLBUS"},
    };
};

template <>
struct engine::EnumNames<Enums::eCustomisationType> {
    using E = Enums::eCustomisationType;
    // COUNT and SAVE_DATA_COUNT both have the value 3. The two names lead to one value, but from
    // the value 3 alone nothing can tell which name was meant.
    static constexpr EnumEntry<E> entries[] = {
        {E::MAIN_COLOR, "MAIN_COLOR"}, {E::SADDLE_COLOR, "SADDLE_COLOR"}, {E::WAKE_TRAIL, "WAKE_TRAIL"},
        {E::COUNT, "COUNT"}, {E::SAVE_DATA_COUNT, "SAVE_DATA_COUNT"},
    };
};

// ---------------------------------------------------------------- player record: islands, characters, chests, races

namespace Enums {

// ---- eIsland: the islands (also the leagues and the bosses) ----
enum class eIsland : int {
    // Zero is RUKO, not NONE, so a field that starts at zero already names an island; "no island"
    // has to be set as -1. Values 5 to 15 are spare.
    NONE = -1, RUKO = 0, SELVA = 1, BORUN = 2, PIMLO = 3, TAVI = 4, COUNT = 5, SAVE_DATA_COUNT = 16,
};

// ---- eCharacter: the riders; characters 0-4 live on islands 0-4 ----
enum class eCharacter : int {
    // These five values equal those of eIsland, which lets a rider and the home island be
    // converted by a cast.
    NONE = -1, RUKO = 0, SELVA = 1, BORUN = 2, PIMLO = 3, TAVI = 4,
    // The cast to an island stops working here: BORUN_KUNG_FU is 5, which as an eIsland is COUNT,
    // and TAVI_IRON is 7, which is no named island.
    BORUN_KUNG_FU = 5, SELVA_PRINCESS = 6, TAVI_IRON = 7, COUNT = 8, SAVE_DATA_COUNT = 16,
};

// ---- eCharacterAbilities: what a rider brings to a race ----
enum class eCharacterAbilities : int { NONE = 0, BLACK_BELT = 1, GOLD_CROWN = 2, ROCKET_BOOTS = 3 };

// ---- eCutomisationLevel: customisation levels owned and equipped ----
enum class eCutomisationLevel : int {
    // Levels count from 1 in the names and from 0 in the values, so LEVEL_4 is 3. No member stands
    // for "no level": zero is already LEVEL_1.
    LEVEL_1 = 0, LEVEL_2 = 1, LEVEL_3 = 2, LEVEL_4 = 3, COUNT = 4,
};

// ---- eIslandUpgrade: house and props levels of an island ----
enum class eIslandUpgrade : int {
    // As with the levels above, the value is one less than the number in the name. COUNT is the 5
    // upgrades in use, while the size of 24 leaves values 5 to 23 spare.
    UPGRADE_1 = 0, UPGRADE_2 = 1, UPGRADE_3 = 2, UPGRADE_4 = 3, UPGRADE_5 = 4, COUNT = 5, SAVE_DATA_COUNT = 24,
};

// ---- eChestSlot: the chest slots of the player record ----
enum class eChestSlot : int {
    // NOT_AVAILABLE is -1 and must be ruled out before indexing. Slots of one kind are neighbours,
    // such as SLOT_1 to SLOT_3 at 1 to 3, so a slot can be reached by adding to the first.
    NOT_AVAILABLE = -1, SLOT_MAIN = 0, SLOT_1 = 1, SLOT_2 = 2, SLOT_3 = 3, SLOT_FREE_1 = 4, SLOT_FREE_2 = 5,
    SLOT_RACE_1 = 6, SLOT_RACE_2 = 7, SLOT_SHOP = 8, SLOT_LEADERBOARD = 9, SLOT_DAILY_PLAY = 10, SLOT_PACK = 11,
    SLOT_COUPON = 12, SLOT_STARTER_PACK = 13, SLOT_NATIONALDAY_CHEST_PACK = 14, SLOT_CHRISTMAS = 15,
    // There is no COUNT: the last named slot is 18, and 19 to 31 lie inside the size without a
    // name.
    SLOT_NEWYEARBORUN = 16, SLOT_NEWYEARJETSKI = 17, SLOT_LOGIN_SUMMER_GIFT = 18, SAVE_DATA_COUNT = 32,
};

// ---- eChestType: chest kinds; NOT_SET marks an empty slot ----
enum class eChestType : int {
    // Zero is the empty slot, so zero-filled chest data reads as holding no chests. These numbers
    // are unrelated to the slots' and timers': FREE is 6 here, SLOT_FREE_1 is 4 and the FREE timer
    // is 1, so none may be cast to another.
    NOT_SET = 0, WOODEN = 1, BRONZE = 2, SILVER = 3, GOLD = 4, PLATINUM = 5, FREE = 6, RACE = 7, FTUE = 8,
    DAILY_PLAY = 9, JETSKI_PACK = 10, COUPON = 11, STARTER_PACK = 12, GIFT = 13, SCHOOLOPEN = 14,
    CHRISTMAS_A = 15, CHRISTMAS_B = 16, CHRISTMAS_C = 17, CHRISTMAS_D = 18, NEWYEARBORUN = 19,
    NEWYEARJETSKI = 20, SHOPVIDEOAD = 21, LOGIN_SUMMER_GIFT = 22, COUNT = 23,
};

// ---- eChestTimer: the three chest timers ----
enum class eChestTimer : int { MAIN = 0, FREE = 1, RACE = 2, COUNT = 3 };

// ---- eRaceTypes: NORMAL and the six special race types ----
enum class eRaceTypes : int {
    // NORMAL is -1 and so has no place in an array indexed by race type. COUNT covers the special
    // races alone: 6, although the enumeration names 7 kinds of race.
    NORMAL = -1, GIANT = 0, SMALL = 1, SUPER_SPEED = 2, MARATHON_MODE = 3, SURVIVAL_RACE = 4,
    HARDCORE_MODE = 5, COUNT = 6, SAVE_DATA_COUNT = 32,
};

// ---- eRaceResult: the result of one race, as kept in the player record ----
enum class eRaceResult : int { UNDEFINED = -1, CRASHED = 0, FIRST = 1, SECOND = 2, THIRD = 3 };

// ---- eFTUETypes: first-time tutorial steps; the value is the bit in the tutorial mask ----
enum class eFTUETypes : int {
    // As bits, BUILD is 1 << 2 = 4, and all 14 steps together are (1 << 14) - 1 = 16,383. Changing
    // a step's value would move its bit, and a mask already saved would then mark a different step
    // as complete.
    AGEGATE = 0, RACING_INTRODUCTION = 1, BUILD = 2, COMPETITIVE_RACING_01 = 3, CHEST = 4, CHEST_PROMPT = 5,
    UPGRADE_JETSKI = 6, COMPETITIVE_RACING_02 = 7, WIN_NEW_JETSKI = 8, SELECT_NEW_JETSKI = 9, NAME_ENTRY = 10,
    SPEED_START = 11, CHARACTER_CTA = 12, INFINITE_MODE_INTRODUCTION = 13, COUNT = 14,
};

// ---- eAIPlayers: the racer slots; NOT_SET is the human, AI_3 the human on autopilot ----
enum class eAIPlayers : int { NOT_SET = -1, AI_1 = 0, AI_2 = 1, AI_3 = 2, COUNT = 3 };

}  // namespace Enums

template <>
struct engine::EnumNames<Enums::eIsland> {
    using E = Enums::eIsland;
    // NONE stands first with the value -1, so RUKO, value 0, is in row 1: an island's value can't
    // serve as its row number.
    static constexpr EnumEntry<E> entries[] = {
        {E::NONE, "NONE"}, {E::RUKO, "RUKO"}, {E::SELVA, "SELVA"}, {E::BORUN, "BORUN"}, {E::PIMLO, "PIMLO"},
        {E::TAVI, "TAVI"}, {E::COUNT, "COUNT"}, {E::SAVE_DATA_COUNT, "SAVE_DATA_COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eCharacter> {
    using E = Enums::eCharacter;
    static constexpr EnumEntry<E> entries[] = {
        {E::NONE, "NONE"}, {E::RUKO, "RUKO"}, {E::SELVA, "SELVA"}, {E::BORUN, "BORUN"}, {E::PIMLO, "PIMLO"},
        {E::TAVI, "TAVI"}, {E::BORUN_KUNG_FU, "BORUN_KUNG_FU"}, {E::SELVA_PRINCESS, "SELVA_PRINCESS"},
        {E::TAVI_IRON, "TAVI_IRON"}, {E::COUNT, "COUNT"}, {E::SAVE_DATA_COUNT, "SAVE_DATA_COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eCutomisationLevel> {
    using E = Enums::eCutomisationLevel;
    static constexpr EnumEntry<E> entries[] = {
        {E::LEVEL_1, "LEVEL_1"}, {E::LEVEL_2, "LEVEL_2"}, {E::LEVEL_3, "LEVEL_3"}, {E::LEVEL_4, "LEVEL_4"},
        {E::COUNT, "COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eIslandUpgrade> {
    using E = Enums::eIslandUpgrade;
    static constexpr EnumEntry<E> entries[] = {
        {E::UPGRADE_1, "UPGRADE_1"}, {E::UPGRADE_2, "UPGRADE_2"}, {E::UPGRADE_3, "UPGRADE_3"},
        {E::UPGRADE_4, "UPGRADE_4"}, {E::UPGRADE_5, "UPGRADE_5"}, {E::COUNT, "COUNT"},
        {E::SAVE_DATA_COUNT, "SAVE_DATA_COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eChestSlot> {
    using E = Enums::eChestSlot;
    // The rows jump from 18 to 32 at the end, so a slot from 19 to 31 has no name to be found
    // here.
    static constexpr EnumEntry<E> entries[] = {
        {E::NOT_AVAILABLE, "NOT_AVAILABLE"}, {E::SLOT_MAIN, "SLOT_MAIN"}, {E::SLOT_1, "SLOT_1"},
        {E::SLOT_2, "SLOT_2"}, {E::SLOT_3, "SLOT_3"}, {E::SLOT_FREE_1, "SLOT_FREE_1"},
        {E::SLOT_FREE_2, "SLOT_FREE_2"}, {E::SLOT_RACE_1, "SLOT_RACE_1"}, {E::SLOT_RACE_2, "SLOT_RACE_2"},
        {E::SLOT_SHOP, "SLOT_SHOP"}, {E::SLOT_LEADERBOARD, "SLOT_LEADERBOARD"},
        {E::SLOT_DAILY_PLAY, "SLOT_DAILY_PLAY"}, {E::SLOT_PACK, "SLOT_PACK"}, {E::SLOT_COUPON, "SLOT_COUPON"},
        {E::SLOT_STARTER_PACK, "SLOT_STARTER_PACK"},
        {E::SLOT_NATIONALDAY_CHEST_PACK, "SLOT_NATIONALDAY_CHEST_PACK"}, {E::SLOT_CHRISTMAS, "SLOT_CHRISTMAS"},
        {E::SLOT_NEWYEARBORUN, "SLOT_NEWYEARBORUN"}, {E::SLOT_NEWYEARJETSKI, "SLOT_NEWYEARJETSKI"},
        {E::SLOT_LOGIN_SUMMER_GIFT, "SLOT_LOGIN_SUMMER_GIFT"}, {E::SAVE_DATA_COUNT, "SAVE_DATA_COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eChestType> {
    using E = Enums::eChestType;
    static constexpr EnumEntry<E> entries[] = {
        {E::NOT_SET, "NOT_SET"}, {E::WOODEN, "WOODEN"}, {E::BRONZE, "BRONZE"}, {E::SILVER, "SILVER"},
        {E::GOLD, "GOLD"}, {E::PLATINUM, "PLATINUM"}, {E::FREE, "FREE"}, {E::RACE, "RACE"}, {E::FTUE, "FTUE"},
        {E::DAILY_PLAY, "DAILY_PLAY"}, {E::JETSKI_PACK, "JETSKI_PACK"}, {E::COUPON, "COUPON"},
        {E::STARTER_PACK, "STARTER_PACK"}, {E::GIFT, "GIFT"}, {E::SCHOOLOPEN, "SCHOOLOPEN"},
        {E::CHRISTMAS_A, "CHRISTMAS_A"}, {E::CHRISTMAS_B, "CHRISTMAS_B"}, {E::CHRISTMAS_C, "CHRISTMAS_C"},
        {E::CHRISTMAS_D, "CHRISTMAS_D"}, {E::NEWYEARBORUN, "NEWYEARBORUN"},
        {E::NEWYEARJETSKI, "NEWYEARJETSKI"}, {E::SHOPVIDEOAD, "SHOPVIDEOAD"},
        {E::LOGIN_SUMMER_GIFT, "LOGIN_SUMMER_GIFT"}, {E::COUNT, "COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eChestTimer> {
    using E = Enums::eChestTimer;
    static constexpr EnumEntry<E> entries[] = {
        {E::MAIN, "MAIN"}, {E::FREE, "FREE"}, {E::RACE, "RACE"}, {E::COUNT, "COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eRaceTypes> {
    using E = Enums::eRaceTypes;
    static constexpr EnumEntry<E> entries[] = {
        {E::NORMAL, "NORMAL"}, {E::GIANT, "GIANT"}, {E::SMALL, "SMALL"}, {E::SUPER_SPEED, "SUPER_SPEED"},
        {E::MARATHON_MODE, "MARATHON_MODE"}, {E::SURVIVAL_RACE, "SURVIVAL_RACE"},
        {E::HARDCORE_MODE, "HARDCORE_MODE"}, {E::COUNT, "COUNT"}, {E::SAVE_DATA_COUNT, "SAVE_DATA_COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eRaceResult> {
    using E = Enums::eRaceResult;
    // A place equals its number, FIRST being 1 and THIRD 3, but UNDEFINED and CRASHED sort below
    // FIRST. Code that treats a smaller value as a better result has to rule out those two first.
    static constexpr EnumEntry<E> entries[] = {
        {E::UNDEFINED, "UNDEFINED"}, {E::CRASHED, "CRASHED"}, {E::FIRST, "FIRST"}, {E::SECOND, "SECOND"},
        {E::THIRD, "THIRD"},
    };
};

template <>
struct engine::EnumNames<Enums::eFTUETypes> {
    using E = Enums::eFTUETypes;
    static constexpr EnumEntry<E> entries[] = {
        {E::AGEGATE, "AGEGATE"}, {E::RACING_INTRODUCTION, "RACING_INTRODUCTION"}, {E::BUILD, "BUILD"},
        {E::COMPETITIVE_RACING_01, "COMPETITIVE_RACING_01"}, {E::CHEST, "CHEST"},
        {E::CHEST_PROMPT, "CHEST_PROMPT"}, {E::UPGRADE_JETSKI, "UPGRADE_JETSKI"},
        {E::COMPETITIVE_RACING_02, "COMPETITIVE_RACING_02"}, {E::WIN_NEW_JETSKI, "WIN_NEW_JETSKI"},
        {E::SELECT_NEW_JETSKI, "SELECT_NEW_JETSKI"}, {E::NAME_ENTRY, "NAME_ENTRY"},
        {E::SPEED_START, "SPEED_START"}, {E::CHARACTER_CTA, "CHARACTER_CTA"},
        {E::INFINITE_MODE_INTRODUCTION, "INFINITE_MODE_INTRODUCTION"}, {E::COUNT, "COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eAIPlayers> {
    using E = Enums::eAIPlayers;
    // AI_3 is listed with the rivals, although it is the human on autopilot; a test for the human
    // by NOT_SET alone would miss it.
    static constexpr EnumEntry<E> entries[] = {
        {E::NOT_SET, "NOT_SET"}, {E::AI_1, "AI_1"}, {E::AI_2, "AI_2"}, {E::AI_3, "AI_3"}, {E::COUNT, "COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eCharacterAbilities> {
    using E = Enums::eCharacterAbilities;
    static constexpr EnumEntry<E> entries[] = {
        {E::NONE, "NONE"}, {E::BLACK_BELT, "BLACK_BELT"}, {E::GOLD_CROWN, "GOLD_CROWN"}, {E::ROCKET_BOOTS, "ROCKET_BOOTS"},
    };
};

// ---------------------------------------------------------------- the race

namespace Enums {

// ---- eRaceObjective: the objectives a race may carry (every race runs with NOT_SET) ----
enum class eRaceObjective : int {
    // Zero means no objective, so a zero-initialised race carries none.
    NOT_SET = 0, LUGGAGE_LIFTERS = 1, FRUIT_PUNCH = 2, RUBBER_RAMPAGE = 3, AIR_TIME = 4, TIME_TRIAL = 5,
    // From BEAT_SELVA on, the value is the rival's eIsland value plus 9: 10 for SELVA at 1, 13 for
    // TAVI at 4. RUKO has no such objective.
    STUNT_CONTEST = 6, SPEED_DEMONS = 7, NO_COLLISIONS = 8, COMPENSATION_RACE = 9, BEAT_SELVA = 10,
    BEAT_BORUN = 11, BEAT_PIMLO = 12, BEAT_TAVI = 13, COUNT = 14, SAVE_DATA_COUNT = 20,
};

// Equality and hash of an objective, for the race manager's objective tables.
struct sRaceObjectiveComparer {
    // The two overloads let one type serve as both the hash and the equality argument of an
    // unordered container. They have to agree: equal objectives must give equal hashes, which
    // holds because both work on the same value.
    bool operator()(eRaceObjective a, eRaceObjective b) const { return a == b; }
    // Each objective hashes to its own number, BEAT_TAVI to 13, so no two objectives share a hash.
    std::size_t operator()(eRaceObjective a) const { return static_cast<std::size_t>(a); }
};

// ---- eSpeedStartStates: the start window the countdown has open ----
enum class eSpeedStartStates : int { NOT_REGISTERING_INPUT = 0, EARLY_BURNOUT = 1, GOOD = 2, GREAT = 3, TOO_LATE = 4 };

// ---- eStuntSwipeDirections: the direction of a stunt swipe ----
enum class eStuntSwipeDirections : int { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

// ---- eJetskiScale, eJetskiDiveState, eJetskiCorkscrewState: a racer's size and ramp states ----
enum class eJetskiScale : int { SMALL = 0, NORMAL = 1, GIANT = 2 };
// INACTIVE is 0 in both ramp enumerations, so a zeroed racer is in neither. RAMP is 1 in both, but
// the later values differ in meaning: 2 is DIVING here and AIR in the next.
enum class eJetskiDiveState : int { INACTIVE = 0, RAMP = 1, DIVING = 2, SURFACING = 3 };
enum class eJetskiCorkscrewState : int { INACTIVE = 0, RAMP = 1, AIR = 2 };

// ---- ePowerups: the power-ups a racer carries, as bit flags ----
enum class ePowerups : int { NONE = 0, SUBMARINE = 1, GLIDER = 2, MAGNET = 4, DOUBLE_COINS = 8 };
// An enum class has no | or & of its own, so flags are combined as ints: Bits(SUBMARINE) |
// Bits(MAGNET) is 1 | 4 = 5, and 5 & Bits(GLIDER) is 0. A new power-up needs the next free power
// of two, 16.
constexpr int Bits(ePowerups p) { return static_cast<int>(p); }

}  // namespace Enums

template <>
struct engine::EnumNames<Enums::eRaceObjective> {
    using E = Enums::eRaceObjective;
    static constexpr EnumEntry<E> entries[] = {
        {E::NOT_SET, "NOT_SET"}, {E::LUGGAGE_LIFTERS, "LUGGAGE_LIFTERS"}, {E::FRUIT_PUNCH, "FRUIT_PUNCH"},
        {E::RUBBER_RAMPAGE, "RUBBER_RAMPAGE"}, {E::AIR_TIME, "AIR_TIME"}, {E::TIME_TRIAL, "TIME_TRIAL"},
        {E::STUNT_CONTEST, "STUNT_CONTEST"}, {E::SPEED_DEMONS, "SPEED_DEMONS"}, {E::NO_COLLISIONS, "NO_COLLISIONS"},
        {E::COMPENSATION_RACE, "COMPENSATION_RACE"}, {E::BEAT_SELVA, "BEAT_SELVA"}, {E::BEAT_BORUN, "BEAT_BORUN"},
        {E::BEAT_PIMLO, "BEAT_PIMLO"}, {E::BEAT_TAVI, "BEAT_TAVI"}, {E::COUNT, "COUNT"},
        {E::SAVE_DATA_COUNT, "SAVE_DATA_COUNT"},
    };
};

template <>
struct engine::EnumNames<Enums::eSpeedStartStates> {
    using E = Enums::eSpeedStartStates;
    // The values don't rank the starts: TOO_LATE, 4, is above GREAT, 3, so a test for at least
    // GOOD would let a late start through.
    static constexpr EnumEntry<E> entries[] = {
        {E::NOT_REGISTERING_INPUT, "NOT_REGISTERING_INPUT"}, {E::EARLY_BURNOUT, "EARLY_BURNOUT"}, {E::GOOD, "GOOD"},
        {E::GREAT, "GREAT"}, {E::TOO_LATE, "TOO_LATE"},
    };
};

template <>
struct engine::EnumNames<Enums::eStuntSwipeDirections> {
    using E = Enums::eStuntSwipeDirections;
    static constexpr EnumEntry<E> entries[] = {{E::UP, "UP"}, {E::DOWN, "DOWN"}, {E::LEFT, "LEFT"}, {E::RIGHT, "RIGHT"}};
};

template <>
struct engine::EnumNames<Enums::eJetskiScale> {
    using E = Enums::eJetskiScale;
    // SMALL is 0, so a scale that is merely zero-initialised is SMALL; the usual size has to be
    // set as NORMAL, 1.
    static constexpr EnumEntry<E> entries[] = {{E::SMALL, "SMALL"}, {E::NORMAL, "NORMAL"}, {E::GIANT, "GIANT"}};
};

// ---------------------------------------------------------------- character animation picks

namespace Enums {

// ---- eDeathAnimationType: the kinds of obstacle a death animation fits, as bit flags ----
enum class eDeathAnimationType : int { GENERAL = 1, FLAT = 2, ROUND = 4, MOVING = 8, ISLAND = 16 };
// ---- eDeathAnimationSide: the side of the obstacle a death animation is for ----
enum class eDeathAnimationSide : int { EITHER = 0, RIGHT = 1, LEFT = 2 };

}  // namespace Enums

template <>
struct engine::EnumNames<Enums::eDeathAnimationType> {
    using E = Enums::eDeathAnimationType;
    // The rows name single flags. A combination such as FLAT | MOVING, 2 | 8 = 10, matches no row
    // and has to be taken apart bit by bit before it can be named.
    static constexpr EnumEntry<E> entries[] = {
        {E::GENERAL, "GENERAL"}, {E::FLAT, "FLAT"}, {E::ROUND, "ROUND"}, {E::MOVING, "MOVING"}, {E::ISLAND, "ISLAND"},
    };
};

template <>
struct engine::EnumNames<Enums::eDeathAnimationSide> {
    using E = Enums::eDeathAnimationSide;
    // Unlike the types above, the sides are plain values and not flags: RIGHT | LEFT would be 3,
    // which is no member. Both sides are written as EITHER, 0, which is also the zero-initialised
    // value.
    static constexpr EnumEntry<E> entries[] = {{E::EITHER, "EITHER"}, {E::RIGHT, "RIGHT"}, {E::LEFT, "LEFT"}};
};
