/*
 * Makes a temporary folder the engine's data path and hands out numbered subfolders of it. The
 * constructor also stores the path in a file-level variable, through which the static functions
 * work without the object.
 */
#include "tests/support/TestDataFolder.h"

#include <cstdlib>
#include <string>

#include "engine/objects/Application.h"

namespace testing_support {
namespace {
std::filesystem::path g_Root;
int g_Next = 0;
}  // namespace

TestDataFolder::TestDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "jetrace-tests-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) m_Path = made;
    g_Root = m_Path;
    if (!m_Path.empty()) engine::Application::SetDataPath(m_Path);
}

TestDataFolder::~TestDataFolder() {
    std::error_code ec;
    if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ec);
    g_Root.clear();
}

const std::filesystem::path& TestDataFolder::Root() { return g_Root; }

std::filesystem::path TestDataFolder::UseFreshSubfolder() {
    if (g_Root.empty()) return engine::Application::persistentDataPath();
    // The counter is not reset, so names do not repeat within a process: test-1, then test-2.
    std::filesystem::path p = g_Root / ("test-" + std::to_string(++g_Next));
    engine::Application::SetDataPath(p);
    return p;
}

}  // namespace testing_support
