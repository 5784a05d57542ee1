// How often the AI racers finish: 200 seeded races of the game scene on generated tracks (seed 1
// to 200, track difficulty seed modulo the patterns), the player's racer on the autopilot and
// both opponents at the default difficulty (support/SeededRaces.h). Reported as counters:
// the autopilot's and the opponents' finish rates (targets: at least 0.95 and 0.90) and the
// race seconds simulated per wall second.
#include <benchmark/benchmark.h>

#include "SeededRaceScene.h"

#include <cstdio>

#include "tests/support/SeededRaces.h"

namespace {

void BM_AIFinishRate(benchmark::State& state) {
    SeededRaceScene scene(state);
    if (!scene.ready) return;

    const int races = static_cast<int>(state.range(0));
    testing_support::sFinishRates rates;
    double raceSeconds = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= races; ++seed) {
            const testing_support::sSeededRace race = testing_support::SeededRaces::Run(seed);
            rates.Add(race);
            raceSeconds += race.finishTime[0];
            if (!race.finished[0] || !race.finished[1] || !race.finished[2])
                std::fprintf(stderr, "seed %d: autopilot %s, AI_1 %s, AI_2 %s\n", seed, race.finished[0] ? "finished" : "crashed",
                             race.finished[1] ? "finished" : "crashed", race.finished[2] ? "finished" : "crashed");
        }
    }
    state.counters["races"] = rates.races;
    state.counters["autopilot_finish_rate"] = rates.Autopilot();
    state.counters["opponent_finish_rate"] = rates.Opponents();
    state.counters["race_s_per_s"] = benchmark::Counter(raceSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AIFinishRate)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
