/*
 * Keeps shared class schemas in a map keyed by each schema's own name; a null schema is handed
 * back unstored, and a failed lookup gives null.
 */
#include "engine/nrbf/SchemaRegistry.h"

namespace engine::nrbf {

SchemaPtr SchemaRegistry::Add(ClassSchema schema) { return Add(std::make_shared<const ClassSchema>(std::move(schema))); }

SchemaPtr SchemaRegistry::Add(SchemaPtr schema) {
    if (!schema) return schema;
    m_Classes[schema->name] = schema;
    return schema;
}

SchemaPtr SchemaRegistry::Find(std::string_view name) const {
    auto it = m_Classes.find(name);
    return it == m_Classes.end() ? nullptr : it->second;
}

}  // namespace engine::nrbf
