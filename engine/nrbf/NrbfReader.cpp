/*
 * Decodes one stream into a Value graph in a single forward pass, then links and checks it. Run
 * reads the header and the records up to MessageEnd; class and array records fill their slots
 * through ReadSlot, which calls back into ReadClass and ReadArray for nested ones. Objects are
 * registered by id, and references wait as fixups until the end, because a stream may name an
 * object before it holds it. A refusal is thrown by Fail, and NrbfReader::Read turns it into the
 * error text while the destructor takes the partial graph apart.
 */
#include "engine/nrbf/NrbfReader.h"

#include <cstring>
#include <string_view>
#include <limits>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/ArrayValue.h"
#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf {

namespace {

// A type of its own, so that Read can tell a refused stream from other runtime errors. It does not
// leave Read.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Upper bound for the tick part of a DateTime, compared after the two kind bits are masked off.
constexpr int64_t kMaxDateTicks = 3155378975999999999LL;

// Class metadata kept for ClassWithId records.
struct Metadata {
    // The registry's schema when the stream's layout matches it, otherwise one built from the
    // stream. Objects made through ClassWithId share it.
    SchemaPtr schema;
    std::vector<MemberType> types;  // as the stream declared them (Object for untyped records)
};

// A reference still to be filled in. The slot points into an object's member list or an array's
// items, so those must not be resized or moved before ResolveFixups has run. The offset is that of
// the reference record, for the error text.
struct Fixup {
    Value* slot;
    int32_t id;
    MemberType expected;
    size_t offset;
};

bool IsArrayName(const std::string& name) { return !name.empty() && name.back() == ']'; }

// "System.Int32[,]" -> "System.Int32"; strips every rank suffix.
std::string BaseElementName(std::string name) {
    while (IsArrayName(name)) {
        // Works from the right, one suffix per turn: "System.Int32[][,]" loses "[,]", then "[]". A
        // name with a closing bracket but no opening one is returned as it stands.
        size_t open = name.rfind('[');
        if (open == std::string::npos) break;
        for (size_t i = open + 1; i + 1 < name.size(); ++i)
            if (name[i] != ',') return name;  // generic arguments, not a rank
        name.resize(open);
    }
    return name;
}

// State of one read, used once. It keeps the bytes, the registry and the limits by reference, so
// they must outlive it. The position moves forward through the stream, and the id tables fill up
// as records arrive.
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, const SchemaRegistry& registry, const ReaderLimits& limits)
        : m_Bytes(bytes), m_Registry(registry), m_Limits(limits) {}

    // After a successful Run the object map is empty and this does nothing. After a refusal it
    // frees what was read so far.
    ~Reader() { TearDown(); }

    // The order of the steps at the end matters: fixups are resolved before the graph is checked,
    // because references are what can close a cycle, and the root is looked up before the check
    // starts from it.
    Value Run(size_t& bytesRead) {
        ReadHeader();
        for (;;) {
            // Offset of the record's type byte, which the error texts name as the place of the
            // record.
            size_t at = m_Pos;
            auto type = static_cast<RecordType>(U8("a record"));
            if (type == RecordType::MessageEnd) break;
            CountRecord();
            switch (type) {
                case RecordType::BinaryLibrary: ReadLibrary(); break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                // The returned value is dropped here because ReadClass has already registered it
                // under its id. An object read at this level joins the graph through a reference.
                case RecordType::ClassWithMembersAndTypes: ReadClass(type, at, 0); break;
                case RecordType::BinaryObjectString: ReadObjectString(at); break;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString: ReadArray(type, at, 0); break;
                // Nulls, references and typed primitives have a meaning only inside a slot, and a
                // second header has none, so they are refused here.
                default: Fail(at, std::string("unexpected ") + Named(type) + " between objects");
            }
        }
        // Set before the checks that follow, so the caller learns where the stream ended even when
        // one of them refuses it.
        bytesRead = m_Pos;
        if (!m_Limits.allowTrailingBytes && m_Pos != m_Bytes.size())
            Fail(m_Pos, std::to_string(m_Bytes.size() - m_Pos) + " bytes after the end of the stream");
        ResolveFixups();
        auto root = m_Objects.find(m_RootId);
        if (root == m_Objects.end()) Fail(0, "the root object " + std::to_string(m_RootId) + " is missing");
        // Classes of their own are read only as the members of a known one.
        if (const ClassObject* o = root->second.AsObject(); o && !m_Registry.Find(o->schema().name))
            Fail(0, "class " + o->schema().name + " is not a known record class");
        CheckGraph(root->second);
        // The copy shares the graph's pointers. The map must be emptied before the destructor
        // runs, or TearDown would clear the members of the very objects being returned.
        Value result = root->second;
        m_Objects.clear();  // the graph now lives in `result`
        return result;
    }

    // Breaks every link between the objects read so far, so that a refused (possibly
    // cyclic) graph is freed completely.
    void TearDown() {
        // The map holds a pointer to each registered object during this walk, so clearing a slot
        // frees none of them midway. Once the slots are empty, clearing the map releases the
        // objects one by one, with no deep chain of destructors.
        for (auto& [id, v] : m_Objects) {
            if (ClassObject* o = v.AsObject())
                for (Value& m : o->members()) m = Value();
            if (ArrayValue* a = v.AsArray())
                for (Value& item : a->items()) item = Value();
        }
        m_Objects.clear();
    }

