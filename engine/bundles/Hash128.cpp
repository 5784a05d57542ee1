/*
 * Converts content hashes to and from hexadecimal text and computes them as MD5, leaving the digit
 * and digest work to Crypto.
 */
#include "engine/bundles/Hash128.h"

#include <algorithm>
#include <vector>

#include "engine/utilities/Crypto.h"

namespace engine {

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    // 32 digits make 16 bytes, so this test is also what makes the copy below fit the fixed array.
    if (text.size() != 32) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = Crypto::FromHex(text);
    if (!bytes) return std::nullopt;
    std::array<std::uint8_t, 16> out{};
    std::copy(bytes->begin(), bytes->end(), out.begin());
    return Hash128(out);
}

Hash128 Hash128::Of(std::span<const std::uint8_t> bytes) { return Hash128(Crypto::Md5(bytes)); }

std::optional<Hash128> Hash128::OfFile(const std::filesystem::path& file, std::string& error) {
    std::optional<std::array<std::uint8_t, 16>> md5 = Crypto::Md5OfFile(file, error);
    if (!md5) return std::nullopt;
    return Hash128(*md5);
}

std::string Hash128::ToString() const { return Crypto::ToHex(m_Bytes); }

// A default-constructed Hash128 is all zeros and therefore counts as not valid.
bool Hash128::isValid() const {
    return std::any_of(m_Bytes.begin(), m_Bytes.end(), [](std::uint8_t b) { return b != 0; });
}

}  // namespace engine
