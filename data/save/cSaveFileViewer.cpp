/*
 * Turns one save file into JSON text on a stream and reports success as 0 or failure as 1. Inspect
 * drives the steps in order: ReadFile loads the bytes, DecodeFileBytes tries them as a plain
 * stream and then as an encrypted one, and ToJson builds the document. The raw layout prints that
 * document as it stands, while the readable one first rewrites dates in place with AddDateTexts
 * and then lays the text out with WriteReadable. The JSON type is the ordered one, so members
 * print in the order they were added.
 */
#include "data/save/cSaveFileViewer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save/cSaveDataComponent.h"
#include "data/save/cSaveDataComponent_Player.h"
#include "data/save/cSaveDataPlayer.h"
#include "engine/nrbf/NrbfJson.h"
#include "engine/utilities/DateTime.h"

namespace Brakken::SaveData {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// What stands at a path that is no regular file.
std::string NotAFile(fs::file_type type) {
    // The type comes from fs::status, which follows symbolic links, so a link is described by its
    // target and a dangling one as no such file.
    switch (type) {
        case fs::file_type::not_found: return "no such file";
        case fs::file_type::directory: return "it is a directory";
        case fs::file_type::fifo: return "it is a FIFO";
        case fs::file_type::socket: return "it is a socket";
        case fs::file_type::block: return "it is a block device";
        case fs::file_type::character: return "it is a character device";
        default: return "it is not a regular file";
    }
}

// On false, `error` holds the reason and `bytes` may hold a part of the file. The type is checked
// before opening because opening a FIFO would wait for a writer.
bool ReadFile(const fs::path& file, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() != fs::file_type::regular) {
        // fs::status can set `ec` for a missing path too, so not_found is left to NotAFile's
        // wording and other errors show the system's message.
        error = ec && status.type() != fs::file_type::not_found ? ec.message() : NotAFile(status.type());
        return false;
    }
    // Cleared so that a code left by an earlier call is not reported; a stream need not set errno,
    // hence the fallback text.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = errno ? std::strerror(errno) : "it cannot be opened";
        return false;
    }
    // Read to the end, whatever size the file system reports (procfs reports 0 for files that
    // hold bytes), and no further than a save file can be.
    const std::size_t limit = cSaveDataComponent::MAX_FILE_BYTES;
    bytes.clear();
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // gcount covers the short last read: a file of 70000 bytes arrives as 65536 and then 4464.
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + in.gcount());
        // Checked after each chunk, so memory passes the limit by one chunk at most. A file of
        // exactly `limit` bytes is accepted.
        if (bytes.size() > limit) {
            error = "the file holds more than " + std::to_string(limit) + " bytes, more than a save file can be";
            return false;
        }
        // Must come before the failure test: a short last read sets the fail bit together with the
        // end bit. An empty file also ends here, as a success with no bytes.
        if (in.eof()) return true;
        if (!in) {
            error = "it cannot be read to the end";
            return false;
        }
    }
}

// Why the bytes are no save file, in one line: as a plain stream, then as an encrypted one.
std::string NotASaveFile(const std::vector<uint8_t>& bytes, const std::string& plainError,
                         const std::string& encryptedError) {
    if (bytes.empty()) return "it is empty";
    const std::string encrypted =
        bytes.size() < static_cast<size_t>(cSaveDataComponent::ivSize)
            ? "it is shorter than the " + std::to_string(cSaveDataComponent::ivSize) + "-byte initialisation vector"
            : encryptedError;
    return "as a save stream, " + plainError + "; as an encrypted save file, " + encrypted;
}

