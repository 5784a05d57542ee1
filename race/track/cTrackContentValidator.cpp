/*
 * Checks that the track data can supply a race on each island and returns the problems found as
 * text, with an empty list when there are none. One pass over the islands counts the usable sets
 * and notes the object kinds they need; the fixed tutorial and boss runs add theirs, and only then
 * are the templates looked up. The tuning table and the infinite-mode data are optional, and a
 * null pointer skips that part. A problem does not end the run, so one call gathers findings from
 * all parts.
 */
#include "race/track/cTrackContentValidator.h"

#include <set>

#include "core/Enums.h"
#include "data/cContentReader.h"
#include "data/tuning/cTweakablesManager.h"
#include "engine/objects/Resources.h"
#include "race/track/TestInfiniteData.h"
#include "race/track/cObjectPooling.h"
#include "race/track/cSetData.h"
#include "race/track/sTrackFeature.h"

namespace {

using Enums::eIsland;
constexpr int kIslands = static_cast<int>(eIsland::COUNT);

std::string IslandName(int island) { return engine::EnumToString(static_cast<eIsland>(island)); }

// Each bit of m_nExcludedIslands bars one island: a mask of 5, binary 101, bars islands 0 and 2
// and leaves 1 open.
bool Drawable(const cSetData::cSet& set, int island) {
    return set.m_bIncludeSetInGame && set.m_bIncludeSetInPools && (set.m_nExcludedIslands & (1 << island)) == 0;
}

bool HasFeature(const cSetData::cSet& set) {
    for (const sTrackFeature& feature : kTrackFeatures)
        if (set.HasGroup(feature.group)) return true;
    return false;
}

// The kinds that must have a template on an island, with the sets that need them.
class KindsNeeded {
public:
    // The island indexes the array unchecked, so it must lie in 0 to kIslands - 1. The set drops
    // repeats, so a missing template is reported once per island however many sets use it.
    void Add(int island, eObjectTypes type) { m_Kinds[island].insert(type); }
    void AddSet(int island, const cSetData::cSet& set) {
        for (const cSetData::cSetObject& obj : set.m_SetObjects) Add(island, obj.m_Type);
    }
    // The last index is inclusive but cut off at the end of the run, so passing run.size() means
    // "to the end", and an empty run adds nothing. Entries for which GetSet gives null are passed
    // over.
    void AddRun(const cSetData& sets, int island, const std::vector<int>& run, size_t first, size_t last) {
        for (size_t k = first; k <= last && k < run.size(); ++k)
            if (const cSetData::cSet* set = sets.GetSet(run[k])) AddSet(island, *set);
    }
    void Check(std::vector<std::string>& problems) const {
        for (int island = 0; island < kIslands; ++island)
            for (eObjectTypes type : m_Kinds[island]) {
                const std::string path = cObjectPooling::ResourcePath(static_cast<eIsland>(island), type);
                if (!engine::Resources::Exists(path))
                    problems.push_back("island " + IslandName(island) + " uses " + ObjectTypes::Name(type) +
                                       ", which has no template \"" + path + "\"");
            }
    }

private:
    std::set<eObjectTypes> m_Kinds[kIslands];
};

}  // namespace

