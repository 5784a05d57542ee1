#pragma once
// UTF-8 text as Unicode code points and as UTF-16 code units. A byte that starts no valid
// sequence (a stray continuation byte, an overlong form, a surrogate, a truncated sequence) reads
// as U+FFFD, so any bytes decode.
#include <string>
#include <string_view>

namespace engine::Utf8 {
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
std::u16string ToUtf16(std::string_view text);
// Unicode white space (the separators, tab to carriage return, U+0085 and U+00A0).
bool IsWhiteSpace(char32_t c);
// The text without its leading and trailing white space.
std::string Trim(std::string_view text);
// The first `count` characters (code points) of the text; the text itself when shorter.
std::string Left(std::string_view text, std::size_t count);
}  // namespace engine::Utf8
