#pragma once
// Prints a save file as JSON (the tool `jetrace inspect-save FILE`).
#include <filesystem>
#include <iosfwd>

namespace Brakken::SaveData {

class cSaveFileViewer {
public:
    // Reads the file as a plain save stream or, failing that, as an encrypted one (16-byte IV,
    // AES under the game's key), accepting the record classes of every save component, and prints
    //   {"file": ..., "encrypted": true|false, "bytes": n, "record": <the record as JSON>}
    // to `out`. Returns 0; or 1 with the reasons on `err` when the file cannot be read.
    static int Inspect(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
};

}  // namespace Brakken::SaveData
