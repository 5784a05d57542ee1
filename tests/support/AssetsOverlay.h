#pragma once
// A copy of the shipped assets folder with some files replaced: a folder of links to the real
// files (nothing is copied) in which a replaced file is a file of its own, so that a test can run
// the game, or the `jetrace` executable (JETRACE_ASSETS), on content with one fault in it.
//
//   testing_support::AssetsOverlay assets;
//   assets.Replace("Scenes/Main.json", "{\"objects\": [");
//   engine::Application::SetAssetsPath(assets.Path());
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace testing_support {

class AssetsOverlay {
public:
    explicit AssetsOverlay(const std::filesystem::path& assets = JETRACE_ASSETS_DIR);
    const std::filesystem::path& Path() const { return m_Dir.Path(); }
    // The file at `relative` (e.g. "Data/JetskiData.json") holds `text` in this folder only.
    void Replace(const std::string& relative, const std::string& text);
    // The file at `relative` is gone from this folder.
    void Remove(const std::string& relative);
    // The text of the shipped file.
    std::string Original(const std::string& relative) const;

private:
    // Makes the folders on the way to `relative` real folders of links.
    void Open(const std::filesystem::path& relative);
    std::filesystem::path m_Assets;
    TempDir m_Dir;
};

}  // namespace testing_support
