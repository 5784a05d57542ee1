#pragma once
// Prints a save file as JSON (the tool `jetrace inspect-save FILE`).
#include <filesystem>
#include <iosfwd>

namespace Brakken::SaveData {

class cSaveFileViewer {
public:
    // Readable: each date as {"$dateTime": raw, "$iso": "yyyy-MM-ddTHH:mm:ss.fffffffZ"} (a raw value
    // that is no date gets "$invalid": why instead); short arrays of numbers or booleans and small
    // objects of scalars on one line, longer arrays of numbers or booleans in rows.
    // Raw: dates as {"$dateTime": raw}, every item on a line of its own.
    enum class Layout { Readable, Raw };

    // Reads the file as a plain save stream or, failing that, as an encrypted one (16-byte IV,
    // AES under the game's key), accepting the record classes of every save component, and prints
    //   {"file": ..., "encrypted": true|false, "bytes": n, "record": <the record as JSON>}
    // to `out`. Returns 0; or 1 with the path and the reasons on `err` when the file cannot be
    // read (missing, a directory or other non-file, too large, unreadable, not a save file).
    static int Inspect(const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                       Layout layout = Layout::Readable);
};

}  // namespace Brakken::SaveData
