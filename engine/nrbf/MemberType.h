#pragma once
// The declared type of a class member or of an array's elements, as the stream's
// member type information carries it.
#include <string>

#include "engine/nrbf/NrbfEnums.h"

namespace engine::nrbf {

struct ClassSchema;

struct MemberType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class: full type name
    std::string libraryName;                        // Class: the library (assembly) display name

    // --- builders ---
    static MemberType Primitive(PrimitiveType type);
    static MemberType Boolean() { return Primitive(PrimitiveType::Boolean); }
    static MemberType Byte() { return Primitive(PrimitiveType::Byte); }
    static MemberType Int16() { return Primitive(PrimitiveType::Int16); }
    static MemberType Int32() { return Primitive(PrimitiveType::Int32); }
    static MemberType Int64() { return Primitive(PrimitiveType::Int64); }
    static MemberType UInt16() { return Primitive(PrimitiveType::UInt16); }
    static MemberType UInt32() { return Primitive(PrimitiveType::UInt32); }
    static MemberType UInt64() { return Primitive(PrimitiveType::UInt64); }
    static MemberType Single() { return Primitive(PrimitiveType::Single); }
    static MemberType Double() { return Primitive(PrimitiveType::Double); }
    static MemberType DateTime() { return Primitive(PrimitiveType::DateTime); }
    static MemberType String();
    static MemberType Object();
    static MemberType StringArray();                       // string[]
    static MemberType ObjectArray();                       // object[]
    static MemberType PrimitiveArray(PrimitiveType type);  // int[], bool[], float[] ...
    // A class of the runtime's own library (written without a library record).
    static MemberType SystemClass(std::string fullName);
    // A class of a user library.
    static MemberType Class(std::string fullName, std::string libraryName);
    static MemberType Class(const ClassSchema& schema);
    // int[,] and other rectangular arrays of primitives: SystemClass "System.Int32[,]".
    static MemberType RectangularArray(PrimitiveType element, int rank);
    // An array of a user class, "Ns.cFoo[]" (rank 1) or "Ns.cFoo[,]".
    static MemberType ClassArray(const ClassSchema& element, int rank = 1);

    // True for array types (the three array kinds, or class names that end in "]").
    bool IsArray() const;
    // True when values of this type are written raw (no record).
    bool IsPrimitive() const { return kind == BinaryType::Primitive; }

    // The runtime's full type name: "System.Int32", "System.String", "System.Int32[]", class names.
    std::string FullName() const;
    // Short text for messages: "Int32", "String", "Int32[]", "class Ns.cFoo".
    std::string ToString() const;

    bool operator==(const MemberType& other) const;
};

}  // namespace engine::nrbf
