/*
 * Reads and checks the set of ability values through one table that pairs each content field name
 * with a pointer to its member. Read walks the table to fill a struct, and Validate walks the same
 * table to check row names before applying the limits particular to single values. A modifier in
 * the table therefore takes part in both, with no further line needed in either.
 */
#include "data/catalogue/sAbilityModifiers.h"

#include <set>
#include <string>

// Makes both halves of an entry from one token, so the field name and the member it points to
// cannot differ. It also means that renaming a member renames the field Read asks for in the
// content.
#define JETRACE_MODIFIER(name) sAbilityModifiers::Member{#name, &sAbilityModifiers::name}

// Builds the table on the first call and hands out the same array afterwards, so callers may keep
// the reference.
const std::array<sAbilityModifiers::Member, sAbilityModifiers::COUNT>& sAbilityModifiers::Members() {
    // An entry too many does not compile, but one too few does: the array is then filled up with
    // null names and null member pointers, which Read and Validate would go on to use. Change
    // COUNT, the member and this list together.
    static const std::array<Member, COUNT> members = {
        JETRACE_MODIFIER(m_Dragster_Acceleration),
        JETRACE_MODIFIER(m_Dragster_MaxSteeringSpeedLoss),
        JETRACE_MODIFIER(m_Petals_DurationIncrease),
        JETRACE_MODIFIER(m_Balloon_Multiplier),
        JETRACE_MODIFIER(m_MelonLover_SpeedBoost),
        JETRACE_MODIFIER(m_MelonLover_Coins),
        JETRACE_MODIFIER(m_SuitcaseLover_SpeedBoost),
        JETRACE_MODIFIER(m_SuitcaseLover_Coins),
        JETRACE_MODIFIER(m_InflatableLover_SpeedBoost),
        JETRACE_MODIFIER(m_InflatableLover_Coins),
        JETRACE_MODIFIER(m_RainbowPower_Acceleration),
        JETRACE_MODIFIER(m_Scavenger_Coins),
        JETRACE_MODIFIER(m_Frictionless_Multiplier),
        JETRACE_MODIFIER(m_Thief_CoinsPerSecond),
        JETRACE_MODIFIER(m_Thief_Range),
        JETRACE_MODIFIER(m_Predator_Acceleration),
        JETRACE_MODIFIER(m_Predator_Range),
        JETRACE_MODIFIER(m_BoosterRockets_DurationIncrease),
        JETRACE_MODIFIER(m_Slither_SteeringSpeedLossMultiplier),
        JETRACE_MODIFIER(m_Slither_SpeedLossOnStraights),
        JETRACE_MODIFIER(m_Slither_SameDirectionFadeoff_From),
        JETRACE_MODIFIER(m_Slither_SameDirectionFadeoff_To),
        JETRACE_MODIFIER(m_Dragon_GliderWeightingMultiplier),
        JETRACE_MODIFIER(m_Fish_SubmarineWeightingMultiplier),
        JETRACE_MODIFIER(m_Padded_InvincibilityDuration),
        JETRACE_MODIFIER(m_Pirate_SecondsPerCoin),
        JETRACE_MODIFIER(m_Piggy_MaxSpeedIncreasePerCoin),
        JETRACE_MODIFIER(m_Pinata_MinCoinsPerCollision),
        JETRACE_MODIFIER(m_Pinata_MaxCoinsPerCollision),
        JETRACE_MODIFIER(m_Dodgem_SpeedBoost),
        JETRACE_MODIFIER(m_Biplane_TimeToActivate),
        JETRACE_MODIFIER(m_Biplane_Duration),
        JETRACE_MODIFIER(m_Biplane_Boost),
        JETRACE_MODIFIER(m_RadialAttack_SpeedLoss),
        JETRACE_MODIFIER(m_Jouster_SpeedLoss),
        JETRACE_MODIFIER(m_Jouster_IgnoreTime),
    };
    return members;
}

#undef JETRACE_MODIFIER

void cContentField<sAbilityModifiers>::Read(cContentReader& reader, const nlohmann::json& j, sAbilityModifiers& out) {
    cContentObject o(reader, j);
    // Each entry's member pointer is applied to `out`, so the values are read straight into the
    // caller's struct.
    for (const auto& m : sAbilityModifiers::Members()) o.Field(m.field, out.*m.value);
    o.Finish();
}

void sAbilityModifiers::Validate(cContentReader& reader) const {
    // Row names seen so far. Empty names never enter it, so two empty ones are reported as empty
    // and not as duplicates.
    std::set<std::string> names;
    for (const auto& m : Members()) {
        const sAbilityModifier& value = this->*m.value;
        cContentReader::Scope scope(reader, m.field);
        if (value.m_Name.empty()) {
            cContentReader::Scope name(reader, "m_Name");
            reader.Fail("must not be empty (it is the key of the remote abilities table)");
        } else if (!names.insert(value.m_Name).second) {
            // insert refused the name, so an earlier modifier in table order has it; the failure
            // lands on the later one.
            cContentReader::Scope name(reader, "m_Name");
            reader.Fail("'" + value.m_Name + "' is used by another modifier");
        }
    }
    // Values whose misuse breaks a race rather than tuning it.
    auto range = [&](const char* field, const sAbilityModifier& v, float lo, float hi) {
        // Both values must fit, as either can be the one a racer gets, and the bounds themselves
        // are allowed. A modifier of 1 with a default of 0 fails [0, 0.95]. The return keeps it to
        // one failure per field even if both values are out.
        for (float x : {v.m_fModifier, v.m_fDefault})
            if (x < lo || x > hi) {
                cContentReader::Scope scope(reader, field);
                reader.Fail("values must lie in [" + cContentReader::Number(lo) + ", " + cContentReader::Number(hi) + "]");
                return;
            }
    };
    range("m_Balloon_Multiplier", m_Balloon_Multiplier, 0, 0.95f);  // 1 would cancel gravity
    range("m_Dragon_GliderWeightingMultiplier", m_Dragon_GliderWeightingMultiplier, -1, 4);  // of 4 draws
    range("m_Fish_SubmarineWeightingMultiplier", m_Fish_SubmarineWeightingMultiplier, -1, 4);
    // Compares the values for racers that have the ability. Equal values pass, so 3 and 3 is
    // accepted while 5 and 3 is reported.
    if (m_Pinata_MinCoinsPerCollision.m_fModifier > m_Pinata_MaxCoinsPerCollision.m_fModifier) {
        cContentReader::Scope scope(reader, "m_Pinata_MinCoinsPerCollision");
        reader.Fail("the minimum is above m_Pinata_MaxCoinsPerCollision");
    }
}
