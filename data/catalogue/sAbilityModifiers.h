/*
 * Holds the ability values as plain named members and also offers them as a table of member
 * pointers. Race code can name a value directly, while reading, validation and remote updates go
 * through Members() and need no list of their own. A new value needs a member here, an entry in
 * the table and a higher COUNT.
 */
#pragma once
// The 36 numeric values of the jetski abilities (cJetskiData::sAbilityModifiers), read by every
// racer when it resolves its jetski's ability.
#include <array>
#include <cstddef>

#include "data/cContentReader.h"
#include "data/catalogue/sAbilityModifier.h"

struct sAbilityModifiers {
    // Size of the table returned by Members(); it must equal the number of modifiers declared
    // below.
    static constexpr std::size_t COUNT = 36;

    sAbilityModifier m_Dragster_Acceleration;
    sAbilityModifier m_Dragster_MaxSteeringSpeedLoss;
    sAbilityModifier m_Petals_DurationIncrease;
    // Validate keeps both of its values within 0 to 0.95.
    sAbilityModifier m_Balloon_Multiplier;
    sAbilityModifier m_MelonLover_SpeedBoost;
    sAbilityModifier m_MelonLover_Coins;
    sAbilityModifier m_SuitcaseLover_SpeedBoost;
    sAbilityModifier m_SuitcaseLover_Coins;
    sAbilityModifier m_InflatableLover_SpeedBoost;
    sAbilityModifier m_InflatableLover_Coins;
    sAbilityModifier m_RainbowPower_Acceleration;
    sAbilityModifier m_Scavenger_Coins;
    sAbilityModifier m_Frictionless_Multiplier;
    sAbilityModifier m_Thief_CoinsPerSecond;
    sAbilityModifier m_Thief_Range;
    sAbilityModifier m_Predator_Acceleration;
    sAbilityModifier m_Predator_Range;
    sAbilityModifier m_BoosterRockets_DurationIncrease;
    sAbilityModifier m_Slither_SteeringSpeedLossMultiplier;
    sAbilityModifier m_Slither_SpeedLossOnStraights;
    sAbilityModifier m_Slither_SameDirectionFadeoff_From;
    sAbilityModifier m_Slither_SameDirectionFadeoff_To;
    // Validate keeps both values of this one and the next within -1 to 4.
    sAbilityModifier m_Dragon_GliderWeightingMultiplier;
    sAbilityModifier m_Fish_SubmarineWeightingMultiplier;
    sAbilityModifier m_Padded_InvincibilityDuration;
    sAbilityModifier m_Pirate_SecondsPerCoin;
    sAbilityModifier m_Piggy_MaxSpeedIncreasePerCoin;
    sAbilityModifier m_Pinata_MinCoinsPerCollision;
    sAbilityModifier m_Pinata_MaxCoinsPerCollision;
    sAbilityModifier m_Dodgem_SpeedBoost;
    sAbilityModifier m_Biplane_TimeToActivate;
    sAbilityModifier m_Biplane_Duration;
    sAbilityModifier m_Biplane_Boost;
    sAbilityModifier m_RadialAttack_SpeedLoss;
    sAbilityModifier m_Jouster_SpeedLoss;
    sAbilityModifier m_Jouster_IgnoreTime;

    // One table row: the content field name, also used to place validation failures, and the
    // member it stands for. Apply the pointer to an instance, as in `modifiers.*m.value`.
    struct Member {
        const char* field;
        sAbilityModifier sAbilityModifiers::*value;
    };
    // Every modifier in declared order (remote updates walk them in this order).
    static const std::array<Member, COUNT>& Members();

    // Names present and unique, values finite.
    void Validate(cContentReader& reader) const;

    // Compares member by member, row names included, and floats exactly; the same numbers under
    // another m_Name count as different.
    bool operator==(const sAbilityModifiers&) const = default;
};

template <>
struct cContentField<sAbilityModifiers> {
    static void Read(cContentReader& reader, const nlohmann::json& j, sAbilityModifiers& out);
};
