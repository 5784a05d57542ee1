/*
 * Turns bytes into Base64 text and back. Encoding takes three bytes as a 24-bit number and cuts it
 * into four 6-bit digits, padding a short tail with "=". Decoding drops white space first, then
 * rebuilds the number from four characters and checks digits and padding as it goes. Empty input
 * gives an empty result in both directions, not a failure.
 */
#include "engine/utilities/Base64.h"

namespace engine {

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, so the two must change together; -1 marks a character outside it. '='
// is handled by the caller.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups of four: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" is 0x4D616E, whose 6-bit digits 19, 22, 5, 46 spell "TWFu".
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One byte fills two digits, the second ending in four zero bits: "M" gives "TQ==".
    if (rest == 1) {
        uint32_t v = uint32_t(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        // Two bytes fill three digits, the third ending in two zero bits: "Ma" gives "TWE=".
        uint32_t v = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Base64::Encode(std::string_view bytes) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean += c;
    }
    // Checked after the white space is gone, so line breaks don't count towards the length.
    if (clean.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!clean.empty() && clean.back() == '=') ++padding;
    if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
    std::vector<uint8_t> out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        bool last = i + 4 == clean.size();
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = clean[i + k];
            int d;
            if (c == '=') {
                // Padding may stand only at the very end. "T=Q=" counts one "=" there, so the one
                // at k = 1 is below 4 - 1 and refused.
                if (!last || k < 4 - padding) return std::nullopt;
                // Padding still shifts in six zero bits, keeping the real bytes at their usual
                // places.
                d = 0;
            } else {
                d = ValueOf(c);
                if (d < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        // Each "=" in the last group stands for one byte fewer.
        if (!last || padding < 2) out.push_back(static_cast<uint8_t>(v >> 8));
        if (!last || padding < 1) out.push_back(static_cast<uint8_t>(v));
        if (last) {
            // Bits under the padding must be zero (one encoding per byte string).
            if (padding == 1 && (v & 0xFF) != 0) return std::nullopt;
            // "TR==" yields 0x4D1000: its first byte is the same as in "TQ==", but the leftover
            // 0x1000 has it refused.
            if (padding == 2 && (v & 0xFFFF) != 0) return std::nullopt;
        }
    }
    return out;
}

}  // namespace engine
