#pragma once
// An instance of a serialisable class: its schema and one value per member, in the
// schema's member order.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/nrbf/ClassSchema.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

class ClassObject {
public:
    // Members start at their type's default: zero for primitives, null otherwise.
    explicit ClassObject(SchemaPtr schema);
    static ObjectPtr Make(SchemaPtr schema) { return std::make_shared<ClassObject>(std::move(schema)); }

    const ClassSchema& schema() const { return *m_Schema; }
    const SchemaPtr& schemaPtr() const { return m_Schema; }
    std::vector<Value>& members() { return m_Members; }
    const std::vector<Value>& members() const { return m_Members; }

    // The member of that name; throws std::out_of_range when the class has none.
    Value& operator[](std::string_view memberName);
    const Value& operator[](std::string_view memberName) const;
    const Value* Find(std::string_view memberName) const;
    Value* Find(std::string_view memberName);

private:
    SchemaPtr m_Schema;
    std::vector<Value> m_Members;
};

}  // namespace engine::nrbf
