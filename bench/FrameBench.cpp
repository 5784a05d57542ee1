// The cost of one empty frame of the game scene with the registry filled: the scene
// "Main" is loaded and run for a few frames (every Start has run), then World::Tick is
// measured on its own. The same for a frame of the character carousel standing still: its eight
// riders spawned, the entry over, no move running.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include "engine/utilities/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "engine/objects/World.h"
#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "progression/characters/cCharacterSelectScreen.h"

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

void BM_CharacterCarouselFrame(benchmark::State& state) {
    engine::Log::SetEchoMinimum(engine::LogType::Error);
    if (!LoadBenchScene(state)) return;
    engine::World& world = engine::World::Get();
    world.RunFrames(10);
    Main::GameManager->StartState(cGameManager::CHARACTER_SELECT_DISPLAY);
    world.RunFrames(120);
    const cCharacterSelectScreen* select = Main::CharacterSelectScreen.get();
    if (!select || !select->m_bTransitionedIn || select->m_fTravelProgress < 1) {
        state.SkipWithError("the character carousel did not come in");
        EndBenchScene();
        return;
    }
    for (auto _ : state) world.Tick();
    EndBenchScene();
}
BENCHMARK(BM_CharacterCarouselFrame);

}  // namespace
