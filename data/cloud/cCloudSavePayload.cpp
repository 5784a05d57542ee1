/*
 * Converts the player record to and from the text form the cloud save exchanges. Outgoing,
 * WritePayload lists key and value records joined by separator characters, the Append functions
 * give each value its JSON form, and PreparePayloadForTransmission replaces the separators with
 * JSON punctuation and adds the time fields. Incoming, OverwriteSaveData parses a JSON object and
 * the Read functions change one field at a time, keeping the old value where the new one is
 * unusable; values used as indexes are forced into range, and checks across fields follow. The
 * payload builders share the buffer cCloudIncrementHelper::g_Builder and return copies of it.
 */
#include "data/cloud/cCloudSavePayload.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>

#include "data/JsonValueRead.h"
#include "data/cloud/cCloudIncrementHelper.h"
#include "data/save/cClearUserDataSecondScreen.h"
#include "data/catalogue/cJetskiData.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/utilities/Log.h"
#include "engine/utilities/NumberText.h"

using Record = cSaveDataComponent_Player::cSaveDataPlayer;
using IndexRange = cCloudSavePayload::IndexRange;

// ====================================================================== text forms

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendEscape(std::string& out, std::uint32_t unit) {
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point of the UTF-8 sequence at `at` and its length; 0 for a byte that does not start
// a valid sequence (overlong forms, surrogates and values beyond U+10FFFF are not valid).
std::size_t DecodeUtf8(std::string_view s, std::size_t at, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[at + k]); };
    const unsigned char lead = byte(0);
    const std::size_t left = s.size() - at;
    // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which is
    // an overlong form. For the bytes C3 A9 the result is (0x03 << 6) | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        // The length is tested first in each branch, so the short circuit keeps byte() from
        // reading past the end when the text stops in the middle of a sequence.
        if (left < 2 || !Continuation(byte(1))) return 0;
        codePoint = ((lead & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !Continuation(byte(1)) || !Continuation(byte(2))) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
        if (lead == 0xED && byte(1) > 0x9F) return 0;  // surrogate
        codePoint = ((lead & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !Continuation(byte(1)) || !Continuation(byte(2)) || !Continuation(byte(3))) return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;  // overlong
        if (lead == 0xF4 && byte(1) > 0x8F) return 0;  // beyond U+10FFFF
        codePoint = ((lead & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) | (byte(3) & 0x3Fu);
        return 4;
    }
    return 0;
}

}  // namespace

// The key goes out without quotes; PreparePayloadForTransmission later turns the separator after
// it into the closing quote and the colon. Keys are not escaped, so they must be plain text that
// JSON takes as it is.
void cCloudSavePayload::AppendKey(std::string& out, std::string_view key) {
    out += key;
    out += cCloudIncrementHelper::US;
}

void cCloudSavePayload::AppendInt(std::string& out, std::int64_t value) { out += engine::NumberText::FormatInt(value); }

void cCloudSavePayload::AppendFloat(std::string& out, float value) {
    // The payload travels as JSON, which has no text for NaN or the infinities.
    out += std::isfinite(value) ? engine::NumberText::FormatFloat(value) : std::string("0");
}

void cCloudSavePayload::AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

// Produces a quoted JSON string made of printable ASCII only; everything else becomes an escape.
// This also covers the control characters 0x1E and 0x1F, so a player's name cannot bring in a raw
// character that PreparePayloadForTransmission would take for a separator.
void cCloudSavePayload::AppendText(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c >= 32 && c <= 126) out += static_cast<char>(c);
                    else AppendEscape(out, c);
            }
            ++i;
            continue;
        }
        std::uint32_t codePoint = 0xFFFD;
        std::size_t length = DecodeUtf8(text, i, codePoint);
        if (length == 0) {
            codePoint = 0xFFFD;
            length = 1;
        }
        if (codePoint >= 0x10000) {
            const std::uint32_t v = codePoint - 0x10000;
            AppendEscape(out, 0xD800 + (v >> 10));
            AppendEscape(out, 0xDC00 + (v & 0x3FF));
        } else {
            AppendEscape(out, codePoint);
        }
        i += length;
    }
    out += '"';
}

// Writes exactly count elements whatever the vector's size: missing ones become fill and surplus
// ones are dropped. {3, 5} with count 4 and fill -1 gives [3,5,-1,-1]. ReadArray expects that
// length and logs each index that is missing.
void cCloudSavePayload::AppendArray(std::string& out, const std::vector<std::int32_t>& array, std::int32_t count,
                                    std::int32_t fill) {
    out += '[';
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        AppendInt(out, static_cast<std::size_t>(i) < array.size() ? array[static_cast<std::size_t>(i)] : fill);
    }
    out += ']';
}

void cCloudSavePayload::AppendArray(std::string& out, const std::vector<bool>& array, std::int32_t count, bool fill) {
    out += '[';
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        AppendBool(out, static_cast<std::size_t>(i) < array.size() ? static_cast<bool>(array[static_cast<std::size_t>(i)])
                                                                   : fill);
    }
    out += ']';
}