// Invalid UTF-8 is printed as the replacement character, where the default handler would throw.
std::string Scalar(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The raw value is kept in both cases; exactly one of "$iso" and "$invalid" is added.
Json DateJson(int64_t raw) {
    Json date{{"$dateTime", raw}};
    if (std::optional<engine::DateTime> value = engine::DateTime::FromBinary(raw))
        date["$iso"] = value->ToIsoString();
    else
        date["$invalid"] = engine::DateTime::BadBinaryMessage(raw);
    return date;
}

// Every date gets its calendar text beside the raw value: the stream's date values
// ({"$dateTime": raw}) and the player record's members that hold a date's binary form.
void AddDateTexts(Json& j) {
    if (j.is_object()) {
        // The size test keeps a date that already has its text from being converted again.
        if (j.size() == 1 && j.contains("$dateTime") && j["$dateTime"].is_number_integer()) {
            j = DateJson(j["$dateTime"].get<int64_t>());
            return;
        }
        using Player = cSaveDataComponent_Player::cSaveDataPlayer;
        static const std::string playerClass = Player::NrbfBinding().Schema()->name;
        if (j.contains("$class") && j["$class"] == playerClass) {
            for (std::string_view member : Player::kDateMembers) {
                auto it = j.find(member);
                // The converted member now has two members of its own, so the recursion below
                // leaves it as it is. A missing or non-integer member is skipped.
                if (it != j.end() && it->is_number_integer()) *it = DateJson(it->get<int64_t>());
            }
        }
        for (auto& [key, value] : j.items()) AddDateTexts(value);
    } else if (j.is_array()) {
        for (Json& item : j) AddDateTexts(item);
    }
}

constexpr size_t kLineWidth = 100;

bool IsNumberOrBool(const Json& j) { return j.is_number() || j.is_boolean(); }

// An array of numbers or booleans, or an object whose members are all scalars (a date, an enum
// value), on one line when it fits; nothing when it does not or holds more.
std::optional<std::string> OneLine(const Json& j, size_t column) {
    // Needs a non-empty array or object, since the opening bracket is written with the first item.
    // WriteReadable deals with empty ones before calling.
    std::string line;
    if (j.is_array()) {
        for (const Json& item : j) {
            if (!IsNumberOrBool(item)) return std::nullopt;
            line += (line.empty() ? "[" : ", ") + Scalar(item);
        }
        line += "]";
    } else {
        for (const auto& [key, value] : j.items()) {
            if (value.is_structured()) return std::nullopt;
            line += (line.empty() ? "{" : ", ") + Scalar(Json(key)) + ": " + Scalar(value);
        }
        line += "}";
    }
    // Sizes are in bytes. At column 12 a text of 88 bytes still fits and one of 89 does not.
    if (column + line.size() > kLineWidth) return std::nullopt;
    return line;
}

// Indented by two like dump(2), with OneLine's arrays and objects on one line and longer arrays
// of numbers or booleans filling lines of kLineWidth. The value starts at `column`.
void WriteReadable(const Json& j, size_t indent, size_t column, std::string& out) {
    if (!j.is_structured()) {
        out += Scalar(j);
        return;
    }
    if (j.empty()) {
        out += j.is_array() ? "[]" : "{}";
        return;
    }
    if (std::optional<std::string> line = OneLine(j, column)) {
        out += *line;
        return;
    }
    const std::string inner(indent + 2, ' ');
    if (j.is_array() && std::all_of(j.begin(), j.end(), IsNumberOrBool)) {
        out += "[\n" + inner;
        column = inner.size();
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string item = Scalar(j[i]) + (i + 1 < j.size() ? "," : "");
            // The comma belongs to the item and the 1 is the space before it. At indent 4 a row
            // starts at column 6, so items like "1000," go fifteen to a row: the fifteenth ends at
            // 95 and one more would reach 101.
            if (i > 0 && column + 1 + item.size() > kLineWidth) {
                out += "\n" + inner;
                column = inner.size();
            } else if (i > 0) {
                out += ' ';
                ++column;
            }
            out += item;
            column += item.size();
        }
        out += "\n" + std::string(indent, ' ') + "]";
        return;
    }
    out += j.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (const auto& [key, value] : j.items()) {
        if (!first) out += ",\n";
        first = false;
        // For arrays items() yields the index as the key, so only objects print it. The prefix
        // length becomes the child's start column: 10 for "file" at the top level.
        const std::string prefix = inner + (j.is_object() ? Scalar(Json(key)) + ": " : "");
        out += prefix;
        WriteReadable(value, indent + 2, prefix.size(), out);
    }
    out += "\n" + std::string(indent, ' ') + (j.is_array() ? "]" : "}");
}

}  // namespace

int cSaveFileViewer::Inspect(const std::filesystem::path& file, std::ostream& out, std::ostream& err, Layout layout) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFile(file, bytes, error)) {
        err << "jetrace inspect-save: cannot read " << file.string() << ": " << error << "\n";
        return 1;
    }
    engine::nrbf::SchemaRegistry registry;
    cSaveDataComponent::RegisterAllRecordClasses(registry);

    engine::nrbf::Value root;
    bool encrypted = false;
    std::string plainError, encryptedError;
    // Both error texts are kept, because a file that fails both ways is reported with both
    // reasons. Nothing is written to `out` before a decode has succeeded.
    if (!cSaveDataComponent::DecodeFileBytes(bytes, false, registry, root, plainError)) {
        if (!cSaveDataComponent::DecodeFileBytes(bytes, true, registry, root, encryptedError)) {
            err << "jetrace inspect-save: " << file.string()
                << " is not a readable save file: " << NotASaveFile(bytes, plainError, encryptedError) << "\n";
            return 1;
        }
        encrypted = true;
    }
    Json doc;
    doc["file"] = file.string();
    doc["encrypted"] = encrypted;
    doc["bytes"] = bytes.size();
    doc["record"] = engine::nrbf::ToJson(root);
    if (layout == Layout::Raw) {
        out << doc.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
        return 0;
    }
    // Only the record is searched for dates, not the members added around it.
    AddDateTexts(doc["record"]);
    std::string text;
    WriteReadable(doc, 0, 0, text);
    out << text << "\n";
    return 0;
}

}  // namespace Brakken::SaveData
