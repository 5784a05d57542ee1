#pragma once
// One value of an object graph: null, a primitive, or a reference to a string, an
// array or a class object. Strings, arrays and class objects are shared through
// shared pointers; two members holding the same pointer are the same object of the
// graph (the writer emits it once and references it after).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/nrbf/NrbfEnums.h"

namespace engine::nrbf {

class ArrayValue;
class ClassObject;

using StringPtr = std::shared_ptr<const std::string>;  // UTF-8 text
using ArrayPtr = std::shared_ptr<ArrayValue>;
using ObjectPtr = std::shared_ptr<ClassObject>;

struct Char {  // a UTF-16 code unit that is not a surrogate (written as UTF-8)
    char16_t code = 0;
    bool operator==(const Char&) const = default;
};
struct Decimal {  // the invariant-culture text of the number, as the stream holds it
    std::string text;
    bool operator==(const Decimal&) const = default;
};
struct DateTimeBits {  // 100-ns ticks since 0001-01-01 in the low 62 bits, kind in the top two
    int64_t raw = 0;
    bool operator==(const DateTimeBits&) const = default;
};
struct TimeSpanTicks {
    int64_t ticks = 0;
    bool operator==(const TimeSpanTicks&) const = default;
};

class Value {
public:
    using Storage = std::variant<std::monostate, bool, uint8_t, int8_t, Char, int16_t, uint16_t, int32_t,
                                 uint32_t, int64_t, uint64_t, float, double, Decimal, DateTimeBits,
                                 TimeSpanTicks, StringPtr, ArrayPtr, ObjectPtr>;
    enum class Kind { Null, Primitive, String, Array, Object };

    template <class T>
    static constexpr bool IsStored = []<class... A>(std::variant<A...>*) {
        return (std::is_same_v<T, A> || ...);
    }(static_cast<Storage*>(nullptr));

    Value() = default;  // null
    // From exactly one of the stored types: Value(int32_t{5}), Value(true), Value(1.5f), Value(ptr).
    template <class T>
        requires IsStored<std::remove_cvref_t<T>>
    Value(T&& v) : m_Storage(std::forward<T>(v)) {}  // NOLINT: implicit on purpose

    static Value MakeString(std::string text);  // a new string object
    static Value Shared(StringPtr text) { return Value(std::move(text)); }

    Kind kind() const;
    bool IsNull() const;
    bool IsPrimitive() const { return kind() == Kind::Primitive; }
    // PrimitiveType::None unless a primitive.
    PrimitiveType primitiveType() const;

    // The stored value of that exact type, or nullptr: v.Get<int32_t>(), v.Get<float>().
    template <class T>
    const T* Get() const { return std::get_if<T>(&m_Storage); }

    const std::string* AsString() const;  // nullptr unless a (non-null) string
    const StringPtr* StringRef() const;   // the shared string object, or nullptr
    ArrayValue* AsArray() const;
    const ArrayPtr* ArrayRef() const;
    ClassObject* AsObject() const;
    const ObjectPtr* ObjectRef() const;

    const Storage& storage() const { return m_Storage; }
    Storage& storage() { return m_Storage; }

    // The zero value of a primitive type (false, 0, 0.0, "0" decimal, tick 0).
    static Value DefaultOf(PrimitiveType type);

    // Equal content: same kind, equal primitives (bitwise for floats), equal strings,
    // arrays and objects compared member by member (not by identity).
    bool DeepEquals(const Value& other) const;

private:
    Storage m_Storage;
};

}  // namespace engine::nrbf
