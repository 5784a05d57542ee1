// The cost of one empty frame of the game scene with the registry filled: the scene
// "Main" is loaded and run for a few frames (every Start has run), then World::Tick is
// measured on its own.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "engine/objects/World.h"

namespace {

void BM_GameSceneEmptyFrame(benchmark::State& state) {
    engine::Log::SetEchoMinimum(engine::LogType::Error);
    if (!LoadBenchScene(state)) return;
    engine::World& world = engine::World::Get();
    world.RunFrames(10);
    for (auto _ : state) world.Tick();
    EndBenchScene();
}
BENCHMARK(BM_GameSceneEmptyFrame);

}  // namespace
