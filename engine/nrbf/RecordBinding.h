#pragma once
// Binds a C++ record struct to a serialisable class: the member list (schema) follows
// from the order of the Field calls and the C++ field types, and records convert to
// and from ClassObject graphs (and whole streams).
//
//   struct cRec { int32_t m_Coins = 0; std::string m_Name; std::vector<int32_t> m_Levels; };
//   static const nrbf::RecordBinding<cRec>& Binding() {
//       static const auto b = nrbf::RecordBinding<cRec>("Ns.cRec", kLibrary)
//           .Field("m_Coins", &cRec::m_Coins)
//           .Field("m_Name", &cRec::m_Name)
//           .Field("m_Levels", &cRec::m_Levels);
//       return b;
//   }
//
// Field types and the member types they declare:
//   bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t, float, double
//                                      -> that primitive;  a C++ enum -> its underlying primitive
//   nrbf::DateTimeBits                 -> DateTime primitive (raw 64-bit form)
//   std::string                        -> String   (null reads as "")
//   std::optional<std::string>         -> String   (null <-> nullopt)
//   std::vector<P> (P a primitive)     -> P[]      (null reads as empty; written as an array)
//   std::optional<std::vector<P>>      -> P[]      (null <-> nullopt)
//   std::vector<std::string>           -> string[] (null items read as "")
//   std::vector<std::optional<std::string>> -> string[] with null items
//   nrbf::Grid<P>                      -> P[,]     (null reads as 0 x 0)
//   .Field(name, &cRec::m_Grid, rows, cols) declares the grid's shape: a grid of another shape
//                                      is repaired to it (the cells that fit are kept, a note says so)
// .AbsentWhenMissing() after a field: when a file of another version of the class lacks the
// member, it reads as null (an empty array, no text) instead of keeping the record's default, for
// a record whose repair after load builds such members when they are absent.
// Nested records: .Object("m_Child", &cRec::m_Child, childBinding) for a std::shared_ptr<U>
// field (null <-> nullptr). Anything else: .Custom(name, type, getter, setter).
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/nrbf/ArrayValue.h"
#include "engine/nrbf/ClassObject.h"
#include "engine/nrbf/Grid.h"
#include "engine/nrbf/NrbfReader.h"
#include "engine/nrbf/NrbfWriter.h"
#include "engine/nrbf/ReadNote.h"
#include "engine/nrbf/SchemaRegistry.h"

