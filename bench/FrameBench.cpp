// The cost of one empty frame of the game scene with the registry filled: the scene
// "Main" is loaded and run for a few frames (every Start has run), then World::Tick is
// measured on its own.
#include <benchmark/benchmark.h>

#include "engine/device/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "engine/objects/World.h"

namespace {

void BM_GameSceneEmptyFrame(benchmark::State& state) {
    engine::Log::SetEchoMinimum(engine::LogType::Error);
    engine::World& world = engine::World::Get();
    world.Reset();
    world.SetDeterministic(true, 1.0f / 60.0f);
    engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 6, 1, 12)->Ticks(), 0);
    if (!world.LoadScene("Main")) {
        state.SkipWithError("the game scene could not be loaded");
        return;
    }
    world.RunFrames(10);
    for (auto _ : state) world.Tick();
    world.Reset();
    engine::Clock::UseSystem();
}
BENCHMARK(BM_GameSceneEmptyFrame);

}  // namespace
