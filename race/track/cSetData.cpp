/*
 * Turns the set library's JSON into sets and runs, then checks that the parts agree. The
 * cContentField specializations read the sets, their objects and their masks; Read then resolves
 * the set names of the runs to indexes, so m_Sets has to be filled first. Validate works on the
 * finished data and carries on after a failure, so one pass can report several. The tables kRuns
 * and kSplits pair field names in the file with members, and both steps walk them.
 */
#include "race/track/cSetData.h"

#include <set>

#include "engine/utilities/EnumNames.h"

namespace {

// A group: its number or its name ("COIN_GROUP_01").
void ReadGroup(cContentReader& reader, const nlohmann::json& j, int& out) {
    if (j.is_string()) {
        // COUNT has an entry in the name table and would parse like a group, so it is turned away
        // here. On failure out keeps its former value.
        if (auto group = engine::EnumParse<cSetData::eSetObjectGroups>(j.get<std::string>()); group && *group != cSetData::COUNT)
            out = *group;
        else
            reader.Fail("unknown group '" + j.get<std::string>() + "'");
        return;
    }
    cContentField<int>::Read(reader, j, out);
}

// A bit mask: a number, or a list of the names of its bits.
template <class E>
void ReadMask(cContentReader& reader, const nlohmann::json& j, int& out) {
    if (!j.is_array()) {
        cContentField<int>::Read(reader, j, out);
        return;
    }
    // Each name sets the bit of its value: COIN_GROUP_01 (1) and RAMP_GROUP_01 (6) give 2 + 64 =
    // 66. An empty list gives 0.
    int mask = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        cContentReader::Scope scope(reader, i);
        std::optional<E> bit = j[i].is_string() ? engine::EnumParse<E>(j[i].get<std::string>()) : std::nullopt;
        // The value becomes a shift count, so it must lie in 0..31. A bad entry is reported and
        // skipped, and the rest of the list is still read.
        if (!bit || static_cast<int>(*bit) < 0 || static_cast<int>(*bit) > 31) {
            reader.Fail("expected the name of a " + std::string(std::is_same_v<E, Enums::eIsland> ? "island" : "group"));
            continue;
        }
        mask |= 1 << static_cast<int>(*bit);
    }
    out = mask;
}

// The three wrappers exist because their targets are plain int members, which would otherwise pick
// the ordinary int reader. Each holds a reference, so the value lands straight in the member, and
// a wrapper must not outlive the object it refers to.
struct GroupField {
    int& value;
};
struct GroupMaskField {
    int& value;
};
struct IslandMaskField {
    int& value;
};

}  // namespace

template <>
struct cContentField<GroupField> {
    static void Read(cContentReader& r, const nlohmann::json& j, GroupField& f) { ReadGroup(r, j, f.value); }
};
template <>
struct cContentField<GroupMaskField> {
    static void Read(cContentReader& r, const nlohmann::json& j, GroupMaskField& f) {
        ReadMask<cSetData::eSetObjectGroups>(r, j, f.value);
    }
};
template <>
struct cContentField<IslandMaskField> {
    static void Read(cContentReader& r, const nlohmann::json& j, IslandMaskField& f) { ReadMask<Enums::eIsland>(r, j, f.value); }
};

template <>
struct cContentField<cSetData::cSetObject> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cSetData::cSetObject& out) {
        cContentObject o(reader, j);
        // The type is the one required field of an object; the false on the others makes them
        // optional.
        o.Field("m_Type", out.m_Type);
        o.Field("m_Position", out.m_Position, false);
        o.Field("m_Rotation", out.m_Rotation, false);
        o.Field("m_Scale", out.m_Scale, false);
        o.Field("m_MissChanceType", out.m_MissChanceType, false);
        // Wrapping the int selects ReadGroup, so the file may give the group as a name or a
        // number.
        GroupField group{out.m_nGroup};
        o.Field("m_nGroup", group, false);
        o.Field("m_nAdditionalInfo", out.m_nAdditionalInfo, false);
        o.Finish();
    }
};

