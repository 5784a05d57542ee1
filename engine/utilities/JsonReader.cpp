/*
 * Turns JSON text into light views over one shared document and converts the value a view points
 * at into C++ types. Parse screens the text for emptiness and depth, builds the document and
 * returns a reader at its root; lookups then hand out further readers through Child, which share
 * ownership of that document, or an empty reader when nothing is there. The typed reads sit on
 * top: AsInt narrows AsInt64, AsFloat narrows AsDouble, and numbers held in strings go through the
 * from_chars helpers. Absence travels as an empty reader or std::nullopt, so lookups can be
 * chained without a check at each step.
 */
#include "engine/utilities/JsonReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// Deepest bracket nesting of a text, counting only brackets outside strings. Parsing
// and later walking a very deep document would use unbounded stack, so such texts
// are refused before they reach the parser.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > deepest) deepest = depth;
                break;
            case ']':
            case '}':
                // The text is not validated yet, so stray closers may occur; stopping at zero
                // keeps "]]][[" from counting as less than 2 deep.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

// The text without one leading '+', which from_chars does not take.
std::string_view SkipPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it; stripped, it would
    // read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = SkipPlus(text);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12abc" stops at the 'a' and is refused, as is a value that
    // overflows 64 bits.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseReal(std::string_view text) {
    text = SkipPlus(text);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also takes "inf" and "nan", which JSON numbers cannot express, hence the finite
    // check.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds ASCII letters by hand, so the result does not depend on the locale.
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

JsonReader JsonReader::Parse(std::string_view text) {
    JsonReader result;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        result.m_Error = "JSON parse error: the text is empty";
        return result;
    }
    // Must come before Json::parse. 256 levels pass, 257 are refused.
    if (NestingDepth(text) > kMaxDepth) {
        result.m_Error = "JSON parse error: nesting deeper than " + std::to_string(kMaxDepth) + " levels";
        return result;
    }
    try {
        auto root = std::make_shared<Json>(Json::parse(text.begin(), text.end()));
        // Taken before root is moved from; moving the shared_ptr leaves the document at the same
        // address, so the pointer stays good.
        const Json* node = root.get();
        return JsonReader(std::move(root), node);
    } catch (const std::exception& e) {
        result.m_Error = std::string("JSON parse error: ") + e.what();
    } catch (...) {
        result.m_Error = "JSON parse error: unknown failure";
    }
    return result;
}

bool JsonReader::IsNull() const { return m_Node && m_Node->is_null(); }
bool JsonReader::IsObject() const { return m_Node && m_Node->is_object(); }
bool JsonReader::IsArray() const { return m_Node && m_Node->is_array(); }
bool JsonReader::IsString() const { return m_Node && m_Node->is_string(); }
bool JsonReader::IsNumber() const { return m_Node && m_Node->is_number(); }
bool JsonReader::IsBool() const { return m_Node && m_Node->is_boolean(); }

// The library's size() answers 1 for a number or string, so the type is tested first.
std::size_t JsonReader::Size() const {
    if (!m_Node || !(m_Node->is_object() || m_Node->is_array())) return 0;
    return m_Node->size();
}

// A member whose value is null counts as present, because its reader still points at a node.
bool JsonReader::Has(std::string_view key) const { return Get(key).IsValid(); }

JsonReader JsonReader::Get(std::string_view key) const {
    if (!m_Node || !m_Node->is_object()) return {};
    const auto& members = m_Node->get_ref<const Json::object_t&>();
    auto it = members.find(key);
    if (it == members.end()) return {};
    // The pointer leads into the map itself; it stays valid because Child passes on the shared
    // ownership of the document.
    return Child(&it->second);
}

std::vector<std::string> JsonReader::Keys() const {
    std::vector<std::string> keys;
    if (!m_Node || !m_Node->is_object()) return keys;
    for (const auto& [key, value] : m_Node->get_ref<const Json::object_t&>()) keys.push_back(key);
    return keys;
}

JsonReader JsonReader::Find(std::initializer_list<std::string_view> path) const {
    JsonReader current = *this;
    // With an empty path the result is a copy of this reader, which must not carry over a message
    // from Parse.
    current.m_Error.clear();
    for (std::string_view key : path) {
        current = current.Get(key);
        if (!current) return {};
    }
    return current;
}

JsonReader JsonReader::At(std::size_t index) const {
    // The index is checked here because operator[] on a const array does no bounds check of its
    // own.
    if (!m_Node || !m_Node->is_array() || index >= m_Node->size()) return {};
    return Child(&(*m_Node)[index]);
}

