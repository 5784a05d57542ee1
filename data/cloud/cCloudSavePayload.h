#pragma once
// The text forms of the cloud payload and the typed reading of a back-end JSON save: the steps
// with which the player record writes its payload (BuildPayloadWithSeparators and
// TsrBuildPayloadWithSeparators) and reads a save back (OverwriteSaveData).
//
// Value forms written: int "-12"; float the shortest text that reads back as the same 32-bit
// value ("0", "1.5"; a value that is not finite is written as 0); bool "true"/"false"; arrays
// "[" elements joined by "," "]" with exactly the requested count (entries missing from a short
// array are written as the field's fill value); two-dimensional arrays "[[..],[..]]" row by row;
// texts as a JSON string literal: \" \\ \b \f \n \r \t, every other character outside 32-126 as
// \u and four lower-case hexadecimal digits of its UTF-16 code unit (bytes that are not valid
// UTF-8 are written as U+FFFD).
//
// Readers look the key up in a parsed JSON object (a missing key reads as an empty text and an
// empty array), parse the node's text with the type's parse and store it on success; a failure
// writes one error line and leaves the field as it was. Reading never stops early. Values that
// index arrays of the game are checked against their range: an out-of-range value is repaired
// (clamped or reset, as its range says) with one error line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/utilities/JsonReader.h"
#include "engine/nrbf/Grid.h"

class cCloudSavePayload {
public:
    using Grid = engine::nrbf::Grid<std::int32_t>;

    // The allowed values of a field that indexes an array. Out of range: `clamp` moves the value
    // to the nearer end, otherwise it becomes `reset`.
    struct IndexRange {
        std::int32_t min = 0;
        std::int32_t max = 0;
        std::int32_t reset = 0;
        bool clamp = false;
    };

    // ---- writing ----
    // key US (no separator before); callers put RS between records.
    static void AppendKey(std::string& out, std::string_view key);
    static void AppendInt(std::string& out, std::int64_t value);
    static void AppendFloat(std::string& out, float value);
    static void AppendBool(std::string& out, bool value);
    static void AppendText(std::string& out, std::string_view text);  // JSON string literal
    static void AppendArray(std::string& out, const std::vector<std::int32_t>& array, std::int32_t count,
                            std::int32_t fill);
    static void AppendArray(std::string& out, const std::vector<bool>& array, std::int32_t count, bool fill = false);
    // A text that is null is written as the empty text.
    static void AppendNullableText(std::string& out, const std::optional<std::string>& text);
    static void AppendArray(std::string& out, const std::vector<std::optional<std::string>>& array, std::int32_t count);
    // `maxX` rows of `maxY` columns; cells outside the grid are written as `fill`.
    static void Append2DArray(std::string& out, const Grid& grid, std::int32_t maxX, std::int32_t maxY,
                              std::int32_t fill = 0);
    // The same forms for one constant value repeated (the fresh-start payload).
    static void AppendRepeated(std::string& out, std::string_view element, std::int32_t count);

    // ---- reading ----
    static void ReadValue(const engine::JsonReader& root, std::string_view key, std::int32_t& field,
                          const std::optional<IndexRange>& range = std::nullopt);
    static void ReadValue(const engine::JsonReader& root, std::string_view key, std::uint32_t& field);
    static void ReadValue(const engine::JsonReader& root, std::string_view key, std::int64_t& field);
    static void ReadValue(const engine::JsonReader& root, std::string_view key, bool& field);
    static void ReadValue(const engine::JsonReader& root, std::string_view key, float& field);
    // A text taken as it is (no parse); a missing or non-scalar member is a read failure.
    static void ReadText(const engine::JsonReader& root, std::string_view key, std::optional<std::string>& field);
    // `count` entries; the field grows to `count` entries (new ones `fill`) before it is read.
    static void ReadArray(const engine::JsonReader& root, std::string_view key, std::vector<std::int32_t>& field,
                          std::int32_t count, std::int32_t fill, const std::optional<IndexRange>& range = std::nullopt);
    static void ReadArray(const engine::JsonReader& root, std::string_view key, std::vector<bool>& field,
                          std::int32_t count);
    static void ReadArray(const engine::JsonReader& root, std::string_view key,
                          std::vector<std::optional<std::string>>& field, std::int32_t count);
    // `rows` rows of `cols` entries; a grid of another shape is first made `rows` x `cols`, keeping
    // the cells that fit (new cells 0).
    static void Read2DArray(const engine::JsonReader& root, std::string_view key, Grid& field, std::int32_t rows,
                            std::int32_t cols, const std::optional<IndexRange>& range = std::nullopt);

    // Applies a range to a value read for `what` (a key, or a key and an index): the repaired
    // value and one error line when it was out of range.
    static std::int32_t CheckRange(std::int32_t value, const IndexRange& range, std::string_view what);

    // Scalar parses of the reader: the standard parse of each type ("true"/"false" in any letter
    // case for bool, surrounding blanks allowed).
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    static std::optional<std::uint32_t> ParseUInt32(std::string_view text);
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
};
