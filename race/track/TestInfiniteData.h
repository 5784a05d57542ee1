#pragma once
// The per-island data of the infinite (speed) mode: the speed table (distance steps and the speed
// for each), the time limit of a run and the ratings pattern of its track. A scene component; the
// instance in the scene is kept in Instance while it lives.
#include <array>
#include <vector>

#include "data/remote/sTrackDifficultyPattern.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

class cContentReader;

class TestInfiniteData : public engine::Component {
public:
    static constexpr int ISLANDS = 5;
    static constexpr int STEPS = 5;

    static void DeclareFields(engine::FieldTable<TestInfiniteData>& f);

    std::vector<int> raceDistances_0 = std::vector<int>(STEPS), raceDistances_1 = std::vector<int>(STEPS),
                     raceDistances_2 = std::vector<int>(STEPS), raceDistances_3 = std::vector<int>(STEPS),
                     raceDistances_4 = std::vector<int>(STEPS);
    std::vector<float> velocitys_0 = std::vector<float>(STEPS), velocitys_1 = std::vector<float>(STEPS),
                       velocitys_2 = std::vector<float>(STEPS), velocitys_3 = std::vector<float>(STEPS),
                       velocitys_4 = std::vector<float>(STEPS);
    int remainTime_0 = 0, remainTime_1 = 0, remainTime_2 = 0, remainTime_3 = 0, remainTime_4 = 0;
    sTrackDifficultyPattern RUKO, SELVA, BORUN, PIMLO, TAVI;

    // The instance in the scene; null once it is destroyed.
    static engine::ObjectRef<TestInfiniteData> Instance;

    void Awake() override;
    void OnDestroy() override;

    // The values of island 0..4 (null outside).
    const sTrackDifficultyPattern* Pattern(int island) const;
    const std::vector<int>* RaceDistances(int island) const;
    const std::vector<float>* Velocitys(int island) const;
    int RemainTime(int island) const;

    // Every island: STEPS rising distance steps with a positive speed factor each, a positive time
    // limit and a non-empty pattern of ratings 1..5.
    void Validate(cContentReader& reader) const;
};
