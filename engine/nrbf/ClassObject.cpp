/*
 * Pairs a shared class schema with a list of values in which position i belongs to schema member
 * i. Lookup by name asks the schema for the index and uses it on the values, so the list must keep
 * the schema's length and order, also when changed through members().
 */
#include "engine/nrbf/ClassObject.h"

#include <stdexcept>
#include <string>

namespace engine::nrbf {

ClassObject::ClassObject(SchemaPtr schema) : m_Schema(std::move(schema)) {
    // Must come before the schema is first dereferenced below; the other methods then use it
    // without a null check.
    if (!m_Schema) throw std::invalid_argument("a class object needs a schema");
    m_Members.reserve(m_Schema->members.size());
    for (const auto& m : m_Schema->members)
        m_Members.push_back(m.type.IsPrimitive() ? Value::DefaultOf(m.type.primitive) : Value());
}

const Value* ClassObject::Find(std::string_view memberName) const {
    int i = m_Schema->IndexOf(memberName);
    return i < 0 ? nullptr : &m_Members[static_cast<size_t>(i)];
}

// The pointer leads into the value list, so a write through it changes the object; resizing that
// list may invalidate it.
Value* ClassObject::Find(std::string_view memberName) {
    int i = m_Schema->IndexOf(memberName);
    return i < 0 ? nullptr : &m_Members[static_cast<size_t>(i)];
}

// Unlike std::map, an unknown name throws and adds nothing, so a misspelt member cannot slip in.
Value& ClassObject::operator[](std::string_view memberName) {
    Value* v = Find(memberName);
    if (!v) throw std::out_of_range(m_Schema->name + " has no member " + std::string(memberName));
    return *v;
}

const Value& ClassObject::operator[](std::string_view memberName) const {
    const Value* v = Find(memberName);
    if (!v) throw std::out_of_range(m_Schema->name + " has no member " + std::string(memberName));
    return *v;
}

}  // namespace engine::nrbf
