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
}  // namespace engine::Utf8
