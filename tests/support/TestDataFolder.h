#pragma once
// The data folder of a test process: a fresh temporary folder made the engine's data folder
// while the object lives, removed afterwards. WorldFixture gives each test a subfolder.
#include <filesystem>

namespace testing_support {

class TestDataFolder {
public:
    TestDataFolder();
    ~TestDataFolder();
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;
    // The process's folder (empty before a TestDataFolder exists).
    static const std::filesystem::path& Root();
    // A new empty subfolder of the process folder, made the engine's data folder.
    static std::filesystem::path UseFreshSubfolder();

private:
    std::filesystem::path m_Path;
};

}  // namespace testing_support
