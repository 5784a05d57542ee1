#pragma once
// The file steps of the update: each answers false with the reason instead of throwing.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class UpdateFiles {
public:
    UpdateFiles() = delete;

    // Replaces the file's whole content: a temporary file beside it, flushed to the disk, then
    // renamed over it (the folder is created when missing).
    static bool WriteReplacing(const std::filesystem::path& file, std::string_view bytes, std::string& error);
    // Moves a file over the destination (a rename; a copy and a delete across file systems).
    static bool MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    // Deletes the file when it exists.
    static bool RemoveIfExists(const std::filesystem::path& file, std::string& error);
    // The file's length; -1 when it does not exist.
    static std::int64_t Length(const std::filesystem::path& file);
};
