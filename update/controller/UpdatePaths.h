#pragma once
// The checks that keep names from the update server from becoming paths outside the update's
// folders: a bundle name of a remote manifest names a file inside the staging folder T or the
// persistent folder P, the library hash of the remote "ver" names the partial library in T.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class UpdatePaths {
public:
    UpdatePaths() = delete;

    // The file that `name` names inside `folder`; none with the reason for a name that is empty,
    // absolute, holds "..", a backslash, a drive letter or a NUL, or leads outside the folder.
    static std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder, std::string_view name,
                                                       std::string& why);
    // A library hash of the version file: 32 hexadecimal digits, or "none" (no library).
    static bool IsLibraryHash(std::string_view hash);
};
