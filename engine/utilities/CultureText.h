#pragma once
// Text rules of a language: the culture's case-sensitive sort order, and case mapping. A
// language code names the culture ("tr", "en", "zh-Hans"); when no culture can be made of it
// (an empty, malformed or unknown code) the invariant culture's rules serve.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class CultureCompare {
public:
    // Copies share one collation (sorting copies its comparer).
    explicit CultureCompare(std::string_view languageCode);

    // The invariant culture's rules serve (no culture was made of the code).
    bool IsInvariant() const { return m_bInvariant; }
    // Negative, zero or positive as a sorts before, with or after b (UTF-8 texts).
    int Compare(std::string_view a, std::string_view b) const;
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }

private:
    struct Impl;
    std::shared_ptr<Impl> m_Impl;
    bool m_bInvariant = true;
};

namespace CultureText {
// Lower case by the invariant culture's rules (UTF-8 in and out).
std::string ToLowerInvariant(std::string_view text);
}  // namespace CultureText

}  // namespace engine
