/*
 * Parses JSON text into a document and, when that fails, says where and why. Parse tries the
 * ordinary parser first; only after a refusal does it run a second pass with ErrorLocator, whose
 * offset Place turns into a line and column. Both passes need the same comment and strictness
 * settings, or the second could stop elsewhere or accept the text.
 */
#include "engine/utilities/JsonText.h"

#include <algorithm>

namespace engine {

namespace {

using Json = nlohmann::json;

// Finds where a text the parser refused goes wrong: a SAX pass that builds nothing and keeps
// the parser's offset and message of the first error.
class ErrorLocator : public nlohmann::json_sax<Json> {
public:
    std::size_t offset = 0;
    std::string message;

    // Returning true from these callbacks keeps the pass going until parse_error is reached.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        offset = position;
        message = Reason(ex.what());
        return false;
    }

    // The parser's text without its "[json.exception.…] " tag and its own "parse error at …: ".
    static std::string Reason(std::string what) {
        if (what.rfind("[json.exception.", 0) == 0) {
            if (std::size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        }
        if (what.rfind("parse error", 0) == 0) {
            if (std::size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
        }
        return what;
    }
};

}  // namespace

std::string JsonText::Place(std::string_view text, std::size_t offset) {
    const std::size_t at = std::min(offset == 0 ? 0 : offset - 1, text.empty() ? 0 : text.size() - 1);
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < at && i < text.size(); ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

bool JsonText::Parse(std::string_view text, Json& out, std::string& error) {
    try {
        // The assignment happens only once parsing has succeeded, which is what leaves `out`
        // untouched on failure.
        out = Json::parse(text.begin(), text.end(), nullptr, true, true);
        return true;
    } catch (const Json::exception&) {
    } catch (const std::bad_alloc&) {
        // Returns at once, because a second pass looks for syntax errors and could not explain
        // this failure.
        error = "the document does not fit in memory";
        return false;
    }
    ErrorLocator locator;
    Json::sax_parse(text.begin(), text.end(), &locator, nlohmann::json::input_format_t::json, true, true);
    if (locator.message.empty()) locator.message = "not a JSON document";
    error = Place(text, locator.offset) + ": " + locator.message;
    return false;
}

}  // namespace engine
