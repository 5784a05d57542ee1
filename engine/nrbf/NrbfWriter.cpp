/*
 * Turns a Value graph into one .NET binary stream in a single forward pass over a work queue.
 * Write creates a Writer for the call, and its Run gives the root an id, emits the header and then
 * writes queued objects until none are left. Writing an object emits strings and inline structs in
 * place, while arrays and other objects become references and are queued on first sight, so
 * reference depth costs no call stack and cycles end. The id tables, the library table and the
 * pending null count are shared by all record methods, so the order of their calls decides the
 * bytes. A value that does not match its declared type throws, and Write turns that into an error
 * text without bytes.
 */
#include "engine/nrbf/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "engine/nrbf/ArrayValue.h"
#include "engine/nrbf/ClassObject.h"

// The ids, the order of records and the places of library records follow the
// formatter's object writer:
//  - one id counter for everything; an object's id is taken when it is first met
//    (strings when written, arrays and class objects when referenced, libraries when
//    first needed), and every lookup of a reference object advances the counter
//    unless it repeats the object looked up last;
//  - value-type objects (structs, enums) in members of their own type are written
//    inline with negative ids; everywhere else (object members, object[] items) they
//    are scheduled like reference objects;
//  - objects are written in the order they were first referenced (a queue);
//  - nulls in single-dimension arrays are gathered into null runs.

namespace engine::nrbf {

namespace {

// Thrown from any depth of the record methods; Write catches it, so nothing between has to pass an
// error back.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// True for the primitive types whose array items WriteArray writes directly, without
// WriteArrayItem. Char counts here although its encoded size varies, so WriteArray excludes it
// again for the block copy.
bool IsWriteAsBytes(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Decimal:
        case PrimitiveType::DateTime:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::None:
        case PrimitiveType::Null:
        case PrimitiveType::String: return false;
        default: return true;
    }
}

// The library of the type of a value (the array's element library for arrays).
const std::string kNoLibrary;
// Only the kind Class carries a library. Any other kind yields the empty name, which AssemblyId
// turns into id 0 without writing a record.
const std::string& LibraryOfType(const MemberType& t) { return t.kind == BinaryType::Class ? t.libraryName : kNoLibrary; }

// Accepts an optional minus, at least one digit, and optionally a point followed by at least one
// digit, in at most 64 characters. So "-12.50" passes, while ".5", "5.", "+1" and "1e3" are
// refused.
bool IsValidDecimalText(const std::string& s) {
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
    // i reaches the end only if nothing was left over: for "1e3" it stops at 1, so the text is
    // refused.
    return digits > 0 && i == s.size() && s.size() <= 64;
}

// Holds the state of one stream. Ids, libraries, class layouts and output all accumulate, so an
// instance serves a single Run.
class Writer {
public:
    explicit Writer(const WriterOptions& options) : m_Options(options) {}

    void Run(const Value& root) {
        if (root.kind() != Value::Kind::Object && root.kind() != Value::Kind::Array &&
            root.kind() != Value::Kind::String)
            throw WriteError("the root must be a class object, an array or a string");
        uintptr_t key = KeyOf(root);
        bool isNew = false;
        // The counter starts at 1, so the root gets id 1. Passing false for valueType gives even a
        // struct root a positive id that is recorded in m_Ids, where the loop below looks it up.
        int64_t topId = GetId(key, false, false, isNew);
        Byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
        Int32(static_cast<int32_t>(topId));
        Int32(-1);
        Int32(1);
        Int32(0);
        m_Queue.push_back({root, key, true});
        while (!m_Queue.empty()) {
            // Taken off the queue before it is written, because WriteTop appends newly referenced
            // objects to the same queue. The loop ends once an object adds nothing new and the
            // queue runs dry.
            Pending item = std::move(m_Queue.front());
            m_Queue.pop_front();
            int64_t id = m_Ids.at(item.key);
            // Root and array items were queued without a library lookup for their own type, so it
            // happens here, ahead of their record. A root class with a library thus has id 1 and
            // its library id 2. Objects queued from members had theirs handled by WriteClass.
            if (item.raw) AssemblyId(LibraryOf(item.value));
            WriteTop(item.value, id);
        }
        Byte(static_cast<uint8_t>(RecordType::MessageEnd));
    }

