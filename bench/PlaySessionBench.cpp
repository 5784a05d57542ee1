// A `jetrace play` session of 20 returning races, in process, through the command's own code
// (app::RunPlay, the summary alone), on a fresh data folder with a fixed seed: 20 races are what
// a full energy bar allows. Reported: the wall time of the session, its races, the game time, the
// frames in races (from the countdown's end to the finish, as BM_WholeRace times a race) and the
// frames outside them.
// Target: the session's wall time at most 1.5 times what its race frames cost at BM_WholeRace's
// rate, plus 2 us for each frame outside races. Run with BM_WholeRace for the comparison, which
// the benchmarks' main prints: --benchmark_filter='BM_WholeRace|BM_PlaySession'.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/PlayCommand.h"
#include "engine/utilities/Log.h"
#include "platform/framework/BrakkenApp.h"

namespace {

void BM_PlaySession(benchmark::State& state) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("jetrace-playbench-" + std::to_string(::getpid()));
    app::PlayOptions options;
    options.sessions = 1;
    options.races = 20;
    options.pastTutorial = true;
    options.seed = 20;
    options.detail = app::PlayOptions::Detail::Summary;
    std::ostream none(nullptr);
    app::PlayReport report;
    double wall = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        options.dataDir = root / std::to_string(runs);
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        const int status = app::RunPlay(options, none, none, &report);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ++runs;
        if (status != 0 || report.races != options.races) {
            state.SkipWithError("the session did not play its 20 races");
            break;
        }
    }
    engine::Log::SetEchoMinimum(engine::LogType::Exception);
    if (runs > 0) {
        state.counters["wall_s"] = wall / runs;
        state.counters["races"] = report.races;
        state.counters["game_s"] = report.gameTime;
        state.counters["race_frames"] = static_cast<double>(report.raceFrames);
        state.counters["outside_frames"] = static_cast<double>(report.frames - report.raceFrames);
    }
    Brakken::BrakkenApp::ClearDataFolders();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
BENCHMARK(BM_PlaySession)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