// A missing text and an empty one both become "", so the payload does not keep the difference.
void cCloudSavePayload::AppendNullableText(std::string& out, const std::optional<std::string>& text) {
    AppendText(out, text ? std::string_view(*text) : std::string_view());
}

void cCloudSavePayload::AppendArray(std::string& out, const std::vector<std::optional<std::string>>& array,
                                    std::int32_t count) {
    out += '[';
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        AppendNullableText(out, static_cast<std::size_t>(i) < array.size() ? array[static_cast<std::size_t>(i)] : std::nullopt);
    }
    out += ']';
}

void cCloudSavePayload::Append2DArray(std::string& out, const Grid& grid, std::int32_t maxX, std::int32_t maxY,
                                      std::int32_t fill) {
    out += '[';
    for (std::int32_t x = 0; x < maxX; ++x) {
        if (x > 0) out += ',';
        out += '[';
        for (std::int32_t y = 0; y < maxY; ++y) {
            if (y > 0) out += ',';
            // The grid's own row and column counts are not enough: a grid whose item vector is
            // shorter than rows times columns would be read past its end. The index is computed in
            // size_t to avoid signed overflow.
            const bool inside = x < grid.rows && y < grid.cols &&
                                static_cast<std::size_t>(x) * static_cast<std::size_t>(grid.cols) +
                                        static_cast<std::size_t>(y) < grid.items.size();
            AppendInt(out, inside ? grid.at(x, y) : fill);
        }
        out += ']';
    }
    out += ']';
}

void cCloudSavePayload::AppendRepeated(std::string& out, std::string_view element, std::int32_t count) {
    out += '[';
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        out += element;
    }
    out += ']';
}

// ====================================================================== reading

namespace {

std::string Trimmed(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

void LogWrongSize(std::string_view key, const std::string& index, std::size_t is, std::int32_t should) {
    engine::Log::Error("Failed to read " + std::string(key) + " [" + index +
                       "] from jSON save data file -> wrong array size, is " + std::to_string(is) + " should be " +
                       std::to_string(should));
}

// A node that is not an array counts as an empty one, so each expected index is then logged and
// keeps its value instead of the read failing as a whole.
std::size_t ArrayCount(const engine::JsonReader& node) { return node.IsArray() ? node.Size() : 0; }

// Parses the text of one node (JsonValueRead::Text) into a field with `parse`; logs and keeps the
// field on failure.
template <class T, class Parse>
bool ParseInto(const engine::JsonReader& node, std::string_view key, T& field, Parse parse) {
    const auto value =
        JsonValueRead::OrLog(node, key, [parse](const engine::JsonReader& n) { return parse(JsonValueRead::Text(n)); });
    if (value) field = *value;
    return value.has_value();
}

}  // namespace

std::optional<std::int32_t> cCloudSavePayload::ParseInt32(std::string_view text) {
    return engine::NumberText::ParseInt(text);
}

// Parsed in 64 bits because the upper half of the unsigned range does not fit an int32. 4294967295
// is accepted, while -1 and 4294967296 are refused rather than wrapped.
std::optional<std::uint32_t> cCloudSavePayload::ParseUInt32(std::string_view text) {
    std::optional<std::int64_t> v = engine::NumberText::ParseInt64(text);
    if (!v || *v < 0 || *v > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max())) return std::nullopt;
    return static_cast<std::uint32_t>(*v);
}

std::optional<std::int64_t> cCloudSavePayload::ParseInt64(std::string_view text) {
    return engine::NumberText::ParseInt64(text);
}

