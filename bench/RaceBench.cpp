// A whole race of three racers on a generated track in the game scene "Main", headless and
// deterministic (frames of 1/60 s, the same seed every race), timed from the countdown's end to
// the end of the completion (the finish and the completing time that leads to the results).
// Reported per race: the simulated race time, the wall time, how many times faster than real
// time it ran, and the peak resident memory of the process.
// Targets: at least 2,000 times faster than real time; under 64 MB resident for the whole
// process (run this benchmark alone for that figure: --benchmark_filter=BM_WholeRace).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BenchScene.h"
#include "core/Main.h"
#include "core/flow/cGameManager.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/objects/Application.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/Random.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/VmSDK.h"
#include "race/cRaceManager.h"

namespace {

using RaceState = cRaceManager::eRaceStates;
constexpr float kFrame = 1.0f / 60.0f;

double PeakResidentMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Runs frames while `keepGoing` holds, at most `seconds` of game time; false when it timed out.
// Kept out of line so that a profiler can collect the race's frames alone:
//   valgrind --tool=callgrind '--toggle-collect=*RunWhile*lambda()#2*' jetrace_bench --benchmark_filter=BM_WholeRace
template <class F>
[[gnu::noinline]] bool RunWhile(F keepGoing, double seconds) {
    engine::World& world = engine::World::Get();
    for (double t = 0; t < seconds; t += kFrame) {
        if (!keepGoing()) return true;
        world.RunFrames(1);
    }
    return !keepGoing();
}

void BM_WholeRace(benchmark::State& state) {
    engine::Log::SetEchoMinimum(engine::LogType::Exception);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("jetrace-racebench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Application::SetDataPath(folder);
    Brakken::BrakkenApp::SetDataFolders(folder / "files", std::nullopt);
    if (!LoadBenchScene(state)) return;
    engine::World& world = engine::World::Get();
    world.RunFrames(2);
    auto* record = Main::SaveDataPlayer();
    cRaceManager* race = Main::RaceManager.get();
    cGameManager* game = Main::GameManager.get();
    if (!record || !race || !game) {
        state.SkipWithError("the game scene has no player record, race manager or game manager");
        return;
    }
    // A returning player at the title.
    record->SetShownIntroScene();
    for (int i = 0; i < static_cast<int>(Enums::eFTUETypes::COUNT); ++i)
        record->SetFTUETypeComplete(static_cast<Enums::eFTUETypes>(i), true);
    record->SetWhatsNewVersion(VmSDK::getAppVersion());
    world.RunFrames(60);

    double simulated = 0, wall = 0;
    int races = 0;
    for (auto _ : state) {
        state.PauseTiming();
        record->SetVitalitys(record->MaxVitalitys());
        engine::Random::InitState(2024);
        game->StartState(cGameManager::PREPARING_RACE);
        const bool started = RunWhile([&] { return !race->IsRacing(); }, 10);
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the countdown did not end");
            break;
        }
        const auto begin = std::chrono::steady_clock::now();
        const bool finished = RunWhile([&] { return race->m_RaceState != RaceState::FINISHED; }, 600);
        const auto end = std::chrono::steady_clock::now();
        if (!finished) {
            state.SkipWithError("the race did not finish within 600 s");
            break;
        }
        simulated += race->m_fPlayerRaceTime;
        wall += std::chrono::duration<double>(end - begin).count();
        ++races;
        state.PauseTiming();
        race->ClearRace();
        game->StartState(cGameManager::TITLE_SCREEN);
        world.RunFrames(30);
        state.ResumeTiming();
    }
    if (races > 0) {
        state.counters["race_s"] = simulated / races;
        state.counters["wall_ms"] = 1000.0 * wall / races;
        state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
    }
    state.counters["peak_rss_MB"] = PeakResidentMB();
    EndBenchScene();
    Brakken::BrakkenApp::ClearDataFolders();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
