#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding). Decoding skips the white space that
// the runtime's decoder skips (space, tab, CR, LF) and refuses everything else that is not
// well-formed Base64.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    // nullopt for text that is not Base64 (bad characters, bad length or padding).
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
