#pragma once
// Parsing a whole JSON text (comments allowed) into a document, with the place of a failure:
//
//   nlohmann::json doc;
//   std::string error;
//   if (!engine::JsonText::Parse(text, doc, error)) Log::Error(path + ": " + error);
//   // error: "line 3, column 22: number overflow parsing '1e999'"
//
// Every failure of the parser is caught here, syntax errors and numbers beyond a double's range
// alike, so that no loader meets an exception from a text it was given.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class JsonText {
public:
    // False with "line L, column C: <what is wrong>" in `error`; `out` is then untouched.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
    // "line L, column C" of the character before `offset` (1-based; the first character when
    // `offset` is 0).
    static std::string Place(std::string_view text, std::size_t offset);
};

}  // namespace engine
