/*
 * Builds, names and compares type descriptions made of a kind plus the few fields that kind uses.
 * The builders fill only those fields and leave the rest at their defaults; the naming and
 * comparing methods switch on the kind to know which fields count. Array types beyond the three
 * array kinds are carried as class names with a bracket suffix, so their text must follow one
 * form.
 */
#include "engine/nrbf/MemberType.h"

#include "engine/nrbf/ClassSchema.h"

namespace engine::nrbf {

MemberType MemberType::Primitive(PrimitiveType type) {
    MemberType t;
    t.kind = BinaryType::Primitive;
    t.primitive = type;
    return t;
}

MemberType MemberType::String() {
    MemberType t;
    t.kind = BinaryType::String;
    return t;
}

// Object is the default kind, so an untouched MemberType already describes it.
MemberType MemberType::Object() { return MemberType(); }

MemberType MemberType::StringArray() {
    MemberType t;
    t.kind = BinaryType::StringArray;
    return t;
}

MemberType MemberType::ObjectArray() {
    MemberType t;
    t.kind = BinaryType::ObjectArray;
    return t;
}

MemberType MemberType::PrimitiveArray(PrimitiveType type) {
    MemberType t;
    t.kind = BinaryType::PrimitiveArray;
    t.primitive = type;
    return t;
}

MemberType MemberType::SystemClass(std::string fullName) {
    MemberType t;
    t.kind = BinaryType::SystemClass;
    t.className = std::move(fullName);
    return t;
}

MemberType MemberType::Class(std::string fullName, std::string libraryName) {
    // Keeps Class for types with a library: "System.Int32[,]" with an empty library becomes a
    // SystemClass, which other code can compare with one built directly.
    if (libraryName.empty()) return SystemClass(std::move(fullName));
    MemberType t;
    t.kind = BinaryType::Class;
    t.className = std::move(fullName);
    t.libraryName = std::move(libraryName);
    return t;
}

MemberType MemberType::Class(const ClassSchema& schema) { return Class(schema.name, schema.libraryName); }

// Rank 1 gives "[]", 2 gives "[,]" and 3 gives "[,,]"; the form matches ArrayValue::FullName.
static std::string RankSuffix(int rank) {
    std::string s = "[";
    for (int i = 1; i < rank; ++i) s += ',';
    return s + "]";
}

// Meant for rank 2 and up. Rank 1 would give SystemClass "System.Int32[]", which has the same
// FullName as PrimitiveArray(Int32) but is not equal to it, as the kinds differ.
MemberType MemberType::RectangularArray(PrimitiveType element, int rank) {
    return SystemClass(PrimitiveTypeFullName(element) + RankSuffix(rank));
}

// Passes the element's library on, so an array of a user class stays a Class of that library:
// "Ns.cFoo" with rank 2 becomes "Ns.cFoo[,]".
MemberType MemberType::ClassArray(const ClassSchema& element, int rank) {
    return Class(element.name + RankSuffix(rank), element.libraryName);
}

bool MemberType::IsArray() const {
    switch (kind) {
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray: return true;
        case BinaryType::SystemClass:
        // The empty test comes first because back() on an empty string is undefined.
        case BinaryType::Class: return !className.empty() && className.back() == ']';
        default: return false;
    }
}

// ArrayValue::FullName appends its brackets to this text, so a change here also changes array type
// names.
std::string MemberType::FullName() const {
    switch (kind) {
        case BinaryType::Primitive: return PrimitiveTypeFullName(primitive);
        case BinaryType::String: return "System.String";
        case BinaryType::Object: return "System.Object";
        case BinaryType::StringArray: return "System.String[]";
        case BinaryType::ObjectArray: return "System.Object[]";
        case BinaryType::PrimitiveArray: return PrimitiveTypeFullName(primitive) + "[]";
        case BinaryType::SystemClass:
        case BinaryType::Class: return className;
    }
    // Reached only when kind holds a value without a case above.
    return "?";
}

std::string MemberType::ToString() const {
    switch (kind) {
        case BinaryType::Primitive: return PrimitiveTypeName(primitive);
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::StringArray: return "String[]";
        case BinaryType::ObjectArray: return "Object[]";
        case BinaryType::PrimitiveArray: return std::string(PrimitiveTypeName(primitive)) + "[]";
        case BinaryType::SystemClass: return "system class " + className;
        case BinaryType::Class: return "class " + className;
    }
    return "?";
}

// Compares just the fields the kind uses, so a leftover library name on a SystemClass makes no
// difference. For a Class both texts count: the same name from two libraries is two types.
bool MemberType::operator==(const MemberType& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: return primitive == other.primitive;
        case BinaryType::SystemClass: return className == other.className;
        case BinaryType::Class: return className == other.className && libraryName == other.libraryName;
        default: return true;
    }
}

}  // namespace engine::nrbf
