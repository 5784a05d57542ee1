/*
 * Converts between UTF-8, code points and UTF-16, and trims or shortens text by code point. Decode
 * is the common entry: it replaces malformed input with U+FFFD instead of failing, so the other
 * functions work on valid code points. Results that pass through Encode are therefore well-formed
 * even when the input was not.
 */
#include "engine/utilities/Utf8.h"

#include <cstdint>

namespace engine::Utf8 {

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead.
        int length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1Fu) : length == 3 ? (b & 0x0Fu) : (b & 0x07u);
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            else c = (c << 6) | (next & 0x3Fu);
        }
        // The least code point each length may carry, indexed by length. It refuses overlong
        // forms: C0 80 would decode to 0, below 0x80.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
        if (!valid) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a valid character after a broken sequence survives: E2 82 41
            // gives two U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(length);
    }
    return out;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) {
        // Surrogates and values past the Unicode range have no UTF-8 form, so they become U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    for (char32_t c : Decode(text)) {
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            // The remaining 20 bits are split into two halves of ten: U+1F600 leaves 0xF600, which
            // gives D83D and DE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
    }
    return out;
}

bool IsWhiteSpace(char32_t c) {
    return c == U' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string Trim(std::string_view text) {
    const std::u32string chars = Decode(text);
    std::size_t first = 0, last = chars.size();
    while (first < last && IsWhiteSpace(chars[first])) ++first;
    while (last > first && IsWhiteSpace(chars[last - 1])) --last;
    // Blank text leaves first equal to last, which gives an empty string.
    return Encode(std::u32string_view(chars).substr(first, last - first));
}

std::string Left(std::string_view text, std::size_t count) {
    const std::u32string chars = Decode(text);
    // Text that is short enough is returned byte for byte, malformed bytes included. The count is
    // in code points, so a combining mark can be cut from its base letter.
    if (chars.size() <= count) return std::string(text);
    return Encode(std::u32string_view(chars).substr(0, count));
}

}  // namespace engine::Utf8
