#pragma once
// The game scene at rest at the title, for seeded races (tests/support/SeededRaces.h): the saves
// in a temporary folder, the intro and this version's news seen, the log echoing only
// exceptions. `ready` is false (and the benchmark skipped) when the scene cannot be loaded or has
// no player record. The scene goes, with the saves, when the object does.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include <optional>

#include "core/Main.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/Application.h"
#include "engine/objects/World.h"
#include "engine/utilities/Log.h"
#include "platform/framework/BrakkenApp.h"
#include "platform/sdk/VmSDK.h"
#include "tests/support/TempDir.h"

class SeededRaceScene {
public:
    explicit SeededRaceScene(benchmark::State& state) {
        engine::Log::SetEchoMinimum(engine::LogType::Exception);
        engine::Application::SetDataPath(m_Dir.Path());
        Brakken::BrakkenApp::SetDataFolders(m_Dir.Path() / "files", std::nullopt);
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
        ready = true;
    }
    ~SeededRaceScene() {
        EndBenchScene();
        engine::PlayerPrefs::DeleteAll();
        Brakken::BrakkenApp::ClearDataFolders();
    }
    SeededRaceScene(const SeededRaceScene&) = delete;
    SeededRaceScene& operator=(const SeededRaceScene&) = delete;

    bool ready = false;

private:
    testing_support::TempDir m_Dir;
};