namespace engine::nrbf {

namespace detail {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using type = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using type = T; };
template <class T> struct IsGrid : std::false_type {};
template <class T> struct IsGrid<Grid<T>> : std::true_type { using type = T; };

// The stored primitive type for a C++ scalar (enums by their underlying type).
template <class F>
struct Scalar {
    using type = typename std::conditional_t<std::is_enum_v<F>, std::underlying_type<F>, std::type_identity<F>>::type;
    static constexpr PrimitiveType primitive = PrimitiveFor<type>();
};

template <class F>
concept ScalarField = (std::is_arithmetic_v<F> || std::is_enum_v<F> || std::is_same_v<F, DateTimeBits>) &&
                      Scalar<F>::primitive != PrimitiveType::None;

template <class F>
struct FieldCodec;

template <ScalarField F>
struct FieldCodec<F> {
    static MemberType Type() { return MemberType::Primitive(Scalar<F>::primitive); }
    static Value ToValue(const F& v) { return Value(static_cast<typename Scalar<F>::type>(v)); }
    static bool FromValue(const Value& v, F& out) {
        auto p = v.Get<typename Scalar<F>::type>();
        if (!p) return false;
        out = static_cast<F>(*p);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static MemberType Type() { return MemberType::String(); }
    static Value ToValue(const std::string& v) { return Value::MakeString(v); }
    static bool FromValue(const Value& v, std::string& out) {
        if (v.IsNull()) { out.clear(); return true; }
        auto s = v.AsString();
        if (!s) return false;
        out = *s;
        return true;
    }
};

template <>
struct FieldCodec<std::optional<std::string>> {
    static MemberType Type() { return MemberType::String(); }
    static Value ToValue(const std::optional<std::string>& v) { return v ? Value::MakeString(*v) : Value(); }
    static bool FromValue(const Value& v, std::optional<std::string>& out) {
        if (v.IsNull()) { out.reset(); return true; }
        auto s = v.AsString();
        if (!s) return false;
        out = *s;
        return true;
    }
};

template <ScalarField P>
struct FieldCodec<std::vector<P>> {
    using S = typename Scalar<P>::type;
    static MemberType Type() { return MemberType::PrimitiveArray(Scalar<P>::primitive); }
    static Value ToValue(const std::vector<P>& v) {
        std::vector<Value> items;
        items.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) items.emplace_back(static_cast<S>(v[i]));
        return Value(std::make_shared<ArrayValue>(MemberType::Primitive(Scalar<P>::primitive),
                                                  std::vector<int32_t>{static_cast<int32_t>(v.size())}, std::move(items)));
    }
    static bool FromValue(const Value& v, std::vector<P>& out) {
        if (v.IsNull()) { out.clear(); return true; }
        const ArrayValue* a = v.AsArray();
        if (!a || a->rank() != 1) return false;
        std::vector<P> result;
        result.reserve(a->size());
        for (const Value& item : a->items()) {
            auto p = item.Get<S>();
            if (!p) return false;
            result.push_back(static_cast<P>(*p));
        }
        out = std::move(result);
        return true;
    }
};

template <ScalarField P>
struct FieldCodec<std::optional<std::vector<P>>> {
    static MemberType Type() { return FieldCodec<std::vector<P>>::Type(); }
    static Value ToValue(const std::optional<std::vector<P>>& v) {
        return v ? FieldCodec<std::vector<P>>::ToValue(*v) : Value();
    }
    static bool FromValue(const Value& v, std::optional<std::vector<P>>& out) {
        if (v.IsNull()) { out.reset(); return true; }
        std::vector<P> items;
        if (!FieldCodec<std::vector<P>>::FromValue(v, items)) return false;
        out = std::move(items);
        return true;
    }
};

template <class E>
    requires std::is_same_v<E, std::string> || std::is_same_v<E, std::optional<std::string>>
struct FieldCodec<std::vector<E>> {
    static MemberType Type() { return MemberType::StringArray(); }
    static Value ToValue(const std::vector<E>& v) {
        std::vector<Value> items;
        items.reserve(v.size());
        for (const E& s : v) items.push_back(FieldCodec<E>::ToValue(s));
        return Value(std::make_shared<ArrayValue>(MemberType::String(),
                                                  std::vector<int32_t>{static_cast<int32_t>(v.size())}, std::move(items)));
    }
    static bool FromValue(const Value& v, std::vector<E>& out) {
        if (v.IsNull()) { out.clear(); return true; }
        const ArrayValue* a = v.AsArray();
        if (!a || a->rank() != 1) return false;
        std::vector<E> result(a->size());
        for (size_t i = 0; i < a->size(); ++i)
            if (!FieldCodec<E>::FromValue(a->items()[i], result[i])) return false;
        out = std::move(result);
        return true;
    }
};

// The declared shape of a grid member; rows < 0: any shape.
struct GridShape {
    int32_t rows = -1;
    int32_t cols = -1;
};

template <ScalarField P>
struct FieldCodec<Grid<P>> {
    using S = typename Scalar<P>::type;
    static MemberType Type() { return MemberType::RectangularArray(Scalar<P>::primitive, 2); }
    static Value ToValue(const Grid<P>& g) {
        std::vector<Value> items;
        items.reserve(g.items.size());
        for (size_t i = 0; i < g.items.size(); ++i) items.emplace_back(static_cast<S>(g.items[i]));
        return Value(std::make_shared<ArrayValue>(MemberType::Primitive(Scalar<P>::primitive),
                                                  std::vector<int32_t>{g.rows, g.cols}, std::move(items)));
    }
    static bool FromValue(const Value& v, Grid<P>& out) { return FromValue(v, out, GridShape{}, nullptr, {}); }
    // With a declared shape, a grid of another shape becomes one of the declared shape holding
    // the cells that fit (new cells 0), and `notes` says so; no size read from the stream is
    // used for anything but the items the stream actually holds.
    static bool FromValue(const Value& v, Grid<P>& out, GridShape shape, std::vector<ReadNote>* notes,
                          const std::string& name) {
        if (v.IsNull()) { out = Grid<P>(); return true; }
        const ArrayValue* a = v.AsArray();
        if (!a || a->rank() != 2) return false;
        const int32_t rows = a->lengths()[0], cols = a->lengths()[1];
        const bool reshape = shape.rows >= 0 && (rows != shape.rows || cols != shape.cols);
        Grid<P> result;
        if (!reshape) {
            result.rows = rows;
            result.cols = cols;
            result.items.reserve(a->size());
            for (const Value& item : a->items()) {
                auto p = item.Get<S>();
                if (!p) return false;
                result.items.push_back(static_cast<P>(*p));
            }
        } else {
            result = Grid<P>(shape.rows, shape.cols);
            const size_t have = a->size();  // rows * cols of the stream, as it holds them
            for (int32_t r = 0; r < std::min(rows, shape.rows); ++r)
                for (int32_t c = 0; c < std::min(cols, shape.cols); ++c) {
                    const size_t at = static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
                    if (at >= have) break;
                    auto p = a->items()[at].template Get<S>();
                    if (!p) return false;
                    result.at(r, c) = static_cast<P>(*p);
                }
            if (notes)
                notes->push_back({ReadNote::Level::Info,
                                  "member " + name + " is a " + std::to_string(rows) + " x " + std::to_string(cols) +
                                      " grid, the class keeps " + std::to_string(shape.rows) + " x " +
                                      std::to_string(shape.cols) + "; the cells that fit were kept"});
        }
        out = std::move(result);
        return true;
    }
};

// Two declared types that hold the same values (class types by name, whatever their library).
inline bool SameDeclaredType(const MemberType& a, const MemberType& b) {
    const bool classA = a.kind == BinaryType::Class || a.kind == BinaryType::SystemClass;
    const bool classB = b.kind == BinaryType::Class || b.kind == BinaryType::SystemClass;
    if (classA || classB) return classA && classB && a.className == b.className;
    return a == b;
}

inline bool IsInteger(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Byte: case PrimitiveType::SByte: case PrimitiveType::Int16: case PrimitiveType::UInt16:
        case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Int64: case PrimitiveType::UInt64:
            return true;
        default: return false;
    }
}

