#pragma once
// A 128-bit content hash, as the bundle manifest lists one for each bundle. Its text form is 32
// lower-case hexadecimal digits; the stand-in bundle format's hash of a bundle is the MD5 of the
// bundle file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Hash128 {
public:
    Hash128() = default;
    explicit Hash128(const std::array<std::uint8_t, 16>& bytes) : m_Bytes(bytes) {}

    // The hash of 32 hexadecimal digits (either letter case); none for any other text.
    static std::optional<Hash128> Parse(std::string_view text);
    // The bundle hash of bytes / of a file (MD5); none with the reason when the file cannot be read.
    static Hash128 Of(std::span<const std::uint8_t> bytes);
    static std::optional<Hash128> OfFile(const std::filesystem::path& file, std::string& error);

    std::string ToString() const;
    // Set once any byte is not zero (a missing manifest entry answers the zero hash).
    bool isValid() const;
    const std::array<std::uint8_t, 16>& bytes() const { return m_Bytes; }

    bool operator==(const Hash128&) const = default;

private:
    std::array<std::uint8_t, 16> m_Bytes{};
};

}  // namespace engine