    std::vector<uint8_t> m_Out;

private:
    struct Pending {
        Value value;
        // Kept from the time of queuing: KeyOf makes a fresh token for a struct on every call, so
        // asking again would give a key that m_Ids does not know.
        uintptr_t key;
        bool raw;  // queued without a member's type information (root, array items)
    };
    // The first object written with a class's full layout; later records point to its id instead
    // of repeating the layout. The schema is not owned and must stay alive for the whole run.
    struct MapInfo {
        int64_t id;
        const ClassSchema* schema;
    };

    // --- primitives of the byte stream ---
    void Byte(uint8_t b) { m_Out.push_back(b); }
    void Bytes(const void* p, size_t n) {
        const size_t at = m_Out.size();
        m_Out.resize(at + n);
        std::memcpy(m_Out.data() + at, p, n);
    }
    template <class T>
    void Raw(T v) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));  // the stream is little-endian, as is the host
        Bytes(b, sizeof(T));
    }
    void Int32(int32_t v) { Raw(v); }
    // The length prefix counts UTF-8 bytes, seven bits per byte with the low bits first, and the
    // top bit set while more follow. A length of 300 gives 0xAC 0x02; an empty string is the
    // single byte 0.
    void String(const std::string& s) {
        if (s.size() > 0x7FFFFFFFu) throw WriteError("string too long");
        uint32_t n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            Byte(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        Byte(static_cast<uint8_t>(n));
        Bytes(s.data(), s.size());
    }
    // Writes one UTF-16 unit as one to three UTF-8 bytes: U+00E9 gives C3 A9, U+20AC gives E2 82
    // AC. Half of a surrogate pair has no UTF-8 form of its own, so it is refused.
    void Char16(char16_t c) {
        if (c >= 0xD800 && c <= 0xDFFF) throw WriteError("a Char value cannot be a surrogate");
        if (c < 0x80) {
            Byte(static_cast<uint8_t>(c));
        } else if (c < 0x800) {
            Byte(static_cast<uint8_t>(0xC0 | (c >> 6)));
            Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else {
            Byte(static_cast<uint8_t>(0xE0 | (c >> 12)));
            Byte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        }
    }

    // Writes only the value, with no type code; callers add one where the declared type does not
    // tell it. The bool branch has to come before the arithmetic one, which would match bool as
    // well. Alternatives that are not primitive end in the throw.
    void PrimitiveRaw(const Value& v) {
        std::visit(
            [this]<class T>(const T& x) {
                if constexpr (std::is_same_v<T, bool>) Byte(x ? 1 : 0);
                else if constexpr (std::is_same_v<T, Char>) Char16(x.code);
                else if constexpr (std::is_same_v<T, Decimal>) {
                    if (!IsValidDecimalText(x.text)) throw WriteError("not a decimal number: " + x.text);
                    String(x.text);
                } else if constexpr (std::is_same_v<T, DateTimeBits>) Raw(x.raw);
                else if constexpr (std::is_same_v<T, TimeSpanTicks>) Raw(x.ticks);
                else if constexpr (std::is_arithmetic_v<T>) Raw(x);
                else throw WriteError("not a primitive value");
            },
            v.storage());
    }

    // Writes the gathered nulls in their shortest form: 1 null takes one byte, 2 to 255 take two
    // bytes, 256 or more take five. It must run before any other record is written, or the nulls
    // would land behind the item that follows them.
    void FlushNulls() {
        if (m_PendingNulls == 0) return;
        if (m_PendingNulls == 1) {
            Byte(static_cast<uint8_t>(RecordType::ObjectNull));
        } else if (m_PendingNulls < 256) {
            Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple256));
            Byte(static_cast<uint8_t>(m_PendingNulls));
        } else {
            Byte(static_cast<uint8_t>(RecordType::ObjectNullMultiple));
            Int32(m_PendingNulls);
        }
        m_PendingNulls = 0;
    }

    void Reference(int64_t id) {
        FlushNulls();
        Byte(static_cast<uint8_t>(RecordType::MemberReference));
        Int32(static_cast<int32_t>(id));
    }

    // --- object identity and ids ---
    uintptr_t FreshToken() {
        // Struct copies and libraries have no address that could identify them, so they get a
        // token that is used once. Such a key can never equal m_PreviousKey when GetId is called
        // with it.
        uintptr_t t = m_NextToken;
        m_NextToken += 2;  // odd numbers: never the address of an object
        return t;
    }

    static bool IsValueTypeObject(const Value& v) {
        const ClassObject* o = v.AsObject();
        return o && o->schema().isValueType;
    }

    // Identity is the address of the shared string, array or object, so the graph must stay alive
    // and unchanged during the run; a reused address would merge two objects into one id.
    uintptr_t KeyOf(const Value& v) {
        if (const StringPtr* s = v.StringRef()) {
            if (!m_Options.shareEqualStrings) return reinterpret_cast<uintptr_t>(s->get());
            // The first string with a given text supplies the key for all equal ones, so a second
            // "abc" at another address becomes a reference to the first record.
            auto [it, inserted] = m_StringCanon.try_emplace(**s, reinterpret_cast<uintptr_t>(s->get()));
            return it->second;
        }
        if (IsValueTypeObject(v)) return FreshToken();  // a boxed copy: a new object each time
        if (const ArrayPtr* a = v.ArrayRef()) return reinterpret_cast<uintptr_t>(a->get());
        if (const ObjectPtr* o = v.ObjectRef()) return reinterpret_cast<uintptr_t>(o->get());
        throw WriteError("no identity for a null or primitive value");
    }

    // Example with three string members A, B, A and the counter at 3: A gets 3, B gets 4, and the
    // second lookup of A uses up 5 but returns 3, so the next new object gets 6. With A, A, B the
    // second A repeats the last lookup, and B gets 4.
    int64_t GetId(uintptr_t key, bool valueType, bool assignUniqueToValueType, bool& isNew) {
        if (m_HavePrevious && key == m_PreviousKey) {
            isNew = false;
            return m_PreviousId;
        }
        if (valueType && !assignUniqueToValueType) {
            isNew = false;
            // An inline struct uses up a number of the shared counter but is neither stored in
            // m_Ids nor remembered as the last lookup. With the counter at 7 it gets -7, and the
            // next object can get 8.
            return -(m_CurrentId++);
        }
        int64_t candidate = m_CurrentId++;
        auto [it, inserted] = m_Ids.try_emplace(key, candidate);
        isNew = inserted;
        m_HavePrevious = true;
        m_PreviousKey = key;
        // Remembers the id found, not the candidate, which is lost when the key was already known.
        m_PreviousId = it->second;
        return it->second;
    }

    // Schedules an array or class object; returns its id (negative: write it inline now).
    int64_t Schedule(const Value& v, bool assignUniqueToValueType, bool raw, uintptr_t& keyOut) {
        uintptr_t key = KeyOf(v);
        keyOut = key;
        bool isNew = false;
        int64_t id = GetId(key, IsValueTypeObject(v), assignUniqueToValueType, isNew);
        // Queued on the first reference only, so each object is written once and a cycle closes
        // with a plain reference.
        if (isNew && id > 0) m_Queue.push_back({v, key, raw});
        return id;
    }

    static const std::string& LibraryOf(const Value& v) {
        if (const ClassObject* o = v.AsObject()) return o->schema().libraryName;
        if (const ArrayValue* a = v.AsArray()) return LibraryOfType(a->elementType());
        return kNoLibrary;
    }

    // The library's id, writing its record when it is new; 0 for the runtime's own library.
    int64_t AssemblyId(const std::string& library) {
        // Id 0 is free for this meaning because the counter starts at 1.
        if (library.empty()) return 0;
        auto it = m_Libraries.find(library);
        if (it != m_Libraries.end()) {
            FlushNulls();
            return it->second;
        }
        bool isNew = false;
        // The library takes its number from the same counter and also becomes the last lookup. An
        // object looked up both just before and just after it is therefore no longer a repeat and
        // uses up a number.
        int64_t id = GetId(FreshToken(), false, false, isNew);
        m_Libraries.emplace(library, id);
        FlushNulls();
        Byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
        Int32(static_cast<int32_t>(id));
        String(library);
        return id;
    }
    // Writes nothing when the library is already known, which makes it usable inside a record that
    // has begun, as BinaryTypeInfo does.
    int64_t KnownAssemblyId(const std::string& library) {
        if (library.empty()) return 0;
        auto it = m_Libraries.find(library);
        return it != m_Libraries.end() ? it->second : AssemblyId(library);
    }

    // --- type checks ---
    static std::string Describe(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Null: return "null";
            case Value::Kind::Primitive: return PrimitiveTypeName(v.primitiveType());
            case Value::Kind::String: return "String";
            case Value::Kind::Array: return "array " + v.AsArray()->FullName();
            case Value::Kind::Object: return "object of class " + v.AsObject()->schema().name;
        }
        return "?";
    }

    // Decides whether a value may stand where type t is declared. Null fits whatever is not
    // primitive, and Object takes any value. Primitives must match exactly, without widening, and
    // a class must match by name, so an object of a derived class is refused.
    static bool Fits(const MemberType& t, const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Null: return !t.IsPrimitive();
            case Value::Kind::Primitive: return t.kind == BinaryType::Object || (t.IsPrimitive() && t.primitive == v.primitiveType());
            case Value::Kind::String: return t.kind == BinaryType::Object || t.kind == BinaryType::String;
            case Value::Kind::Array: {
                if (t.kind == BinaryType::Object) return true;
                const ArrayValue& a = *v.AsArray();
                const MemberType& e = a.elementType();
                if (a.rank() == 1) {  // the common kinds without building type names
                    if (t.kind == BinaryType::PrimitiveArray) return e.IsPrimitive() && e.primitive == t.primitive;
                    if (t.kind == BinaryType::StringArray) return e.kind == BinaryType::String;
                    if (t.kind == BinaryType::ObjectArray) return e.kind == BinaryType::Object;
                }
                // Reached by arrays of several dimensions and by element kinds not handled above,
                // such as class arrays; here the full type names decide.
                return t.IsArray() && a.FullName() == t.FullName();
            }
            case Value::Kind::Object:
                if (t.kind == BinaryType::Object) return true;
                return (t.kind == BinaryType::Class || t.kind == BinaryType::SystemClass) && !t.IsArray() &&
                       v.AsObject()->schema().name == t.className;
        }
        return false;
    }

    // `where()` names the member or item; it is built only when the check fails.
    template <class Where>
    void Check(const MemberType& t, const Value& v, const Where& where) {
        if (!Fits(t, v)) throw WriteError(where() + ": declared " + t.ToString() + ", holds " + Describe(v));
        // Also compares the array's item count with the product of its lengths: lengths 2 and 3
        // need 6 items. The items themselves are checked in WriteArray when the array's turn
        // comes.
        if (const ArrayValue* a = v.AsArray()) {
            size_t n = 1;
            for (int32_t l : a->lengths()) {
                if (l < 0) throw WriteError(where() + ": negative array length");
                n *= static_cast<size_t>(l);
            }
            if (a->lengths().empty() || n != a->size()) throw WriteError(where() + ": array items do not match its lengths");
        }
    }

    // --- records ---
    void BinaryTypeInfo(const MemberType& t) {
        // Writes the extra data that follows a kind byte: a type code, a class name, or a class
        // name with its library id. Kinds such as String and Object need none and write nothing.
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(t.primitive)); break;
            case BinaryType::SystemClass: String(t.className); break;
            case BinaryType::Class:
                String(t.className);
                Int32(static_cast<int32_t>(KnownAssemblyId(t.libraryName)));
                break;
            default: break;
        }
    }

    // Writes a queued object under the id it got when first referenced. Depth restarts at 0 here,
    // so only structs nested within one record count towards the limit.
    void WriteTop(const Value& v, int64_t id) {
        if (const std::string* s = v.AsString()) {
            FlushNulls();
            Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
            Int32(static_cast<int32_t>(id));
            String(*s);
        } else if (v.AsArray()) {
            WriteArray(*v.AsArray(), id, 0);
        } else {
            WriteClass(*v.AsObject(), id, 0);
        }
    }

    // Writes one class record and then its member values, for queued objects and, with a negative
    // id, for inline structs. All members are checked before the first byte of the record, and
    // libraries come first because the record refers to them by id.
    void WriteClass(const ClassObject& object, int64_t id, int depth) {
        if (depth > m_Options.maxDepth) throw WriteError("value-type objects nested too deeply");
        const ClassSchema& schema = object.schema();
        // The loops below index the object's members by the schema's positions, so the counts must
        // agree first.
        if (object.members().size() != schema.members.size())
            throw WriteError("object of class " + schema.name + " does not hold its members");
        for (size_t i = 0; i < schema.members.size(); ++i)
            Check(schema.members[i].type, object.members()[i], [&] { return schema.name + "." + schema.members[i].name; });

        // Libraries of the members' types come before the object that needs them.
        for (size_t i = 0; i < schema.members.size(); ++i) {
            const MemberType& t = schema.members[i].type;
            if (t.kind == BinaryType::Primitive || t.kind == BinaryType::String) continue;
            const Value& d = object.members()[i];
            // The value held decides, because an Object member can hold a class from any library;
            // only a null falls back on the declared type.
            AssemblyId(d.IsNull() ? LibraryOfType(t) : LibraryOf(d));
        }

        int64_t libraryId = KnownAssemblyId(schema.libraryName);
        FlushNulls();
        auto mapped = m_ObjectMap.find(schema.name);
        bool compatible = false;
        if (mapped != m_ObjectMap.end()) {
            const ClassSchema& first = *mapped->second.schema;
            compatible = first.members.size() == schema.members.size();
            // The short record makes a reader reuse the earlier layout, so names, types and order
            // must all be the same.
            for (size_t i = 0; compatible && i < schema.members.size(); ++i)
                compatible = first.members[i].name == schema.members[i].name &&
                             first.members[i].type == schema.members[i].type;
        }
        if (compatible) {
            Byte(static_cast<uint8_t>(RecordType::ClassWithId));
            Int32(static_cast<int32_t>(id));
            Int32(static_cast<int32_t>(mapped->second.id));
        } else {
            // A class without a library gets the system form of the record, which has no library
            // id at its end.
            Byte(static_cast<uint8_t>(libraryId > 0 ? RecordType::ClassWithMembersAndTypes
                                                     : RecordType::SystemClassWithMembersAndTypes));
            Int32(static_cast<int32_t>(id));
            String(schema.name);
            Int32(static_cast<int32_t>(schema.members.size()));
            // Three separate passes, as the format groups all names, then all kind bytes, then the
            // extra type data. For an Int32 and a String member that is two names, two kind bytes,
            // and a type code for the Int32 alone.
            for (const auto& m : schema.members) String(m.name);
            for (const auto& m : schema.members) Byte(static_cast<uint8_t>(m.type.kind));
            for (const auto& m : schema.members) BinaryTypeInfo(m.type);
            if (libraryId > 0) Int32(static_cast<int32_t>(libraryId));
            // The first layout of a name stays in the map. An object of the same class name with
            // other members writes its layout in full, and so does each later one that differs
            // from the first.
            if (mapped == m_ObjectMap.end()) m_ObjectMap.emplace(schema.name, MapInfo{id, &schema});
        }

        for (size_t i = 0; i < schema.members.size(); ++i) WriteMember(schema.members[i].type, object.members()[i], depth);
    }

    void WriteStringValue(const Value& v) {
        uintptr_t key = KeyOf(v);
        bool isNew = false;
        // Strings are not queued: the first use writes the text in place, and later uses write a
        // reference to that id.
        int64_t id = GetId(key, false, false, isNew);
        if (isNew) {
            FlushNulls();
            Byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
            Int32(static_cast<int32_t>(id));
            String(*v.AsString());
        } else {
            Reference(id);
        }
    }

    void WriteMember(const MemberType& t, const Value& v, int depth) {
        if (v.IsNull()) {
            FlushNulls();
            Byte(static_cast<uint8_t>(RecordType::ObjectNull));
            return;
        }
        if (v.IsPrimitive()) {
            FlushNulls();
            // Only an Object member needs the type code in front; otherwise the class layout has
            // already told the reader the type.
            if (t.kind == BinaryType::Object) {
                Byte(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
                Byte(static_cast<uint8_t>(v.primitiveType()));
            }
            PrimitiveRaw(v);
            return;
        }
        if (v.AsString()) {
            WriteStringValue(v);
            return;
        }
        // A struct in an Object member counts as boxed: it gets a positive id, is queued, and only
        // a reference stands here. In a member of its own type the id is negative and the struct
        // is written on the spot.
        bool declaredObject = t.kind == BinaryType::Object;
        uintptr_t key = 0;
        int64_t id = Schedule(v, declaredObject, false, key);
        if (id < 0) {
            WriteClass(*v.AsObject(), id, depth + 1);
        } else {
            Reference(id);
        }
    }

    void WriteArrayItem(const MemberType& element, const Value& v, bool single, int depth) {
        if (v.IsNull()) {
            // In a one-dimension array nulls are only counted, and the next item or the end of the
            // array writes them as one run. In other arrays each null goes out at once as its own
            // record.
            ++m_PendingNulls;
            if (!single) FlushNulls();
            return;
        }
        if (v.IsPrimitive()) {
            FlushNulls();
            if (element.kind == BinaryType::Object) {
                Byte(static_cast<uint8_t>(RecordType::MemberPrimitiveTyped));
                Byte(static_cast<uint8_t>(v.primitiveType()));
            }
            PrimitiveRaw(v);
            return;
        }
        if (v.AsString()) {
            WriteStringValue(v);
            return;
        }
        uintptr_t key = 0;
        // Queued as raw because no library lookup was made for this item's own class; Run makes it
        // before writing the object.
        int64_t id = Schedule(v, element.kind == BinaryType::Object, true, key);
        if (id < 1) {
            WriteClass(*v.AsObject(), id, depth + 1);
        } else {
            Reference(id);
        }
    }

    // The items of an array of a fixed-size primitive type, checked and written in one pass.
    template <class T>
    void RawItems(const ArrayValue& array) {
        const std::vector<Value>& items = array.items();
        const size_t at = m_Out.size();
        // Grows the output once for all items and then fills it in place. Nothing may append to
        // m_Out inside the loop, since that could move the buffer and leave `out` dangling.
        m_Out.resize(at + items.size() * sizeof(T));
        uint8_t* out = m_Out.data() + at;
        for (size_t i = 0; i < items.size(); ++i, out += sizeof(T)) {
            const T* v = items[i].Get<T>();
            if (!v) {
                // Check is called for its detailed message; the throw after it makes sure a null
                // pointer is never read even if Check accepts the item.
                Check(array.elementType(), items[i], [&] { return "item " + std::to_string(i) + " of " + array.FullName(); });
                throw WriteError("item " + std::to_string(i) + " of " + array.FullName() + " is of another type");
            }
            if constexpr (std::is_same_v<T, bool>) {
                *out = *v ? 1 : 0;
            } else {
                std::memcpy(out, v, sizeof(T));
            }
        }
    }
    // The items of an array of a fixed-size primitive type other than Char (false for any other).
    bool WriteRawItems(const ArrayValue& array) {
        // WriteArray ignores the result, so every type that it treats as raw needs a case here;
        // without one the items would be missing from the stream.
        switch (array.elementType().primitive) {
            case PrimitiveType::Boolean: RawItems<bool>(array); return true;
            case PrimitiveType::Byte: RawItems<uint8_t>(array); return true;
            case PrimitiveType::SByte: RawItems<int8_t>(array); return true;
            case PrimitiveType::Int16: RawItems<int16_t>(array); return true;
            case PrimitiveType::UInt16: RawItems<uint16_t>(array); return true;
            case PrimitiveType::Int32: RawItems<int32_t>(array); return true;
            case PrimitiveType::UInt32: RawItems<uint32_t>(array); return true;
            case PrimitiveType::Int64: RawItems<int64_t>(array); return true;
            case PrimitiveType::UInt64: RawItems<uint64_t>(array); return true;
            case PrimitiveType::Single: RawItems<float>(array); return true;
            case PrimitiveType::Double: RawItems<double>(array); return true;
            default: return false;
        }
    }

    void WriteArray(const ArrayValue& array, int64_t id, int depth) {
        const MemberType& element = array.elementType();
        if (array.lengths().empty()) throw WriteError("an array needs at least one dimension");
        // Items of fixed-size primitive types are checked as they are written.
        const bool rawItems = element.IsPrimitive() && IsWriteAsBytes(element.primitive) && element.primitive != PrimitiveType::Char;
        if (!rawItems)
            for (size_t i = 0; i < array.size(); ++i)
                Check(element, array.items()[i], [&] { return "item " + std::to_string(i) + " of " + array.FullName(); });
        // The element type's library is written ahead of the array record, which names it by id in
        // its type data.
        if (!element.IsPrimitive()) AssemblyId(LibraryOfType(element));

        int rank = array.rank();
        bool jagged = element.IsArray();
        // One-dimension arrays of primitives, strings and Object have compact records of their
        // own. Other element types use the general BinaryArray record, marked as single.
        if (rank == 1 && !jagged) {
            FlushNulls();
            int32_t length = array.lengths()[0];
            switch (element.kind) {
                case BinaryType::Primitive:
                    Byte(static_cast<uint8_t>(RecordType::ArraySinglePrimitive));
                    Int32(static_cast<int32_t>(id));
                    Int32(length);
                    Byte(static_cast<uint8_t>(element.primitive));
                    break;
                case BinaryType::String:
                    Byte(static_cast<uint8_t>(RecordType::ArraySingleString));
                    Int32(static_cast<int32_t>(id));
                    Int32(length);
                    break;
                case BinaryType::Object:
                    Byte(static_cast<uint8_t>(RecordType::ArraySingleObject));
                    Int32(static_cast<int32_t>(id));
                    Int32(length);
                    break;
                default:
                    Byte(static_cast<uint8_t>(RecordType::BinaryArray));
                    Int32(static_cast<int32_t>(id));
                    Byte(static_cast<uint8_t>(BinaryArrayType::Single));
                    Int32(1);
                    Int32(length);
                    Byte(static_cast<uint8_t>(element.kind));
                    BinaryTypeInfo(element);
                    break;
            }
            if (rawItems) {
                WriteRawItems(array);
                return;
            }
            if (element.IsPrimitive() && IsWriteAsBytes(element.primitive)) {
                // Only Char gets here. Its items take one to three bytes each, so they cannot be
                // copied as a block of known size.
                for (const Value& item : array.items()) PrimitiveRaw(item);
                return;
            }
            // Decimal, DateTime and TimeSpan items also take this way; as the element kind is
            // Primitive, WriteArrayItem writes them without a type code.
            for (const Value& item : array.items()) WriteArrayItem(element, item, true, depth);
            FlushNulls();
            return;
        }
        FlushNulls();
        Byte(static_cast<uint8_t>(RecordType::BinaryArray));
        Int32(static_cast<int32_t>(id));
        // Several dimensions win over nesting: an array with rank 2 whose elements are arrays is
        // marked rectangular, and only rank 1 is marked jagged.
        Byte(static_cast<uint8_t>(rank == 1 ? BinaryArrayType::Jagged : BinaryArrayType::Rectangular));
        Int32(rank);
        for (int32_t l : array.lengths()) Int32(l);
        Byte(static_cast<uint8_t>(element.kind));
        BinaryTypeInfo(element);
        if (rawItems) {
            WriteRawItems(array);
            return;
        }
        for (const Value& item : array.items()) WriteArrayItem(element, item, false, depth);
        FlushNulls();
    }

    // Refers to the options of the NrbfWriter, which outlives the Writer local to its Write.
    const WriterOptions& m_Options;
    int64_t m_CurrentId = 1;
    std::unordered_map<uintptr_t, int64_t> m_Ids;
    bool m_HavePrevious = false;
    uintptr_t m_PreviousKey = 0;
    int64_t m_PreviousId = 0;
    uintptr_t m_NextToken = 1;
    std::unordered_map<std::string, uintptr_t> m_StringCanon;
    std::map<std::string, int64_t> m_Libraries;
    std::unordered_map<std::string, MapInfo> m_ObjectMap;
    std::deque<Pending> m_Queue;
    // Nulls counted but not yet written; WriteArray flushes after its last item so that none carry
    // over into the next record.
    int32_t m_PendingNulls = 0;
};

}  // namespace

NrbfWriter::NrbfWriter(WriterOptions options) : m_Options(options) {}

// Each call uses a new Writer, so no ids or layouts carry over between streams. The bytes are
// moved out only after Run returns, so a failure leaves them empty and sets the error.
WriteResult NrbfWriter::Write(const Value& root) const {
    WriteResult result;
    try {
        Writer w(m_Options);
        w.Run(root);
        result.bytes = std::move(w.m_Out);
    } catch (const WriteError& e) {
        result.error = e.what();
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace engine::nrbf