// An integer value as another integer type when it fits there (Int32 as Int64, or an Int64
// back as Int32 when its value is an Int32's); nothing otherwise.
inline std::optional<Value> ConvertInteger(const Value& v, PrimitiveType to) {
    bool negative = false;
    std::uint64_t magnitude = 0;
    const bool integer = std::visit(
        [&](const auto& x) {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_integral_v<X> && !std::is_same_v<X, bool>) {
                negative = x < 0;
                magnitude = negative ? static_cast<std::uint64_t>(-(x + 1)) + 1 : static_cast<std::uint64_t>(x);
                return true;
            }
            return false;
        },
        v.storage());
    if (!integer) return std::nullopt;
    auto fit = [&]<class I>() -> std::optional<Value> {
        using L = std::numeric_limits<I>;
        if (negative) {
            if constexpr (!L::is_signed) {
                return std::nullopt;
            } else {
                if (magnitude > static_cast<std::uint64_t>(L::max()) + 1) return std::nullopt;
                return Value(static_cast<I>(-static_cast<std::int64_t>(magnitude - 1) - 1));
            }
        }
        if (magnitude > static_cast<std::uint64_t>(L::max())) return std::nullopt;
        return Value(static_cast<I>(magnitude));
    };
    switch (to) {
        case PrimitiveType::Byte: return fit.template operator()<std::uint8_t>();
        case PrimitiveType::SByte: return fit.template operator()<std::int8_t>();
        case PrimitiveType::Int16: return fit.template operator()<std::int16_t>();
        case PrimitiveType::UInt16: return fit.template operator()<std::uint16_t>();
        case PrimitiveType::Int32: return fit.template operator()<std::int32_t>();
        case PrimitiveType::UInt32: return fit.template operator()<std::uint32_t>();
        case PrimitiveType::Int64: return fit.template operator()<std::int64_t>();
        case PrimitiveType::UInt64: return fit.template operator()<std::uint64_t>();
        default: return std::nullopt;
    }
}

}  // namespace detail

template <class T>
class RecordBinding {
public:
    using Getter = std::function<Value(const T&)>;
    using Setter = std::function<bool(T&, const Value&)>;
    using Notes = std::vector<ReadNote>;

    RecordBinding(std::string className, std::string libraryName)
        : m_Name(std::move(className)), m_Library(std::move(libraryName)) {}

