/*
 * Cuts version texts and lists into parts and reads numbers from them without throwing on
 * malformed text.
 */
#include "update/controller/UpdateText.h"

#include <charconv>

std::string_view UpdateText::Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // For " 1.2\r" the first kept index is 1 and the last is 3, so 3 characters remain.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> UpdateText::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        // The last part is added even when it is empty, so the result has at least one element and
        // callers may read parts[0].
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

long long UpdateText::VersionPart(const std::vector<std::string>& parts, std::size_t i) {
    if (i >= parts.size()) return 0;
    const std::string_view part = Trim(parts[i]);
    long long value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be a number that fits: "12b" and an overflowing value both count as 0.
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}
