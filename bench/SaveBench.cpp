// A full save of every record (each written through its ".update" copy and swapped in)
// and a full load, on the records of the game scene. Reports the bytes written per save.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Main.h"
#include "data/cSaveDataManager.h"
#include "engine/device/Application.h"
#include "engine/device/Clock.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "engine/objects/World.h"

namespace {

struct SaveScene {
    std::filesystem::path folder;
    Brakken::SaveData::cSaveDataManager* manager = nullptr;

    SaveScene() {
        engine::Log::SetEchoMinimum(engine::LogType::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "jetrace-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::Application::SetDataPath(folder);
        engine::World& world = engine::World::Get();
        world.Reset();
        world.SetDeterministic(true, 1.0f / 60.0f);
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 6, 1, 12)->Ticks(), 0);
        if (world.LoadScene("Main")) world.RunFrames(3);
        manager = Main::SaveDataManager.get();
    }
    ~SaveScene() {
        engine::World::Get().Reset();
        engine::Clock::UseSystem();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    double BytesOnDisk() const {
        double total = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "files", ec))
            if (entry.is_regular_file()) total += static_cast<double>(entry.file_size());
        return total;
    }
};

void BM_SaveGameAllRecords(benchmark::State& state) {
    SaveScene scene;
    if (!scene.manager) {
        state.SkipWithError("the game scene has no save data manager");
        return;
    }
    for (auto _ : state) scene.manager->SaveGame();
    state.counters["bytes_written"] = scene.BytesOnDisk();
}
BENCHMARK(BM_SaveGameAllRecords)->Unit(benchmark::kMicrosecond);

void BM_LoadSaveGameAllRecords(benchmark::State& state) {
    SaveScene scene;
    if (!scene.manager) {
        state.SkipWithError("the game scene has no save data manager");
        return;
    }
    scene.manager->SaveGame();
    for (auto _ : state) scene.manager->LoadSaveGame();
    state.counters["bytes_read"] = scene.BytesOnDisk();
}
BENCHMARK(BM_LoadSaveGameAllRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