template <>
struct cContentField<cSetData::cSet> {
    static void Read(cContentReader& reader, const nlohmann::json& j, cSetData::cSet& out) {
        cContentObject o(reader, j);
        o.Field("m_Name", out.m_Name);
        o.Field("m_ID", out.m_ID, false);
        o.Field("m_nDifficultyRating", out.m_nDifficultyRating, false);
        o.Field("m_nSetLength", out.m_nSetLength, false);
        o.Field("m_SetObjects", out.m_SetObjects, false);
        o.Field("m_bIncludeSetInGame", out.m_bIncludeSetInGame, false);
        o.Field("m_bIncludeSetInPools", out.m_bIncludeSetInPools, false);
        IslandMaskField islands{out.m_nExcludedIslands};
        o.Field("m_nExcludedIslands", islands, false);
        GroupMaskField groups{out.m_nGroupsContained};
        o.Field("m_nGroupsContained", groups, false);
        o.Finish();
    }
};

bool cSetData::cSet::ContainsObject(eObjectTypes type) const {
    for (const cSetObject& o : m_SetObjects)
        if (o.m_Type == type) return true;
    return false;
}

// The group must match exactly, so asking for 0 leaves out objects with a negative group, although
// those are always spawned too.
int cSetData::cSet::GroupCount(int group, eObjectTypes type) const {
    int count = 0;
    for (const cSetObject& o : m_SetObjects)
        if (o.m_nGroup == group && (type == eObjectTypes::SELECT || o.m_Type == type)) ++count;
    return count;
}

// The pointer leads into this object and must not outlive it. Null tells an island without a boss
// run apart from a run that is empty.
const std::vector<int>* cSetData::GetBossRaceRunIndexes(Enums::eIsland boss) const {
    switch (boss) {
        case Enums::eIsland::SELVA: return &m_SelvaBossRunIndexes;
        case Enums::eIsland::BORUN: return &m_BorunBossRunIndexes;
        case Enums::eIsland::PIMLO: return &m_PimloBossRunIndexes;
        case Enums::eIsland::TAVI: return &m_TaviBossRunIndexes;
        default: return nullptr;
    }
}

int cSetData::GetBossRaceSplitIndex(Enums::eIsland boss) const {
    switch (boss) {
        case Enums::eIsland::SELVA: return m_nSelvaBossRunSplitIndex;
        case Enums::eIsland::BORUN: return m_nBorunBossRunSplitIndex;
        case Enums::eIsland::PIMLO: return m_nPimloBossRunSplitIndex;
        case Enums::eIsland::TAVI: return m_nTaviBossRunSplitIndex;
        default: return 0;
    }
}

// A linear search in which the first match wins; Validate reports names that occur twice.
int cSetData::FindSetByName(const std::string& name) const {
    for (size_t i = 0; i < m_Sets.size(); ++i)
        if (m_Sets[i].m_Name == name) return static_cast<int>(i);
    return -1;
}

int cSetData::FindSetByID(const std::string& id) const {
    for (size_t i = 0; i < m_Sets.size(); ++i)
        if (m_Sets[i].m_ID == id) return static_cast<int>(i);
    return -1;
}

cSetData cSetData::Load(const std::string& path) { return LoadContentAsset(path, BuiltIn(), "set library"); }

const cSetData& cSetData::BuiltIn() { return BuiltInContentAsset<cSetData>(RESOURCE_PATH); }

