#pragma once
// The save framework's steps on the disk: reading a save file whole, writing a copy durably,
// moving a damaged file (or something that is not a file) out of the way, syncing the folder.
//
// No step writes to the log: each one reports what happened in its result, so that the steps
// can run on the background writer and the main thread logs. Nothing here ever opens a named
// pipe, a device or a socket: every path is examined before it is opened, and opened without
// blocking and without following a symbolic link where it is written.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Brakken::SaveData {

class cSaveFileStore {
public:
    // Copies kept of files moved aside: file.bad, file.bad.1 .. file.bad.4. When all are taken
    // the newest (the last) is replaced, so the earliest copies, which may hold progress, stay.
    static constexpr int kBadCopies = 5;
    // The mode save files are written with, and that copies moved aside are given.
    static constexpr unsigned kSaveFileMode = 0600;

    enum class eRead {
        Read,      // `bytes` holds the whole file
        Missing,   // nothing at the path
        NotAFile,  // something other than a regular file is there; `reason` names it ("a directory")
        TooLarge,  // a regular file larger than any save file; `reason` says so
        Failed,    // the file is there but could not be read (open or read failed); `reason` holds the OS reason
    };
    struct ReadResult {
        eRead status = eRead::Missing;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    static ReadResult Read(const std::filesystem::path& path, std::uintmax_t maxBytes);

    // What is at the path when it is not a regular file: "a directory", "a named pipe (FIFO)",
    // "a socket", "a block device", "a character device", "a symbolic link"; empty for a regular
    // file or nothing.
    static std::string NonFileKind(const std::filesystem::path& path);

    // Moves whatever is at `path` to the first free of path.bad, path.bad.1, ... (the last one is
    // replaced when all are taken). The new path, or nullopt with the reason.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& reason);

    // Writes `bytes` as `path` (created or truncated) and flushes it to the device. A directory at
    // the path is moved aside first and any other non-file removed (`notes` says which). On
    // failure the partial copy is removed and `reason` names the path and the OS reason.
    static bool WriteDurably(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                             std::vector<std::string>& notes, std::string& reason);

    // Moves `from` over `to` in one atomic rename; something other than a file at `to` is moved
    // aside first (`notes`). False with the reason.
    static bool Replace(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::vector<std::string>& notes, std::string& reason);

    // Makes the renames in the folder durable; a folder that cannot be synced is left as it is.
    static void SyncFolder(const std::filesystem::path& folder);

    // Removes a regular file or link at the path (not a directory); errors are ignored.
    static void RemoveFile(const std::filesystem::path& path);
};

}  // namespace Brakken::SaveData