std::vector<std::string> cTrackContentValidator::Validate(const cSetData& sets, const cTweakablesManager* tuning,
                                                          const TestInfiniteData* infinite) {
    std::vector<std::string> problems;
    KindsNeeded kinds;
    for (int island = 0; island < kIslands; ++island) {
        int start = 0, finish = 0;
        // Indexed by the rating itself, hence the extra element for MAX_RATING. The range test
        // below comes before the increment and keeps the index inside the array.
        int free[cSetData::MAX_RATING + 1] = {};
        for (const cSetData::cSet& set : sets.m_Sets) {
            if (!Drawable(set, island)) continue;
            kinds.AddSet(island, set);
            // A set is counted at most once, finish before start, so one holding both lines counts
            // only as a finish set. A set left out of all three counts has still had its kinds
            // added above.
            if (set.ContainsObject(eObjectTypes::FINISH_LINE_01)) ++finish;
            else if (set.ContainsObject(eObjectTypes::START_LINE_01)) ++start;
            else if (set.m_nDifficultyRating >= cSetData::MIN_RATING && set.m_nDifficultyRating <= cSetData::MAX_RATING &&
                     !HasFeature(set) && !set.ContainsObject(eObjectTypes::SPEEDBOAT_01))
                ++free[set.m_nDifficultyRating];
        }
        const std::string where = "island " + IslandName(island);
        if (start == 0) problems.push_back(where + " has no start-line set");
        if (finish == 0) problems.push_back(where + " has no finish set");
        for (int rating = cSetData::MIN_RATING; rating <= cSetData::MAX_RATING; ++rating)
            if (free[rating] < MIN_FREE_SETS_PER_RATING)
                problems.push_back(where + " has " + std::to_string(free[rating]) + " sets of rating " + std::to_string(rating) +
                                   " without features or a speedboat (at least " +
                                   std::to_string(MIN_FREE_SETS_PER_RATING) + " are needed)");
        // These kinds are required on each island whether or not a set holds them. The walk goes
        // by number, so a new enum value placed between the two ends becomes required too.
        for (int t = ObjectTypes::Value(eObjectTypes::ENVIRONMENT_TUNNEL_01); t <= ObjectTypes::Value(eObjectTypes::ENVIRONMENT_05); ++t)
            if (static_cast<eObjectTypes>(t) != eObjectTypes::ENVIRONMENT_TUNNEL_03) kinds.Add(island, static_cast<eObjectTypes>(t));
        if (island == static_cast<int>(eIsland::BORUN) || island == static_cast<int>(eIsland::PIMLO))
            kinds.Add(island, eObjectTypes::ENVIRONMENT_06);
    }
    // The tutorial races are run on the first island; a boss run lies on the island before the
    // boss's up to its split and on the boss's island after it.
    const int first = static_cast<int>(eIsland::RUKO);
    // Runs name their sets by index, so these kinds are needed even where Drawable would turn the
    // set down.
    kinds.AddRun(sets, first, sets.m_FTUERunIndexes, 0, sets.m_FTUERunIndexes.size());
    kinds.AddRun(sets, first, sets.m_FTUECompetitiveRun01Indexes, 0, sets.m_FTUECompetitiveRun01Indexes.size());
    kinds.AddRun(sets, first, sets.m_FTUECompetitiveRun02Indexes, 0, sets.m_FTUECompetitiveRun02Indexes.size());
    // The bosses are walked by enum value, and boss - 1 below must still be a valid island, so the
    // range cannot begin at 0.
    for (int boss = static_cast<int>(eIsland::SELVA); boss <= static_cast<int>(eIsland::TAVI); ++boss) {
        const std::vector<int>* run = sets.GetBossRaceRunIndexes(static_cast<eIsland>(boss));
        if (!run) continue;
        // A negative split becomes 0. With a split of 4 in a run of ten, entries 0 to 4 count for
        // the island before and 5 to 9 for the boss's own; with 0, only the first entry lies
        // before.
        const size_t split = static_cast<size_t>(std::max(0, sets.GetBossRaceSplitIndex(static_cast<eIsland>(boss))));
        kinds.AddRun(sets, boss - 1, *run, 0, split);
        kinds.AddRun(sets, boss, *run, split + 1, run->size());
    }
    // Has to follow the last Add, since a kind added later would not be looked up.
    kinds.Check(problems);

    if (tuning) {
        if (tuning->m_TrackDifficultyPatterns.empty()) problems.push_back("the tuning table has no difficulty patterns");
        for (size_t p = 0; p < tuning->m_TrackDifficultyPatterns.size(); ++p) {
            const auto& pattern = tuning->m_TrackDifficultyPatterns[p].m_Pattern;
            if (pattern.empty()) problems.push_back("difficulty pattern " + std::to_string(p) + " is empty");
            for (int rating : pattern)
                if (rating < cSetData::MIN_RATING || rating > cSetData::MAX_RATING) {
                    // The loop stops at the first rating out of range, so a pattern with several
                    // gives one message, naming the first.
                    problems.push_back("difficulty pattern " + std::to_string(p) + " has the rating " + std::to_string(rating));
                    break;
                }
        }
        for (const sTrackFeature& feature : kTrackFeatures) {
            // introId is a pointer to a member of the tuning table, which lets one loop read the
            // id belonging to each feature. An empty id leaves nothing to check.
            const std::string& id = tuning->*feature.introId;
            if (id.empty()) continue;
            const cSetData::cSet* set = sets.GetSet(sets.FindSetByID(id));
            const std::string group = engine::EnumToString(feature.group);
            // The null test comes first because the group test and its message both use the set.
            if (!set) problems.push_back("the introduction set id \"" + id + "\" names no set");
            else if (!set->HasGroup(feature.group))
                problems.push_back("the introduction set \"" + set->m_Name + "\" does not hold its feature " + group);
        }
    }
    if (infinite) {
        // A separate reader gathers this data's errors, which are then copied out with a prefix
        // that shows where they came from.
        cContentReader reader("TestInfiniteData");
        infinite->Validate(reader);
        for (const std::string& error : reader.Errors()) problems.push_back("infinite-mode data: " + error);
    }
    return problems;
}