namespace {

// The runs, in the order the file holds them.
struct RunField {
    const char* name;
    std::vector<int> cSetData::*run;
};
constexpr RunField kRuns[] = {
    {"m_TestRunIndexes", &cSetData::m_TestRunIndexes},
    {"m_SelvaBossRunIndexes", &cSetData::m_SelvaBossRunIndexes},
    {"m_PimloBossRunIndexes", &cSetData::m_PimloBossRunIndexes},
    {"m_BorunBossRunIndexes", &cSetData::m_BorunBossRunIndexes},
    {"m_TaviBossRunIndexes", &cSetData::m_TaviBossRunIndexes},
    {"m_FTUERunIndexes", &cSetData::m_FTUERunIndexes},
    {"m_FTUECompetitiveRun01Indexes", &cSetData::m_FTUECompetitiveRun01Indexes},
    {"m_FTUECompetitiveRun02Indexes", &cSetData::m_FTUECompetitiveRun02Indexes},
};

// Ties a split position to the run it divides, so Validate can check the position against that
// run's length.
struct SplitField {
    const char* name;
    int cSetData::*split;
    std::vector<int> cSetData::*run;
};
constexpr SplitField kSplits[] = {
    {"m_nSelvaBossRunSplitIndex", &cSetData::m_nSelvaBossRunSplitIndex, &cSetData::m_SelvaBossRunIndexes},
    {"m_nPimloBossRunSplitIndex", &cSetData::m_nPimloBossRunSplitIndex, &cSetData::m_PimloBossRunIndexes},
    {"m_nBorunBossRunSplitIndex", &cSetData::m_nBorunBossRunSplitIndex, &cSetData::m_BorunBossRunIndexes},
    {"m_nTaviBossRunSplitIndex", &cSetData::m_nTaviBossRunSplitIndex, &cSetData::m_TaviBossRunIndexes},
};

}  // namespace

void cSetData::Read(cContentReader& reader, const nlohmann::json& doc) {
    cContentObject o(reader, doc);
    o.Field("m_Sets", m_Sets);
    for (const RunField& run : kRuns) {
        std::vector<std::string> names;
        // The test run is the one run the file may leave out, and Validate does not require it to
        // have sets.
        o.Field(run.name, names, run.run != &cSetData::m_TestRunIndexes);
        cContentReader::Scope scope(reader, run.name);
        std::vector<int>& indices = this->*run.run;
        indices.clear();
        for (size_t i = 0; i < names.size(); ++i) {
            const int index = FindSetByName(names[i]);
            // An unknown name is reported and left out, so later indexes move up: if the second of
            // three names fails, two entries remain.
            if (index < 0) {
                cContentReader::Scope at(reader, i);
                reader.Fail("no set is named '" + names[i] + "'");
                continue;
            }
            indices.push_back(index);
        }
    }
    for (const SplitField& split : kSplits) o.Field(split.name, this->*split.split);
    o.Field("m_nFTUERunLoopingStartIndex", m_nFTUERunLoopingStartIndex);
    o.Field("m_nFTUERunLoopingLastIndex", m_nFTUERunLoopingLastIndex);
    o.Finish();
}

