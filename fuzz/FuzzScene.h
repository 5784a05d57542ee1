#pragma once
// The game scene for a fuzz target: loaded once per process on a data folder of its own, with
// the log kept off the terminal (a finding is a crash, not a log line) and no network (the
// maker's back end answers "offline").
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Main.h"
#include "data/save/cSaveDataManager.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/World.h"
#include "engine/utilities/DateTime.h"
#include "engine/utilities/Log.h"
#include "platform/framework/BrakkenApp.h"

namespace fuzz {

inline void LoadGameSceneOnce() {
    static const bool loaded = [] {
        engine::Log::SetEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "jetrace-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const std::filesystem::path folder = pattern;
        engine::Application::SetDataPath(folder);
        Brakken::BrakkenApp::SetDataFolders(folder / "files", std::nullopt);
        engine::PlayerPrefs::DeleteAll();
        engine::World& world = engine::World::Get();
        world.SetDeterministic(true, 1.0f / 60.0f);
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 6, 1, 12)->Ticks(), 0);
        if (!world.LoadScene("Main")) std::abort();
        world.RunFrames(3);
        if (!Main::SaveDataManager) std::abort();
        // Whatever an input makes the game save is written at once, not by a thread left running.
        Main::SaveDataManager->m_WriteInBackground = false;
        return true;
    }();
    (void)loaded;
}

}  // namespace fuzz