private:
    // The offset goes in front of the reason. Checks that concern the whole graph and no single
    // record pass 0.
    [[noreturn]] void Fail(size_t at, const std::string& why) {
        throw Refusal("offset " + std::to_string(at) + ": " + why);
    }
    // Adds the number for a byte outside the enumeration, for example "unknown record type 99".
    static std::string Named(RecordType t) {
        std::string name = RecordTypeName(t);
        if (name == "unknown record") name += " type " + std::to_string(static_cast<int>(t));
        return name;
    }

    // The subtraction cannot wrap, because the position advances only after the bytes were found
    // to be there.
    size_t Remaining() const { return m_Bytes.size() - m_Pos; }
    // Checks without advancing; the callers move the position once they have taken the bytes.
    void Need(size_t n, const char* what) {
        if (Remaining() < n) Fail(m_Pos, std::string("stream ends inside ") + what);
    }
    uint8_t U8(const char* what) {
        Need(1, what);
        return m_Bytes[m_Pos++];
    }
    // Copies through memcpy, since a number may start at an unaligned address. The stream's
    // numbers are little-endian and are not swapped, so a little-endian host is expected.
    template <class T>
    T Raw(const char* what) {
        Need(sizeof(T), what);
        T v;
        std::memcpy(&v, m_Bytes.data() + m_Pos, sizeof(T));
        m_Pos += sizeof(T);
        return v;
    }
    int32_t I32(const char* what) { return Raw<int32_t>(what); }
    // A count or length; `what` names it with its article ("an array length"), and a negative
    // one is refused as "a negative array length".
    int32_t Count(const char* what) {
        // Kept so that an error names the start of the number and not the byte after it.
        size_t at = m_Pos;
        int32_t n = I32(what);
        if (n < 0) {
            std::string_view noun(what);
            if (noun.rfind("an ", 0) == 0) noun.remove_prefix(3);
            else if (noun.rfind("a ", 0) == 0) noun.remove_prefix(2);
            Fail(at, "a negative " + std::string(noun));
        }
        return n;
    }
    // Called for records between objects and for those in slots. Exactly maxRecords are accepted;
    // the next one is refused.
    void CountRecord() {
        if (++m_Records > m_Limits.maxRecords) Fail(m_Pos, "too many records");
    }
    // Callers add the count before they allocate, so the sum over the whole stream is limited as
    // well as the size of a single array.
    void AddItems(size_t n, size_t at) {
        m_TotalItems += n;
        if (m_TotalItems > m_Limits.maxTotalItems) Fail(at, "too many members and array items in the stream");
    }

    std::string Text(const char* what) { return std::string(TextView(what)); }
    // The text in place in the stream (valid while the stream is).
    std::string_view TextView(const char* what) {
        // The length comes first, in groups of seven bits with the lowest group leading; a set top
        // bit means another byte follows. For example AC 02 gives 0x2C + (2 << 7) = 300.
        size_t at = m_Pos;
        uint32_t length = 0;
        int shift = 0;
        for (int i = 0;; ++i) {
            if (i == 5) Fail(at, std::string("bad length of ") + what);
            uint8_t b = U8(what);
            // The fifth byte is shifted by 28 bits. Up to 7 it keeps the length within 0x7FFFFFFF,
            // and the same test refuses a sixth byte, whose announcement would need the top bit.
            if (i == 4 && b > 0x07) Fail(at, std::string("bad length of ") + what);
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            shift += 7;
            if (!(b & 0x80)) break;
        }
        if (length > m_Limits.maxStringBytes)
            Fail(at, std::string(what) + " of " + std::to_string(length) + " bytes exceeds the limit");
        // Must come before the view is made, which would otherwise reach past the stream.
        if (length > Remaining()) Fail(at, std::string(what) + " of " + std::to_string(length) + " bytes runs past the end");
        std::string_view s(reinterpret_cast<const char*>(m_Bytes.data() + m_Pos), length);
        // The position moves past the text after this check, so a bad text is reported at the
        // start of its length.
        if (!ValidUtf8(s)) Fail(at, std::string(what) + " is not valid UTF-8");
        m_Pos += length;
        return s;
    }

    // Strict check: wrong continuation bytes, overlong forms, surrogates and code points above
    // 0x10FFFF are refused. An empty text is valid.
    static bool ValidUtf8(std::string_view s) {
        size_t i = 0, n = s.size();
        while (i < n) {
            auto c = static_cast<uint8_t>(s[i]);
            if (c < 0x80) { ++i; continue; }
            int extra;
            uint32_t cp;
            // The lead byte tells how many bytes follow and gives the top bits of the code point.
            // A continuation byte in this place (80 to BF) matches none of the patterns and is
            // refused.
            if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
            else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
            else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
            else return false;
            for (int k = 1; k <= extra; ++k) {
                // A sequence cut off by the end of the text is refused before the missing byte is
                // read.
                if (i + k >= n) return false;
                auto cc = static_cast<uint8_t>(s[i + k]);
                if ((cc & 0xC0) != 0x80) return false;
                cp = (cp << 6) | (cc & 0x3F);
            }
            // Refuses forms longer than needed. C0 80 decodes to 0 with one extra byte, and 0 is
            // below 0x80, so it fails.
            if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return false;
            if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
            i += extra + 1;
        }
        return true;
    }

    void ReadHeader() {
        if (m_Bytes.empty()) Fail(0, "empty stream");
        // Tested before the rest of the header, so that data of another kind gets this message and
        // not one about its version.
        if (m_Bytes[0] != 0) Fail(0, "not a binary object stream (first byte " + std::to_string(m_Bytes[0]) + ")");
        m_Pos = 1;
        m_RootId = I32("the stream header");
        // Read to move past it; the value is not used.
        I32("the stream header");  // header id
        int32_t major = I32("the stream header");
        int32_t minor = I32("the stream header");
        if (major != 1 || minor != 0)
            Fail(1, "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        // Register refuses id 0 as well, so a root of 0 could not be found later.
        if (m_RootId == 0) Fail(1, "the stream names no root object");
    }

    // Libraries may come between objects or right before a value in a slot. They must precede the
    // class record or type information that names them, because LibraryName looks them up at once.
    void ReadLibrary() {
        size_t at = m_Pos;
        int32_t id = I32("a library record");
        std::string name = Text("a library name");
        if (!m_Libraries.emplace(id, std::move(name)).second) Fail(at, "library id " + std::to_string(id) + " appears twice");
    }

    // The reference stays valid when more libraries are added, since an unordered_map does not
    // move its elements.
    const std::string& LibraryName(int32_t id, size_t at) {
        auto it = m_Libraries.find(id);
        if (it == m_Libraries.end()) Fail(at, "unknown library id " + std::to_string(id));
        return it->second;
    }

    // Strings, arrays and class objects share this one set of ids. An id that is already taken
    // leaves the first entry in place and refuses the stream.
    void Register(int32_t id, const Value& v, size_t at) {
        if (id == 0) Fail(at, "object id 0");
        if (!m_Objects.emplace(id, v).second) Fail(at, "object id " + std::to_string(id) + " appears twice");
    }

    // --- primitives ---
    Value Primitive(PrimitiveType type) {
        size_t at = m_Pos;
        switch (type) {
            case PrimitiveType::Boolean: {
                uint8_t b = U8("a Boolean");
                // A byte other than 0 and 1 is refused and not taken as true.
                if (b > 1) Fail(at, "Boolean value " + std::to_string(b));
                return Value(b == 1);
            }
            case PrimitiveType::Byte: return Value(Raw<uint8_t>("a Byte"));
            case PrimitiveType::SByte: return Value(Raw<int8_t>("an SByte"));
            case PrimitiveType::Char: return Value(ReadChar());
            case PrimitiveType::Int16: return Value(Raw<int16_t>("an Int16"));
            case PrimitiveType::UInt16: return Value(Raw<uint16_t>("a UInt16"));
            case PrimitiveType::Int32: return Value(Raw<int32_t>("an Int32"));
            case PrimitiveType::UInt32: return Value(Raw<uint32_t>("a UInt32"));
            case PrimitiveType::Int64: return Value(Raw<int64_t>("an Int64"));
            case PrimitiveType::UInt64: return Value(Raw<uint64_t>("a UInt64"));
            case PrimitiveType::Single: return Value(Raw<float>("a Single"));
            case PrimitiveType::Double: return Value(Raw<double>("a Double"));
            case PrimitiveType::TimeSpan: return Value(TimeSpanTicks{Raw<int64_t>("a TimeSpan")});
            case PrimitiveType::DateTime: {
                int64_t raw = Raw<int64_t>("a DateTime");
                // The low 62 bits are the ticks and the top two the kind. Only the ticks are range
                // checked; the value stored is the raw one with its kind bits.
                int64_t ticks = raw & 0x3FFFFFFFFFFFFFFFLL;
                if (ticks > kMaxDateTicks) Fail(at, "DateTime ticks out of range");
                return Value(DateTimeBits{raw});
            }
            case PrimitiveType::Decimal: {
                std::string text = Text("a Decimal");
                if (!DecimalText(text)) Fail(at, "not a decimal number");
                return Value(Decimal{std::move(text)});
            }
            // None, Null and String come here, as do codes outside the enumeration.
            default: Fail(at, "primitive type " + std::to_string(static_cast<int>(type)) + " cannot be read");
        }
    }

    // `count` items of a primitive array. The fixed-size types are read in one pass (the caller
    // checked that the stream holds their bytes); the others item by item.
    std::vector<Value> PrimitiveItems(PrimitiveType type, size_t count) {
        std::vector<Value> items;
        // The count is trusted for this reservation because ReadArray has already compared it with
        // the limits and the remaining bytes.
        items.reserve(count);
        switch (type) {
            case PrimitiveType::Byte: RawItems<uint8_t>(items, count, "a Byte"); break;
            case PrimitiveType::SByte: RawItems<int8_t>(items, count, "an SByte"); break;
            case PrimitiveType::Int16: RawItems<int16_t>(items, count, "an Int16"); break;
            case PrimitiveType::UInt16: RawItems<uint16_t>(items, count, "a UInt16"); break;
            case PrimitiveType::Int32: RawItems<int32_t>(items, count, "an Int32"); break;
            case PrimitiveType::UInt32: RawItems<uint32_t>(items, count, "a UInt32"); break;
            case PrimitiveType::Int64: RawItems<int64_t>(items, count, "an Int64"); break;
            case PrimitiveType::UInt64: RawItems<uint64_t>(items, count, "a UInt64"); break;
            case PrimitiveType::Single: RawItems<float>(items, count, "a Single"); break;
            case PrimitiveType::Double: RawItems<double>(items, count, "a Double"); break;
            // Boolean, DateTime and Decimal need their value checks, Char and Decimal vary in
            // length, and TimeSpan needs its wrapper, so these go through Primitive.
            default:
                for (size_t i = 0; i < count; ++i) items.push_back(Primitive(type));
                break;
        }
        return items;
    }
    // One Need covers the whole block, so the loop has no bounds check of its own, and the
    // position moves once at the end.
    template <class T>
    void RawItems(std::vector<Value>& items, size_t count, const char* what) {
        Need(count * sizeof(T), what);
        const uint8_t* p = m_Bytes.data() + m_Pos;
        for (size_t i = 0; i < count; ++i, p += sizeof(T)) {
            T v;
            std::memcpy(&v, p, sizeof(T));
            items.emplace_back(v);
        }
        m_Pos += count * sizeof(T);
    }

    // Accepts an optional minus, at least one digit, and an optional point that needs a digit
    // after it, in at most 64 characters. "-12.50" passes; ".5", "5." and "+1" do not.
    static bool DecimalText(const std::string& s) {
        size_t i = 0;
        if (i < s.size() && s[i] == '-') ++i;
        size_t digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
        if (i < s.size() && s[i] == '.') {
            ++i;
            size_t frac = 0;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++frac;
            if (frac == 0) return false;
        }
        return digits > 0 && i == s.size() && s.size() <= 64;
    }

    // A Char is one UTF-16 unit, so the form takes at most three bytes; a four-byte lead falls
    // into the failing branch. Overlong forms and surrogates are refused as in ValidUtf8.
    Char ReadChar() {
        size_t at = m_Pos;
        uint8_t c = U8("a Char");
        uint32_t cp;
        int extra;
        if (c < 0x80) return Char{c};
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else Fail(at, "bad Char");
        for (int k = 0; k < extra; ++k) {
            uint8_t cc = U8("a Char");
            if ((cc & 0xC0) != 0x80) Fail(at, "bad Char");
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (cp >= 0xD800 && cp <= 0xDFFF)) Fail(at, "bad Char");
        return Char{static_cast<char16_t>(cp)};
    }

    // Least number of bytes an item takes. Char and Decimal vary, but neither is shorter than one
    // byte, so a count can be held against the remaining bytes before room is reserved.
    static int MinSize(PrimitiveType p) {
        int s = PrimitiveSize(p);
        return s == 0 ? 1 : s;
    }

    // --- member types ---
    // Member and element types the reader builds values of: primitives, strings and arrays of
    // them, and the registry's classes (any class when other versions are accepted: its records
    // carry their own layout).
    bool TypeAllowed(const MemberType& t) const {
        // The other kinds cannot name a class, so there is nothing to look up.
        if (t.kind != BinaryType::SystemClass && t.kind != BinaryType::Class) return true;
        if (m_Limits.acceptOtherMemberLists) return true;
        // Differs from the class name just when a rank suffix was removed. "System.Int32[,]" gives
        // "System.Int32", which the loop below finds among the primitives; an array of a
        // registered class goes on to the registry with its element name.
        std::string base = BaseElementName(t.className);
        if (base != t.className) {
            if (base == "System.String" || base == "System.Object") return true;
            for (int p = 1; p <= 16; ++p)
                if (IsValidPrimitive(static_cast<PrimitiveType>(p)) && base == PrimitiveTypeFullName(static_cast<PrimitiveType>(p)))
                    return true;
        }
        return m_Registry.Find(base) != nullptr;
    }

    // Reads what follows a kind byte: a primitive code, a class name, a class name with a library
    // id, or nothing. The caller has already read the kind itself.
    MemberType ReadTypeInfo(BinaryType kind, size_t at) {
        switch (kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                auto p = static_cast<PrimitiveType>(U8("member type information"));
                if (!IsValidPrimitive(p)) Fail(at, "bad primitive type " + std::to_string(static_cast<int>(p)));
                return kind == BinaryType::Primitive ? MemberType::Primitive(p) : MemberType::PrimitiveArray(p);
            }
            case BinaryType::String: return MemberType::String();
            case BinaryType::Object: return MemberType::Object();
            case BinaryType::StringArray: return MemberType::StringArray();
            case BinaryType::ObjectArray: return MemberType::ObjectArray();
            case BinaryType::SystemClass: return MemberType::SystemClass(Text("a class name"));
            case BinaryType::Class: {
                std::string name = Text("a class name");
                int32_t lib = I32("member type information");
                // The stream gives a library id, which is turned into its name here, so an unknown
                // id is refused even where library names are not compared.
                MemberType t = MemberType::Class(std::move(name), LibraryName(lib, at));
                t.kind = BinaryType::Class;  // keep the stream's own kind
                return t;
            }
        }
        Fail(at, "bad binary type " + std::to_string(static_cast<int>(kind)));
    }

    // Class and SystemClass count as the same kind, and the class name decides. The library name
    // matters only when checkLibraryName is set. Other types must be equal in full.
    bool SameType(const MemberType& declared, const MemberType& stream) const {
        if (declared.kind == BinaryType::Class || declared.kind == BinaryType::SystemClass) {
            if (stream.kind != BinaryType::Class && stream.kind != BinaryType::SystemClass) return false;
            if (declared.className != stream.className) return false;
            return !m_Limits.checkLibraryName || declared.libraryName == stream.libraryName;
        }
        return declared == stream;
    }

    // Does a value fit a declared type? (inline values and resolved references)
    static bool Fits(const MemberType& t, const Value& v) {
        switch (v.kind()) {
            // Null fits strings, arrays, classes and Object, but not a primitive slot.
            case Value::Kind::Null: return !t.IsPrimitive();
            case Value::Kind::Primitive:
                // There is no widening: an Int16 does not fit an Int32 slot.
                return t.kind == BinaryType::Object || (t.IsPrimitive() && t.primitive == v.primitiveType());
            case Value::Kind::String: return t.kind == BinaryType::Object || t.kind == BinaryType::String;
            case Value::Kind::Array:
                // Compares full names, so int[,], which is declared as the system class
                // "System.Int32[,]", matches an array of rank 2 with Int32 elements.
                return t.kind == BinaryType::Object || (t.IsArray() && v.AsArray()->FullName() == t.FullName());
            case Value::Kind::Object:
                // A class slot needs the exact class name; there is no notion of a derived class.
                // IsArray keeps out slots whose class name is that of an array.
                return t.kind == BinaryType::Object ||
                       ((t.kind == BinaryType::Class || t.kind == BinaryType::SystemClass) && !t.IsArray() &&
                        v.AsObject()->schema().name == t.className);
        }
        return false;
    }

    static std::string Describe(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Null: return "null";
            case Value::Kind::Primitive: return PrimitiveTypeName(v.primitiveType());
            case Value::Kind::String: return "a String";
            case Value::Kind::Array: return "an array " + v.AsArray()->FullName();
            case Value::Kind::Object: return "an object of class " + v.AsObject()->schema().name;
        }
        return "?";
    }

    void Expect(const MemberType& t, const Value& v, size_t at) {
        if (!Fits(t, v)) Fail(at, "expected " + t.ToString() + ", found " + Describe(v));
    }

    // --- records ---
    void ReadObjectString(size_t at) {
        int32_t id = I32("a string record");
        std::string text = Text("a string");
        // A string between objects has no slot yet. References lead to it later, and CheckGraph
        // refuses the stream if none does.
        Register(id, Value(std::make_shared<const std::string>(std::move(text))), at);
    }

    // One value in a member or array slot. `declared` is the type the stream gives the
    // slot, `expected` the type the schema wants there. Returns the number of slots
    // filled (null runs fill several; only allowed when `nullRunRoom` > 1).
    size_t ReadSlot(const MemberType& declared, const MemberType& expected, Value* slot, int depth, size_t nullRunRoom) {
        // Primitive slots hold raw bytes with no record type in front, so they do not count as
        // records. No check against the expected type is needed: ReadClass has compared typed
        // members already, and ReadArray passes one type for both.
        if (declared.IsPrimitive()) {
            *slot = Primitive(declared.primitive);
            return 1;
        }
        // Loops because library records may stand before the value; they fill no slot, and the
        // next byte is then tried.
        for (;;) {
            size_t at = m_Pos;
            auto type = static_cast<RecordType>(U8("a member value"));
            CountRecord();
            switch (type) {
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: *slot = Value(); return 1;
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    // The short form has a one-byte count, the long one four bytes that may not be
                    // negative.
                    size_t n = type == RecordType::ObjectNullMultiple256 ? U8("a null run") : static_cast<size_t>(Count("a null run"));
                    // ReadClass passes a room of 0, so a run is refused even where it would cover
                    // a single member.
                    if (nullRunRoom == 0) Fail(at, "a null run outside an array");
                    if (n == 0 || n > nullRunRoom) Fail(at, "null run of " + std::to_string(n) + " does not fit the array");
                    // The slots are not written; this counts on the items of a new array being
                    // null.
                    return n;
                }
                case RecordType::MemberReference: {
                    int32_t id = I32("a reference");
                    // References wait even when the object has been read, so one place does the
                    // lookup and the type check. The slot stays as it is until then.
                    m_Fixups.push_back({slot, id, expected, at});
                    return 1;
                }
                case RecordType::MemberPrimitiveTyped: {
                    // Where a primitive is declared the raw form above applies, so this record
                    // belongs to Object slots.
                    if (declared.kind != BinaryType::Object) Fail(at, "a typed primitive where " + declared.ToString() + " is declared");
                    auto p = static_cast<PrimitiveType>(U8("a typed primitive"));
                    if (!IsValidPrimitive(p)) Fail(at, "bad primitive type " + std::to_string(static_cast<int>(p)));
                    *slot = Primitive(p);
                    // The expected type can be narrower than the declared one. In a record without
                    // types each member is declared Object, and an Int32 member is checked against
                    // the schema here.
                    Expect(expected, *slot, at);
                    return 1;
                }
                case RecordType::BinaryObjectString: {
                    int32_t id = I32("a string record");
                    std::string text = Text("a string");
                    *slot = Value(std::make_shared<const std::string>(std::move(text)));
                    Register(id, *slot, at);
                    Expect(expected, *slot, at);
                    return 1;
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    *slot = ReadClass(type, at, depth + 1);
                    // Checked after the object has been read and registered, so on a mismatch
                    // TearDown reaches it.
                    Expect(expected, *slot, at);
                    return 1;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    *slot = ReadArray(type, at, depth + 1);
                    Expect(expected, *slot, at);
                    return 1;
                // This covers MessageEnd too: a stream that ends its records while a slot is still
                // open is refused.
                default: Fail(at, std::string("unexpected ") + Named(type) + " as a value");
            }
        }
    }

    // Gets the layout first, then the members. ClassWithId takes the layout of an earlier record;
    // the other forms carry their own, which is compared with the registry's schema. In strict
    // mode a difference refuses the stream. In tolerant mode it clears `same`, and the object then
    // gets a schema built from the stream.
    Value ReadClass(RecordType type, size_t at, int depth) {
        if (depth > m_Limits.maxDepth) Fail(at, "objects nested too deeply");
        int32_t id = I32("a class record");
        std::shared_ptr<Metadata> meta;
        if (type == RecordType::ClassWithId) {
            int32_t metadataId = I32("a class record");
            // The id is that of an earlier object whose record carried the layout. It must have
            // come before this record.
            auto it = m_Metadata.find(metadataId);
            if (it == m_Metadata.end()) Fail(at, "ClassWithId refers to unknown metadata " + std::to_string(metadataId));
            meta = it->second;
        } else {
            meta = std::make_shared<Metadata>();
            std::string name = Text("a class name");
            // May be null in tolerant mode. In strict mode the check below ends the read, which is
            // why later lines use the schema without a test when tolerant is false.
            SchemaPtr schema = m_Registry.Find(name);
            const bool tolerant = m_Limits.acceptOtherMemberLists;
            // A class the registry lacks is read from the stream's own layout when other versions
            // are accepted (a newer build's member of a class of its own), and refused otherwise.
            if (!schema && !tolerant) Fail(at, "class " + name + " is not a known record class");
            size_t cat = m_Pos;
            int32_t count = Count("a member count");
            if (!tolerant && static_cast<size_t>(count) != schema->members.size())
                Fail(at, "class " + name + " has " + std::to_string(count) + " members, expected " +
                             std::to_string(schema->members.size()) + " (" + schema->MemberListText() + ")");
            // Every member needs at least a byte of its name: a count beyond that is no stream.
            if (static_cast<size_t>(count) > m_Limits.maxMembers || static_cast<size_t>(count) > Remaining())
                Fail(cat, "class " + name + " declares " + std::to_string(count) + " members");
            // True while names, order and types agree with the registry's schema. It is cleared at
            // the first difference and not set again.
            bool same = schema && static_cast<size_t>(count) == schema->members.size();
            // Views into the stream and not copies; they are turned into strings when a schema of
            // its own has to be built.
            std::vector<std::string_view> names(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i) {
                size_t mat = m_Pos;
                std::string_view& member = names[static_cast<size_t>(i)];
                member = TextView("a member name");
                if (same && member != schema->members[static_cast<size_t>(i)].name) {
                    if (!tolerant)
                        Fail(mat, "class " + name + " member " + std::to_string(i) + " is " + std::string(member) +
                                      ", expected " + schema->members[static_cast<size_t>(i)].name);
                    same = false;
                }
                // Strict mode has matched the names against the schema, so the search is for
                // tolerant mode. It compares each name with those before it, a quadratic cost that
                // maxMembers bounds.
                if (tolerant)
                    for (int32_t k = 0; k < i; ++k)
                        if (names[static_cast<size_t>(k)] == member)
                            Fail(mat, "class " + name + " member " + std::string(member) + " appears twice");
            }
            bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
            if (typed) {
                // The stream lists the kind bytes of the members first and their additional
                // information after that, hence two loops over the same members.
                std::vector<BinaryType> kinds(static_cast<size_t>(count));
                for (auto& k : kinds) {
                    uint8_t b = U8("member type information");
                    // The byte has been consumed, so its offset is one back.
                    if (b > 7) Fail(m_Pos - 1, "bad binary type " + std::to_string(b));
                    k = static_cast<BinaryType>(b);
                }
                for (int32_t i = 0; i < count; ++i) {
                    size_t tat = m_Pos;
                    MemberType t = ReadTypeInfo(kinds[static_cast<size_t>(i)], tat);
                    const std::string_view member = names[static_cast<size_t>(i)];
                    if (same && !SameType(schema->members[static_cast<size_t>(i)].type, t)) {
                        const auto& declared = schema->members[static_cast<size_t>(i)];
                        if (!tolerant)
                            Fail(tat, "class " + name + " member " + declared.name + " is " + t.ToString() +
                                          ", expected " + declared.type.ToString());
                        same = false;
                    }
                    // A tolerated layout may hold members the registry does not describe, so their
                    // types are put to TypeAllowed on their own.
                    if (tolerant && !TypeAllowed(t))
                        Fail(tat, "class " + name + " member " + std::string(member) + " is of " + t.className +
                                      ", which is not known record data");
                    meta->types.push_back(std::move(t));
                }
            } else {
                // Without types in the record, each member value brings its own record, which is
                // what Object means to ReadSlot. The names have been compared above; the types are
                // checked value by value against the schema.
                meta->types.assign(static_cast<size_t>(count), MemberType::Object());
            }
            std::string library;
            if (type == RecordType::ClassWithMembersAndTypes || type == RecordType::ClassWithMembers) {
                size_t lat = m_Pos;
                // The system forms carry no library id, so for them the name stays empty.
                library = LibraryName(I32("a class record"), lat);
            }
            if (schema && m_Limits.checkLibraryName && library != schema->libraryName)
                Fail(at, "class " + name + " comes from library " + library + ", expected " + schema->libraryName);
            if (same) {
                meta->schema = std::move(schema);
            } else {
                // Another version of the class, or a class of its own: the object keeps the
                // stream's members.
                ClassSchema other(name, schema ? schema->libraryName : library);
                // Kept from the registered class, because the stream's layout does not say whether
                // the class is a value type.
                other.isValueType = schema && schema->isValueType;
                for (size_t i = 0; i < names.size(); ++i) other.Add(std::string(names[i]), meta->types[i]);
                meta->schema = std::make_shared<const ClassSchema>(std::move(other));
            }
        }
        // From here on both ways of getting the layout run the same code.
        const ClassSchema& schema = *meta->schema;
        AddItems(schema.members.size(), at);
        auto object = std::make_shared<ClassObject>(meta->schema);
        Value value(object);
        // Registered before the members are read, so that TearDown can clear the object if one of
        // them is refused.
        Register(id, value, at);
        // Stored before the members too, so that a nested object can reuse this layout. A list
        // node with id 3 may hold its next node as a ClassWithId record that points to metadata 3.
        if (type != RecordType::ClassWithId && !m_Metadata.emplace(id, meta).second)
            Fail(at, "metadata id " + std::to_string(id) + " appears twice");
        for (size_t i = 0; i < schema.members.size(); ++i)
            ReadSlot(meta->types[i], schema.members[i].type, &object->members()[i], depth, 0);
        return value;
    }

    // Reads the lengths and the element type in the form of the record, checks the total against
    // the limits, and then fills the items. Primitive items are a block of raw values; other items
    // are slots like those of a class.
    Value ReadArray(RecordType type, size_t at, int depth) {
        if (depth > m_Limits.maxDepth) Fail(at, "objects nested too deeply");
        int32_t id = I32("an array record");
        MemberType element;
        std::vector<int32_t> lengths;
        switch (type) {
            case RecordType::ArraySinglePrimitive: {
                lengths.push_back(Count("an array length"));
                auto p = static_cast<PrimitiveType>(U8("an array record"));
                if (!IsValidPrimitive(p)) Fail(at, "bad primitive type " + std::to_string(static_cast<int>(p)));
                element = MemberType::Primitive(p);
                break;
            }
            case RecordType::ArraySingleObject:
                lengths.push_back(Count("an array length"));
                element = MemberType::Object();
                break;
            case RecordType::ArraySingleString:
                lengths.push_back(Count("an array length"));
                element = MemberType::String();
                break;
            // BinaryArray, the general form, which spells out its array type, rank, lengths and
            // element type.
            default: {
                uint8_t arrayType = U8("an array record");
                if (arrayType > 5) Fail(at, "bad array type " + std::to_string(arrayType));
                int32_t rank = Count("an array rank");
                if (rank < 1 || rank > 32) Fail(at, "bad array rank " + std::to_string(rank));
                // Types 2 and 5 are the rectangular ones and may have more than one dimension; the
                // others must have rank 1.
                bool rankOne = arrayType == 0 || arrayType == 1 || arrayType == 3 || arrayType == 4;
                if (rankOne && rank != 1) Fail(at, "a single or jagged array of rank " + std::to_string(rank));
                for (int32_t i = 0; i < rank; ++i) lengths.push_back(Count("an array length"));
                // Types 3 to 5 carry one lower bound per dimension after the lengths. They must be
                // read even though 0 is the one value accepted, or the element type would be taken
                // from the wrong place.
                if (arrayType >= 3) {
                    for (int32_t i = 0; i < rank; ++i)
                        if (I32("an array lower bound") != 0) Fail(at, "arrays with lower bounds other than 0 are not supported");
                }
                uint8_t kind = U8("an array record");
                if (kind > 7) Fail(at, "bad binary type " + std::to_string(kind));
                element = ReadTypeInfo(static_cast<BinaryType>(kind), at);
                if (!TypeAllowed(element)) Fail(at, "arrays of " + element.className + " are not known record data");
                bool jagged = arrayType == 1 || arrayType == 4;
                // A jagged array must have arrays as elements and the other types must not. An
                // int[][] is thus type 1 with PrimitiveArray elements.
                if (jagged != element.IsArray()) Fail(at, "array type does not match its element type");
                break;
            }
        }
        // Number of items over all dimensions: {64, 3} gives 192, and a length of 0 gives none.
        // The limit is tested after each factor, so a first length beyond it is refused even when
        // a later one is 0.
        uint64_t count = 1;
        for (int32_t l : lengths) {
            count *= static_cast<uint64_t>(l);
            if (count > m_Limits.maxArrayItems)
                Fail(at, "array of more than " + std::to_string(m_Limits.maxArrayItems) + " items");
        }
        // Done before room is reserved: 1000 Int32 items need 4000 bytes still to come. Other
        // arrays have no such bound, since a null run fills many slots from a few bytes; for them
        // the item limits apply.
        if (element.IsPrimitive() && count * static_cast<uint64_t>(MinSize(element.primitive)) > Remaining())
            Fail(at, "array of " + std::to_string(count) + " items runs past the end of the stream");
        AddItems(static_cast<size_t>(count), at);
        if (element.IsPrimitive()) {
            // The items hold no references: read them all, then make the array.
            std::vector<Value> items = PrimitiveItems(element.primitive, static_cast<size_t>(count));
            Value value(std::make_shared<ArrayValue>(std::move(element), std::move(lengths), std::move(items)));
            Register(id, value, at);
            return value;
        }
        // Made with its full size before the items are read, since fixups keep pointers to its
        // slots.
        auto array = std::make_shared<ArrayValue>(element, lengths);
        Value value(array);
        Register(id, value, at);
        auto& items = array->items();
        {
            size_t i = 0;
            // Advances by the number of slots filled. With five items, a string, a run of 3 nulls
            // and a string move i from 0 to 1, 4 and 5. The room passed on shrinks with it, so a
            // run cannot pass the end.
            while (i < items.size()) {
                // Null runs are accepted in every array (the formatter writes them in single ones).
                i += ReadSlot(element, element, &items[i], depth, items.size() - i);
            }
        }
        return value;
    }

    // Runs when the last record has been read and ids are complete. The type is checked here
    // because the object behind a reference may have been unknown when the reference was read.
    void ResolveFixups() {
        for (const Fixup& f : m_Fixups) {
            auto it = m_Objects.find(f.id);
            if (it == m_Objects.end()) Fail(f.offset, "reference to object " + std::to_string(f.id) + ", which the stream does not hold");
            if (!Fits(f.expected, it->second))
                Fail(f.offset, "reference to object " + std::to_string(f.id) + ": expected " + f.expected.ToString() +
                                   ", found " + Describe(it->second));
            *f.slot = it->second;
        }
    }

    // The address of the shared object, so two references to one object compare equal. Primitives
    // and nulls have none and give nullptr, which lets the graph walk skip them.
    static const void* Identity(const Value& v) {
        if (auto o = v.AsObject()) return o;
        if (auto a = v.AsArray()) return a;
        if (auto s = v.AsString()) return s;
        return nullptr;
    }

    // The slots of a node that may hold strings, arrays or objects (none for primitive arrays).
    static std::span<const Value> Slots(const Value& v) {
        if (const ClassObject* o = v.AsObject()) return o->members();
        if (const ArrayValue* a = v.AsArray(); a && !a->elementType().IsPrimitive()) return a->items();
        return {};
    }

    // Refuses cycles, graphs deeper than the limit, and records the root does not reach.
    void CheckGraph(const Value& root) {
        // Grey nodes are on the path now being walked, Black ones are finished and their height is
        // final. Meeting a Grey node again means the path has come back to itself.
        enum Color : uint8_t { Grey, Black };
        std::unordered_map<const void*, std::pair<Color, int>> state;  // colour, height
        state.reserve(m_Objects.size() * 2);
        struct Frame {
            const void* identity;
            std::span<const Value> slots;
            size_t next = 0;
            int height = 0;
        };
        // An explicit stack and not recursion: references can link objects into chains longer than
        // the nesting of their records, and the depth must not depend on the call stack.
        std::vector<Frame> stack;
        auto push = [&](const Value& v, const void* identity) {
            state[identity] = {Grey, 0};
            stack.push_back(Frame{identity, Slots(v)});
        };
        push(root, Identity(root));
        // maxDepth bounds the nesting of records. The linked graph may be four times as deep,
        // since references join separate records; a maxDepth of 100 allows a height of 400.
        const int maxHeight = 4 * m_Limits.maxDepth;
        while (!stack.empty()) {
            // This reference dies when push grows the stack, so it must not be used after the push
            // below.
            Frame& top = stack.back();
            if (top.next < top.slots.size()) {
                const Value& child = top.slots[top.next++];
                const void* identity = Identity(child);
                if (!identity) continue;
                auto it = state.find(identity);
                if (it == state.end()) {
                    // The stack size is the length of the current path, so a long chain is stopped
                    // on the way down.
                    if (static_cast<int>(stack.size()) > maxHeight) Fail(0, "the object graph is nested too deeply");
                    push(child, identity);
                } else if (it->second.first == Grey) {
                    Fail(0, "the object graph has a cycle");
                } else {
                    // A finished child is not walked again, which keeps shared objects cheap; its
                    // stored height stands in for the walk.
                    top.height = std::max(top.height, it->second.second + 1);
                }
                continue;
            }
            int height = top.height;
            // Catches depth that the stack did not show, because part of the path ran through
            // children finished earlier.
            if (height > maxHeight) Fail(0, "the object graph is nested too deeply");
            state[top.identity] = {Black, height};
            stack.pop_back();
            // A parent is one higher than its highest child: a leaf has 0, an object holding it 1.
            if (!stack.empty()) stack.back().height = std::max(stack.back().height, height + 1);
        }
        // An object outside the walk would be lost without notice when the map is cleared, so it
        // is refused.
        for (const auto& [id, v] : m_Objects)
            if (!state.count(Identity(v))) Fail(0, "object " + std::to_string(id) + " is not reachable from the root");
    }

    std::span<const uint8_t> m_Bytes;
    // Offset of the next unread byte.
    size_t m_Pos = 0;
    const SchemaRegistry& m_Registry;
    // Refers to the limits held by the NrbfReader, which outlives this object during Read.
    const ReaderLimits& m_Limits;
    int32_t m_RootId = 0;
    size_t m_Records = 0;
    // Sum of class members and array items in the stream, kept by AddItems.
    size_t m_TotalItems = 0;
    std::unordered_map<int32_t, std::string> m_Libraries;
    // Keyed by the id of the object whose record carried the layout. The entries are shared
    // pointers, so ReadClass keeps its layout while nested reads add others.
    std::unordered_map<int32_t, std::shared_ptr<Metadata>> m_Metadata;
    // Ordered by id, so the unreachable object reported is the one with the lowest id.
    std::map<int32_t, Value> m_Objects;
    std::vector<Fixup> m_Fixups;
};

}  // namespace

NrbfReader::NrbfReader(const SchemaRegistry& registry, ReaderLimits limits) : m_Registry(registry), m_Limits(limits) {}

// Makes a new Reader for each call, so no state passes from one stream to the next. On an error
// the root is null and the text is set.
ReadResult NrbfReader::Read(std::span<const uint8_t> bytes) const {
    ReadResult result;
    // Declared outside the try block: it is still alive in the handlers, and its destructor takes
    // the partial graph apart when the function returns.
    Reader reader(bytes, m_Registry, m_Limits);
    try {
        result.root = reader.Run(result.bytesRead);
    } catch (const Refusal& e) {
        result.error = e.what();
        result.root = Value();
    } catch (const std::bad_alloc&) {
        // The limits do not rule out an allocation failure, so this is reported like a refused
        // stream.
        result.error = "out of memory while reading the stream";
        result.root = Value();
    }
    return result;
}

}  // namespace engine::nrbf
