#pragma once
// The enumerations of the .NET binary object stream (MS-NRBF), with the values that
// stand on the wire.
#include <cstdint>
#include <string>

namespace engine::nrbf {

// PrimitiveTypeEnumeration: the value types that are written raw.
enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// BinaryTypeEnumeration: how a member or an array element is typed.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// RecordTypeEnumeration: the first byte of every record.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// BinaryArrayTypeEnumeration.
enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// "Int32", "Boolean", ... ; "?" for values outside the enumeration.
const char* PrimitiveTypeName(PrimitiveType type);
// The runtime's full type name: "System.Int32", "System.Boolean", ...
std::string PrimitiveTypeFullName(PrimitiveType type);
// True for the values a stream may carry as a primitive (1-16 without 4).
bool IsValidPrimitive(PrimitiveType type);
// Bytes of the raw form; 0 for the variable-length ones (Char, Decimal).
int PrimitiveSize(PrimitiveType type);
const char* RecordTypeName(RecordType type);

}  // namespace engine::nrbf
