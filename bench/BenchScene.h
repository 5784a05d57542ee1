#pragma once
// The game scene "Main" for a benchmark: a fresh deterministic world (frames of 1/60 s) with the
// wall clock fixed at 2024-06-01 12:00, the scene loaded; false (and the benchmark skipped) when
// it cannot be loaded. EndBenchScene resets the world and gives the clock back.
#include <benchmark/benchmark.h>

#include "engine/utilities/Clock.h"
#include "engine/objects/World.h"
#include "engine/utilities/DateTime.h"

inline bool LoadBenchScene(benchmark::State& state) {
    engine::World& world = engine::World::Get();
    world.Reset();
    world.SetDeterministic(true, 1.0f / 60.0f);
    engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 6, 1, 12)->Ticks(), 0);
    if (world.LoadScene("Main")) return true;
    state.SkipWithError("the game scene could not be loaded");
    return false;
}

inline void EndBenchScene() {
    engine::World::Get().Reset();
    engine::Clock::UseSystem();
}
