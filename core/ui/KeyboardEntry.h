#pragma once
// What the code and name entry pages share about typing on the soft keyboard: the keyboard opens
// on a single space, so the first character typed is the one after it; the value being typed is
// shown highlighted until the first character is accepted.
#include <string>
#include <string_view>

#include "core/utilities/cSpeedString.h"
#include "engine/utilities/Utf8.h"

namespace KeyboardEntry {

// The text a fresh keyboard opens on.
inline constexpr const char* kLeadingSpace = " ";

// The character typed after the leading space (the text itself when it is one character long).
inline std::string FirstTyped(std::string_view text) {
    const std::u32string chars = engine::Utf8::Decode(text);
    if (chars.size() > 1) return engine::Utf8::Encode(std::u32string_view(chars).substr(1, 1));
    return std::string(text);
}

// "<mark=" colour ">" value "</mark>", built in the page's text builder.
inline std::string Highlighted(cSpeedString& builder, std::string_view colour, std::string_view value) {
    builder.Clear();
    builder.Append("<mark=");
    builder.Append(colour);
    builder.Append(">");
    builder.Append(value);
    builder.Append("</mark>");
    return std::string(builder.Text());
}

}  // namespace KeyboardEntry
