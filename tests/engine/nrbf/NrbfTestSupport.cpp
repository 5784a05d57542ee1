/*
 * Turns a graph of decoded values into one canonical line of text and holds the schemas of the
 * peer's classes. The dump walks the graph depth first: an object with an identity gets a number
 * where it is first met and only a back reference afterwards, so the text shows which references
 * share an object as well as what each holds. The numbering state belongs to one walk, and a new
 * walk starts again at 1. The schemas are built on first use, those that others refer to being
 * registered ahead of their users, and are then looked up by full class name.
 */
#include "tests/engine/nrbf/NrbfTestSupport.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace engine::nrbf;

namespace nrbf_test {

namespace {

// The state of one walk. The label maps only grow and the text is only appended to, so an instance
// serves a single dump.
struct Dumper {
    bool shareEqualStrings;
    // Keyed by address, so the graph must stay alive and unmoved for as long as the walk lasts.
    std::map<const void*, int> labels;
    // Keyed by content and filled only when equal strings are shared. It draws from the same
    // number sequence as the address labels.
    std::map<std::string, int> stringLabels;
    std::string out;

    // Returns true at the first meeting, when the caller must go on to write the content, and
    // false once a back reference has been written and the caller must stop. The label is stored
    // before the content is written, which is what ends a cycle: an object that reaches itself
    // finds its own number and prints, say, "^1".
    bool Label(const void* identity) {
        auto it = labels.find(identity);
        if (it != labels.end()) {
            out += "^" + std::to_string(it->second);
            return false;
        }
        // Counting both maps keeps the numbers unique and without gaps: after two labelled objects
        // and one shared string the next label is 4.
        int k = static_cast<int>(labels.size() + stringLabels.size()) + 1;
        labels.emplace(identity, k);
        out += "#" + std::to_string(k);
        return true;
    }
    // With sharing on, the text alone decides and the address is ignored: two separate strings
    // "ab" print "#1S:6162" and then "^1". With sharing off they print "#1S:6162" and "#2S:6162",
    // and only the same string object met twice gives a back reference.
    bool LabelString(const std::string& s, const void* identity) {
        if (!shareEqualStrings) return Label(identity);
        auto it = stringLabels.find(s);
        if (it != stringLabels.end()) {
            out += "^" + std::to_string(it->second);
            return false;
        }
        int k = static_cast<int>(labels.size() + stringLabels.size()) + 1;
        stringLabels.emplace(s, k);
        out += "#" + std::to_string(k);
        return true;
    }

    // Zero padding keeps the width fixed at eight digits, so 1.0f reads 3f800000 and 0.0f reads
    // 00000000.
    static std::string Hex32(uint32_t v) {
        char b[16];
        std::snprintf(b, sizeof b, "%08x", v);
        return b;
    }
    static std::string Hex64(uint64_t v) {
        char b[24];
        // The cast matches the "ll" length in the format, since uint64_t is plain unsigned long on
        // some platforms.
        std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
        return b;
    }

    // Primitives have no identity, so they take no label and are written in full wherever they
    // occur. The type name goes in front of the value, which keeps an Int32 1 distinct from an
    // Int64 1.
    void Primitive(const Value& v) {
        out += "P:";
        out += PrimitiveTypeName(v.primitiveType());
        out += ':';
        // The order of the branches matters: float and double are also arithmetic types, so they
        // must be caught before the last branch, which would print them as decimals rounded to six
        // places.
        std::visit(
            [&]<class T>(const T& x) {
                if constexpr (std::is_same_v<T, bool>) out += x ? "1" : "0";
                else if constexpr (std::is_same_v<T, float>) {
                    uint32_t bits;
                    // Copying the bits tells apart values that compare equal or print alike: -0.0f
                    // gives 80000000 where 0.0f gives 00000000.
                    std::memcpy(&bits, &x, 4);
                    out += Hex32(bits);
                } else if constexpr (std::is_same_v<T, double>) {
                    uint64_t bits;
                    std::memcpy(&bits, &x, 8);
                    out += Hex64(bits);
                } else if constexpr (std::is_same_v<T, Char>) out += std::to_string(static_cast<int>(x.code));
                else if constexpr (std::is_same_v<T, Decimal>) out += x.text;
                else if constexpr (std::is_same_v<T, DateTimeBits>) out += std::to_string(x.raw);
                else if constexpr (std::is_same_v<T, TimeSpanTicks>) out += std::to_string(x.ticks);
                else if constexpr (std::is_same_v<T, int8_t> || std::is_same_v<T, uint8_t>) out += std::to_string(static_cast<int>(x));
                else if constexpr (std::is_arithmetic_v<T>) out += std::to_string(x);
            },
            v.storage());
    }

