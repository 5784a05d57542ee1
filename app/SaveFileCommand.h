#pragma once
// `jetrace inspect-save FILE`: prints a save file as JSON (Brakken::SaveData::cSaveFileViewer).
#include <filesystem>
#include <iosfwd>

namespace app {

// Returns the exit code: 0, or 1 with the reason on `err` when the file cannot be read.
int RunInspectSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace app
