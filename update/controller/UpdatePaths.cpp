/*
 * Decides whether a text from the server may be used in a path, working on the text alone without
 * touching the disk, so the file need not exist yet. Inside first refuses forbidden forms and then
 * confirms that the normalized result lies below the folder.
 */
#include "update/controller/UpdatePaths.h"

#include <algorithm>

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<std::filesystem::path> UpdatePaths::Inside(const std::filesystem::path& folder, std::string_view name,
                                                         std::string& why) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    // The first matching rule gives the reason. The ".." rule looks at the whole text, so a name
    // such as "a..b" is refused as well.
    if (name.empty()) why = "an empty name";
    else if (name.find('\0') != std::string_view::npos) why = "the name " + quoted + " holds a NUL";
    else if (name.front() == '/') why = "the name " + quoted + " is absolute";
    else if (name.find('\\') != std::string_view::npos) why = "the name " + quoted + " holds a backslash";
    else if (name.size() >= 2 && IsLetter(name[0]) && name[1] == ':') why = "the name " + quoted + " starts with a drive letter";
    else if (name.find("..") != std::string_view::npos) why = "the name " + quoted + " holds \"..\"";
    if (!why.empty()) return std::nullopt;

    const std::filesystem::path base = folder.lexically_normal();
    const std::filesystem::path file = (base / std::filesystem::path(name)).lexically_normal();
    const std::filesystem::path relative = file.lexically_relative(base);
    // For folder "/data/T", the name "ui/a" gives the relative path "ui/a" and passes, while "."
    // gives "." and is refused because it names the folder itself.
    if (relative.empty() || relative == "." || *relative.begin() == "..") {
        why = "the name " + quoted + " leads outside " + folder.string();
        return std::nullopt;
    }
    return file;
}

bool UpdatePaths::IsLibraryHash(std::string_view hash) {
    if (hash == "none") return true;
    return hash.size() == 32 && std::all_of(hash.begin(), hash.end(), IsHexDigit);
}
