#pragma once
// Reading one typed value of a JSON document, or reporting that it does not read: the remote app
// configuration, the remote tables and the cloud save payload read their values through here, so
// a refused value is logged in one form everywhere:
//   Unable to read -KEY- from jSON save data file, value read: TEXT
// with TEXT the value as written for a scalar, its compact JSON otherwise, empty for a missing
// member.
//
//   if (std::optional<int> coins = JsonValueRead::OrLog(row.Get("cs"), "cs", &engine::JsonReader::AsInt)) ...
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/utilities/JsonReader.h"

namespace JsonValueRead {

// The text a value is reported with (see above).
std::string Text(const engine::JsonReader& value);

// Logs a value that does not read, and counts it.
void LogUnreadable(std::string_view key, std::string_view text);

// How many unreadable values were logged since the program started: a reader that looks at it
// before and after applying a document knows whether everything in it read.
unsigned long UnreadableCount();

// `read(value)`, an optional (a reader's AsInt, a parse of Text(value), ...); when it is empty the
// refusal is logged under `key`.
template <class Read>
auto OrLog(const engine::JsonReader& value, std::string_view key, Read&& read) {
    auto parsed = std::invoke(std::forward<Read>(read), value);
    if (!parsed) LogUnreadable(key, Text(value));
    return parsed;
}

}  // namespace JsonValueRead