// Accepts true and false in any letter case and with surrounding white space, so " True " reads as
// true. Numbers are refused: 1 gives no value, and the field being read stays as it was.
std::optional<bool> cCloudSavePayload::ParseBool(std::string_view text) {
    std::string t = Trimmed(text);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

std::optional<float> cCloudSavePayload::ParseFloat(std::string_view text) { return engine::NumberText::ParseFloat(text); }

// Both ends are inclusive. A range with clamp moves a bad value to the nearer end, which suits
// quantities; one without it falls back to reset, because the nearest valid index would name an
// unrelated item. With min 0, max 5 and reset 0, the value 9 becomes 5 when clamping and 0
// otherwise.
std::int32_t cCloudSavePayload::CheckRange(std::int32_t value, const IndexRange& range, std::string_view what) {
    if (value >= range.min && value <= range.max) return value;
    const std::int32_t repaired = range.clamp ? (value < range.min ? range.min : range.max) : range.reset;
    engine::Log::Error("Value of -" + std::string(what) + "- read from jSON save data file is out of range " +
                       std::to_string(range.min) + " to " + std::to_string(range.max) + ": " + std::to_string(value) +
                       ", set to " + std::to_string(repaired));
    return repaired;
}

void cCloudSavePayload::ReadValue(const engine::JsonReader& root, std::string_view key, std::int32_t& field,
                                  const std::optional<IndexRange>& range) {
    // Read into a copy, so the field never holds a number that still has to be checked. When the
    // parse fails the field keeps its old value, which is not put through the range check.
    std::int32_t value = field;
    if (!ParseInto(root.Get(key), key, value, ParseInt32)) return;
    field = range ? CheckRange(value, *range, key) : value;
}

void cCloudSavePayload::ReadValue(const engine::JsonReader& root, std::string_view key, std::uint32_t& field) {
    ParseInto(root.Get(key), key, field, ParseUInt32);
}

void cCloudSavePayload::ReadValue(const engine::JsonReader& root, std::string_view key, std::int64_t& field) {
    ParseInto(root.Get(key), key, field, ParseInt64);
}

void cCloudSavePayload::ReadValue(const engine::JsonReader& root, std::string_view key, bool& field) {
    ParseInto(root.Get(key), key, field, ParseBool);
}

void cCloudSavePayload::ReadValue(const engine::JsonReader& root, std::string_view key, float& field) {
    ParseInto(root.Get(key), key, field, ParseFloat);
}

void cCloudSavePayload::ReadText(const engine::JsonReader& root, std::string_view key,
                                 std::optional<std::string>& field) {
    if (std::optional<std::string> text = JsonValueRead::OrLog(root.Get(key), key, &engine::JsonReader::AsText))
        field = *text;
}

void cCloudSavePayload::ReadArray(const engine::JsonReader& root, std::string_view key,
                                  std::vector<std::int32_t>& field, std::int32_t count, std::int32_t fill,
                                  const std::optional<IndexRange>& range) {
    // Grows the field but never shortens it: entries from count on stay untouched. New entries
    // start as fill and keep it if the JSON has nothing usable at their index.
    if (field.size() < static_cast<std::size_t>(count)) field.resize(static_cast<std::size_t>(count), fill);
    const engine::JsonReader node = root.Get(key);
    const std::size_t have = ArrayCount(node);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A short array is not rejected: its elements are used and the rest is logged. With count
        // 4 and two elements in the JSON, indexes 0 and 1 are read, while 2 and 3 keep what the
        // field held.
        if (have <= at) {
            LogWrongSize(key, std::to_string(i), have, count);
            continue;
        }
        std::int32_t value = field[at];
        if (!ParseInto(node.At(at), key, value, ParseInt32)) continue;
        field[at] = range ? CheckRange(value, *range, std::string(key) + " [" + std::to_string(i) + "]") : value;
    }
}

void cCloudSavePayload::ReadArray(const engine::JsonReader& root, std::string_view key, std::vector<bool>& field,
                                  std::int32_t count) {
    if (field.size() < static_cast<std::size_t>(count)) field.resize(static_cast<std::size_t>(count), false);
    const engine::JsonReader node = root.Get(key);
    const std::size_t have = ArrayCount(node);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (have <= at) {
            LogWrongSize(key, std::to_string(i), have, count);
            continue;
        }
        bool value = field[at];
        if (ParseInto(node.At(at), key, value, ParseBool)) field[at] = value;
    }
}

void cCloudSavePayload::ReadArray(const engine::JsonReader& root, std::string_view key,
                                  std::vector<std::optional<std::string>>& field, std::int32_t count) {
    if (field.size() < static_cast<std::size_t>(count)) field.resize(static_cast<std::size_t>(count));
    const engine::JsonReader node = root.Get(key);
    const std::size_t have = ArrayCount(node);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (have <= at) {
            LogWrongSize(key, std::to_string(i), have, count);
            continue;
        }
        if (std::optional<std::string> text = JsonValueRead::OrLog(node.At(at), key, &engine::JsonReader::AsText))
            field[at] = *text;
    }
}

void cCloudSavePayload::Read2DArray(const engine::JsonReader& root, std::string_view key, Grid& field,
                                    std::int32_t rows, std::int32_t cols, const std::optional<IndexRange>& range) {
    // A grid of another shape becomes one of `rows` x `cols` with the cells that fit: its own
    // sizes never decide an allocation.
    if (field.rows != rows || field.cols != cols ||
        field.items.size() != static_cast<std::size_t>(field.rows) * static_cast<std::size_t>(field.cols)) {
        Grid grown(rows, cols, 0);
        for (std::int32_t r = 0; r < std::min(field.rows, rows); ++r)
            for (std::int32_t c = 0; c < std::min(field.cols, cols); ++c) {
                // The offset uses the old grid's column count, since rows lie one after the other.
                // Cell (1, 2) of a 2 x 3 grid sits at 1 * 3 + 2 = 5 and lands at (1, 2) of the new
                // one.
                const std::size_t at = static_cast<std::size_t>(r) * static_cast<std::size_t>(field.cols) +
                                       static_cast<std::size_t>(c);
                if (at < field.items.size()) grown.at(r, c) = field.items[at];
            }
        field = std::move(grown);
    }
    const engine::JsonReader node = root.Get(key);
    const std::size_t haveRows = ArrayCount(node);
    for (std::int32_t i = 0; i < rows; ++i) {
        if (haveRows <= static_cast<std::size_t>(i)) {
            LogWrongSize(key, std::to_string(i), haveRows, rows);
            continue;
        }
        const engine::JsonReader row = node.At(static_cast<std::size_t>(i));
        const std::size_t haveCols = ArrayCount(row);
        for (std::int32_t j = 0; j < cols; ++j) {
            const std::string index = std::to_string(i) + "," + std::to_string(j);
            if (haveCols <= static_cast<std::size_t>(j)) {
                LogWrongSize(key, index, haveCols, cols);
                continue;
            }
            std::int32_t value = field.at(i, j);
            if (!ParseInto(row.At(static_cast<std::size_t>(j)), key, value, ParseInt32)) continue;
            field.at(i, j) = range ? CheckRange(value, *range, std::string(key) + " [" + index + "]") : value;
        }
    }
}