    // Recurses through array elements and object members. Each kind with an identity asks for its
    // label first and returns at once when the object has been written before.
    void Dump(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Null: out += "null"; return;
            case Value::Kind::Primitive: Primitive(v); return;
            case Value::Kind::String: {
                const std::string& s = *v.AsString();
                if (!LabelString(s, v.AsString())) return;
                out += "S:";
                // Hex keeps a comma or brace inside the text from looking like the dump's own
                // punctuation; an empty string leaves nothing after "S:". The bytes are read as
                // unsigned because a negative char would widen to eight digits and overrun the two
                // that each byte is allowed.
                for (unsigned char c : s) {
                    char b[4];
                    std::snprintf(b, sizeof b, "%02x", c);
                    out += b;
                }
                return;
            }
            case Value::Kind::Array: {
                const ArrayValue& a = *v.AsArray();
                if (!Label(&a)) return;
                out += "A:" + a.elementType().FullName() + "[";
                // The length of each dimension is written because the elements follow as one flat
                // run: a 2 by 3 and a 3 by 2 array of the same six values differ only in "[2,3]"
                // and "[3,2]".
                for (size_t d = 0; d < a.lengths().size(); ++d) {
                    if (d) out += ',';
                    out += std::to_string(a.lengths()[d]);
                }
                out += "]{";
                for (size_t i = 0; i < a.size(); ++i) {
                    if (i) out += ',';
                    Dump(a.items()[i]);
                }
                out += '}';
                return;
            }
            case Value::Kind::Object: {
                const ClassObject& o = *v.AsObject();
                // A value type is copied rather than referenced, so it is written in full each
                // time. The flag is tested first so that Label isn't called for it and no number
                // is used up.
                if (!o.schema().isValueType && !Label(&o)) return;
                out += "O:" + o.schema().name + "{";
                // Names and values are paired by index, so the schema must list its members in the
                // order in which the object stores them.
                for (size_t i = 0; i < o.members().size(); ++i) {
                    out += o.schema().members[i].name + "=";
                    Dump(o.members()[i]);
                    out += ';';
                }
                out += '}';
                return;
            }
        }
    }
};

// The order of registration matters: the enum, the point and the child come first because later
// schemas dereference the pointers that Add returns for them.
SchemaRegistry BuildPeerRegistry() {
    SchemaRegistry r;
    const std::string L = kPeerLibrary;
    auto jetski = r.Add(ClassSchema::Enum("Peer.eJetski", L));
    ClassSchema point("Peer.sPoint", L);
    // This is the flag the dump tests: a point is written inline and gets no label.
    point.isValueType = true;
    point.Add("x", MemberType::Single()).Add("y", MemberType::Single());
    auto pointPtr = r.Add(point);
    ClassSchema child("Peer.cChild", L);
    child.Add("m_Id", MemberType::Int32()).Add("m_Name", MemberType::String()).Add("m_Value", MemberType::Single());
    auto childPtr = r.Add(child);
    // A class without members dumps as its name and empty braces.
    r.Add(ClassSchema("Peer.cEmpty", L));

    ClassSchema rec("Peer.cRecord", L);
    rec.Add("m_Coins", MemberType::Int32())
        .Add("m_Speed", MemberType::Single())
        .Add("m_Flag", MemberType::Boolean())
        .Add("m_Date", MemberType::Int64())
        .Add("m_Time", MemberType::UInt32());
    // The order of the Add calls is the order of the members, so these six strings stand between
    // m_Time and m_Settings.
    for (const char* s : {"m_Name", "m_Alias", "m_Copy", "m_EmptyText", "m_NullText", "m_Unicode"}) rec.Add(s, MemberType::String());
    rec.Add("m_Settings", MemberType::PrimitiveArray(PrimitiveType::Boolean))
        .Add("m_Levels", MemberType::PrimitiveArray(PrimitiveType::Int32))
        .Add("m_NoLevels", MemberType::PrimitiveArray(PrimitiveType::Int32))
        .Add("m_NullLevels", MemberType::PrimitiveArray(PrimitiveType::Int32))
        .Add("m_Packs", MemberType::StringArray())
        .Add("m_Custom", MemberType::RectangularArray(PrimitiveType::Int32, 2))
        .Add("m_Child", MemberType::Class(*childPtr))
        .Add("m_Child2", MemberType::Class(*childPtr))
        .Add("m_NullChild", MemberType::Class(*childPtr))
        .Add("m_Double", MemberType::Double())
        .Add("m_Short", MemberType::Int16())
        .Add("m_Byte", MemberType::Byte())
        .Add("m_SByte", MemberType::Primitive(PrimitiveType::SByte))
        .Add("m_UShort", MemberType::UInt16())
        .Add("m_ULong", MemberType::UInt64())
        .Add("m_Char", MemberType::Primitive(PrimitiveType::Char))
        .Add("m_When", MemberType::DateTime())
        .Add("m_Money", MemberType::Primitive(PrimitiveType::Decimal))
        .Add("m_Span", MemberType::Primitive(PrimitiveType::TimeSpan))
        .Add("m_Boxed", MemberType::Object())
        .Add("m_BoxedText", MemberType::Object())
        .Add("m_Enum", MemberType::Class(*jetski))
        .Add("m_Point", MemberType::Class(*pointPtr))
        .Add("m_Objects", MemberType::ObjectArray())
        .Add("m_Children", MemberType::ClassArray(*childPtr))
        .Add("m_Jagged", MemberType::SystemClass("System.Int32[][]"))
        .Add("m_Big", MemberType::PrimitiveArray(PrimitiveType::Single))
        .Add("m_Longs", MemberType::PrimitiveArray(PrimitiveType::Int64))
        .Add("m_Chars", MemberType::PrimitiveArray(PrimitiveType::Char));
    r.Add(rec);

    // The plus sign is how .NET writes a nested type in a full name. The names in angle brackets
    // further down are those C# gives to the storage behind auto-properties, and they have to be
    // spelled exactly so.
    ClassSchema inner("Peer.cOuter+cInner", L);
    inner.Add("m_PlayerSettings", MemberType::PrimitiveArray(PrimitiveType::Boolean))
        .Add("m_Coins", MemberType::Int32())
        .Add("m_Gems", MemberType::Int32())
        .Add("m_JetskiPopupType", MemberType::Int32())
        .Add("m_ResultCode", MemberType::String())
        .Add("m_originVelocity", MemberType::Single())
        .Add("m_Vitalitys", MemberType::Int32())
        .Add("m_ChestSlotTypes", MemberType::PrimitiveArray(PrimitiveType::Int32))
        .Add("m_MainChestDateBinary", MemberType::Int64())
        .Add("m_JetskiCustomisationLevel", MemberType::RectangularArray(PrimitiveType::Int32, 2))
        .Add("m_JetskiCustomisationEquipped", MemberType::RectangularArray(PrimitiveType::Int32, 2))
        .Add("m_PlayerName", MemberType::String())
        .Add("m_GameTimeSeconds", MemberType::UInt32())
        .Add("m_JetskiLevel", MemberType::PrimitiveArray(PrimitiveType::Int32))
        .Add("m_PurchasedPacks", MemberType::StringArray())
        .Add("m_WhatsNewVersion", MemberType::String())
        .Add("<CoinMultiple>k__BackingField", MemberType::Single())
        .Add("<PreviousCoins>k__BackingField", MemberType::Int32())
        .Add("new_m_ChestSlotIslands", MemberType::PrimitiveArray(PrimitiveType::Int32));
    r.Add(inner);

    // Every member is an array of references, so any slot can be null, whether its element type is
    // object, string or a class.
    ClassSchema nulls("Peer.cNulls", L);
    nulls.Add("m_One", MemberType::ObjectArray())
        .Add("m_Three", MemberType::ObjectArray())
        .Add("m_Many", MemberType::ObjectArray())
        .Add("m_Strings", MemberType::StringArray())
        .Add("m_Children", MemberType::ClassArray(*childPtr));
    r.Add(nulls);

    // Members come in pairs of one type so that both can refer to the same object, and m_O can
    // refer to an object of any type. m_Next names its class by text because this schema has no
    // registered pointer yet while it is being built.
    ClassSchema shared("Peer.cShared", L);
    shared.Add("m_A", MemberType::Class(*childPtr))
        .Add("m_B", MemberType::Class(*childPtr))
        .Add("m_X", MemberType::PrimitiveArray(PrimitiveType::Int32))
        .Add("m_Y", MemberType::PrimitiveArray(PrimitiveType::Int32))
        .Add("m_S", MemberType::String())
        .Add("m_O", MemberType::Object())
        .Add("m_Next", MemberType::Class("Peer.cShared", L));
    r.Add(shared);

    // Strings alternate with an array and a class reference, so other objects fall between the
    // texts.
    ClassSchema gap("Peer.cGap", L);
    gap.Add("m_A", MemberType::String())
        .Add("m_Arr", MemberType::PrimitiveArray(PrimitiveType::Int32))
        .Add("m_B", MemberType::String())
        .Add("m_C", MemberType::String())
        .Add("m_D", MemberType::String())
        .Add("m_Child", MemberType::Class(*childPtr))
        .Add("m_E", MemberType::String());
    r.Add(gap);
    return r;
}

}  // namespace

// A fresh Dumper for each call makes labels start at 1, so the dumps of two separate graphs can be
// compared as plain text.
std::string Dump(const Value& value, bool shareEqualStrings) {
    Dumper d{shareEqualStrings, {}, {}, {}};
    d.Dump(value);
    return d.out;
}

const SchemaRegistry& PeerRegistry() {
    // Built at the first call, which C++ guarantees happens once even with several threads, and
    // kept until the program exits, so the returned reference stays valid.
    static const SchemaRegistry registry = BuildPeerRegistry();
    return registry;
}

// Takes the full name with its namespace, as in "Peer.cChild" or "Peer.cOuter+cInner".
SchemaPtr PeerClass(const std::string& name) { return PeerRegistry().Find(name); }

}  // namespace nrbf_test
