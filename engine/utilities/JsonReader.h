#pragma once
// Read-only view of a parsed JSON document that never throws.
//
//   engine::JsonReader root = engine::JsonReader::Parse(text);
//   if (!root) { engine::Log::Error(root.Error()); return; }
//   std::optional<int> limit = root["cC"].GetInt("rCFC");     // 12 or "12"
//   std::optional<float> timer = root.Find({"cC", "fCT"}).AsFloat();
//   for (const engine::JsonReader& row : root.Elements()) { ... }
//
// A reader points at one value inside a shared document; copies are cheap and keep
// the document alive. Looking up something that is not there gives an empty reader
// (IsValid() false), and every typed read of a missing or ill-typed value gives
// std::nullopt, so chains such as root["a"]["b"].AsInt() are always safe.
//
// Typed reads accept a value given as a JSON number or as a JSON string holding the
// same number: 12 and "12" both read as 12, 1.5 and "1.5" both as 1.5. Numbers are
// read in the JSON form (decimal point "."), whatever the device's locale.
// Booleans accept true/false and the strings "true"/"false" in any letter case.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonReader {
public:
    // Documents nested deeper than this are refused by Parse.
    static constexpr int kMaxDepth = 256;

    // An empty reader: not valid, every read absent.
    JsonReader() = default;

    // Parses a whole text (one JSON value, optional surrounding white space). On failure
    // the result is not valid and Error() says why and where.
    static JsonReader Parse(std::string_view text);

    // True when the reader points at a value (parsed and present).
    bool IsValid() const { return m_Node != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // Why Parse failed; empty for a valid reader or a missing member.
    const std::string& Error() const { return m_Error; }

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;

    // Number of members of an object or elements of an array; 0 for anything else.
    std::size_t Size() const;

    // Object members.
    bool Has(std::string_view key) const;
    JsonReader Get(std::string_view key) const;
    JsonReader operator[](std::string_view key) const { return Get(key); }
    // Member names, sorted by name (JSON objects carry no order).
    std::vector<std::string> Keys() const;
    // Nested lookup: Find({"gE", "fPU", "tT"}) is Get("gE").Get("fPU").Get("tT").
    JsonReader Find(std::initializer_list<std::string_view> path) const;

    // Array elements (an empty list for anything that is not an array).
    JsonReader At(std::size_t index) const;
    std::vector<JsonReader> Elements() const;
    // Only the elements that are objects, in order (rows of a table).
    std::vector<JsonReader> ObjectElements() const;

    // Typed value of this node; std::nullopt when absent or of the wrong form.
    // Integers must be whole and in range: 12, 12.0 and "12" read as 12; 1.5, "1.5",
    // "12abc" and 3000000000 (for int) do not.
    std::optional<int> AsInt() const;
    std::optional<long long> AsInt64() const;
    // A JSON number that is whole and in the 32-bit range (12 and 12.0 read; 1.5, "12" and
    // 3000000000 do not): for formats whose integers must be numbers.
    static std::optional<std::int32_t> WholeInt32(const nlohmann::json& value);
    // Finite values only; a value beyond the float range is absent for AsFloat.
    std::optional<float> AsFloat() const;
    std::optional<double> AsDouble() const;
    std::optional<bool> AsBool() const;
    // Strings only.
    std::optional<std::string> AsString() const;
    // The text of a scalar: a string as it is, a number or boolean as written in JSON
    // ("12", "1.5", "true"); absent for null, objects and arrays.
    std::optional<std::string> AsText() const;
    // The compact JSON text of the value (objects, arrays or scalars); empty when absent.
    std::string Dump() const;

    // The same reads on a member: GetInt("k") is Get("k").AsInt().
    std::optional<int> GetInt(std::string_view key) const { return Get(key).AsInt(); }
    std::optional<long long> GetInt64(std::string_view key) const { return Get(key).AsInt64(); }
    std::optional<float> GetFloat(std::string_view key) const { return Get(key).AsFloat(); }
    std::optional<double> GetDouble(std::string_view key) const { return Get(key).AsDouble(); }
    std::optional<bool> GetBool(std::string_view key) const { return Get(key).AsBool(); }
    std::optional<std::string> GetString(std::string_view key) const { return Get(key).AsString(); }
    std::optional<std::string> GetText(std::string_view key) const { return Get(key).AsText(); }
    // The raw JSON text of a member (e.g. to store a sub-object); absent when missing.
    std::optional<std::string> GetRaw(std::string_view key) const;

    // The underlying value, for code that needs the full library; null when absent.
    const nlohmann::json* Node() const { return m_Node; }

private:
    JsonReader(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node)
        : m_Root(std::move(root)), m_Node(node) {}
    JsonReader Child(const nlohmann::json* node) const { return JsonReader(m_Root, node); }

    std::shared_ptr<const nlohmann::json> m_Root;
    const nlohmann::json* m_Node = nullptr;
    std::string m_Error;
};

}  // namespace engine
