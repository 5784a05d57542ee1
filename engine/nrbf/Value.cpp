/*
 * Answers what a Value holds by looking at the active alternative of its variant, and compares two
 * values by content. kind() folds a null string, array or object pointer into Kind::Null, so an
 * empty reference and the empty variant count as the same null. The accessors return nullptr in
 * both cases too, which is why DeepEquals may dereference them once it knows that the kinds match.
 */
#include "engine/nrbf/Value.h"

#include <cstring>

#include "engine/nrbf/ArrayValue.h"
#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf {

Value Value::MakeString(std::string text) { return Value(std::make_shared<const std::string>(std::move(text))); }

Value::Kind Value::kind() const {
    switch (m_Storage.index()) {
        // Index 0 is std::monostate, so that type has to stay first in Storage.
        case 0: return Kind::Null;
        default: break;
    }
    if (auto s = std::get_if<StringPtr>(&m_Storage)) return *s ? Kind::String : Kind::Null;
    if (auto a = std::get_if<ArrayPtr>(&m_Storage)) return *a ? Kind::Array : Kind::Null;
    if (auto o = std::get_if<ObjectPtr>(&m_Storage)) return *o ? Kind::Object : Kind::Null;
    // Whatever was not caught above counts as a primitive, so a new reference type in Storage
    // needs its own test before this line.
    return Kind::Primitive;
}

bool Value::IsNull() const { return kind() == Kind::Null; }

PrimitiveType Value::primitiveType() const { return PrimitiveTypeOf(m_Storage); }

PrimitiveType PrimitiveTypeOf(const Value::Storage& storage) {
    return std::visit(
        []<class T>(const T&) -> PrimitiveType {
            // The branch is chosen at compile time, so detail::PrimitiveFor is never instantiated
            // for null or the three pointer types.
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, StringPtr> ||
                          std::is_same_v<T, ArrayPtr> || std::is_same_v<T, ObjectPtr>)
                return PrimitiveType::None;
            else
                return detail::PrimitiveFor<T>();
        },
        storage);
}

const std::string* Value::AsString() const {
    auto s = std::get_if<StringPtr>(&m_Storage);
    return s && *s ? s->get() : nullptr;
}
const StringPtr* Value::StringRef() const {
    auto s = std::get_if<StringPtr>(&m_Storage);
    // The result points into this Value's own storage and dangles once the Value is destroyed or
    // takes on another type.
    return s && *s ? s : nullptr;
}
ArrayValue* Value::AsArray() const {
    auto a = std::get_if<ArrayPtr>(&m_Storage);
    // An empty shared pointer already yields nullptr from get(), so it needs no test of its own.
    return a ? a->get() : nullptr;
}
const ArrayPtr* Value::ArrayRef() const {
    auto a = std::get_if<ArrayPtr>(&m_Storage);
    return a && *a ? a : nullptr;
}
ClassObject* Value::AsObject() const {
    auto o = std::get_if<ObjectPtr>(&m_Storage);
    return o ? o->get() : nullptr;
}
const ObjectPtr* Value::ObjectRef() const {
    auto o = std::get_if<ObjectPtr>(&m_Storage);
    return o && *o ? o : nullptr;
}

Value Value::DefaultOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return Value(false);
        // The spelled-out type selects the variant alternative: uint8_t{0} is stored as a Byte,
        // where a plain 0 would become an Int32.
        case PrimitiveType::Byte: return Value(uint8_t{0});
        case PrimitiveType::SByte: return Value(int8_t{0});
        case PrimitiveType::Char: return Value(Char{});
        case PrimitiveType::Int16: return Value(int16_t{0});
        case PrimitiveType::UInt16: return Value(uint16_t{0});
        case PrimitiveType::Int32: return Value(int32_t{0});
        case PrimitiveType::UInt32: return Value(uint32_t{0});
        case PrimitiveType::Int64: return Value(int64_t{0});
        case PrimitiveType::UInt64: return Value(uint64_t{0});
        case PrimitiveType::Single: return Value(0.0f);
        case PrimitiveType::Double: return Value(0.0);
        case PrimitiveType::Decimal: return Value(Decimal{"0"});
        case PrimitiveType::DateTime: return Value(DateTimeBits{});
        case PrimitiveType::TimeSpan: return Value(TimeSpanTicks{});
        // PrimitiveType::None and types without a case here give the null value.
        default: return Value();
    }
}

bool Value::DeepEquals(const Value& other) const {
    Kind k = kind();
    if (k != other.kind()) return false;
    switch (k) {
        case Kind::Null: return true;
        case Kind::String: return *AsString() == *other.AsString();
        case Kind::Primitive: {
            // An int32_t 5 and an int64_t 5 are unequal. Past this test both sides hold the same
            // type, so the other.Get calls below cannot return nullptr.
            if (m_Storage.index() != other.m_Storage.index()) return false;
            // Comparing bits makes a NaN equal to an identical NaN and keeps 0.0f apart from
            // -0.0f; operator== would do the opposite in both cases.
            if (auto f = Get<float>()) return std::memcmp(f, other.Get<float>(), sizeof(float)) == 0;
            if (auto d = Get<double>()) return std::memcmp(d, other.Get<double>(), sizeof(double)) == 0;
            return m_Storage == other.m_Storage;
        }
        case Kind::Array: {
            const ArrayValue& a = *AsArray();
            const ArrayValue& b = *other.AsArray();
            if (!(a.elementType() == b.elementType()) || a.lengths() != b.lengths()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!a.items()[i].DeepEquals(b.items()[i])) return false;
            return true;
        }
        case Kind::Object: {
            const ClassObject& a = *AsObject();
            const ClassObject& b = *other.AsObject();
            // Schemas are matched by name, not by pointer, so objects built from separate copies
            // of a schema can be equal. The count test keeps the loop below within b's members,
            // which are compared by position.
            if (a.schema().name != b.schema().name || a.members().size() != b.members().size()) return false;
            for (size_t i = 0; i < a.members().size(); ++i)
                if (!a.members()[i].DeepEquals(b.members()[i])) return false;
            return true;
        }
    }
    return false;
}

}  // namespace engine::nrbf
