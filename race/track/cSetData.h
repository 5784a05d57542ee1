#pragma once
// The set library: every authored set (a short arrangement of track objects with a length, a
// difficulty rating and the optional object groups it holds), and the fixed runs of sets that
// replace random generation: the boss race of islands 1 to 4 and the three tutorial races.
//
// A data asset: the authored copy is "Track/SetData" (assets/Track/SetData.json), read and checked
// by Load(); runs name their sets by name. A missing or invalid file is logged field by field and
// the game runs on the copy built into it. A set is referred to everywhere by its index in m_Sets.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "data/cContentReader.h"
#include "engine/utilities/Math.h"
#include "race/track/cSpawnableObject.h"
#include "race/track/eObjectTypes.h"

class cSetData {
public:
    static constexpr const char* RESOURCE_PATH = "Track/SetData";
    static constexpr int MIN_RATING = 1;
    static constexpr int MAX_RATING = 5;

    // The object groups of a set (m_nGroup of its objects, bits of m_nGroupsContained and of the
    // track entries' group filters).
    enum eSetObjectGroups : int {
        DEFAULT = 0, COIN_GROUP_01 = 1, COIN_GROUP_02 = 2, COIN_GROUP_03 = 3, COIN_GROUP_04 = 4,
        POWERUP_GROUP_01 = 5, RAMP_GROUP_01 = 6, FRUIT_GROUP_01 = 7, INFLATABLE_GROUP_01 = 8,
        LUGGAGE_GROUP_01 = 9, WATERSLIDE_GROUP_01 = 10, PINBALL_GROUP_01 = 11, TRAMPOLINE_GROUP_01 = 12,
        SLALOM_GROUP_01 = 13, SHRINK_GROW_GROUP_01 = 14, DIVE_RAMP_GROUP_01 = 15, COUNT = 16,
    };
    static constexpr int Bit(int group) { return 1 << (group % 32); }

    class cSetObject {
    public:
        eObjectTypes m_Type = eObjectTypes::BARREL_01;
        engine::Vector3 m_Position;                 // relative to the set's centre
        engine::Vector3 m_Rotation;                 // local Euler angles, degrees
        engine::Vector3 m_Scale{1, 1, 1};
        cSpawnableObject::eAINav m_MissChanceType = cSpawnableObject::eAINav::NONE;
        int m_nGroup = 0;                           // 0 or less: always spawned
        int m_nAdditionalInfo = 0;
    };

    class cSet {
    public:
        std::string m_Name;
        std::string m_ID;                           // feature introduction sets are named by it
        int m_nDifficultyRating = 1;
        int m_nSetLength = 12;
        std::vector<cSetObject> m_SetObjects;
        bool m_bIncludeSetInGame = true;            // false: not drawn at random (runs still use it)
        bool m_bIncludeSetInPools = true;           // false: kept out of the random bags
        int m_nExcludedIslands = 0;                 // bit i: not drawn on island i
        int m_nGroupsContained = 0;                 // bit g: has objects of group g (authored)

        bool ContainsObject(eObjectTypes type) const;
        // Objects whose m_nGroup is `group` and, unless `type` is SELECT, whose type is `type`.
        int GroupCount(int group, eObjectTypes type) const;
        bool HasGroup(int group) const { return (m_nGroupsContained & Bit(group)) != 0; }
    };

    std::vector<cSet> m_Sets;
    std::vector<int> m_TestRunIndexes;              // kept with the asset; not read by the game
    std::vector<int> m_SelvaBossRunIndexes;
    int m_nSelvaBossRunSplitIndex = 0;              // last position on the current island
    std::vector<int> m_PimloBossRunIndexes;
    int m_nPimloBossRunSplitIndex = 0;
    std::vector<int> m_BorunBossRunIndexes;
    int m_nBorunBossRunSplitIndex = 0;
    std::vector<int> m_TaviBossRunIndexes;
    int m_nTaviBossRunSplitIndex = 0;
    std::vector<int> m_FTUERunIndexes;
    int m_nFTUERunLoopingStartIndex = 0;
    int m_nFTUERunLoopingLastIndex = 0;
    std::vector<int> m_FTUECompetitiveRun01Indexes;
    std::vector<int> m_FTUECompetitiveRun02Indexes;

    // The boss run of SELVA, BORUN, PIMLO or TAVI; null for any other island.
    const std::vector<int>* GetBossRaceRunIndexes(Enums::eIsland boss) const;
    // The split position of that run; 0 for any other island.
    int GetBossRaceSplitIndex(Enums::eIsland boss) const;
    // The set at an index, or null outside the library.
    const cSet* GetSet(int index) const {
        return index >= 0 && index < static_cast<int>(m_Sets.size()) ? &m_Sets[static_cast<size_t>(index)] : nullptr;
    }
    // The index of the first set with that name (or id), -1 when none.
    int FindSetByName(const std::string& name) const;
    int FindSetByID(const std::string& id) const;

    // --- content ---
    static cSetData Load(const std::string& path = RESOURCE_PATH);
    static const cSetData& BuiltIn();
    void Read(cContentReader& reader, const nlohmann::json& doc);
    // What generation relies on and the file can get wrong: names, ratings, lengths, groups and
    // their masks, object kinds, a start and a finish set, runs inside the library with their
    // split and loop positions inside the runs.
    void Validate(cContentReader& reader) const;
};

template <>
struct engine::EnumNames<cSetData::eSetObjectGroups> {
    using E = cSetData::eSetObjectGroups;
    static constexpr EnumEntry<E> entries[] = {
        {E::DEFAULT, "DEFAULT"}, {E::COIN_GROUP_01, "COIN_GROUP_01"}, {E::COIN_GROUP_02, "COIN_GROUP_02"},
        {E::COIN_GROUP_03, "COIN_GROUP_03"}, {E::COIN_GROUP_04, "COIN_GROUP_04"},
        {E::POWERUP_GROUP_01, "POWERUP_GROUP_01"}, {E::RAMP_GROUP_01, "RAMP_GROUP_01"},
        {E::FRUIT_GROUP_01, "FRUIT_GROUP_01"}, {E::INFLATABLE_GROUP_01, "INFLATABLE_GROUP_01"},
        {E::LUGGAGE_GROUP_01, "LUGGAGE_GROUP_01"}, {E::WATERSLIDE_GROUP_01, "WATERSLIDE_GROUP_01"},
        {E::PINBALL_GROUP_01, "PINBALL_GROUP_01"}, {E::TRAMPOLINE_GROUP_01, "TRAMPOLINE_GROUP_01"},
        {E::SLALOM_GROUP_01, "SLALOM_GROUP_01"}, {E::SHRINK_GROW_GROUP_01, "SHRINK_GROW_GROUP_01"},
        {E::DIVE_RAMP_GROUP_01, "DIVE_RAMP_GROUP_01"}, {E::COUNT, "COUNT"},
    };
};