// ====================================================================== the player record's payload

namespace {

using Enums::eCharacter;
using Enums::eChestType;
using Enums::eCustomisationType;
using Enums::eIsland;
using Enums::eIslandUpgrade;
using Enums::eJetski;
using Enums::eRaceTypes;

template <class E>
constexpr std::int32_t I(E value) {
    return static_cast<std::int32_t>(value);
}

constexpr std::int32_t kChestSlots = Record::kChestSlots;
constexpr std::int32_t kIslands = Record::kIslands;
constexpr std::int32_t kCharacters = Record::kCharacters;
constexpr std::int32_t kJetskis = Record::kJetskis;
constexpr std::int32_t kColumns = Record::kCustomisationTypes;
constexpr std::int32_t kUnlockShown = Record::kIslandUnlockShown;
constexpr std::int32_t kLeagues = Record::kLeagues;
constexpr std::int32_t kRaceTypeSlots = Record::kRaceTypeSlots;
constexpr std::int32_t kPacks = cSaveDataComponent_Player::MAX_PACKS;

// The ranges of the values that index the game's arrays.
constexpr IndexRange kJetskiRange{0, I(eJetski::COUNT) - 1, 0, false};
constexpr IndexRange kIslandRange{0, I(eIsland::COUNT) - 1, 0, false};
constexpr IndexRange kCharacterRange{0, I(eCharacter::COUNT) - 1, 0, false};
// Here -1 is a legal value and also the fallback, unlike the index ranges that start at 0, where a
// bad value falls back to index 0.
constexpr IndexRange kBossRange{-1, I(eIsland::COUNT) - 1, -1, false};
constexpr IndexRange kUnlockedCharacterRange{-1, I(eCharacter::COUNT) - 1, -1, false};
constexpr IndexRange kRaceTypeRange{-1, I(eRaceTypes::COUNT) - 1, -1, false};
constexpr IndexRange kChestIslandRange{-1, I(eIsland::COUNT) - 1, -1, false};
constexpr IndexRange kChestTypeRange{0, I(eChestType::COUNT) - 1, 0, false};
// Levels and upgrades are clamped, since they are steps on a scale: a level above the maximum
// becomes the maximum instead of dropping to -1.
constexpr IndexRange kJetskiLevelRange{-1, Record::kMaxJetskiLevel, -1, true};
constexpr IndexRange kUpgradeRange{0, I(eIslandUpgrade::COUNT) - 1, 0, true};

// The chest arrays of a record read from an old save may be shorter than 32 entries: grown with
// zeros, the spare fields hold the same arrays.
void GrowChestArrays(Record& r) {
    // The copy into the spare field happens only when the array was short, so at full length the
    // spare field is left alone. Both payload builders call this function, which means that
    // building a payload can change the record.
    if (r.m_ChestSlotIslands.size() < static_cast<std::size_t>(kChestSlots)) {
        r.m_ChestSlotIslands.resize(kChestSlots, 0);
        r.new_m_ChestSlotIslands = r.m_ChestSlotIslands;
    }
    if (r.m_ChestSlotTypes.size() < static_cast<std::size_t>(kChestSlots)) {
        r.m_ChestSlotTypes.resize(kChestSlots, 0);
        r.new_m_ChestSlotTypes = r.m_ChestSlotTypes;
    }
}

// The 49 records of a record's payload, in their fixed order.
void WritePayload(std::string& out, const Record& r) {
    using P = cCloudSavePayload;
    // Separators go between records only, none before the first or after the last, which is what
    // lets PreparePayloadForTransmission add a single comma after the whole payload.
    bool first = true;
    auto key = [&](std::string_view k) {
        if (!first) out += cCloudIncrementHelper::RS;
        first = false;
        P::AppendKey(out, k);
    };
    key("cs"); P::AppendInt(out, r.m_Coins);
    key("gs"); P::AppendInt(out, r.m_Gems);
    key("sCs"); P::AppendInt(out, r.m_SprayCans);
    key("jE"); P::AppendInt(out, r.m_nJetskiEquipped);
    key("mCD"); P::AppendInt(out, r.m_MainChestDateBinary);
    key("fCD"); P::AppendInt(out, r.m_FreeChestDateBinary);
    key("rCD"); P::AppendInt(out, r.m_RaceChestDateBinary);
    key("iS"); P::AppendInt(out, r.m_nIslandSelected);
    key("fs"); P::AppendInt(out, r.m_nFlags);
    key("cE"); P::AppendInt(out, r.m_nCharacterEquipped);
    key("dB"); P::AppendInt(out, r.m_nRecentDefeatedBoss);
    key("CTACS"); P::AppendBool(out, r.m_bCTA_CharacterSelect);
    key("FTUEFs"); P::AppendInt(out, r.m_nFTUEFlags);
    key("sIS"); P::AppendBool(out, r.m_bShownIntroScene);
    key("AIJLO"); P::AppendInt(out, r.m_AIJetskiLoadoutOffset);
    key("cCI"); P::AppendInt(out, r.m_CurrentCardIndex);
    key("nJCI"); P::AppendInt(out, r.m_NewJetskiCardIndex);
    key("nORSs"); P::AppendInt(out, r.m_nNumberOfRaceSuccess);
    // The fill written for a short array is the same one OverwriteSaveData passes to ReadArray for
    // that key, so padding means the same in both directions. A new key needs its line here, a
    // value in FillFreshStart and a read in OverwriteSaveData.
    key("lSs"); P::AppendArray(out, r.m_LeagueStandings, kLeagues, -1);
    key("pSs"); P::AppendArray(out, r.m_PlayerSettings, Record::m_NumPlayerSettings);
    key("iHUs"); P::AppendArray(out, r.m_nIslandHouseUpgrades, kIslands, 0);
    key("iPUs"); P::AppendArray(out, r.m_nIslandPropsUpgrades, kIslands, 0);
    key("iO"); P::AppendArray(out, r.m_bIslandOwned, kIslands);
    key("cSIs"); P::AppendArray(out, r.m_ChestSlotIslands, kChestSlots, 0);
    key("cST"); P::AppendArray(out, r.m_ChestSlotTypes, kChestSlots, 0);
    key("jCL"); P::Append2DArray(out, r.m_JetskiCustomisationLevel, kJetskis, kColumns);
    key("jCE"); P::Append2DArray(out, r.m_JetskiCustomisationEquipped, kJetskis, kColumns);
    key("jL"); P::AppendArray(out, r.m_JetskiLevel, kJetskis, -1);
    key("jCO"); P::AppendArray(out, r.m_JetskiCardsOwned, kJetskis, 0);
    key("jV"); P::AppendArray(out, r.m_JetskiViewed, kJetskis);
    key("iUS"); P::AppendArray(out, r.m_bIslandUnlockShown, kUnlockShown);
    key("rRs"); P::AppendArray(out, r.m_RaceResults, Record::MAX_RACE_RESULTS, -1);
    key("dBF"); P::AppendInt(out, r.m_nDefeatedBossesFlags);
    key("lUC"); P::AppendInt(out, r.m_LastUnlockedCharacter);
    key("bCL"); P::AppendInt(out, r.m_nBronzeChestLeft);
    key("sCL"); P::AppendInt(out, r.m_nSilverChestLeft);
    key("gCL"); P::AppendInt(out, r.m_nGoldenChestLeft);
    key("pN"); P::AppendNullableText(out, r.m_PlayerName);
    key("nORs"); P::AppendInt(out, r.m_nNumberOfRaces);
    key("mCSR"); P::AppendFloat(out, r.m_MainChestSecondsReduction);
    key("nRT"); P::AppendInt(out, r.m_NextRaceType);
    key("rSNNRT"); P::AppendInt(out, r.m_RacesSinceNonNormalRaceType);
    key("uRTs"); P::AppendArray(out, r.m_UsedRaceTypes, kRaceTypeSlots, -1);
    key("vRTs"); P::AppendArray(out, r.m_ViewedRaceTypes, kRaceTypeSlots);
    key("pPs"); P::AppendArray(out, r.m_PurchasedPacks, kPacks);
    key("fIAR"); P::AppendInt(out, r.m_FinishesInARow);
    key("dnfIAR"); P::AppendInt(out, r.m_DNFInARow);
    key("wNV"); P::AppendNullableText(out, r.m_WhatsNewVersion);
    key("cO"); P::AppendArray(out, r.m_bCharacterOwned, kCharacters);
}

// The fixed chest dates of the fresh-start payload (local-kind dates, timers run out).
constexpr std::int64_t kFreshMainChestDate = static_cast<std::int64_t>(0x88D85E371273C534ULL);
// The top bit is set in all three dates, so the literals need an unsigned type; the cast keeps the
// bits, and the payload carries a negative number.
constexpr std::int64_t kFreshFreeChestDate = static_cast<std::int64_t>(0x88D85E47D5FCCAEAULL);
constexpr std::int64_t kFreshRaceChestDate = static_cast<std::int64_t>(0x88D85EDEB5CC1B62ULL);

// A record holding the values of the fresh-start payload, with the player's name and
// what's-new version.
void FillFreshStart(Record& f, const Record& from) {
    // Each field that WritePayload reads is set in this function; one left out would send whatever
    // a newly constructed record holds.
    f.m_Coins = 0, f.m_Gems = 0, f.m_SprayCans = 0, f.m_nJetskiEquipped = 0;
    f.m_MainChestDateBinary = kFreshMainChestDate;
    f.m_FreeChestDateBinary = kFreshFreeChestDate;
    f.m_RaceChestDateBinary = kFreshRaceChestDate;
    f.m_nIslandSelected = 0, f.m_nFlags = 0, f.m_nCharacterEquipped = 0, f.m_nRecentDefeatedBoss = -1;
    f.m_bCTA_CharacterSelect = false, f.m_nFTUEFlags = 0, f.m_bShownIntroScene = true;
    f.m_AIJetskiLoadoutOffset = 0, f.m_CurrentCardIndex = 0, f.m_NewJetskiCardIndex = 0, f.m_nNumberOfRaceSuccess = 0;
    f.m_LeagueStandings.assign(kLeagues, -1);
    f.m_PlayerSettings.assign(Record::m_NumPlayerSettings, false);
    f.m_nIslandHouseUpgrades.assign(kIslands, 0);
    f.m_nIslandPropsUpgrades.assign(kIslands, 0);
    f.m_bIslandOwned.assign(kIslands, false);
    f.m_bIslandOwned[0] = true;
    f.m_ChestSlotIslands.assign(kChestSlots, -1);
    // Slots are emptied first, with island -1. The loop below then puts a free chest in one slot
    // and race chests in two, each with an island, as CheckChestSlots demands when such a payload
    // is read back.
    f.m_ChestSlotTypes.assign(kChestSlots, I(eChestType::NOT_SET));
    for (auto slot : {Enums::eChestSlot::SLOT_FREE_1, Enums::eChestSlot::SLOT_RACE_1, Enums::eChestSlot::SLOT_RACE_2}) {
        f.m_ChestSlotIslands[static_cast<std::size_t>(slot)] = I(eIsland::RUKO);
        f.m_ChestSlotTypes[static_cast<std::size_t>(slot)] =
            I(slot == Enums::eChestSlot::SLOT_FREE_1 ? eChestType::FREE : eChestType::RACE);
    }
    f.m_JetskiCustomisationLevel = Record::CustomisationGrid(kJetskis, kColumns, 0);
    f.m_JetskiCustomisationEquipped = Record::CustomisationGrid(kJetskis, kColumns, 0);
    f.m_JetskiLevel.assign(kJetskis, -1);
    f.m_JetskiLevel[0] = 0;
    f.m_JetskiCardsOwned.assign(kJetskis, 0);
    f.m_JetskiViewed.assign(kJetskis, false);
    f.m_bIslandUnlockShown.assign(kUnlockShown, false);
    f.m_bIslandUnlockShown[0] = true;
    f.m_RaceResults.assign(Record::MAX_RACE_RESULTS, -1);
    f.m_nDefeatedBossesFlags = 0, f.m_LastUnlockedCharacter = -1;
    f.m_nBronzeChestLeft = 0, f.m_nSilverChestLeft = 0, f.m_nGoldenChestLeft = 0;
    f.m_PlayerName = from.m_PlayerName;
    f.m_nNumberOfRaces = 0, f.m_MainChestSecondsReduction = 0.0f;
    f.m_NextRaceType = I(eRaceTypes::MARATHON_MODE);
    f.m_RacesSinceNonNormalRaceType = 0;
    f.m_UsedRaceTypes.assign(kRaceTypeSlots, -1);
    f.m_ViewedRaceTypes.assign(kRaceTypeSlots, false);
    f.m_PurchasedPacks.assign(kPacks, std::string());
    f.m_FinishesInARow = 0, f.m_DNFInARow = 0;
    f.m_WhatsNewVersion = from.m_WhatsNewVersion;
    f.m_bCharacterOwned.assign(kCharacters, false);
    f.m_bCharacterOwned[0] = true;
}

// A chest in a slot needs an island: its chest contents are looked up by island.
void CheckChestSlots(Record& r) {
    // A slot whose type is NOT_SET may go without an island; only a slot that holds a chest is
    // repaired. The loop stops at the shorter array, so unequal lengths do no harm.
    for (std::size_t i = 0; i < r.m_ChestSlotTypes.size() && i < r.m_ChestSlotIslands.size(); ++i) {
        if (r.m_ChestSlotTypes[i] == I(eChestType::NOT_SET) || r.m_ChestSlotIslands[i] != I(eIsland::NONE)) continue;
        engine::Log::Error("Chest slot " + std::to_string(i) +
                           " read from jSON save data file holds a chest without an island, set to island 0");
        r.m_ChestSlotIslands[i] = I(eIsland::RUKO);
    }
}

// Customisation levels, owned and equipped, pick a jetski's colours and trail: each is kept within
// 0 and the catalogue's maximum for its jetski and type (the largest there is for the rows past
// the catalogue).
void CheckCustomisationLevels(Record& r) {
    // The limit differs from cell to cell, so the single range that Read2DArray takes could not
    // express it. Walking the grids afterwards also corrects cells that the JSON did not supply.
    for (std::int32_t j = 0; j < kJetskis; ++j) {
        for (std::int32_t c = 0; c < kColumns; ++c) {
            const auto jetski = static_cast<eJetski>(j);
            // Rows from eJetski::COUNT on have no catalogue entry, so the lookup is not asked
            // about them.
            const std::int32_t max = j < I(eJetski::COUNT)
                                         ? Record::CustomisationMaxLevel(jetski, static_cast<eCustomisationType>(c))
                                         : cJetskiData::MAX_CUSTOMISATION_LEVEL;
            const IndexRange range{0, max, 0, true};
            const std::string index = " [" + std::to_string(j) + "," + std::to_string(c) + "]";
            for (auto [key, grid] : {std::pair{"jCL", &r.m_JetskiCustomisationLevel},
                                     std::pair{"jCE", &r.m_JetskiCustomisationEquipped}})
                if (j < grid->rows && c < grid->cols)
                    grid->at(j, c) = cCloudSavePayload::CheckRange(grid->at(j, c), range, key + index);
        }
    }
}

// True when `text` lies in the buffer of `buffer` (which the caller is about to clear).
bool Aliases(std::string_view text, const std::string& buffer) {
    const std::less<const char*> before;
    const char* begin = buffer.data();
    // The test spans the capacity, not the length, so a view is recognised even when the buffer's
    // text has since become shorter.
    return !text.empty() && !before(text.data(), begin) && before(text.data(), begin + buffer.capacity());
}

}  // namespace

