#pragma once
// The member list of one serialisable class: what the writer emits for it and what the
// reader accepts for it. Members are the class's serialised fields in declaration order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/MemberType.h"

namespace engine::nrbf {

struct ClassSchema {
    struct Member {
        std::string name;
        MemberType type;
    };

    std::string name;         // full type name; nested types use '+': "Ns.cOuter+cInner"
    std::string libraryName;  // library display name; empty for classes of the runtime's own library
    bool isValueType = false; // struct or enum: written inline where a member has exactly this type
    std::vector<Member> members;

    ClassSchema() = default;
    ClassSchema(std::string name, std::string libraryName, std::vector<Member> members = {});

    ClassSchema& Add(std::string memberName, MemberType type);
    // Index of the member, or -1.
    int IndexOf(std::string_view memberName) const;
    // An enumeration type written as a class: one member "value__" of the underlying type.
    static ClassSchema Enum(std::string name, std::string libraryName,
                            PrimitiveType underlying = PrimitiveType::Int32);
    // The member list as text, "m_a:Int32, m_b:String", for messages.
    std::string MemberListText() const;
};

using SchemaPtr = std::shared_ptr<const ClassSchema>;

}  // namespace engine::nrbf