void cSetData::Validate(cContentReader& reader) const {
    using ObjectTypes::Value;
    bool start = false, finish = false;
    std::set<std::string> names, ids;
    for (size_t s = 0; s < m_Sets.size(); ++s) {
        const cSet& set = m_Sets[s];
        cContentReader::Scope sets(reader, "m_Sets");
        cContentReader::Scope at(reader, s);
        if (set.m_Name.empty()) reader.Fail("m_Name: a set needs a name");
        else if (!names.insert(set.m_Name).second) reader.Fail("m_Name: '" + set.m_Name + "' names two sets");
        // Sets may lack an id, so empty ones are not compared with each other.
        if (!set.m_ID.empty() && !ids.insert(set.m_ID).second) reader.Fail("m_ID: '" + set.m_ID + "' is the id of two sets");
        if (set.m_nDifficultyRating < MIN_RATING || set.m_nDifficultyRating > MAX_RATING)
            reader.Fail("m_nDifficultyRating: must lie in 1..5");
        reader.InRange("m_nSetLength", set.m_nSetLength, 1, cContentBounds::MAX_SET_LENGTH);
        // Bit(16) - 1 is 65535, the bits of groups 0 to 15, so a mask with bit 16 or higher set is
        // refused, and so is a negative number.
        if (set.m_nGroupsContained & ~(Bit(COUNT) - 1)) reader.Fail("m_nGroupsContained: holds bits past the last group");
        int used = 0;
        for (size_t i = 0; i < set.m_SetObjects.size(); ++i) {
            const cSetObject& obj = set.m_SetObjects[i];
            cContentReader::Scope objects(reader, "m_SetObjects");
            cContentReader::Scope index(reader, i);
            // Relies on the enum order: kinds with a value below FINISH_LINE_01 count as scenery
            // and are refused in a set.
            const bool scenery = Value(obj.m_Type) < Value(eObjectTypes::FINISH_LINE_01);
            if (!ObjectTypes::IsObject(obj.m_Type) || scenery) reader.Fail("m_Type: a set cannot hold " + engine::EnumToString(obj.m_Type));
            reader.InRange("m_Position", obj.m_Position, cContentBounds::MAX_SET_OFFSET);
            reader.InRange("m_Scale", obj.m_Scale, cContentBounds::MAX_SET_OFFSET);
            // Bit wraps at 32, so group 40 would be recorded as group 8 if it reached the mask;
            // the range test keeps it out. Groups of 0 or less are always spawned and need no bit.
            if (obj.m_nGroup >= COUNT) reader.Fail("m_nGroup: no group " + std::to_string(obj.m_nGroup));
            else if (obj.m_nGroup > 0) used |= Bit(obj.m_nGroup);
        }
        // The mask, not the objects, decides what coin, power-up and feature placement offer, so
        // the two must agree.
        for (int g = 1; g < COUNT; ++g) {
            // If the objects use only group 6 while the mask is 2, the set gets two failures: it
            // lacks RAMP_GROUP_01, and it has COIN_GROUP_01 without an object for it.
            const bool inMask = set.HasGroup(g), inObjects = (used & Bit(g)) != 0;
            const std::string group = engine::EnumToString(static_cast<eSetObjectGroups>(g));
            if (inObjects && !inMask) reader.Fail("m_nGroupsContained: lacks " + group + ", which objects of the set use");
            if (inMask && !inObjects) reader.Fail("m_nGroupsContained: has " + group + ", which no object of the set uses");
        }
        // A set with both lines counts as a finish set only, so it cannot also meet the need for a
        // start set.
        const bool hasFinish = set.ContainsObject(eObjectTypes::FINISH_LINE_01);
        finish |= hasFinish;
        start |= !hasFinish && set.ContainsObject(eObjectTypes::START_LINE_01);
    }
    if (!start) reader.Fail("m_Sets: no start-line set (a set with START_LINE_01)");
    if (!finish) reader.Fail("m_Sets: no finish set (a set with FINISH_LINE_01)");
    for (const RunField& run : kRuns) {
        if (run.run == &cSetData::m_TestRunIndexes) continue;
        if ((this->*run.run).empty()) {
            cContentReader::Scope scope(reader, run.name);
            reader.Fail("the run has no sets");
        }
    }
    for (const SplitField& split : kSplits) {
        const int position = this->*split.split;
        const int size = static_cast<int>((this->*split.run).size());
        cContentReader::Scope scope(reader, split.name);
        // At least one set must follow the split, so a run of 5 allows 0..3 and a run of 1 has no
        // valid split. An empty run was already reported above and is passed over.
        if (size > 0 && (position < 0 || position >= size - 1))
            reader.Fail("must name a position of the run before its last (0.." + std::to_string(size - 2) + ")");
    }
    const int ftue = static_cast<int>(m_FTUERunIndexes.size());
    // Start and last may be equal, for a loop of a single position. With 12 sets, 8 and 11 pass
    // while 8 and 12 fail, because positions end at 11.
    if (ftue > 0 && (m_nFTUERunLoopingStartIndex < 0 || m_nFTUERunLoopingStartIndex > m_nFTUERunLoopingLastIndex ||
                     m_nFTUERunLoopingLastIndex >= ftue)) {
        cContentReader::Scope scope(reader, "m_nFTUERunLoopingLastIndex");
        reader.Fail("the loop must lie inside the tutorial run, start before or at its last position");
    }
}
