/*
 * Turns the bytes of an asset bundle into a list of entries, and a list of entries into bytes.
 * Parse walks the input once through a Cursor that compares each length with what is left before
 * reading, and it checks every asset as it goes, so a single fault ends the parse with a reason
 * and no partial list comes out. Write puts out the same fields in the same order and leaves the
 * limits to its caller. The two must change together: a new field or another integer width in one
 * needs the same in the other.
 */
#include "engine/bundles/BundleFile.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr char kMagic[8] = {'J', 'R', 'B', 'U', 'N', 'D', 'L', 'E'};

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_Bytes(bytes) {}
    std::size_t Left() const { return m_Bytes.size() - m_At; }
    // Builds the number from its lowest byte up, so the result is the same on a host of either
    // byte order: the bytes 2C 01 read as a u16 give 0x2C + 0x01 * 256 = 300. A failed read
    // changes neither the value nor the position.
    template <class T>
    bool Read(T& value) {
        if (Left() < sizeof(T)) return false;
        value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(m_Bytes[m_At + i]) << (8 * i));
        m_At += sizeof(T);
        return true;
    }
    bool Take(std::size_t count, std::string& out) {
        // Compares with what is left instead of adding count to m_At, because that sum could wrap
        // around for a huge count.
        if (Left() < count) return false;
        out.assign(reinterpret_cast<const char*>(m_Bytes.data() + m_At), count);
        m_At += count;
        return true;
    }

private:
    std::span<const std::uint8_t> m_Bytes;
    std::size_t m_At = 0;
};

// The reverse of Cursor::Read: 300 as a u16 becomes 2C 01. Callers name T explicitly, since it
// alone sets how many bytes are written; a deduced std::size_t would change the layout.
template <class T>
void Append(std::string& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool ValidName(const std::string& name) {
    if (name.empty() || name.size() > BundleFile::kMaxNameBytes) return false;
    // Reads the bytes as unsigned: with a signed char the bytes of non-ASCII UTF-8 characters
    // would be negative and fail the test for control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// Must cover exactly the values of BundleAssetKind, because Parse casts the byte to the enum on
// the strength of this test.
bool ValidKind(std::uint8_t kind) { return kind >= 1 && kind <= 4; }

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

// A clip's data: {"length": seconds} with a positive, finite length.
bool ValidClip(const std::string& data) {
    // Without exceptions a malformed text gives a discarded value, which is not an object, so the
    // next test turns it down too.
    const nlohmann::json doc = nlohmann::json::parse(data, nullptr, false);
    if (!doc.is_object()) return false;
    const auto it = doc.find("length");
    if (it == doc.end() || !it->is_number()) return false;
    const double length = it->get<double>();
    return std::isfinite(length) && length > 0.0;
}

}  // namespace

// Changes ASCII letters only and ignores the locale, so a key is the same on every machine;
// accented letters that differ in case stay different names.
std::string BundleFile::NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

std::optional<std::vector<BundleEntry>> BundleFile::Parse(std::span<const std::uint8_t> bytes, std::string& error) {
    Cursor in(bytes);
    std::string magic;
    if (!in.Take(sizeof(kMagic), magic) || std::memcmp(magic.data(), kMagic, sizeof(kMagic)) != 0) {
        error = "not an asset bundle (no JRBUNDLE header)";
        return std::nullopt;
    }
    std::uint32_t version = 0;
    std::uint32_t count = 0;
    if (!in.Read(version) || !in.Read(count)) {
        error = "truncated header";
        return std::nullopt;
    }
    if (version != kVersion) {
        error = "format version " + std::to_string(version) + " is not " + std::to_string(kVersion);
        return std::nullopt;
    }
    if (count > kMaxAssets) {
        error = "too many assets (" + std::to_string(count) + ")";
        return std::nullopt;
    }
    std::vector<BundleEntry> entries;
    std::unordered_set<std::string> keys;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string where = "asset " + std::to_string(i);
        std::uint8_t kind = 0;
        std::uint16_t nameLength = 0;
        BundleEntry entry;
        // The operands run left to right, which is the field order in the file. A u16 length can
        // exceed kMaxNameBytes; ValidName refuses such a name below.
        if (!in.Read(kind) || !in.Read(nameLength) || !in.Take(nameLength, entry.name)) {
            error = "truncated at " + where;
            return std::nullopt;
        }
        if (!ValidKind(kind)) {
            error = where + " has the unknown kind " + std::to_string(kind);
            return std::nullopt;
        }
        if (!ValidName(entry.name)) {
            error = where + " has an empty, overlong or unprintable name";
            return std::nullopt;
        }
        std::uint64_t dataLength = 0;
        // The length is compared as a u64 before the cast. Where std::size_t has 32 bits,
        // 0x100000005 would otherwise shrink to 5 and pass as a short asset.
        if (!in.Read(dataLength) || dataLength > in.Left() || !in.Take(static_cast<std::size_t>(dataLength), entry.data)) {
            error = "truncated in asset " + Quoted(entry.name);
            return std::nullopt;
        }
        entry.kind = static_cast<BundleAssetKind>(kind);
        // "UI/Icon" and "ui/icon" share the key "ui/icon", so the second one fails here. The entry
        // itself keeps its original spelling.
        if (!keys.insert(NameKey(entry.name)).second) {
            error = "asset name " + Quoted(entry.name) + " occurs twice";
            return std::nullopt;
        }
        if (entry.kind == BundleAssetKind::Json && !nlohmann::json::accept(entry.data)) {
            error = "asset " + Quoted(entry.name) + " is not valid JSON";
            return std::nullopt;
        }
        if (entry.kind == BundleAssetKind::AudioClip && !ValidClip(entry.data)) {
            error = "audio clip " + Quoted(entry.name) + " needs {\"length\": seconds} with a positive length";
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    // Bytes left over mean that the asset count and the contents disagree, so the file is refused
    // as a whole.
    if (in.Left() != 0) {
        error = std::to_string(in.Left()) + " bytes after the last asset";
        return std::nullopt;
    }
    return entries;
}

// Entries must already keep to kMaxAssets and kMaxNameBytes: the count and the name lengths are
// narrowed to u32 and u16 here.
std::string BundleFile::Write(const std::vector<BundleEntry>& entries) {
    std::string out(kMagic, sizeof(kMagic));
    Append<std::uint32_t>(out, kVersion);
    Append<std::uint32_t>(out, static_cast<std::uint32_t>(entries.size()));
    for (const BundleEntry& entry : entries) {
        Append<std::uint8_t>(out, static_cast<std::uint8_t>(entry.kind));
        Append<std::uint16_t>(out, static_cast<std::uint16_t>(entry.name.size()));
        out += entry.name;
        Append<std::uint64_t>(out, entry.data.size());
        out += entry.data;
    }
    return out;
}

}  // namespace engine
