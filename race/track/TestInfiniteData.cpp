/*
 * Holds five islands' worth of tuning in numbered fields and gives access to it by island index.
 * DeclareFields ties each field to its name, Awake publishes the object through Instance, and the
 * getters turn an index into the matching field. Validate reads through those same getters and
 * reports bad values to the content reader.
 */
#include "race/track/TestInfiniteData.h"

#include <string>

#include "data/cContentReader.h"
#include "engine/objects/ComponentType.h"

engine::ObjectRef<TestInfiniteData> TestInfiniteData::Instance;

void TestInfiniteData::DeclareFields(engine::FieldTable<TestInfiniteData>& f) {
    // Validate builds the same names for its messages, so a renamed field has to be changed there
    // too.
    f.Add("raceDistances_0", &TestInfiniteData::raceDistances_0);
    f.Add("raceDistances_1", &TestInfiniteData::raceDistances_1);
    f.Add("raceDistances_2", &TestInfiniteData::raceDistances_2);
    f.Add("raceDistances_3", &TestInfiniteData::raceDistances_3);
    f.Add("raceDistances_4", &TestInfiniteData::raceDistances_4);
    f.Add("velocitys_0", &TestInfiniteData::velocitys_0);
    f.Add("velocitys_1", &TestInfiniteData::velocitys_1);
    f.Add("velocitys_2", &TestInfiniteData::velocitys_2);
    f.Add("velocitys_3", &TestInfiniteData::velocitys_3);
    f.Add("velocitys_4", &TestInfiniteData::velocitys_4);
    f.Add("remainTime_0", &TestInfiniteData::remainTime_0);
    f.Add("remainTime_1", &TestInfiniteData::remainTime_1);
    f.Add("remainTime_2", &TestInfiniteData::remainTime_2);
    f.Add("remainTime_3", &TestInfiniteData::remainTime_3);
    f.Add("remainTime_4", &TestInfiniteData::remainTime_4);
    f.Add("RUKO", &TestInfiniteData::RUKO);
    f.Add("SELVA", &TestInfiniteData::SELVA);
    f.Add("BORUN", &TestInfiniteData::BORUN);
    f.Add("PIMLO", &TestInfiniteData::PIMLO);
    f.Add("TAVI", &TestInfiniteData::TAVI);
}

void TestInfiniteData::Awake() { Instance = this; }

void TestInfiniteData::OnDestroy() {
    // Clears the link only if it still points here, so destroying an older object does not unhook
    // one that woke later.
    if (Instance == this) Instance.reset();
}

const sTrackDifficultyPattern* TestInfiniteData::Pattern(int island) const {
    // This order fixes the island numbers, RUKO 0 to TAVI 4, and must match kIslands in Validate.
    const sTrackDifficultyPattern* patterns[ISLANDS] = {&RUKO, &SELVA, &BORUN, &PIMLO, &TAVI};
    return island >= 0 && island < ISLANDS ? patterns[island] : nullptr;
}

const std::vector<int>* TestInfiniteData::RaceDistances(int island) const {
    // The pointers lead into this object, so they must not be used after it is destroyed.
    const std::vector<int>* all[ISLANDS] = {&raceDistances_0, &raceDistances_1, &raceDistances_2, &raceDistances_3,
                                            &raceDistances_4};
    return island >= 0 && island < ISLANDS ? all[island] : nullptr;
}

const std::vector<float>* TestInfiniteData::Velocitys(int island) const {
    const std::vector<float>* all[ISLANDS] = {&velocitys_0, &velocitys_1, &velocitys_2, &velocitys_3, &velocitys_4};
    return island >= 0 && island < ISLANDS ? all[island] : nullptr;
}

int TestInfiniteData::RemainTime(int island) const {
    const int all[ISLANDS] = {remainTime_0, remainTime_1, remainTime_2, remainTime_3, remainTime_4};
    // An unknown island gives 0, which Validate does not accept as a real limit, since that starts
    // at 1.
    return island >= 0 && island < ISLANDS ? all[island] : 0;
}

void TestInfiniteData::Validate(cContentReader& reader) const {
    static constexpr const char* kIslands[ISLANDS] = {"RUKO", "SELVA", "BORUN", "PIMLO", "TAVI"};
    for (int i = 0; i < ISLANDS; ++i) {
        const std::string n = std::to_string(i);
        // Dereferencing needs no null test because i stays within 0 to ISLANDS - 1.
        const std::vector<int>& distances = *RaceDistances(i);
        const std::vector<float>& speeds = *Velocitys(i);
        // A wrong count does not skip the value checks, so the loop below runs over the list's
        // real size and not over STEPS.
        if (distances.size() != STEPS) reader.Fail("raceDistances_" + n + ": needs " + std::to_string(STEPS) + " steps");
        // Each step must be greater than the one before: 0, 100, 100 fails at the third. The
        // breaks stop at the first bad step, so one mistake does not bring a message for each
        // later one.
        for (size_t k = 0; k < distances.size(); ++k)
            if (distances[k] < 0 || (k > 0 && distances[k] <= distances[k - 1])) {
                reader.Fail("raceDistances_" + n + ": steps must not be negative and must rise");
                break;
            } else if (!reader.InRange("raceDistances_" + n, distances[k], 0, cContentBounds::MAX_TRACK_LENGTH)) {
                break;
            }
        if (speeds.size() != STEPS) reader.Fail("velocitys_" + n + ": needs " + std::to_string(STEPS) + " speeds");
        // Written as !(v > 0) so that NaN is refused as well; v <= 0 would let it through.
        for (float v : speeds)
            if (!(v > 0)) {
                reader.Fail("velocitys_" + n + ": speed factors must be above 0");
                break;
            }
        reader.InRange("remainTime_" + n, RemainTime(i), 1, cContentBounds::MAX_RACE_SECONDS);
        const sTrackDifficultyPattern& pattern = *Pattern(i);
        if (pattern.m_Pattern.empty()) reader.Fail(std::string(kIslands[i]) + ": the pattern is empty");
        // An empty pattern was reported above and simply skips this loop.
        for (int rating : pattern.m_Pattern)
            if (rating < sTrackDifficultyPattern::MIN_RATING || rating > sTrackDifficultyPattern::MAX_RATING) {
                reader.Fail(std::string(kIslands[i]) + ": ratings must lie in 1..5");
                break;
            }
    }
}

JETRACE_COMPONENT(TestInfiniteData)