    // A member kept in a field of T (types listed at the top of this file).
    template <class F>
    RecordBinding& Field(std::string memberName, F T::*field) {
        using Codec = detail::FieldCodec<F>;
        return Custom(
            std::move(memberName), Codec::Type(), [field](const T& r) { return Codec::ToValue(r.*field); },
            [field](T& r, const Value& v) { return Codec::FromValue(v, r.*field); });
    }

    // The member added last reads as null when a file lacks it (see the top of this file).
    RecordBinding& AbsentWhenMissing() {
        if (!m_Members.empty()) m_Members.back().absentWhenMissing = true;
        return *this;
    }

    // A grid member of a declared shape (see the top of this file).
    template <detail::ScalarField P>
    RecordBinding& Field(std::string memberName, Grid<P> T::*field, int32_t rows, int32_t cols) {
        using Codec = detail::FieldCodec<Grid<P>>;
        const detail::GridShape shape{rows, cols};
        std::string name = memberName;
        m_Members.push_back({std::move(memberName), Codec::Type(), [field](const T& r) { return Codec::ToValue(r.*field); },
                             [field, shape, name](T& r, const Value& v, Notes* notes) {
                                 return Codec::FromValue(v, r.*field, shape, notes, name);
                             }});
        m_Schema.reset();
        return *this;
    }

    // A nested record object (a member of U's class type); null <-> nullptr.
    template <class U>
    RecordBinding& Object(std::string memberName, std::shared_ptr<U> T::*field, const RecordBinding<U>& binding) {
        const RecordBinding<U>* b = &binding;  // bindings are long-lived (function statics)
        m_Nested.push_back([b](SchemaRegistry& r) { b->RegisterIn(r); });
        return Custom(
            std::move(memberName), MemberType::Class(*binding.Schema()),
            [field, b](const T& r) { return r.*field ? Value(b->ToObject(*(r.*field))) : Value(); },
            [field, b](T& r, const Value& v) {
                if (v.IsNull()) { (r.*field).reset(); return true; }
                const ClassObject* o = v.AsObject();
                if (!o) return false;
                auto child = std::make_shared<U>();
                std::string ignored;
                if (!b->FromObject(*o, *child, ignored)) return false;
                r.*field = std::move(child);
                return true;
            });
    }

    // A member with its own conversion; the setter returns false for a value it cannot take.
    RecordBinding& Custom(std::string memberName, MemberType type, Getter get, Setter set) {
        m_Members.push_back({std::move(memberName), std::move(type), std::move(get),
                             [set = std::move(set)](T& r, const Value& v, Notes*) { return set(r, v); }});
        m_Schema.reset();
        return *this;
    }

    // The class as the writer declares it and the reader accepts it.
    SchemaPtr Schema() const {
        if (!m_Schema) {
            ClassSchema s(m_Name, m_Library);
            for (const auto& m : m_Members) s.Add(m.name, m.type);
            m_Schema = std::make_shared<const ClassSchema>(std::move(s));
        }
        return m_Schema;
    }
    // Adds this class and the classes of nested bindings.
    void RegisterIn(SchemaRegistry& registry) const {
        registry.Add(Schema());
        for (const auto& n : m_Nested) n(registry);
    }