// The returned string is a copy, because out is a reference to the shared buffer, so later builds
// do not change it. Two builds must not overlap, since each clears the buffer first.
std::string Record::BuildPayloadWithSeparators() {
    GrowChestArrays(*this);
    std::string& out = cCloudIncrementHelper::g_Builder;
    out.clear();
    WritePayload(out, *this);
    return out;
}

// Builds the payload of a record set back to its start without resetting this one: the values go
// into a temporary record, and only the name and the what's-new version are taken from here.
std::string Record::TsrBuildPayloadWithSeparators() {
    GrowChestArrays(*this);
    Record fresh;
    FillFreshStart(fresh, *this);
    std::string& out = cCloudIncrementHelper::g_Builder;
    out.clear();
    WritePayload(out, fresh);
    return out;
}

std::string Record::PreparePayloadForTransmission(std::string_view payloadWithSeparators) const {
    std::string& out = cCloudIncrementHelper::g_Builder;
    std::string copy;
    // The argument may be a view of the shared buffer that is cleared below. It is then copied
    // first and the view redirected to the copy, which lives until the return.
    if (Aliases(payloadWithSeparators, out)) {
        copy.assign(payloadWithSeparators);
        payloadWithSeparators = copy;
    }
    const bool freshStart = cClearUserDataSecondScreen::FreshStartUnderWay();
    const bool purchased = GetPlayerSetting(PLAYER_HAS_PURCHASED);
    const bool nothingAcknowledged = !m_AcknowledgedPayload || m_AcknowledgedPayload->empty();

    out.clear();
    out += '{';
    // With an empty payload this part is skipped; otherwise a lone quote and comma would break the
    // JSON.
    if (!payloadWithSeparators.empty()) {
        out += "\n\"";
        // One pass replaces the separators: 0x1E ends a record and opens the next key, 0x1F closes
        // the key, and other characters pass unchanged. cs 0x1F 5 0x1E gs 0x1F 2 becomes "cs": 5,
        // "gs": 2, with each key on a new line. The opening quote of the first key is written
        // before the loop.
        for (char c : payloadWithSeparators) {
            if (c == '\x1e') out += ",\n\"";
            else if (c == '\x1f') out += "\": ";
            else out += c;
        }
        out += ',';
    }
    // The time fields are added here and not in WritePayload, so the passage of play time alone
    // does not make two payloads differ.
    out += "\n\"gTSs\": ";
    out += freshStart ? std::string("0") : std::to_string(m_GameTimeSeconds);
    out += ',';
    // A purchase is reported with each transmission, but its absence only while no payload has
    // been acknowledged, so the back end gets a first value without false being repeated
    // afterwards.
    if (purchased || nothingAcknowledged) {
        out += "\n\"pU\": ";
        out += purchased ? "true" : "false";
        out += ',';
    }
    // This field is always present and comes last, so the parts before it can each end with a
    // comma.
    out += "\n\"ts\":";
    out += std::to_string(m_TimeStamp);
    out += '}';
    return out;
}

