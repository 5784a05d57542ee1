// How often the AI racers finish: 200 seeded races of the game scene on generated tracks (seed 1
// to 200, track difficulty seed modulo the patterns), the player's racer on the autopilot and
// both opponents at the default difficulty (support/SeededRaces.h). Reported as counters:
// the autopilot's and the opponents' finish rates (targets: at least 0.95 and 0.90) and the
// race seconds simulated per wall second.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include <chrono>
#include <cstdio>

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/World.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/VmSDK.h"
#include "tests/support/SeededRaces.h"
#include "tests/support/TempDir.h"

namespace {

void BM_AIFinishRate(benchmark::State& state) {
    engine::Log::SetEchoMinimum(engine::LogType::Exception);
    testing_support::TempDir dir;
    engine::Application::SetDataPath(dir.Path());
    Brakken::BrakkenApp::SetDataFolders(dir.Path() / "files", std::nullopt);
    engine::PlayerPrefs::DeleteAll();
    if (!LoadBenchScene(state)) return;
    engine::World& world = engine::World::Get();
    world.RunFrames(2);
    auto* record = Main::SaveDataPlayer();
    if (!record) {
        state.SkipWithError("the game scene has no player record");
        return;
    }
    record->SetShownIntroScene();
    record->SetWhatsNewVersion(VmSDK::getAppVersion());
    world.RunFrames(60);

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
    EndBenchScene();
    engine::PlayerPrefs::DeleteAll();
    Brakken::BrakkenApp::ClearDataFolders();
}
BENCHMARK(BM_AIFinishRate)->Arg(200)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
