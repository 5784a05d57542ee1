#pragma once
// The classes a reader may build: every class record of a stream must name one of
// these and carry exactly its member list.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/nrbf/ClassSchema.h"

namespace engine::nrbf {

class SchemaRegistry {
public:
    // Adds a class; a second class of the same name replaces the first.
    SchemaPtr Add(ClassSchema schema);
    SchemaPtr Add(SchemaPtr schema);
    SchemaPtr Find(std::string_view name) const;
    size_t size() const { return m_Classes.size(); }

private:
    std::map<std::string, SchemaPtr, std::less<>> m_Classes;
};

}  // namespace engine::nrbf
