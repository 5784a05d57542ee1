#pragma once
// The text steps of the version files and lists of the update: trimming, splitting, version parts.
#include <string>
#include <string_view>
#include <vector>

class UpdateText {
public:
    UpdateText() = delete;

    // Without white space (space, tab, CR, LF, VT, FF) at either end.
    static std::string_view Trim(std::string_view text);
    // Every part between the separators, empty ones included ("a,,b" gives three).
    static std::vector<std::string> Split(std::string_view text, char separator);
    // Part i of a dotted version, trimmed, as a decimal number; 0 for a missing part or one that
    // is not a number.
    static long long VersionPart(const std::vector<std::string>& parts, std::size_t i);
};
