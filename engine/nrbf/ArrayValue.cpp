/*
 * Holds an array as one flat list of values plus its dimensions, and derives from these the type
 * name and member type that describe it. Both constructors go through ItemCount, so at
 * construction the number of items equals the product of the lengths. The naming methods build on
 * the element's MemberType and add the rank.
 */
#include "engine/nrbf/ArrayValue.h"

#include <stdexcept>

namespace engine::nrbf {

// Product of the dimensions: {2, 3} gives 6, and a zero length gives 0. No dimensions at all is
// refused, since the bare product would claim one item.
static size_t ItemCount(const std::vector<int32_t>& lengths) {
    if (lengths.empty()) throw std::invalid_argument("an array needs at least one dimension");
    size_t n = 1;
    for (int32_t l : lengths) {
        if (l < 0) throw std::invalid_argument("negative array length");
        n *= static_cast<size_t>(l);
    }
    return n;
}

ArrayValue::ArrayValue(MemberType elementType, std::vector<int32_t> lengths)
    : m_ElementType(std::move(elementType)), m_Lengths(std::move(lengths)) {
    // Uses the member, because the parameter was moved from in the initialiser list.
    size_t n = ItemCount(m_Lengths);
    Value fill = m_ElementType.IsPrimitive() ? Value::DefaultOf(m_ElementType.primitive) : Value();
    m_Items.assign(n, fill);
}

ArrayValue::ArrayValue(MemberType elementType, std::vector<int32_t> lengths, std::vector<Value> items)
    : m_ElementType(std::move(elementType)), m_Lengths(std::move(lengths)), m_Items(std::move(items)) {
    // Only the count is compared: lengths {2, 3} need exactly 6 items, whatever values these hold.
    if (ItemCount(m_Lengths) != m_Items.size()) throw std::invalid_argument("array items do not match its lengths");
}

ArrayPtr ArrayValue::FromStrings(const std::vector<std::string>& values) {
    std::vector<Value> items;
    items.reserve(values.size());
    for (const std::string& s : values) items.push_back(Value::MakeString(s));
    return std::make_shared<ArrayValue>(MemberType::String(), std::vector<int32_t>{static_cast<int32_t>(values.size())},
                                        std::move(items));
}

std::string ArrayValue::FullName() const {
    std::string name = m_ElementType.FullName() + "[";
    // One comma fewer than the rank: "System.Int32[]" for rank 1, "System.Int32[,]" for rank 2.
    for (int i = 1; i < rank(); ++i) name += ',';
    return name + "]";
}

// An empty result makes MemberType::Class build a SystemClass, so only arrays of user classes name
// a library.
static std::string LibraryOf(const MemberType& t) { return t.kind == BinaryType::Class ? t.libraryName : std::string(); }

MemberType ArrayValue::ArrayType() const {
    if (rank() == 1) {
        switch (m_ElementType.kind) {
            case BinaryType::Primitive: return MemberType::PrimitiveArray(m_ElementType.primitive);
            case BinaryType::String: return MemberType::StringArray();
            case BinaryType::Object: return MemberType::ObjectArray();
            default: break;
        }
    }
    return MemberType::Class(FullName(), LibraryOf(m_ElementType));
}

}  // namespace engine::nrbf