    ObjectPtr ToObject(const T& record) const {
        auto object = ClassObject::Make(Schema());
        for (size_t i = 0; i < m_Members.size(); ++i) object->members()[i] = m_Members[i].get(record);
        return object;
    }
    // Copies every member into `record`; false with the member named in `error` when one does not
    // fit. Without `notes` the object must carry exactly the class's member list. With `notes`
    // an object of another version of the class is taken too, and each difference adds one note
    // naming the member (so do repaired grids): a member it lacks keeps the value `record` holds
    // (information); an integer member of another integer type is converted when its value fits
    // (information) and keeps the record's value otherwise (a warning), as does a member of any
    // other type (a warning naming both types); a member the class lacks, of whatever type or
    // class, is skipped (a warning).
    bool FromObject(const ClassObject& object, T& record, std::string& error, Notes* notes = nullptr) const {
        const ClassSchema& schema = object.schema();
        if (schema.name != m_Name) {
            error = "object of class " + schema.name + " is not a " + m_Name;
            return false;
        }
        if (SameMemberList(schema)) {
            for (size_t i = 0; i < m_Members.size(); ++i)
                if (!m_Members[i].set(record, object.members()[i], notes)) return Refuse(m_Members[i], error);
            return true;
        }
        if (!notes) {
            error = "object of class " + m_Name + " has the members (" + schema.MemberListText() + "), expected (" +
                    Schema()->MemberListText() + ")";
            return false;
        }
        using Level = ReadNote::Level;
        for (const Entry& m : m_Members) {
            const int j = schema.IndexOf(m.name);
            if (j < 0) {
                if (m.absentWhenMissing && m.set(record, Value(), notes)) {
                    notes->push_back({Level::Info, "member " + m.name + " is not in the file; it is absent until the record is repaired"});
                    continue;
                }
                notes->push_back({Level::Info, "member " + m.name + " is not in the file; it keeps its default"});
                continue;
            }
            const MemberType& declared = schema.members[static_cast<size_t>(j)].type;
            const Value& value = object.members()[static_cast<size_t>(j)];
            if (declared.kind != BinaryType::Object && !detail::SameDeclaredType(declared, m.type)) {
                const std::string change = "member " + m.name + " is " + declared.ToString() + " in the file, " +
                                           m.type.ToString() + " in the class";
                const bool integers = declared.IsPrimitive() && m.type.IsPrimitive() && detail::IsInteger(declared.primitive) &&
                                      detail::IsInteger(m.type.primitive);
                std::optional<Value> converted = integers ? detail::ConvertInteger(value, m.type.primitive) : std::nullopt;
                if (converted && m.set(record, *converted, notes)) {
                    notes->push_back({Level::Info, change + "; its value was converted"});
                } else if (integers) {
                    notes->push_back({Level::Warning, change + "; its value does not fit, it keeps its default"});
                } else {
                    notes->push_back({Level::Warning, change + "; it keeps its default"});
                }
                continue;
            }
            if (!m.set(record, value, notes)) return Refuse(m, error);
        }
        for (const auto& member : schema.members)
            if (!HasMember(member.name))
                notes->push_back({Level::Warning, "member " + member.name + " of the file is not in the class; skipped (" +
                                                      member.type.ToString() + ")"});
        return true;
    }

    // A whole stream with the record as its root.
    WriteResult Serialize(const T& record, WriterOptions options = {}) const {
        return NrbfWriter(options).Write(Value(ToObject(record)));
    }
    // Reads a stream whose root is this class into `record`; on refusal `record` is untouched.
    bool Deserialize(std::span<const uint8_t> bytes, T& record, std::string& error,
                     ReaderLimits limits = {}) const {
        SchemaRegistry registry;
        RegisterIn(registry);
        ReadResult r = NrbfReader(registry, limits).Read(bytes);
        if (!r.ok()) { error = r.error; return false; }
        const ClassObject* o = r.root.AsObject();
        if (!o) { error = "the stream's root is not a " + m_Name; return false; }
        T copy = record;
        if (!FromObject(*o, copy, error)) return false;
        record = std::move(copy);
        return true;
    }

    const std::string& className() const { return m_Name; }
    bool HasMember(std::string_view name) const {
        for (const Entry& m : m_Members)
            if (m.name == name) return true;
        return false;
    }
    const std::string& libraryName() const { return m_Library; }

private:
    struct Entry {
        std::string name;
        MemberType type;
        Getter get;
        std::function<bool(T&, const Value&, Notes*)> set;
        bool absentWhenMissing = false;
    };

    bool SameMemberList(const ClassSchema& schema) const {
        if (m_Schema && &schema == m_Schema.get()) return true;
        if (schema.members.size() != m_Members.size()) return false;
        for (size_t i = 0; i < m_Members.size(); ++i)
            if (schema.members[i].name != m_Members[i].name ||
                (schema.members[i].type.kind != BinaryType::Object &&
                 !detail::SameDeclaredType(schema.members[i].type, m_Members[i].type)))
                return false;
        return true;
    }
    bool Refuse(const Entry& m, std::string& error) const {
        error = "member " + m.name + " of " + m_Name + " does not hold a " + m.type.ToString();
        return false;
    }
    std::string m_Name;
    std::string m_Library;
    std::vector<Entry> m_Members;
    std::vector<std::function<void(SchemaRegistry&)>> m_Nested;
    mutable SchemaPtr m_Schema;
};

}  // namespace engine::nrbf
