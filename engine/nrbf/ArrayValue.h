#pragma once
// An array of the graph: element type, dimensions and the items in row-major order
// (last index fastest). Rank 1 with primitive, string or object elements is written as
// the single-array records; every other array as a BinaryArray record.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/nrbf/MemberType.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

class ArrayValue {
public:
    // Items start as the element type's default: zero for primitives, null otherwise.
    ArrayValue(MemberType elementType, std::vector<int32_t> lengths);
    ArrayValue(MemberType elementType, std::vector<int32_t> lengths, std::vector<Value> items);

    // int[] / bool[] / float[] ... from C++ values of the stored types (bool, int32_t, float, ...).
    template <class T>
    static ArrayPtr FromVector(const std::vector<T>& values);
    static ArrayPtr FromStrings(const std::vector<std::string>& values);

    const MemberType& elementType() const { return m_ElementType; }
    const std::vector<int32_t>& lengths() const { return m_Lengths; }
    int rank() const { return static_cast<int>(m_Lengths.size()); }
    size_t size() const { return m_Items.size(); }
    std::vector<Value>& items() { return m_Items; }
    const std::vector<Value>& items() const { return m_Items; }

    // The member type that holds an array like this one: PrimitiveArray(Int32) for int[],
    // StringArray, ObjectArray, SystemClass "System.Int32[,]", Class "Ns.cFoo[]".
    MemberType ArrayType() const;
    // The runtime's full type name of the array: "System.Int32[,]".
    std::string FullName() const;

    // The items as C++ values; false (and out untouched) when an item is not of type T.
    template <class T>
    bool ToVector(std::vector<T>& out) const;

private:
    MemberType m_ElementType;
    std::vector<int32_t> m_Lengths;
    std::vector<Value> m_Items;
};

PrimitiveType PrimitiveTypeOf(const Value::Storage& storage);

namespace detail {
template <class T>
constexpr PrimitiveType PrimitiveFor() {
    if constexpr (std::is_same_v<T, bool>) return PrimitiveType::Boolean;
    else if constexpr (std::is_same_v<T, uint8_t>) return PrimitiveType::Byte;
    else if constexpr (std::is_same_v<T, int8_t>) return PrimitiveType::SByte;
    else if constexpr (std::is_same_v<T, Char>) return PrimitiveType::Char;
    else if constexpr (std::is_same_v<T, int16_t>) return PrimitiveType::Int16;
    else if constexpr (std::is_same_v<T, uint16_t>) return PrimitiveType::UInt16;
    else if constexpr (std::is_same_v<T, int32_t>) return PrimitiveType::Int32;
    else if constexpr (std::is_same_v<T, uint32_t>) return PrimitiveType::UInt32;
    else if constexpr (std::is_same_v<T, int64_t>) return PrimitiveType::Int64;
    else if constexpr (std::is_same_v<T, uint64_t>) return PrimitiveType::UInt64;
    else if constexpr (std::is_same_v<T, float>) return PrimitiveType::Single;
    else if constexpr (std::is_same_v<T, double>) return PrimitiveType::Double;
    else if constexpr (std::is_same_v<T, Decimal>) return PrimitiveType::Decimal;
    else if constexpr (std::is_same_v<T, DateTimeBits>) return PrimitiveType::DateTime;
    else if constexpr (std::is_same_v<T, TimeSpanTicks>) return PrimitiveType::TimeSpan;
    else return PrimitiveType::None;
}
}  // namespace detail

template <class T>
ArrayPtr ArrayValue::FromVector(const std::vector<T>& values) {
    static_assert(detail::PrimitiveFor<T>() != PrimitiveType::None, "not a primitive element type");
    std::vector<Value> items;
    items.reserve(values.size());
    for (const T& v : values) items.emplace_back(T(v));
    return std::make_shared<ArrayValue>(MemberType::Primitive(detail::PrimitiveFor<T>()),
                                        std::vector<int32_t>{static_cast<int32_t>(values.size())}, std::move(items));
}

template <class T>
bool ArrayValue::ToVector(std::vector<T>& out) const {
    std::vector<T> result;
    result.reserve(m_Items.size());
    for (const Value& item : m_Items) {
        const T* v = item.Get<T>();
        if (!v) return false;
        result.push_back(*v);
    }
    out = std::move(result);
    return true;
}

}  // namespace engine::nrbf
