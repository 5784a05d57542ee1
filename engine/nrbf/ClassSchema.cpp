/*
 * Builds and searches the ordered member list of a class. The order of Add calls is the member
 * order, and IndexOf returns positions in it.
 */
#include "engine/nrbf/ClassSchema.h"

namespace engine::nrbf {

ClassSchema::ClassSchema(std::string n, std::string library, std::vector<Member> m)
    : name(std::move(n)), libraryName(std::move(library)), members(std::move(m)) {}

ClassSchema& ClassSchema::Add(std::string memberName, MemberType type) {
    members.push_back({std::move(memberName), std::move(type)});
    return *this;
}

// Linear search with an exact, case-sensitive match; if a name was added twice, the first one is
// found.
int ClassSchema::IndexOf(std::string_view memberName) const {
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == memberName) return static_cast<int>(i);
    return -1;
}

ClassSchema ClassSchema::Enum(std::string n, std::string library, PrimitiveType underlying) {
    ClassSchema s(std::move(n), std::move(library));
    s.isValueType = true;
    s.Add("value__", MemberType::Primitive(underlying));
    return s;
}

std::string ClassSchema::MemberListText() const {
    std::string text;
    for (const Member& m : members) {
        // Each entry contains a ':', so the text is non-empty after the first member, even one
        // with an empty name.
        if (!text.empty()) text += ", ";
        text += m.name + ":" + m.type.ToString();
    }
    return text;
}

}  // namespace engine::nrbf
