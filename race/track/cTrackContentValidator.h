#pragma once
// Checks that the track content fits together: the set library against the tuning table's
// patterns, feature thresholds and introduction sets, the infinite-mode data, and the object
// templates of every island. The set library's own structure is checked when it is read
// (cSetData::Validate). The track manager runs this at its first frame and logs each problem;
// the tests run it over the shipped files.
//
// What generation needs of the content: on every island, a start-line and a finish set and, for
// every rating 1..5, at least two drawable sets that no feature lock and no speedboat rule can
// reject; every introduction id naming a set that holds its feature; and an object template on
// every island for every kind its sets and scenery use.
#include <string>
#include <vector>

class cSetData;
class cTweakablesManager;
class TestInfiniteData;

class cTrackContentValidator {
public:
    static constexpr int MIN_FREE_SETS_PER_RATING = 2;

    // Every problem found, as a line naming what is wrong; empty when the content fits. A null
    // tuning table or infinite-mode data skips the checks that need it.
    static std::vector<std::string> Validate(const cSetData& sets, const cTweakablesManager* tuning,
                                             const TestInfiniteData* infinite);
};