std::vector<JsonReader> JsonReader::Elements() const {
    std::vector<JsonReader> elements;
    if (!m_Node || !m_Node->is_array()) return elements;
    elements.reserve(m_Node->size());
    for (const Json& element : *m_Node) elements.push_back(Child(&element));
    return elements;
}

// Skipped elements leave no gap: [{"a":1}, 3, {"b":2}] gives two readers, so positions here need
// not match the indexes At takes.
std::vector<JsonReader> JsonReader::ObjectElements() const {
    std::vector<JsonReader> elements;
    if (!m_Node || !m_Node->is_array()) return elements;
    for (const Json& element : *m_Node)
        if (element.is_object()) elements.push_back(Child(&element));
    return elements;
}

// The parser stores 12 as unsigned, -12 as integer, and an integer too large for 64 bits as a
// float, so each form needs its own range check.
std::optional<long long> JsonReader::AsInt64() const {
    if (!m_Node) return std::nullopt;
    switch (m_Node->type()) {
        case Json::value_t::number_integer: return m_Node->get<long long>();
        case Json::value_t::number_unsigned: {
            auto value = m_Node->get<unsigned long long>();
            if (value > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return std::nullopt;
            return static_cast<long long>(value);
        }
        case Json::value_t::number_float: {
            double value = m_Node->get<double>();
            // Whole values strictly inside the 64-bit range (2^63 itself does not fit).
            if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
            // The lower bound is inclusive because -2^63 fits. The upper is written as 2^63 since
            // the largest long long has no exact double; casting a value outside the range would
            // be undefined.
            if (value < -9223372036854775808.0 || value >= 9223372036854775808.0) return std::nullopt;
            return static_cast<long long>(value);
        }
        // A string must be plain integer digits with an optional sign: "12" reads, while "12.0" is
        // absent although the number 12.0 reads.
        case Json::value_t::string: return ParseInteger(m_Node->get_ref<const std::string&>());
        default: return std::nullopt;
    }
}

std::optional<int> JsonReader::AsInt() const {
    std::optional<long long> value = AsInt64();
    // Checked on the 64-bit value, before the cast could change it.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<double> JsonReader::AsDouble() const {
    if (!m_Node) return std::nullopt;
    if (m_Node->is_number()) {
        // Integers are converted too, and beyond 2^53 they may round: 9007199254740993 reads as
        // 9007199254740992.
        double value = m_Node->get<double>();
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    }
    if (m_Node->is_string()) return ParseReal(m_Node->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<float> JsonReader::AsFloat() const {
    std::optional<double> value = AsDouble();
    // 1e39 is refused here because converting it to float would be undefined; a tiny value such as
    // 1e-50 passes and becomes 0.
    if (!value || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*value);
}

// Numbers do not count as booleans: 1 and "1" are both absent.
std::optional<bool> JsonReader::AsBool() const {
    if (!m_Node) return std::nullopt;
    if (m_Node->is_boolean()) return m_Node->get<bool>();
    if (m_Node->is_string()) {
        const std::string& text = m_Node->get_ref<const std::string&>();
        if (EqualsIgnoreCase(text, "true")) return true;
        if (EqualsIgnoreCase(text, "false")) return false;
    }
    return std::nullopt;
}

std::optional<std::string> JsonReader::AsString() const {
    if (!m_Node || !m_Node->is_string()) return std::nullopt;
    return m_Node->get<std::string>();
}

std::optional<std::string> JsonReader::AsText() const {
    if (!m_Node) return std::nullopt;
    if (m_Node->is_string()) return m_Node->get<std::string>();
    // The text is produced from the parsed value, not copied from the source, so 1.50 comes back
    // as "1.5".
    if (m_Node->is_number() || m_Node->is_boolean()) return Dump();
    return std::nullopt;
}

std::string JsonReader::Dump() const {
    if (!m_Node) return {};
    try {
        // An indent of -1 gives one compact line. The replace handler substitutes invalid UTF-8,
        // where the default one would throw.
        return m_Node->dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}

// A string member keeps its quotes and a null member gives "null"; only a missing one is absent.
std::optional<std::string> JsonReader::GetRaw(std::string_view key) const {
    JsonReader member = Get(key);
    if (!member) return std::nullopt;
    return member.Dump();
}

std::optional<std::int32_t> JsonReader::WholeInt32(const nlohmann::json& value) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Must precede the next test, since is_number_integer is also true for unsigned values; read
    // as signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < lo || v > hi) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // Both 32-bit limits are exact as doubles, so inclusive comparisons suffice here, unlike
        // in AsInt64.
        if (!std::isfinite(v) || std::trunc(v) != v || v < lo || v > hi) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}


}  // namespace engine
