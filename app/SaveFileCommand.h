#pragma once
// `jetrace inspect-save FILE [--raw]`: prints a save file as JSON (Brakken::SaveData::cSaveFileViewer).
#include <filesystem>
#include <iosfwd>

namespace app {

// Returns the exit code: 0, or 1 with the path and the reason on `err` when the file cannot be read.
int RunInspectSave(const std::filesystem::path& file, bool raw, std::ostream& out, std::ostream& err);

}  // namespace app
