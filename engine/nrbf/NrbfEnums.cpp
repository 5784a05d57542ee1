/*
 * Turns the wire enumerations into texts and raw sizes through stateless lookups. The reader
 * refuses a primitive code that IsValidPrimitive rejects, takes PrimitiveSize to bound an array
 * before it reserves room, and puts the names into its error texts. The full names also serve to
 * recognise array class names, so they must stay the runtime's own spelling.
 */
#include "engine/nrbf/NrbfEnums.h"

namespace engine::nrbf {

// The returned texts are literals, so a caller may keep the pointer.
const char* PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "Boolean";
        case PrimitiveType::Byte: return "Byte";
        case PrimitiveType::Char: return "Char";
        case PrimitiveType::Decimal: return "Decimal";
        case PrimitiveType::Double: return "Double";
        case PrimitiveType::Int16: return "Int16";
        case PrimitiveType::Int32: return "Int32";
        case PrimitiveType::Int64: return "Int64";
        case PrimitiveType::SByte: return "SByte";
        case PrimitiveType::Single: return "Single";
        case PrimitiveType::TimeSpan: return "TimeSpan";
        case PrimitiveType::DateTime: return "DateTime";
        case PrimitiveType::UInt16: return "UInt16";
        case PrimitiveType::UInt32: return "UInt32";
        case PrimitiveType::UInt64: return "UInt64";
        case PrimitiveType::Null: return "Null";
        case PrimitiveType::String: return "String";
        // None shares the answer of values outside the enumeration. The switch has no default, so
        // a compiler can warn when a new enumerator is left out.
        case PrimitiveType::None: break;
    }
    return "?";
}

std::string PrimitiveTypeFullName(PrimitiveType type) { return std::string("System.") + PrimitiveTypeName(type); }

// Null (17) and String (18) have names above but are refused here, because the reader has no raw
// form to read for them.
bool IsValidPrimitive(PrimitiveType type) {
    auto v = static_cast<uint8_t>(type);
    return v >= 1 && v <= 16 && v != 4;
}

int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::DateTime:
        case PrimitiveType::TimeSpan: return 8;
        // Null, String and None land here too, besides Char and Decimal. The reader's MinSize
        // turns this 0 into 1 byte per item.
        default: return 0;
    }
}

// The reader's Named compares the result with the text "unknown record" to decide whether to
// append the number, so that fallback must change in both places.
const char* RecordTypeName(RecordType type) {
    switch (type) {
        case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
        case RecordType::ClassWithId: return "ClassWithId";
        case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
        case RecordType::ClassWithMembers: return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString: return "BinaryObjectString";
        case RecordType::BinaryArray: return "BinaryArray";
        case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case RecordType::MemberReference: return "MemberReference";
        case RecordType::ObjectNull: return "ObjectNull";
        case RecordType::MessageEnd: return "MessageEnd";
        case RecordType::BinaryLibrary: return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject: return "ArraySingleObject";
        case RecordType::ArraySingleString: return "ArraySingleString";
    }
    return "unknown record";
}

}  // namespace engine::nrbf
