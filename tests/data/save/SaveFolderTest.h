#pragma once
// A fixture for the save records on real files: a clean registry and preference store, the
// game's app identifier (so the save key is the game's), a reliable save folder of its own, a
// fixed clock and app version.
#include <filesystem>

#include "core/Main.h"
#include "engine/objects/Application.h"
#include "engine/utilities/Clock.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/objects/World.h"
#include "platform/framework/BrakkenApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/WorldFixture.h"

namespace save_test {

class SaveFolderTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Main::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
        Brakken::BrakkenApp::SetApplicationIdentifier("com.brakken.aqua2");
        std::filesystem::create_directories(Reliable());
        Brakken::BrakkenApp::SetDataFolders(Reliable(), std::nullopt);
        engine::Clock::UseFixed(engine::DateTime::FromParts(2024, 7, 1, 10, 0, 0)->Ticks(), 60);
        engine::Application::SetVersion("4.0.1");
    }
    void TearDown() override {
        engine::World::Get().Reset();
        Main::ResetForTests();
        Brakken::BrakkenApp::ClearDataFolders();
        engine::Clock::UseSystem();
        engine::PlayerPrefs::DeleteAll();
        WorldFixture::TearDown();
    }
    std::filesystem::path Reliable() const { return m_Dir.Path() / "files"; }

    testing_support::TempDir m_Dir;
};

}  // namespace save_test