// Applies a JSON save over this record key by key instead of replacing the record: a key that is
// missing or unreadable leaves its field as it was, so the result can mix both sources. Empty
// text, or anything but a JSON object, changes nothing. The key pU has no reader here.
void Record::OverwriteSaveData(std::string_view jSONFile) {
    if (jSONFile.empty()) return;
    const engine::JsonReader root = engine::JsonReader::Parse(jSONFile);
    if (!root.IsObject()) {
        engine::Log::Error("Unable to read the jSON save data file, it is not a JSON object: " +
                           (root ? std::string("another kind of value") : root.Error()));
        return;
    }
    using P = cCloudSavePayload;
    P::ReadText(root, "pN", m_PlayerName);
    P::ReadValue(root, "dBF", m_nDefeatedBossesFlags);
    P::ReadValue(root, "lUC", m_LastUnlockedCharacter, kUnlockedCharacterRange);
    P::ReadValue(root, "bCL", m_nBronzeChestLeft);
    P::ReadValue(root, "sCL", m_nSilverChestLeft);
    P::ReadValue(root, "gCL", m_nGoldenChestLeft);
    P::ReadValue(root, "gTSs", m_GameTimeSeconds);
    P::ReadValue(root, "nORs", m_nNumberOfRaces);
    P::ReadValue(root, "ts", m_TimeStamp);
    P::ReadValue(root, "sIS", m_bShownIntroScene);
    P::ReadValue(root, "cs", m_Coins);
    P::ReadValue(root, "gs", m_Gems);
    P::ReadValue(root, "sCs", m_SprayCans);
    // The range only guarantees a valid index, not that the jetski is owned; that is left to the
    // call at the end.
    P::ReadValue(root, "jE", m_nJetskiEquipped, kJetskiRange);
    P::ReadValue(root, "mCD", m_MainChestDateBinary);
    P::ReadValue(root, "fCD", m_FreeChestDateBinary);
    P::ReadValue(root, "rCD", m_RaceChestDateBinary);
    P::ReadValue(root, "iS", m_nIslandSelected, kIslandRange);
    P::ReadValue(root, "fs", m_nFlags);
    P::ReadValue(root, "cE", m_nCharacterEquipped, kCharacterRange);
    P::ReadValue(root, "dB", m_nRecentDefeatedBoss, kBossRange);
    P::ReadValue(root, "CTACS", m_bCTA_CharacterSelect);
    P::ReadValue(root, "FTUEFs", m_nFTUEFlags);
    P::ReadValue(root, "AIJLO", m_AIJetskiLoadoutOffset);
    P::ReadValue(root, "cCI", m_CurrentCardIndex);
    P::ReadValue(root, "nJCI", m_NewJetskiCardIndex);
    P::ReadValue(root, "nORSs", m_nNumberOfRaceSuccess);
    P::ReadArray(root, "lSs", m_LeagueStandings, kLeagues, -1);
    P::ReadArray(root, "rRs", m_RaceResults, MAX_RACE_RESULTS, -1);
    P::ReadArray(root, "pSs", m_PlayerSettings, m_NumPlayerSettings);
    P::ReadArray(root, "iHUs", m_nIslandHouseUpgrades, kIslands, 0, kUpgradeRange);
    P::ReadArray(root, "iPUs", m_nIslandPropsUpgrades, kIslands, 0, kUpgradeRange);
    // Has to come before the two reads below. ReadArray would grow short arrays itself, and a
    // later call would then find them at full length and leave the spare fields without their
    // copy. Done here, the spare fields take the local values, not the ones read from the JSON.
    GrowChestArrays(*this);
    P::ReadArray(root, "cSIs", m_ChestSlotIslands, kChestSlots, 0, kChestIslandRange);
    P::ReadArray(root, "cST", m_ChestSlotTypes, kChestSlots, 0, kChestTypeRange);
    P::ReadArray(root, "iO", m_bIslandOwned, kIslands);
    P::ReadArray(root, "jL", m_JetskiLevel, kJetskis, -1, kJetskiLevelRange);
    P::ReadArray(root, "jCO", m_JetskiCardsOwned, kJetskis, 0);
    P::ReadArray(root, "jV", m_JetskiViewed, kJetskis);
    P::ReadArray(root, "iUS", m_bIslandUnlockShown, kUnlockShown);
    // No range is passed, since the limits depend on the cell; CheckCustomisationLevels has to
    // follow once both grids are read.
    P::Read2DArray(root, "jCL", m_JetskiCustomisationLevel, kJetskis, kColumns);
    P::Read2DArray(root, "jCE", m_JetskiCustomisationEquipped, kJetskis, kColumns);
    CheckCustomisationLevels(*this);
    P::ReadValue(root, "mCSR", m_MainChestSecondsReduction);
    P::ReadValue(root, "nRT", m_NextRaceType, kRaceTypeRange);
    P::ReadValue(root, "rSNNRT", m_RacesSinceNonNormalRaceType);
    P::ReadArray(root, "uRTs", m_UsedRaceTypes, kRaceTypeSlots, -1, kRaceTypeRange);
    P::ReadArray(root, "vRTs", m_ViewedRaceTypes, kRaceTypeSlots);
    P::ReadArray(root, "pPs", m_PurchasedPacks, kPacks);
    P::ReadValue(root, "fIAR", m_FinishesInARow);
    P::ReadValue(root, "dnfIAR", m_DNFInARow);
    P::ReadText(root, "wNV", m_WhatsNewVersion);
    P::ReadArray(root, "cO", m_bCharacterOwned, kCharacters);

    // Runs after both chest arrays are read, because a type and an island that are each in range
    // can still be a bad pair.
    CheckChestSlots(*this);
    // Comes last so that it works on the record as finally read, with the equipped index already
    // in range.
    EnsureOwnedJetskiIsEquipped();
}
